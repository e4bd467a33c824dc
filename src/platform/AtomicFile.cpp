/*
 * Writes, reads and identifies files with plain POSIX calls. writeFileAtomically fills a hidden
 * temporary file next to the target through writeAll, then renames it over the target.
 * sweepTemporaryFiles later removes leftover temporaries by matching the same "." + name + "."
 * prefix and six-character suffix. readRegularFile records a FileIdentity from the same fstat that
 * vetted the opened file, so a later fileIdentity can be compared with it.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Fd.h"
#include "platform/HugePages.h"
#include "platform/Paths.h"

namespace tolvex {

int writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

int writeFileAtomically(const std::string& path, std::string_view bytes) {
  std::string folder = parentPath(path);
  // mkostemp replaces the six trailing X characters with a unique suffix. The temporary lies in
  // the target's own folder, so the rename stays within one file system and replaces the target in
  // one step.
  std::string temp = appendPath(folder, "." + lastPathComponent(path) + ".XXXXXX");
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  int error = writeAll(fd, bytes);
  // mkostemp creates the file for its owner only, so the mode is widened to 0644 before the file
  // appears under its final name.
  if (!error && fchmod(fd, 0644) != 0) error = errno;
  if (!error && fsync(fd) != 0) error = errno;
  // close runs on every path, so the descriptor never leaks. Its error is kept only when nothing
  // failed earlier, so the first failure is the one returned.
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temp.c_str());
    return error;
  }
  // Syncing the folder makes the rename itself durable. A failure here is ignored because the new
  // file is already in place.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    ::close(dir);
  }
  return 0;
}

namespace {

FileIdentity identityOf(const struct stat& st) {
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                      static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec,
                      static_cast<int64_t>(st.st_size)};
}

}  // namespace

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return identityOf(st);
}

FileRead readRegularFile(const std::string& path, FileLinks links, size_t limit) {
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == FileLinks::refuse ? O_NOFOLLOW : 0);
  Fd fd(::open(path.c_str(), flags));
  if (!fd) return {errno, {}, {}};
  struct stat st {};
  // The checks use fstat on the opened descriptor, so they describe the file actually read even if
  // the path is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0) return {errno, {}, {}};
  if (!S_ISREG(st.st_mode)) return {EINVAL, {}, {}};
  if (static_cast<uint64_t>(st.st_size) > limit) return {EFBIG, {}, {}};
  FileRead out;
  out.identity = identityOf(st);
  // Read straight into the bytes, as large as the file says it is (a large file's memory in huge
  // pages, far fewer faults); then on for whatever it grew by meanwhile.
  const auto expected = static_cast<size_t>(st.st_size);
  out.bytes.reserve(expected);
  adviseHugePages(out.bytes.data(), expected);
  out.bytes.resize(expected);
  size_t got = 0;
  while (got < expected) {
    const ssize_t n = ::read(fd.get(), out.bytes.data() + got, expected - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {errno, {}, {}};
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.bytes.resize(got);
  if (got < expected) return out;  // it shrank while read
  // Reading goes on in 64 KiB chunks to end of file. For example, with limit 100 and a file stated
  // at 90 that grew to 120, the extra 30 bytes make 120 exceed 100, and the read fails with EFBIG.
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {errno, {}, {}};
    }
    if (n == 0) break;
    if (out.bytes.size() + static_cast<size_t>(n) > limit) return {EFBIG, {}, {}};  // grew while read
    out.bytes.append(buffer, static_cast<size_t>(n));
  }
  return out;
}

std::optional<std::string> readWholeFile(const std::string& path, FileLinks links, size_t limit) {
  FileRead read = readRegularFile(path, links, limit);
  if (read.error) return std::nullopt;
  return std::move(read.bytes);
}

int sweepTemporaryFiles(const std::string& folder, const std::vector<std::string>& names, double now,
                        double minimumAge) {
  Fd dirFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dirFd) return 0;
  // The directory stream gets its own duplicate descriptor because closedir closes it, while dirFd
  // stays open for fstatat and unlinkat.
  DIR* dir = ::fdopendir(::dup(dirFd.get()));
  if (!dir) return 0;
  std::vector<std::string> stale;
  while (dirent* entry = ::readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    for (const std::string& name : names) {
      const std::string prefix = "." + name + ".";
      // Only names exactly six characters longer than the prefix match, which is the length of
      // mkostemp's suffix.
      if (entryName.size() != prefix.size() + 6 || !entryName.starts_with(prefix)) continue;
      struct stat st {};
      if (::fstatat(dirFd.get(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
      const double changed = static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
      if (now - changed > minimumAge) stale.emplace_back(entryName);
    }
  }
  ::closedir(dir);
  // Removal waits until the directory stream is closed, so nothing is deleted while readdir walks
  // the folder. Only a successful unlinkat is counted.
  int removed = 0;
  for (const std::string& name : stale)
    if (::unlinkat(dirFd.get(), name.c_str(), 0) == 0) ++removed;
  return removed;
}

}  // namespace tolvex
