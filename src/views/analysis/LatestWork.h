#pragma once
// Background work of one widget where only the newest request counts, such as a list rebuilt on
// every keystroke. The work runs on a thread of its own, one request at a time; a request made while
// another runs waits, replacing any request that was waiting before it. A result reaches the UI
// thread only when no newer request was made in the meantime, and never after the owner is gone.
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

#include "app/WorkPool.h"

namespace tolvex {

class UiTaskQueue;

class LatestWork : public QObject {
  Q_OBJECT
 public:
  explicit LatestWork(QObject* owner);
  ~LatestWork() override;  // waits for the running work and drops its result

  // Runs `work` off the UI thread and hands its result to `deliver` on the UI thread. `work` must
  // own (or keep alive) everything it reads.
  template <typename Result>
  void request(std::function<Result()> work, std::function<void(Result&)> deliver) {
    requestErased([work = std::move(work), deliver = std::move(deliver)](const Hooks&) -> std::function<void()> {
      auto result = std::make_shared<Result>(work());
      return [result, deliver] { deliver(*result); };
    });
  }
  // What work done in steps is handed: `post` shows an early result on the UI thread (under the same
  // rule as the final one), and `stale` tells it, between its steps, that a newer request (or a drop)
  // made its result unwanted, so it may give up and let the newer one start.
  template <typename Early>
  struct Steps {
    std::function<void(Early)> post;
    std::function<bool()> stale;
  };
  // The same as `request`, for work that has something to show before it is done.
  template <typename Early, typename Result>
  void requestInSteps(std::function<Result(const Steps<Early>&)> work, std::function<void(Early&)> early,
                      std::function<void(Result&)> deliver) {
    requestErased([work = std::move(work), early = std::move(early),
                   deliver = std::move(deliver)](const Hooks& hooks) -> std::function<void()> {
      const Steps<Early> steps{[&hooks, early](Early value) {
                                 auto shared = std::make_shared<Early>(std::move(value));
                                 hooks.post([shared, early] { early(*shared); });
                               },
                               hooks.stale};
      auto result = std::make_shared<Result>(work(steps));
      return [result, deliver] { deliver(*result); };
    });
  }
  // Results of the requests made so far are no longer wanted.
  void drop();
  // A request is running or waiting.
  bool busy() const { return running_ || pending_ != nullptr; }

 private:
  struct Hooks {
    std::function<void(std::function<void()>)> post;
    std::function<bool()> stale;
  };
  using Erased = std::function<std::function<void()>(const Hooks&)>;
  void requestErased(Erased work);
  void startNext();

  WorkPool pool_{1};
  UiTaskQueue* ui_;
  std::atomic<uint64_t> ticket_ = 0;  // read by the running work
  bool running_ = false;
  std::unique_ptr<Erased> pending_;
};

}  // namespace tolvex
