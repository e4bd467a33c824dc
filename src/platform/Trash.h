#pragma once
// The user's Trash, laid out the freedesktop.org way (shared with the desktop's file managers):
//   $XDG_DATA_HOME/Trash/{files,info}   for items on the file system of the home Trash,
//   $topdir/.Trash/$uid or $topdir/.Trash-$uid   for items on other mounted file systems.
// An item goes to files/NAME; info/NAME.trashinfo records where it came from and when. The info file
// is created first and exclusively, so two programs trashing at once never share a name.
// This header holds the move to the Trash and back; beside it:
//   TrashFolders.h       where the Trash folders are, and which an item may lie in
//   TrashInfo.h          the .trashinfo format and its dates
//   PermanentRemoval.h   removing an item (of the Trash or elsewhere) for good
//   TrashCopy.h          the copy the user keeps of an item an administrator removes
//   TrashChoice.h        which Trash an item goes to, and placing it there (within the platform layer)
// It includes the first four, so a caller of several needs this one only.
#include <optional>
#include <string>
#include <vector>

#include "platform/PermanentRemoval.h"
#include "platform/TrashCopy.h"
#include "platform/TrashFolders.h"
#include "platform/TrashInfo.h"

namespace tolvex {

struct TrashMove {
  int error = 0;          // 0 on success, else the errno of the failure
  std::string trashPath;  // where the item now lies (files/NAME), on success
};

// Moves the item at `path` (a file, a folder or a symbolic link, never followed) to the Trash of its
// mount: the home Trash when the item is on the home Trash's mount (created when missing), else
// $topdir/.Trash/$uid or $topdir/.Trash-$uid of the item's own mount. Nothing is copied: an item whose
// mount has no usable Trash stays where it is and the error says why. A mount point, or a folder with
// one inside (a bind mount included), stays where it is too (EBUSY): what is mounted there would go
// with the next emptying of the Trash. The folder holding the item is opened without following any
// link on its path (ELOOP when a link is on the way).
[[nodiscard]] TrashMove moveToTrash(const std::string& path);

// Same, with the deletion date to record (seconds since 1970) given by the caller.
[[nodiscard]] TrashMove moveToTrash(const std::string& path, double deletionDate);

// Same for the entry `name` of the folder open at `parent`: what is moved is that very entry, wherever
// the folder is now. Path= records where the item really was (the folder's present location).
[[nodiscard]] TrashMove moveToTrashAt(int parent, const std::string& name, double deletionDate);

// Puts an item of the Trash back at `originalPath`, never replacing anything there (EEXIST when
// something exists). The folders of both paths are opened without following links (ELOOP when a link
// is on the way); missing folders of `originalPath` are created, and the folder opened must really be
// the recorded one (ELOOP otherwise). The item's .trashinfo is removed afterwards. Returns 0 or the
// errno of the failure.
[[nodiscard]] int restoreFromTrash(const std::string& trashedItemPath, const std::string& originalPath);

}  // namespace tolvex
