#include "app/WorkPool.h"

#include <QCoreApplication>
#include <algorithm>
#include <system_error>

#include "platform/ParallelFor.h"

namespace tolvex {

WorkPool::WorkPool(unsigned maxThreads) : maxThreads_(maxThreads ? maxThreads : std::max(1u, usableProcessors())) {}

WorkPool::~WorkPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workArrived_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkPool::start(std::function<void()> work) {
  std::unique_lock lock(mutex_);
  waiting_.push_back(std::move(work));
  // A thread woken for earlier work may not have taken it yet: only idle threads beyond the work
  // already waiting are free for this one.
  if (waiting_.size() <= idle_) {
    workArrived_.notify_one();
    return;
  }
  if (threads_.size() < maxThreads_) {
    try {
      threads_.emplace_back([this] { serve(); });
      return;
    } catch (const std::system_error&) {
      // No thread now: the ones there will take it; with none at all it runs here.
    }
  }
  if (!threads_.empty()) return;
  std::function<void()> now = std::move(waiting_.back());
  waiting_.pop_back();
  ++running_;
  lock.unlock();
  now();
  lock.lock();
  if (--running_ == 0 && waiting_.empty()) done_.notify_all();
}

void WorkPool::clear() {
  std::lock_guard lock(mutex_);
  waiting_.clear();
  if (running_ == 0) done_.notify_all();
}

void WorkPool::waitForDone() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return waiting_.empty() && running_ == 0; });
}

void WorkPool::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    workArrived_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    --idle_;
    if (waiting_.empty()) return;  // stopping, and nothing left to run
    std::function<void()> work = std::move(waiting_.front());
    waiting_.pop_front();
    ++running_;
    lock.unlock();
    work();
    work = nullptr;  // what it holds goes before the pool counts it done
    lock.lock();
    if (--running_ == 0 && waiting_.empty()) done_.notify_all();
  }
}

WorkPool& WorkPool::shared() {
  static WorkPool* pool = [] {
    auto* made = new WorkPool;
    // Its work may use Qt (images, files): it ends while Qt is still there.
    qAddPostRoutine([] { shared().waitForDone(); });
    return made;
  }();
  return *pool;
}

}  // namespace tolvex
