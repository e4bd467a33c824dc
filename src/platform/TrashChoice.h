#pragma once
// Choosing the Trash an item goes to and placing an entry in it, shared by the move to the Trash and
// the copy written on an administrator's behalf. Within the platform layer only; callers use Trash.h.
#include <functional>
#include <string>

#include "platform/Fd.h"
#include "platform/FolderHandle.h"
#include "platform/TrashFolders.h"

namespace tolvex::trash {

// A Trash chosen for one item: its folder, open files/ and info/ folders, and how Path= is written.
struct ChosenTrash {
  std::string folder;  // where it really is (no links)
  Fd files;
  Fd info;
  std::string pathValue;  // the Path= value before encoding
};

// Opens (creating when missing, mode 0700) the files/ and info/ folders of the Trash open at
// `trashFd`, never through a link, into `out`, with the Trash's real location. With `mustOwn`, a
// folder that belongs to someone else is refused. 0 or the errno of the failure.
int openTrashParts(int trashFd, bool mustOwn, ChosenTrash& out);

// The home Trash (created when missing) for the item really at `realPath`.
int chooseHomeTrash(const std::string& realPath, ChosenTrash& out);

// The Trash at the top of `mount`, the mount of the item really at `realPath` in the folder `parent`:
// $topdir/.Trash/$uid when an administrator made $topdir/.Trash, else $topdir/.Trash-$uid.
int chooseTopdirTrash(int parent, const std::string& realPath, const MountOf& mount, ChosenTrash& out);

// One component naming an entry of a folder.
bool isPlainName(const std::string& name);

// Splits an absolute path into its folder, opened without following any link, and its last name.
// A trailing "/" is dropped: the item named is a link itself, never what it points to.
int openParentOf(const std::string& givenPath, FolderOpen& parent, std::string& name);

// Gives `info` (a .trashinfo text) and the item a free name in `trash`: info/CANDIDATE.trashinfo is
// created first, exclusively, and synced, then `put(candidate)` makes files/CANDIDATE and answers 0,
// EEXIST when that name is taken (the next candidate is tried), or the errno of its failure. Each
// failure takes the .trashinfo away again. The name placed, or the error.
struct PlacedName {
  int error = 0;
  std::string name;
};
PlacedName placeUnderFreeName(const ChosenTrash& trash, const std::string& itemName, const std::string& info,
                              const std::function<int(const std::string& candidate)>& put);

}  // namespace tolvex::trash
