#pragma once
// Work run off the UI thread whose result comes back to it: the one way a screen or the store hands
// work to a `WorkPool` and takes its result. The work owns (or keeps alive) everything it reads; its
// result reaches `deliver` on the UI thread while the owner lives, and is dropped unrun once the owner
// is gone.
//
// Where only the newest request counts (a list rebuilt on every keystroke, a reload that overtakes
// another), `Deliver::newest` drops the result, and the early results, of every request made before
// a newer one (or before `drop`); a request still waiting for a thread is replaced by the newer one.
//
// Whether anything waits for the work is the pool's: nothing here waits for a pool it is given (a
// screen whose removal waits on the administrator's password must never block as it goes; the store
// waits for its own pool itself), while a thread of this object's own is waited for as it goes.
//
// One request's way, in order:
//   request  `run`/`runInSteps` types the work away (`Erased`: given the hooks, it works and returns
//            the delivery) and gives it the next ticket; with `Deliver::newest` the ticket becomes
//            `wantedFrom`, so every older ticket is unwanted from here on.
//   pool     a pool thread runs the work (with `newest`, it takes the latest waiting request, not
//            necessarily the one that started the task); `Hooks::stale` tells the work its ticket is
//            below `wantedFrom`, `Hooks::post` sends an early result.
//   poster   the delivery, and each early result, cross to the UI thread through the queue's
//            poster; what arrives once this object is gone is dropped unrun.
//   ended    on the UI thread: the task is counted off, and the delivery runs
//   wanted   only if its ticket is still at or above `wantedFrom` (`drop` raises it past every
//            ticket issued). `idle` follows when no task is left.
#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

#include "app/UiDispatch.h"
#include "app/WorkPool.h"

namespace tolvex {

class BackgroundWork : public QObject {
  Q_OBJECT
 public:
  enum class Deliver { every, newest };
  struct OwnThread {};
  static constexpr OwnThread ownThread{};

  // Runs on `pool`, several requests at once where it has the threads.
  explicit BackgroundWork(QObject* owner, Deliver deliver = Deliver::every, WorkPool& pool = WorkPool::shared());
  // Runs on a thread of its own, one request at a time; going, it waits for the running one.
  BackgroundWork(QObject* owner, Deliver deliver, OwnThread);
  ~BackgroundWork() override;

  // A pool apart from the shared one for the cleanup screens' work, which may wait on the user (a
  // removal waits on the administrator's password) and must then hold up no preview and no clean.
  static WorkPool& screensPool();

  // Runs `work` off the UI thread and hands its result to `deliver` on the UI thread.
  template <typename Result>
  void run(std::function<Result()> work, std::function<void(Result&)> deliver) {
    start([work = std::move(work), deliver = std::move(deliver)](const Hooks&) -> std::function<void()> {
      auto result = std::make_shared<Result>(work());
      return [result, deliver] { deliver(*result); };
    });
  }
  // What work done in steps is handed: `post` shows an early result on the UI thread (under the same
  // rule as the final one), and `stale` tells it, between its steps, that its result is no longer
  // wanted, so it may give up and let a newer request have the thread.
  template <typename Early>
  struct Steps {
    std::function<void(Early)> post;
    std::function<bool()> stale;
  };
  // The same as `run`, for work that has something to show before it is done.
  template <typename Early, typename Result>
  void runInSteps(std::function<Result(const Steps<Early>&)> work, std::function<void(Early&)> early,
                  std::function<void(Result&)> deliver) {
    start([work = std::move(work), early = std::move(early),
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

  // The results of the requests made so far are no longer wanted.
  void drop();
  // A request is waiting, running, or its result is on its way.
  bool busy() const { return tasks_ > 0; }
  // Hands steps from the work's thread to the UI thread while it goes (progress), under the owner's
  // rule: what arrives once the owner is gone is dropped.
  UiPoster poster() const { return queue_->poster(); }

 signals:
  // `busy` turned false: the last request ended, whether its result was delivered or dropped.
  void idle();

 private:
  struct Hooks {
    std::function<void(std::function<void()>)> post;
    std::function<bool()> stale;
  };
  using Erased = std::function<std::function<void()>(const Hooks&)>;
  struct Request {
    uint64_t ticket;
    Erased work;
  };
  // What the work's threads share with this object, alive as long as either needs it.
  struct Shared;

  void start(Erased work);
  void runOnPool(std::shared_ptr<Request> own);
  bool wanted(uint64_t ticket) const;
  void ended(uint64_t ticket, const std::function<void()>& deliver);

  const Deliver deliver_;
  std::unique_ptr<WorkPool> ownPool_;
  WorkPool& pool_;
  std::shared_ptr<Shared> shared_;
  UiTaskQueue* queue_;
  uint64_t issued_ = 0;  // tickets handed out, the newest last
  int tasks_ = 0;        // pool tasks started whose end has not come back
};

}  // namespace tolvex
