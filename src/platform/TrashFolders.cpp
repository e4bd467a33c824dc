/*
 * Locates Trash folders and the .trashinfo that belongs to a trashed item. mountOfNearest and
 * mountTopAt give the mount of a path and that mount's top folder; trashFoldersFor uses them to
 * list the home Trash plus, on another mount, the two topdir Trash folders. trashInfoLocation
 * works from the path alone, recognising the three Trash layouts, and readTrashInfo reads and
 * parses the file it names.
 */
#include "platform/TrashFolders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/FolderHandle.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"

namespace tolvex {

namespace {

// An empty text is not digits, so a bare ".Trash-" or an empty name never passes as a uid.
bool isDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Empty when the path cannot be resolved, so callers must rule out empty before comparing two
// results.
std::string realFolder(const std::string& path) {
  char resolved[PATH_MAX];
  if (!realpath(path.c_str(), resolved)) return {};
  return resolved;
}

}  // namespace

namespace trash {

// The mount of `path`, or of its nearest existing ancestor (links followed: the home Trash is
// wherever the user's data folder leads).
std::optional<MountOf> mountOfNearest(std::string path) {
  // O_PATH needs no read permission; the loop climbs until something opens, stopping at "/", "" or
  // ".".
  for (;;) {
    Fd fd(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (fd) return mountOf(fd.get(), "");
    if (path == "/" || path.empty() || path == ".") return std::nullopt;
    path = parentPath(path);
  }
}

// The top folder of the mount that holds the folder `parent` (on `mount`), found by going up
// through ".." until the next step would leave the mount.
Fd mountTopAt(int parent, const MountOf& mount) {
  Fd dir(::openat(parent, ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  while (dir) {
    struct stat self {
    }, up{};
    if (::fstat(dir.get(), &self) != 0 || ::fstatat(dir.get(), "..", &up, 0) != 0) return Fd();
    // The root folder is its own "..": there is nowhere higher to go.
    if (self.st_dev == up.st_dev && self.st_ino == up.st_ino) break;  // the root folder
    auto upMount = mountOf(dir.get(), "..");
    // ".." lies on another mount, so `dir` is already the top.
    if (!upMount || !(*upMount == mount)) break;
    dir = Fd(::openat(dir.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  // Empty when an openat of ".." fails.
  return dir;
}

}  // namespace trash

std::string homeTrashFolder() { return appendPath(xdgDataHome(), "Trash"); }

std::string resolvedHomeTrashFolder() { return resolvedFolder(homeTrashFolder()); }


std::vector<std::string> trashFoldersFor(const std::string& path) {
  std::vector<std::string> folders{homeTrashFolder()};
  std::string folder = parentPath(path);
  Fd dir(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  // The item and its folders may be gone, so the nearest existing ancestor stands in for the
  // mount.
  while (!dir && folder != "/" && !folder.empty() && folder != ".") {
    folder = parentPath(folder);
    dir = Fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  if (!dir) return folders;
  const auto mount = trash::mountOf(dir.get(), "");
  const auto homeMount = trash::mountOfNearest(homeTrashFolder());
  // On the home Trash's mount only the home Trash applies.
  if (!mount || (homeMount && *homeMount == *mount)) return folders;
  Fd top = trash::mountTopAt(dir.get(), *mount);
  const auto topdir = top ? descriptorPath(top.get()) : std::nullopt;
  if (!topdir) return folders;
  const std::string uid = std::to_string(::getuid());
  // Both candidates are listed whether or not either exists.
  folders.push_back(appendPath(appendPath(*topdir, ".Trash"), uid));
  folders.push_back(appendPath(*topdir, ".Trash-" + uid));
  return folders;
}

std::optional<TrashInfoLocation> trashInfoLocation(const std::string& trashedItemPath) {
  const std::string name = lastPathComponent(trashedItemPath);
  if (name.empty() || name == "/" || name == "." || name == "..") return std::nullopt;
  const std::string files = parentPath(trashedItemPath);
  if (lastPathComponent(files) != "files") return std::nullopt;
  const std::string trashFolder = parentPath(files);
  const std::string trashName = lastPathComponent(trashFolder);
  std::string topdir;
  const std::string home = homeTrashFolder();
  // E.g. "$XDG_DATA_HOME/Trash/files/a" gives topdir $XDG_DATA_HOME; a resolved match covers a
  // home Trash reached through a link.
  if (trashFolder == home || (!realFolder(trashFolder).empty() && realFolder(trashFolder) == realFolder(home))) {
    topdir = parentPath(trashFolder);
  } else if (trashName.starts_with(".Trash-") && isDigits(std::string_view(trashName).substr(7))) {
    topdir = parentPath(trashFolder);
  } else if (isDigits(trashName) && lastPathComponent(parentPath(trashFolder)) == ".Trash") {
    topdir = parentPath(parentPath(trashFolder));
  } else {
    return std::nullopt;
  }
  return TrashInfoLocation{trashFolder + "/info/" + name + ".trashinfo", topdir};
}

std::optional<TrashInfo> readTrashInfo(const std::string& trashedItemPath) {
  auto location = trashInfoLocation(trashedItemPath);
  if (!location) return std::nullopt;
  // The size cap passed is 1 << 20, that is 1048576 bytes.
  auto text = readWholeFile(location->infoPath, FileLinks::refuse, 1 << 20);
  if (!text) return std::nullopt;
  return parseTrashInfo(*text, location->topdir);
}

}  // namespace tolvex
