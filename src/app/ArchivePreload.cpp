/*
 * Reads a saved scan archive on one background thread, begun once, and hands the result to one
 * taker, with all flags behind a single mutex. `start` records the path only once the thread
 * exists. `take` claims the result for a matching path and waits on the condition until `read`
 * marks it ready. `discard` claims it unused, so `read` frees its own result. `finish` discards
 * and then joins.
 */
#include "app/ArchivePreload.h"

#include <system_error>

namespace tolvex {

ArchivePreload& ArchivePreload::process() {
  static ArchivePreload instance;
  return instance;
}

void ArchivePreload::start(const std::string& path) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (started_) return;
  try {
    thread_ = std::thread([this, path] { read(path); });
  } catch (const std::system_error&) {
    return;  // no thread to be had: the restore reads the archive itself
  }
  started_ = true;
  path_ = path;
}

void ArchivePreload::read(const std::string& path) {
  RestoredScan result = readScanArchive(path);
  std::unique_lock<std::mutex> lock(mutex_);
  if (discarded_) {
    lock.unlock();
    result.reset();  // a large tree is freed here, not on the thread that let it go
    lock.lock();
  } else {
    result_ = std::move(result);
  }
  ready_ = true;
  done_.notify_all();
}

std::optional<RestoredScan> ArchivePreload::take(const std::string& path) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!started_ || taken_ || path_ != path) return std::nullopt;
  taken_ = true;
  done_.wait(lock, [this] { return ready_; });
  return std::move(result_);
}

void ArchivePreload::discard() {
  // Declared before the guard, so the dropped tree is destroyed after the mutex is released.
  RestoredScan dropped;
  std::lock_guard<std::mutex> guard(mutex_);
  if (!started_ || taken_) return;
  taken_ = true;
  discarded_ = true;
  dropped = std::move(result_);
}

void ArchivePreload::finish() {
  discard();
  std::thread thread;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    thread = std::move(thread_);
  }
  if (thread.joinable()) thread.join();
}

}  // namespace tolvex
