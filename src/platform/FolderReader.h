#pragma once
// Reading one folder of a walk: the folder is opened through its parent's descriptor, listed with
// getdents64 in large reads, and each entry is examined with statx relative to the folder, never
// following a link. The kernel then resolves one name per entry instead of its whole path, and tells
// the entry's mount with the same call.
#include <sys/types.h>
#include <time.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

enum class EntryType : uint8_t { folder, file, symlink, other };

// What lstat tells of an entry, as far as a walk needs it, and the mount it lies on.
struct EntryStat {
  EntryType type = EntryType::other;
  uint64_t device = 0;
  // The identifier of the entry's mount; none where the system does not tell it (kernels before
  // 5.8 tell it for folders only, through a file handle request). A folder mounted at the entry
  // gives the mounted folder's facts and mount.
  std::optional<uint64_t> mount;
  uint64_t inode = 0;
  uint64_t links = 0;
  int64_t allocated = 0;  // blocks × 512
  int64_t length = 0;     // st_size
  timespec modified{};
  timespec accessed{};
};

// Examines `name` inside the folder `folderFd` (AT_FDCWD: a path) without following a link.
// Returns 0, or the errno.
[[nodiscard]] int statEntry(int folderFd, const char* name, EntryStat& out);

// Opens the folder `name` inside `folderFd` (AT_FDCWD: a path) for listing; a link is refused.
// Returns the descriptor, or -errno.
[[nodiscard]] int openFolder(int folderFd, const char* name);

// One folder's entries with their facts, read a part at a time (one getdents64 buffer, some hundreds
// of entries), so that what a folder costs before its entries are used does not grow with the folder.
// Reused from folder to folder, so its buffers are made once.
class FolderReader {
 public:
  struct Entry {
    uint32_t nameOffset = 0;  // into the reader's names; each name ends with a NUL byte
    uint32_t nameLength = 0;
    int error = 0;  // 0 when `stat` holds the entry's facts, else the errno of its examination
    EntryStat stat;
  };

  FolderReader();

  // Reads the next part of the open folder `fd`'s listing (without "." and "..") in the order the
  // file system gives, and examines each of its entries. False once the listing is over, with no
  // part read; a listing that failed part way is over too, and `failed` tells.
  bool readPart(int fd);
  bool failed() const { return failed_; }
  // Before the first part of a folder.
  void start() { failed_ = false; }

  // The part read last.
  const std::vector<Entry>& entries() const { return entries_; }
  std::string_view name(const Entry& entry) const { return {names_.data() + entry.nameOffset, entry.nameLength}; }
  const char* cName(const Entry& entry) const { return names_.data() + entry.nameOffset; }

 private:
  // One getdents64 read. Left uninitialised: only what a listing fills is ever touched, so a walk's
  // threads do not each hold the whole buffer in memory.
  std::unique_ptr<char[]> buffer_;
  std::string names_;
  std::vector<Entry> entries_;
  bool failed_ = false;
};

}  // namespace tolvex
