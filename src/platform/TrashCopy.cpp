#include "platform/TrashCopy.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "platform/TrashFolders.h"
#include "platform/TrashInfo.h"
#include "platform/TrashChoice.h"

namespace tolvex {

namespace {

// Creates files/NAME holding `copy` through the open files/ folder, never replacing anything: 0,
// EEXIST when the name is taken, or the errno of the failure (a half-written copy is removed).
int createCopy(int files, const std::string& name, const TrashCopy& copy, struct stat& made) {
  if (copy.isLink) {
    if (::symlinkat(copy.bytes.c_str(), files, name.c_str()) != 0) return errno;
    return ::fstatat(files, name.c_str(), &made, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
  }
  Fd fd(::openat(files, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd) return errno;
  int error = writeAll(fd.get(), copy.bytes);
  // The mode is the item's, whatever our umask: never more than what its owner, group and others had.
  if (!error && ::fchmod(fd.get(), copy.mode & 0777) != 0) error = errno;
  if (!error && ::fsync(fd.get()) != 0) error = errno;
  if (!error && ::fstat(fd.get(), &made) != 0) error = errno;
  if (error) ::unlinkat(files, name.c_str(), 0);
  return error;
}

// The home Trash for a copy written on an administrator's behalf: it may be reached through a link
// (the user's data folder moved to another disk), but the Trash folder and its files/ and info/ must
// be this user's own, so that a Trash swapped for a link to a folder of another user's (or root's) is
// refused before anything is made in it.
int chooseOwnHomeTrash(trash::ChosenTrash& out) {
  const std::string trash = homeTrashFolder();
  if (!makeFolders(parentPath(trash))) return errno ? errno : EACCES;
  if (::mkdir(trash.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  Fd trashFd(::open(trash.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!trashFd) return errno;
  struct stat st {};
  if (::fstat(trashFd.get(), &st) != 0) return errno;
  if (st.st_uid != ::getuid()) return EACCES;
  return trash::openTrashParts(trashFd.get(), true, out);
}

TrashCopyPlace failedCopy(int error) {
  TrashCopyPlace place;
  place.error = error;
  return place;
}

}  // namespace

std::optional<std::string> TrashCopyPlace::currentPath() const {
  struct stat st {};
  if (!files || ::fstatat(files->get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_dev != device ||
      st.st_ino != inode)
    return std::nullopt;
  const auto folder = descriptorPath(files->get());
  if (!folder) return std::nullopt;
  return appendPath(*folder, name);
}

void TrashCopyPlace::discard() const {
  if (currentPath() && files) ::unlinkat(files->get(), name.c_str(), 0);
  if (info) ::unlinkat(info->get(), infoName.c_str(), 0);
}

TrashCopyPlace writeCopyToHomeTrash(const std::string& path, const TrashCopy& copy, double deletionDate) {
  const std::string name = lastPathComponent(path);
  if (path.empty() || path.front() != '/' || !trash::isPlainName(name)) return failedCopy(EINVAL);
  trash::ChosenTrash chosen;
  if (int error = chooseOwnHomeTrash(chosen)) return failedCopy(error);
  struct stat made {};
  const auto placed = trash::placeUnderFreeName(
      chosen, name, trashInfoText(path, deletionDate),
      [&](const std::string& candidate) { return createCopy(chosen.files.get(), candidate, copy, made); });
  if (placed.error) return failedCopy(placed.error);
  TrashCopyPlace place;
  place.trashPath = chosen.folder + "/files/" + placed.name;
  place.name = placed.name;
  place.infoName = placed.name + ".trashinfo";
  place.files = std::make_shared<Fd>(std::move(chosen.files));
  place.info = std::make_shared<Fd>(std::move(chosen.info));
  place.device = static_cast<unsigned long long>(made.st_dev);
  place.inode = made.st_ino;
  return place;
}

}  // namespace tolvex
