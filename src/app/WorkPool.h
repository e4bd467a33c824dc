#pragma once
// Threads for the application's work off the UI thread (scans, restores, deletions, loads). Work
// started here runs in the order started, each item once, on up to `maxThreads` threads, created as
// work needs them and kept until the pool goes.
//
// It is built on the standard library's threads, mutex and condition variable rather than on a Qt
// pool, so that the race detector sees every hand-over, the pool's own bookkeeping included (Qt is
// not instrumented, and its pool's locks are invisible to it).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tolvex {

class WorkPool {
 public:
  // 0: as many threads as the processors this process may run on.
  explicit WorkPool(unsigned maxThreads = 0);
  // Runs what was started and not cleared, then ends the threads.
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // Where no thread can be had at all, the work runs on the calling thread before this returns.
  void start(std::function<void()> work);
  // Drops the work that has not started yet.
  void clear();
  // Blocks until nothing waits or runs.
  void waitForDone();

  // One pool for work that may outlive whoever started it (its results come back through a
  // poster); the application waits for it as it quits, before Qt goes.
  static WorkPool& shared();

 private:
  void serve();

  const unsigned maxThreads_;
  std::mutex mutex_;
  std::condition_variable workArrived_;
  std::condition_variable done_;
  std::deque<std::function<void()>> waiting_;
  unsigned idle_ = 0;     // threads waiting for work
  unsigned running_ = 0;  // work being run
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace tolvex
