#include "platform/Trash.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/Fd.h"
#include "platform/FolderHandle.h"
#include "platform/MountPoints.h"
#include "platform/Paths.h"
#include "platform/TrashChoice.h"
#include "platform/TrashRestoreMark.h"

namespace tolvex {

namespace {

// Writes the item's .trashinfo into `trash` and moves the item into its files/ folder under the first
// free name.
TrashMove trashInto(const trash::ChosenTrash& chosen, int parent, const std::string& name, double deletionDate) {
  const std::string info = trashInfoText(chosen.pathValue, deletionDate);
  const auto placed = trash::placeUnderFreeName(chosen, name, info, [&](const std::string& candidate) {
    return renameNoReplace(parent, name.c_str(), chosen.files.get(), candidate.c_str());
  });
  if (placed.error) return {placed.error, {}};
  return {0, chosen.folder + "/files/" + placed.name};
}

// A mount point, or a folder holding one, would take what is mounted there into the Trash, where any
// emptying of it removes that for good: it stays where it is.
bool isOrHoldsMountPoint(int parent, const std::string& name, const std::string& realPath) {
  struct stat st {};
  if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return isMountPointAt(parent, name.c_str()) || (S_ISDIR(st.st_mode) && holdsMountPoint(realPath));
}

}  // namespace

TrashMove moveToTrash(const std::string& path) { return moveToTrash(path, static_cast<double>(::time(nullptr))); }

TrashMove moveToTrash(const std::string& path, double deletionDate) {
  FolderOpen parent;
  std::string name;
  if (int error = trash::openParentOf(path, parent, name)) return {error, {}};
  return moveToTrashAt(parent.fd.get(), name, deletionDate);
}

TrashMove moveToTrashAt(int parent, const std::string& name, double deletionDate) {
  if (!trash::isPlainName(name)) return {EINVAL, {}};
  const auto item = trash::mountOf(parent, name.c_str());
  if (!item) return {errno, {}};
  const auto realParent = descriptorPath(parent);
  if (!realParent) return {ENOENT, {}};
  const std::string realPath = appendPath(*realParent, name);
  if (isOrHoldsMountPoint(parent, name, realPath)) return {EBUSY, {}};

  const auto homeMount = trash::mountOfNearest(homeTrashFolder() + "/files");
  if (homeMount && *homeMount == *item) {
    trash::ChosenTrash homeTrash;
    if (int error = trash::chooseHomeTrash(realPath, homeTrash)) return {error, {}};
    TrashMove moved = trashInto(homeTrash, parent, name, deletionDate);
    // Where mounts cannot be told apart, a bind mount of the home's file system looks like the home
    // Trash's own mount until the rename refuses: then the item's own mount has the Trash to use.
    if (moved.error != EXDEV) return moved;
  }
  trash::ChosenTrash own;
  if (int error = trash::chooseTopdirTrash(parent, realPath, *item, own)) return {error, {}};
  return trashInto(own, parent, name, deletionDate);
}

int restoreFromTrash(const std::string& trashedItemPath, const std::string& originalPath) {
  const std::string name = lastPathComponent(trashedItemPath);
  const std::string originalName = lastPathComponent(originalPath);
  if (!trash::isPlainName(name) || !trash::isPlainName(originalName) || originalPath.front() != '/') return EINVAL;
  FolderOpen files = openFolderWithoutLinks(parentPath(trashedItemPath));
  if (files.error) return files.error;
  const std::string originalFolder = parentPath(originalPath);
  FolderOpen target = makeFoldersWithoutLinks(originalFolder);
  if (target.error) return target.error;
  // The folder opened must really be the recorded one, not a place that now goes by its name.
  if (descriptorPath(target.fd.get()) != originalFolder) return ELOOP;
  // Its .trashinfo steps aside first, so that a kill at any step leaves what a start can settle (see
  // TrashRestoreMark.h), never a .trashinfo without its item.
  FolderOpen info;
  RestoreMark mark;
  if (auto location = trashInfoLocation(trashedItemPath)) {
    info = openFolderWithoutLinks(parentPath(location->infoPath));
    if (info.error && info.error != ENOENT) return info.error;
    if (!info.error)
      if (int error = mark.begin(info.fd.get(), name))
        return error;
  }
  if (int error = renameNoReplace(files.fd.get(), name.c_str(), target.fd.get(), originalName.c_str())) {
    mark.undo();
    return error;
  }
  mark.finish();
  return 0;
}

}  // namespace tolvex
