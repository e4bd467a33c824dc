#include "platform/TrashRestoreMark.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <vector>

#include "platform/FolderHandle.h"

namespace tolvex {

namespace {

constexpr std::string_view kInfoSuffix = ".trashinfo";
constexpr std::string_view kMarkSuffix = ".trashinfo.restoring";

// Opens and locks the mark or .trashinfo `name` of `infoFolder`: EBUSY when a restore holds it.
int lockInfoFile(int infoFolder, const std::string& name, Fd& lock) {
  lock = Fd(::openat(infoFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!lock) return errno;
  struct stat st {};
  if (::fstat(lock.get(), &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
    if (errno != EINTR) return errno == EWOULDBLOCK ? EBUSY : errno;
  return 0;
}

// Settles one mark left by a killed restore: the item still in the Trash gets its .trashinfo back,
// the mark of an item that went back goes.
bool settleMark(int infoFolder, int filesFolder, const std::string& markName) {
  const std::string itemName = markName.substr(0, markName.size() - kMarkSuffix.size());
  Fd lock;
  if (lockInfoFile(infoFolder, markName, lock) != 0) return false;  // its restore still runs, or it is gone
  struct stat st {};
  if (::fstatat(filesFolder, itemName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    return renameNoReplace(infoFolder, markName.c_str(), infoFolder, (itemName + std::string(kInfoSuffix)).c_str()) == 0;
  return errno == ENOENT && ::unlinkat(infoFolder, markName.c_str(), 0) == 0;
}

bool olderThan(const struct stat& st, double now, double minimumAge) {
  return now - (static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9) > minimumAge;
}

// Removes a .trashinfo whose item is gone, when it is old enough not to belong to a move under way.
bool removeOrphanInfo(int infoFolder, int filesFolder, const std::string& infoName, double now, double minimumAge) {
  const std::string itemName = infoName.substr(0, infoName.size() - kInfoSuffix.size());
  struct stat st {};
  if (::fstatat(filesFolder, itemName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) return false;
  Fd lock;  // a restore holding it may be about to rename it
  if (lockInfoFile(infoFolder, infoName, lock) != 0) return false;
  if (::fstat(lock.get(), &st) != 0 || !olderThan(st, now, minimumAge)) return false;
  return ::unlinkat(infoFolder, infoName.c_str(), 0) == 0;
}

std::vector<std::string> namesOfFolder(int folder) {
  std::vector<std::string> names;
  DIR* dir = ::fdopendir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

}  // namespace

std::string restoreMarkName(std::string_view itemName) { return std::string(itemName) + std::string(kMarkSuffix); }

int RestoreMark::begin(int infoFolder, const std::string& itemName) {
  const std::string infoName = itemName + std::string(kInfoSuffix);
  if (const int error = lockInfoFile(infoFolder, infoName, lock_)) return error == ENOENT ? 0 : error;
  // A mark of that name is a finished restore's leftover: the item of that name went back and this one
  // came to the Trash since (while an item lies in the Trash, no other gets its name).
  const std::string mark = restoreMarkName(itemName);
  int error = renameNoReplace(infoFolder, infoName.c_str(), infoFolder, mark.c_str());
  if (error == EEXIST) {
    Fd stale;
    if (lockInfoFile(infoFolder, mark, stale) == 0) ::unlinkat(infoFolder, mark.c_str(), 0);
    error = renameNoReplace(infoFolder, infoName.c_str(), infoFolder, mark.c_str());
  }
  if (error) {
    lock_.reset();
    return error;
  }
  infoFolder_ = infoFolder;
  itemName_ = itemName;
  return 0;
}

void RestoreMark::finish() {
  if (infoFolder_ >= 0) ::unlinkat(infoFolder_, restoreMarkName(itemName_).c_str(), 0);
  lock_.reset();
  infoFolder_ = -1;
}

void RestoreMark::undo() {
  if (infoFolder_ >= 0)
    (void)renameNoReplace(infoFolder_, restoreMarkName(itemName_).c_str(), infoFolder_,
                          (itemName_ + std::string(kInfoSuffix)).c_str());
  lock_.reset();
  infoFolder_ = -1;
}

int finishInterruptedRestores(const std::string& trashFolder, double now, double minimumAge) {
  FolderOpen info = openFolderWithoutLinks(trashFolder + "/info");
  FolderOpen files = openFolderWithoutLinks(trashFolder + "/files");
  if (info.error || files.error) return 0;
  int settled = 0;
  for (const std::string& name : namesOfFolder(info.fd.get())) {
    if (name.ends_with(kMarkSuffix))
      settled += settleMark(info.fd.get(), files.fd.get(), name);
    else if (name.ends_with(kInfoSuffix) && name.size() > kInfoSuffix.size())
      settled += removeOrphanInfo(info.fd.get(), files.fd.get(), name, now, minimumAge);
  }
  return settled;
}

}  // namespace tolvex
