#pragma once
#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tolvex {

class UiPoster;

// Hands work from background threads to the thread of its owner (the UI thread): `post` may be
// called from any thread; the work runs later from the event loop, in the order posted, and never
// once the queue (a child of its owner) is gone. The work travels under a mutex of our own and the
// wake-up through an eventfd, not inside a Qt event, so that the race detector sees every hand-over
// (Qt itself is not instrumented).
//
// With `WorkPool`, through `BackgroundWork`, this is how the UI runs nearly all of its work off its
// thread and takes the result back; the README lists every way work leaves the UI thread.
class UiTaskQueue : public QObject {
  Q_OBJECT
 public:
  explicit UiTaskQueue(QObject* owner);
  ~UiTaskQueue() override;
  // Only while the queue is certain to outlive the call (its owner waits for its workers).
  void post(std::function<void()> work);
  // For work that may finish after the owner is gone: the poster keeps the hand-over alive and drops
  // what is posted once the queue is gone.
  UiPoster poster() const;

  struct Channel;

 private:
  void drain();

  std::shared_ptr<Channel> channel_;
  QSocketNotifier* notifier_ = nullptr;
};

// A copyable handle that posts to a `UiTaskQueue` from any thread; see `UiTaskQueue::poster`.
class UiPoster {
 public:
  void post(std::function<void()> work) const;

 private:
  friend class UiTaskQueue;
  explicit UiPoster(std::shared_ptr<UiTaskQueue::Channel> channel) : channel_(std::move(channel)) {}
  std::shared_ptr<UiTaskQueue::Channel> channel_;
};

}  // namespace tolvex
