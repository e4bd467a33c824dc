#include "platform/FolderReader.h"
#include "platform/MountPoints.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace tolvex {

namespace {

// A part of a listing: some hundreds of entries, enough that the read's own cost is small beside
// their examination.
constexpr size_t kListingBuffer = size_t{32} << 10;

EntryType typeOf(mode_t mode) {
  if (S_ISDIR(mode)) return EntryType::folder;
  if (S_ISREG(mode)) return EntryType::file;
  if (S_ISLNK(mode)) return EntryType::symlink;
  return EntryType::other;
}

bool isDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The facts a walk uses, with the mount's identifier that statx gives at no further cost.
constexpr unsigned kWantedFacts =
    STATX_TYPE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_ATIME | STATX_MTIME | STATX_MNT_ID;

timespec timeOf(const statx_timestamp& t) { return {static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)}; }

// Where statx cannot be used (refused by a sandbox's system call filter): fstatat, and a folder's
// mount from a file handle request.
int statEntryWithoutStatx(int folderFd, const char* name, EntryStat& out) {
  struct stat st;
  if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  out.type = typeOf(st.st_mode);
  out.device = static_cast<uint64_t>(st.st_dev);
  out.inode = static_cast<uint64_t>(st.st_ino);
  out.links = static_cast<uint64_t>(st.st_nlink);
  out.allocated = static_cast<int64_t>(st.st_blocks) * 512;
  out.length = static_cast<int64_t>(st.st_size);
  out.modified = st.st_mtim;
  out.accessed = st.st_atim;
  out.mount = out.type == EntryType::folder ? mountIdAt(folderFd, name) : std::nullopt;
  return 0;
}

}  // namespace

int statEntry(int folderFd, const char* name, EntryStat& out) {
  struct statx stx;
  // As lstat: an automount point is reported as it is, not mounted by being looked at.
  if (::statx(folderFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, kWantedFacts, &stx) != 0)
    return errno == ENOSYS || errno == EPERM ? statEntryWithoutStatx(folderFd, name, out) : errno;
  out.type = typeOf(stx.stx_mode);
  out.device = static_cast<uint64_t>(makedev(stx.stx_dev_major, stx.stx_dev_minor));
  out.inode = stx.stx_ino;
  out.links = stx.stx_nlink;
  out.allocated = static_cast<int64_t>(stx.stx_blocks) * 512;
  out.length = static_cast<int64_t>(stx.stx_size);
  out.modified = timeOf(stx.stx_mtime);
  out.accessed = timeOf(stx.stx_atime);
  if (stx.stx_mask & STATX_MNT_ID)
    out.mount = stx.stx_mnt_id;
  else  // a kernel before 5.8, or statx made of fstatat by the C library
    out.mount = out.type == EntryType::folder ? mountIdAt(folderFd, name) : std::nullopt;
  return 0;
}

int openFolder(int folderFd, const char* name) {
  const int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  return fd >= 0 ? fd : -errno;
}

FolderReader::FolderReader() : buffer_(new char[kListingBuffer]) {}

bool FolderReader::readPart(int fd) {
  entries_.clear();
  names_.clear();
  ssize_t n;
  while ((n = ::getdents64(fd, buffer_.get(), kListingBuffer)) < 0 && errno == EINTR) {
  }
  if (n <= 0) {
    failed_ = n < 0;
    return false;
  }
  for (ssize_t at = 0; at < n;) {
    const auto* record = reinterpret_cast<const struct dirent64*>(buffer_.get() + at);
    at += record->d_reclen;
    const char* name = record->d_name;
    if (isDotOrDotDot(name)) continue;
    Entry entry;
    entry.nameOffset = static_cast<uint32_t>(names_.size());
    entry.nameLength = static_cast<uint32_t>(std::strlen(name));
    names_.append(name, entry.nameLength + 1);  // with its NUL
    entries_.push_back(entry);
  }
  for (Entry& entry : entries_) entry.error = statEntry(fd, names_.data() + entry.nameOffset, entry.stat);
  return true;
}

}  // namespace tolvex
