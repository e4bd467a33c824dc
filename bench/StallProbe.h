#pragma once
// The longest time the UI thread could not answer: a thread beside it posts the UI thread an event
// every millisecond, stamped when it was posted; the longest any of them waited is the stall. Made on
// the UI thread, with the application made; it measures from then until stop().
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace tolvex::bench {

class StallProbe {
 public:
  StallProbe() : thread_([this] { post(); }) {}
  ~StallProbe() { stop(); }
  StallProbe(const StallProbe&) = delete;
  StallProbe& operator=(const StallProbe&) = delete;

  // Ends the posting, handles the stamps still waiting and gives the longest wait, in seconds.
  double stop() {
    if (thread_.joinable()) {
      probing_ = false;
      thread_.join();
      QCoreApplication::sendPostedEvents(&meter_);
    }
    return meter_.longest;
  }

 private:
  using Clock = std::chrono::steady_clock;

  // An event stamped when it was posted.
  class Stamp : public QEvent {
   public:
    static QEvent::Type kind() {
      static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
      return type;
    }
    Stamp() : QEvent(kind()), posted(Clock::now()) {}
    Clock::time_point posted;
  };

  class Meter : public QObject {
   public:
    double longest = 0;
    bool event(QEvent* e) override {
      if (e->type() != Stamp::kind()) return QObject::event(e);
      const Clock::duration waited = Clock::now() - static_cast<Stamp*>(e)->posted;
      longest = std::max(longest, std::chrono::duration<double>(waited).count());
      return true;
    }
  };

  void post() {
    while (probing_) {
      QCoreApplication::postEvent(&meter_, new Stamp);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Declared before the thread, which uses them from its start.
  Meter meter_;
  std::atomic<bool> probing_{true};
  std::thread thread_;
};

}  // namespace tolvex::bench
