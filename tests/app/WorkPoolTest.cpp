#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "app/WorkPool.h"

using namespace tolvex;

namespace {

// Work that holds its thread until released, counting how many such items run at once.
class HeldWork {
 public:
  std::function<void()> item() {
    return [this] {
      std::unique_lock lock(mutex_);
      ++inside_;
      peak_ = std::max(peak_, inside_);
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
      --inside_;
      ++finished_;
    };
  }
  void waitForInside(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return inside_ == count; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  int peak() {
    std::lock_guard lock(mutex_);
    return peak_;
  }
  int finished() {
    std::lock_guard lock(mutex_);
    return finished_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int inside_ = 0, peak_ = 0, finished_ = 0;
  bool open_ = false;
};

}  // namespace

// As many items run at once as the pool has threads, never more, and each runs once, waited for by
// waitForDone — including work started while a thread was just woken for the one before.
TEST(WorkPool, RunsUpToItsThreadsAtOnceAndEachItemOnce) {
  for (unsigned threads : {1u, 2u, 3u}) {
    WorkPool pool(threads);
    HeldWork gate;
    // A thread is made, finishes, and idles: the next two items must not both wait for it.
    pool.start([] {});
    pool.waitForDone();
    for (int i = 0; i < 6; ++i) pool.start(gate.item());
    gate.waitForInside(static_cast<int>(threads));
    gate.open();
    pool.waitForDone();
    EXPECT_EQ(gate.peak(), static_cast<int>(threads)) << threads;
    EXPECT_EQ(gate.finished(), 6) << threads;
  }
}

// clear() drops only what has not started; the pool's end runs what is left and lets go of what each
// item held before waitForDone returns.
TEST(WorkPool, ClearDropsWaitingWorkAndTheEndRunsTheRest) {
  auto held = std::make_shared<int>(0);
  std::atomic<int> ran = 0;
  {
    WorkPool pool(1);
    HeldWork gate;
    pool.start(gate.item());
    gate.waitForInside(1);
    pool.start([&ran] { ++ran; });
    pool.clear();
    pool.start([&ran, held] { ++ran; });
    gate.open();
    pool.waitForDone();
    EXPECT_EQ(ran, 1) << "the cleared item never ran";
    EXPECT_EQ(held.use_count(), 1) << "the item's captures went with it";
    HeldWork last;
    pool.start(last.item());
    pool.start([&ran] { ++ran; });
    last.waitForInside(1);
    last.open();
  }
  EXPECT_EQ(ran, 2) << "the pool ran what was waiting before it ended";
}
