#include "platform/StoreFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Fd.h"
#include "platform/FolderHandle.h"
#include "platform/Identifiers.h"

namespace tolvex {

namespace {

// Holds the advisory lock at `lockPath` (made when missing) until the descriptor closes; an empty Fd
// when it cannot be had (a folder we cannot write fails the write itself).
Fd lockWriters(const std::string& lockPath) {
  Fd fd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) return fd;
  while (::flock(fd.get(), LOCK_EX) != 0)
    if (errno != EINTR) return Fd();
  return fd;
}

}  // namespace

StoreFile::StoreFile(std::string path, size_t limit, Writers writers)
    : path_(std::move(path)), limit_(limit), writers_(writers) {}

std::optional<std::string> StoreFile::read() {
  FileRead file = readRegularFile(path_, FileLinks::refuse, limit_);
  if (file.error == ENOENT) return std::nullopt;
  if (file.error) {
    setAside();
    return std::nullopt;
  }
  std::lock_guard lock(known_->mutex);
  known_->identity = file.identity;
  return std::move(file.bytes);
}

void StoreFile::reject() { setAside(); }

int StoreFile::write(std::string_view bytes, const Merge& merge) const {
  if (blocked_) return EEXIST;
  std::lock_guard lock(known_->mutex);
  // Another copy of the program may write the same file: between its look at the file and its rename
  // no other writer may come, or the one renamed last would drop what the other merged in.
  const Fd writers = writers_ == Writers::anyProcess ? lockWriters(path_ + ".lock") : Fd();
  const auto onDisk = fileIdentity(path_);
  std::optional<std::string> merged;
  // A file that is gone holds nothing to lose; one that changed holds another writer's records.
  if (onDisk && onDisk != known_->identity) {
    if (!merge) return ESTALE;
    FileRead theirs = readRegularFile(path_, FileLinks::refuse, limit_);
    if (theirs.error) return theirs.error == ENOENT ? ESTALE : theirs.error;
    merged = merge(theirs.bytes);
    if (!merged) return ESTALE;
    bytes = *merged;
  }
  if (const int error = writeFileAtomically(path_, bytes)) return error;
  known_->identity = fileIdentity(path_);
  return 0;
}

void StoreFile::setAside() {
  setAsidePath_ = setAsideUnreadable(path_, nowSince1970());
  blocked_ = !setAsidePath_;
  std::lock_guard lock(known_->mutex);
  known_->identity.reset();
}

void logUnsavedStore(const std::string& path, int error) {
  logUnsavedStore(path, std::generic_category().message(error));
}

void logUnsavedStore(const std::string& path, const std::string& reason) {
  // One call, so that lines of several threads never mix.
  const std::string line = "Tolvex: " + path + " could not be saved: " + reason + "\n";
  std::fputs(line.c_str(), stderr);
}

std::optional<std::string> setAsideUnreadable(const std::string& path, double now) {
  const time_t t = static_cast<time_t>(std::floor(now));
  struct tm local {};
  localtime_r(&t, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  const std::string base = path + ".unreadable-" + date;
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    const std::string aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    const int error = renameNoReplace(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str());
    if (error == 0) return aside;
    if (error != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace tolvex
