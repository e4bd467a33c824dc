#include "platform/TrashChoice.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "platform/TrashFolders.h"

namespace tolvex {

namespace trash {

namespace {

// Opens (creating when missing, mode 0700) the folder `name` inside `dirfd`, never through a link.
// With `mustOwn`, a folder that belongs to someone else is refused.
Fd openTrashSubfolder(int dirfd, const char* name, bool mustOwn, int& error) {
  if (::mkdirat(dirfd, name, 0700) != 0 && errno != EEXIST) {
    error = errno;
    return Fd();
  }
  Fd fd(::openat(dirfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd) {
    error = errno == ELOOP ? ENOTDIR : errno;  // a link where a folder should be
    return Fd();
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    error = errno;
    return Fd();
  }
  if (mustOwn && (st.st_uid != ::getuid() || (st.st_mode & 0022) != 0)) {
    error = EACCES;
    return Fd();
  }
  return fd;
}

// Candidate names in the Trash: NAME, then STEM.2.EXT, STEM.3.EXT …, then random suffixes.
class TrashNames {
 public:
  explicit TrashNames(const std::string& name) {
    // files/NAME and info/NAME.trashinfo must both fit in NAME_MAX with room for a suffix.
    constexpr size_t kLimit = NAME_MAX - 10 /* ".trashinfo" */ - 10 /* ".xxxxxxxx" */;
    auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || name.size() - dot > 16) dot = name.size();
    stem_ = name.substr(0, dot);
    extension_ = name.substr(dot);
    if (stem_.size() + extension_.size() > kLimit) {
      size_t keep = kLimit > extension_.size() ? kLimit - extension_.size() : 0;
      // Cut at the start of a UTF-8 sequence, so a name that was text stays text.
      while (keep > 0 && (static_cast<unsigned char>(stem_[keep]) & 0xC0) == 0x80) --keep;
      stem_.resize(keep);
      if (stem_.empty()) stem_ = "item";
    }
  }

  std::optional<std::string> next() {
    ++attempt_;
    if (attempt_ == 1) return stem_ + extension_;
    if (attempt_ <= 100) return stem_ + "." + std::to_string(attempt_) + extension_;
    if (attempt_ <= 200) {
      static constexpr char digits[] = "0123456789abcdef";
      thread_local std::mt19937 engine{std::random_device{}()};
      std::string suffix = ".";
      for (int i = 0; i < 8; ++i) suffix += digits[engine() % 16];
      return stem_ + suffix + extension_;
    }
    return std::nullopt;
  }

 private:
  std::string stem_;
  std::string extension_;
  int attempt_ = 0;
};

// Creates info/NAME holding `info`, never replacing a file there, and syncs it. 0, EEXIST when the
// name is taken, or the errno of the failure (a half-written file is removed).
int createInfoFile(int infoDir, const std::string& infoName, const std::string& info) {
  Fd fd(::openat(infoDir, infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) return errno;
  int error = writeAll(fd.get(), info);
  if (!error && ::fsync(fd.get()) != 0) error = errno;
  fd.reset();
  if (error) ::unlinkat(infoDir, infoName.c_str(), 0);
  return error;
}

}  // namespace

// Opens the files/ and info/ folders of the Trash open at `trashFd` (see `openTrashSubfolder`) into
// `out`, with the Trash's real location.
int openTrashParts(int trashFd, bool mustOwn, ChosenTrash& out) {
  auto folder = descriptorPath(trashFd);
  if (!folder) return ENOENT;
  int error = 0;
  out.files = openTrashSubfolder(trashFd, "files", mustOwn, error);
  if (!out.files) return error;
  out.info = openTrashSubfolder(trashFd, "info", mustOwn, error);
  if (!out.info) return error;
  out.folder = *folder;
  return 0;
}

int chooseHomeTrash(const std::string& realPath, ChosenTrash& out) {
  const std::string trash = homeTrashFolder();
  if (!makeFolders(trash + "/files") || !makeFolders(trash + "/info")) {
    // "No such file" would read as if the item had gone: the Trash could not be made.
    const int error = errno;
    return error == 0 || error == ENOENT ? EACCES : error;
  }
  Fd trashFd(::open(trash.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!trashFd) return errno;
  out.pathValue = realPath;
  return openTrashParts(trashFd.get(), false, out);
}

int chooseTopdirTrash(int parent, const std::string& realPath, const MountOf& mount, ChosenTrash& out) {
  auto parentMount = mountOf(parent, "");
  if (!parentMount || !(*parentMount == mount)) return EXDEV;  // the item is a mount point
  Fd top = mountTopAt(parent, mount);
  if (!top) return errno ? errno : ENOENT;
  const auto topdir = descriptorPath(top.get());
  if (!topdir || !isInside(realPath, *topdir)) return EXDEV;
  const std::string uid = std::to_string(::getuid());
  int error = 0;
  Fd trash;
  std::string folder;
  // An administrator-made $topdir/.Trash (a real folder with the sticky bit) holds one folder per user.
  struct stat shared {};
  if (::fstatat(top.get(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(shared.st_mode) &&
      (shared.st_mode & S_ISVTX)) {
    Fd sharedFd(::openat(top.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sharedFd) {
      trash = openTrashSubfolder(sharedFd.get(), uid.c_str(), true, error);
      folder = appendPath(appendPath(*topdir, ".Trash"), uid);
    }
  }
  if (!trash) {
    error = 0;
    const std::string name = ".Trash-" + uid;
    trash = openTrashSubfolder(top.get(), name.c_str(), true, error);
    if (!trash) return error;
    folder = appendPath(*topdir, name);
  }
  out.files = openTrashSubfolder(trash.get(), "files", true, error);
  if (!out.files) return error;
  out.info = openTrashSubfolder(trash.get(), "info", true, error);
  if (!out.info) return error;
  out.folder = folder;
  // Relative to the top folder, so the item can be put back wherever the file system is mounted.
  out.pathValue = *topdir == "/" ? realPath.substr(1) : realPath.substr(topdir->size() + 1);
  return 0;
}

// One component naming an entry of a folder.
bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Splits an absolute path into its folder, opened without following any link, and its last name.
// A trailing "/" is dropped: the item named is a link itself, never what it points to.
int openParentOf(const std::string& givenPath, FolderOpen& parent, std::string& name) {
  std::string path = givenPath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty() || path.front() != '/') return EINVAL;
  name = lastPathComponent(path);
  if (!isPlainName(name)) return EINVAL;
  parent = openFolderWithoutLinks(parentPath(path));
  return parent.error;
}

PlacedName placeUnderFreeName(const ChosenTrash& trash, const std::string& itemName, const std::string& info,
                              const std::function<int(const std::string& candidate)>& put) {
  TrashNames names(itemName);
  while (auto candidate = names.next()) {
    const std::string infoName = *candidate + ".trashinfo";
    int error = createInfoFile(trash.info.get(), infoName, info);
    if (error == EEXIST) continue;
    if (error) return {error, {}};
    error = put(*candidate);
    if (error == 0) return {0, *candidate};
    ::unlinkat(trash.info.get(), infoName.c_str(), 0);
    if (error != EEXIST) return {error, {}};
    // An item without its info file holds this name: try the next one.
  }
  return {EEXIST, {}};
}

}  // namespace trash

}  // namespace tolvex
