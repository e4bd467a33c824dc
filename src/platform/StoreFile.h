#pragma once
// One of our own stores on disk (the deletion history, the trend files), read once at start-up and
// written whole after every change.
//
// Reading never waits on a FIFO and never follows a link. A file that is there but cannot be read or
// decoded is moved aside once, next to it as NAME.unreadable-YYYY-MM-DD (then -2, -3 …), so the user's
// records are never overwritten by an empty store; when it cannot be moved, the store keeps its
// changes in memory only.
//
// A store is never written over a version of the file it has not seen: when the file was replaced or
// changed on disk since it was read or last written here (another copy of the program, a restored
// backup), the write merges with what is there, or is refused. Writers of one file, in any process,
// take turns through an advisory lock on NAME.lock beside it.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"

namespace tolvex {

class StoreFile {
 public:
  static constexpr size_t kDefaultLimit = size_t{64} << 20;

  // Who writes the file: any copy of the program, or only this process (no lock is taken).
  enum class Writers { anyProcess, thisProcess };

  explicit StoreFile(std::string path, size_t limit = kDefaultLimit, Writers writers = Writers::anyProcess);

  const std::string& path() const { return path_; }

  // The bytes of the file; none when it is missing, or when it is unreadable (it is then set aside).
  std::optional<std::string> read();

  // The bytes `read` gave could not be decoded: the file is set aside.
  void reject();

  // Given the bytes now on disk (written by someone else since), what to write in place of ours; none
  // refuses the write.
  using Merge = std::function<std::optional<std::string>(std::string_view onDisk)>;

  // Writes `bytes` whole and atomically. Refused (EEXIST) while an unreadable file that could not be
  // set aside is in the way. When the file changed on disk since this store last read or wrote it,
  // `merge` decides what is written; without one, or when it gives none, the write is refused
  // (ESTALE) and the file stays as the other writer left it. Copies of a store share what they know
  // of the file, so a write task may run on any thread. Returns 0 or the errno of the failure.
  [[nodiscard]] int write(std::string_view bytes, const Merge& merge = {}) const;

  // Where an unreadable file was moved to, when one was.
  const std::optional<std::string>& setAsidePath() const { return setAsidePath_; }

 private:
  void setAside();

  // The version of the file this store last read or wrote (none: there was no file).
  struct Known {
    std::mutex mutex;
    std::optional<FileIdentity> identity;
  };

  std::string path_;
  std::shared_ptr<Known> known_ = std::make_shared<Known>();
  size_t limit_;
  Writers writers_;
  bool blocked_ = false;
  std::optional<std::string> setAsidePath_;
};

// Says on standard error that the store at `path` could not be written (`error` is the errno, or
// `reason` the words): the least a failed write of a store whose loss the user is not shown gets.
void logUnsavedStore(const std::string& path, int error);
void logUnsavedStore(const std::string& path, const std::string& reason);

// Renames whatever is at `path` to `path` + ".unreadable-YYYY-MM-DD" (the local date of `now`, seconds
// since 1970), adding "-2", "-3" … when that name is taken; nothing is ever replaced. Returns the new
// path, or none when it could not be moved.
std::optional<std::string> setAsideUnreadable(const std::string& path, double now);

}  // namespace tolvex
