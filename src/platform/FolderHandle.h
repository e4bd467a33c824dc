#pragma once
// Opening folders for acting on what they hold without being led elsewhere by a symbolic link.
// Whatever deletes, trashes or restores opens the folder once this way, checks where the descriptor
// really is, and then acts only through *at() calls on it: a folder of the path swapped for a link
// afterwards changes nothing about where the act happens.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Fd.h"

namespace tolvex {

struct FolderOpen {
  Fd fd;          // an O_PATH descriptor of the folder, on success
  int error = 0;  // else: ELOOP when a symbolic link stands on the way, or the errno of the failure
};

// Opens the folder at the absolute `path`, taking each component on its own with O_NOFOLLOW, so no
// symbolic link anywhere on the path is followed. `chosenFolder`, when not empty, must be `path` or a
// folder holding it: its own path is resolved as usual, links included (someone chose that folder as
// it is), and only the part below it must be free of links. A "." or ".." component is refused.
[[nodiscard]] FolderOpen openFolderWithoutLinks(const std::string& path, std::string_view chosenFolder = {});

// What a folder really is: where it lies, every link resolved, and its device and inode. Two folders
// with the same identity are the same folder in the same place.
struct FolderIdentity {
  std::string realPath;
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

// A folder as it was found: the path it was reached by (the paths of what it holds begin with it)
// and what it really was then.
struct FolderAnchor {
  std::string path;
  FolderIdentity identity;
  bool operator==(const FolderAnchor&) const = default;
};

// The identity of the open folder `fd`; none when it is no folder or its place cannot be told.
std::optional<FolderIdentity> folderIdentityOf(int fd);
// The identity of the folder at `path`, links on the way followed (the folder as someone chose it).
std::optional<FolderIdentity> folderIdentity(const std::string& path);

// Opens the folder `identity` names at its real path without following any link, and checks through
// the descriptor that it is still that folder. ELOOP when a link stands on the way, ESTALE when
// another folder stands there now, else the errno of the failure.
[[nodiscard]] FolderOpen openIdentifiedFolder(const FolderIdentity& identity);

// Opens the folder `relative` (components separated by "/", none "." or "..") below the open folder
// `base`, each component without following a link; `base` itself for an empty `relative`.
[[nodiscard]] FolderOpen openFolderBelow(int base, std::string_view relative);

// The same, creating each missing folder on the way (mode 0777 less the umask).
[[nodiscard]] FolderOpen makeFoldersWithoutLinks(const std::string& path);

// Where the open file or folder `fd` is now, as the kernel tells it (/proc/self/fd); for a folder
// where /proc cannot tell, found by going up through "..". None when it cannot be told (a folder that
// has been removed, a file without /proc).
std::optional<std::string> descriptorPath(int fd);

// The path of the folder `fd`, found by going up through ".." and looking each folder up in the one
// above: what `descriptorPath` falls back on where /proc cannot tell (not mounted, or closed to a
// process that changed its user). Needs read access to every folder above.
std::optional<std::string> folderPathByGoingUp(int fd);

// Renames `from` in `fromDir` to `to` in `toDir`, never replacing what is there (EEXIST). Where the
// file system cannot refuse to replace in one step, a file is linked and unlinked, and a folder is moved
// only when nothing is in the way. Returns 0 or the errno of the failure.
[[nodiscard]] int renameNoReplace(int fromDir, const char* from, int toDir, const char* to);

}  // namespace tolvex
