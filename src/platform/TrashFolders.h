#pragma once
// Where the Trash folders are: the home Trash ($XDG_DATA_HOME/Trash) and, on other mounts,
// $topdir/.Trash/$uid or $topdir/.Trash-$uid; which of them an item may lie in, and where the
// .trashinfo of an item lying in one is.
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/Fd.h"
#include "platform/MountPoints.h"
#include "platform/TrashInfo.h"

namespace tolvex {

// $XDG_DATA_HOME/Trash (not created).
std::string homeTrashFolder();

// The home Trash as a walk from a resolved root spells it: links resolved, no trailing "/". The
// scanner's category, the Trash junk rule and the safety verdicts all judge paths against this one.
std::string resolvedHomeTrashFolder();

// The Trash folders an item that was at `path` may have gone to: the home Trash, and the Trash folders
// at the top of the item's mount when that is another mount (none of them need exist).
std::vector<std::string> trashFoldersFor(const std::string& path);

// For an item lying directly in a Trash's files/ folder: the path of its .trashinfo and the folder
// relative Path= values are resolved against. None for any other path.
struct TrashInfoLocation {
  std::string infoPath;
  std::string topdir;
};
std::optional<TrashInfoLocation> trashInfoLocation(const std::string& trashedItemPath);

// Reads and parses the .trashinfo of an item in a Trash. None when the item is not in a Trash's
// files/ folder or its info file is missing or unreadable.
std::optional<TrashInfo> readTrashInfo(const std::string& trashedItemPath);

namespace trash {

// Two places share a Trash only when they are on the same mount: a rename never crosses mounts, not
// even two mounts of one file system (a bind mount).
using tolvex::MountOf;
using tolvex::mountOf;

// The mount of `path`, or of its nearest existing ancestor (links followed: the home Trash is
// wherever the user's data folder leads).
std::optional<MountOf> mountOfNearest(std::string path);

// The top folder of the mount that holds the folder `parent` (on `mount`), found by going up
// through ".." until the next step would leave the mount.
Fd mountTopAt(int parent, const MountOf& mount);

}  // namespace trash

}  // namespace tolvex
