/*
 * Replaces fsync for the whole test program. Each call resolves its descriptor to a path, appends
 * that path to one process-wide list under a mutex, and then calls the next fsync in symbol lookup
 * order. A SyncLog keeps only an index into that list, so no log ever clears it.
 */
#include "support/SyncLog.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace {

std::mutex& logMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::string>& synced() {
  static std::vector<std::string> paths;
  return paths;
}

std::string pathOf(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  // readlink does not end the text with a nul, so n gives the length. A failure gives an empty
  // path.
  const ssize_t n = ::readlink(link, target, sizeof target);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

}  // namespace

// This program's fsync comes before the C library's for every call the program makes.
extern "C" int fsync(int fd) {
  static const auto next = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  const std::string path = pathOf(fd);
  {
    std::lock_guard lock(logMutex());
    synced().push_back(path);
  }
  return next(fd);
}

namespace tolvex::test {

SyncLog::SyncLog() {
  std::lock_guard lock(logMutex());
  from_ = synced().size();
}

std::vector<std::string> SyncLog::take() {
  std::lock_guard lock(logMutex());
  std::vector<std::string> paths(synced().begin() + static_cast<std::ptrdiff_t>(from_), synced().end());
  from_ = synced().size();
  return paths;
}

}  // namespace tolvex::test
