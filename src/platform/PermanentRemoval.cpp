#include "platform/PermanentRemoval.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Fd.h"
#include "platform/FolderHandle.h"
#include "platform/Paths.h"
#include "platform/TrashFolders.h"
#include "platform/TrashChoice.h"

namespace tolvex {

namespace {

struct Entry {
  std::string name;
  unsigned char type;
};

// One folder on the way down while a tree is emptied: the entries it had, and how to recognise it
// when coming back up to it.
struct Level {
  std::string name;  // its name in the folder above
  dev_t device = 0;
  ino_t inode = 0;
  std::vector<Entry> entries;
  size_t next = 0;
};

int readEntries(int fd, std::vector<Entry>& entries) {
  int copy = ::dup(fd);
  if (copy < 0) return errno;
  DIR* dir = ::fdopendir(copy);
  if (!dir) {
    int error = errno;
    ::close(copy);
    return error;
  }
  int error = 0;
  for (;;) {
    errno = 0;
    dirent* entry = ::readdir(dir);
    if (!entry) {
      error = errno;
      break;
    }
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({std::string(name), entry->d_type});
  }
  ::closedir(dir);
  return error;
}

// Empties the folder open at `folder` (on `device`), depth first, without following links or leaving
// the device. Only the folder being emptied is open: going back up opens its ".." and checks that it
// is still the folder the walk came down from. So a tree of any depth needs two descriptors, and a
// folder moved elsewhere during the removal stops the walk instead of leading it outside the tree.
int emptyFolder(Fd folder, dev_t device) {
  int firstError = 0;
  auto note = [&](int error) {
    if (error && !firstError) firstError = error;
  };
  std::vector<Level> levels;
  Fd current = std::move(folder);
  auto enter = [&](std::string name) {
    struct stat st {};
    if (::fstat(current.get(), &st) != 0) return errno;
    levels.push_back(Level{std::move(name), st.st_dev, st.st_ino, {}, 0});
    note(readEntries(current.get(), levels.back().entries));
    return 0;
  };
  if (int error = enter({})) return error;
  for (;;) {
    if (levels.back().next == levels.back().entries.size()) {
      if (levels.size() == 1) break;
      const Level& below = levels[levels.size() - 2];
      Fd up(::openat(current.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      struct stat st {};
      if (!up || ::fstat(up.get(), &st) != 0 || st.st_dev != below.device || st.st_ino != below.inode) {
        note(EBUSY);  // the tree moved under the removal: what is left stays
        return firstError;
      }
      const std::string name = std::move(levels.back().name);
      levels.pop_back();
      current = std::move(up);
      if (::unlinkat(current.get(), name.c_str(), AT_REMOVEDIR) != 0) note(errno);
      continue;
    }
    Level& top = levels.back();
    const Entry entry = top.entries[top.next++];
    unsigned char type = entry.type;
    if (type == DT_UNKNOWN) {
      struct stat st {};
      if (::fstatat(current.get(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) note(errno);
        continue;
      }
      type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    }
    if (type != DT_DIR) {
      if (::unlinkat(current.get(), entry.name.c_str(), 0) != 0 && errno != ENOENT) note(errno);
      continue;
    }
    Fd child(::openat(current.get(), entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!child) {
      if (errno == ELOOP || errno == ENOTDIR) {
        // No longer a folder (swapped for a link or a file): remove the entry itself.
        if (::unlinkat(current.get(), entry.name.c_str(), 0) != 0 && errno != ENOENT) note(errno);
      } else if (errno != ENOENT) {
        note(errno);
      }
      continue;
    }
    struct stat st {};
    if (::fstat(child.get(), &st) != 0) {
      note(errno);
      continue;
    }
    if (st.st_dev != device) {  // a mount point: never empty another file system
      note(EBUSY);
      continue;
    }
    current = std::move(child);
    if (int error = enter(entry.name)) return error;
  }
  return firstError;
}

// Removes the .trashinfo that goes with an item of a Trash's files/ folder (nothing for other items).
void removeTrashInfoOf(const std::string& trashedItemPath) {
  auto location = trashInfoLocation(trashedItemPath);
  if (!location) return;
  FolderOpen info = openFolderWithoutLinks(parentPath(location->infoPath));
  if (!info.error) ::unlinkat(info.fd.get(), lastPathComponent(location->infoPath).c_str(), 0);
}

}  // namespace

int removePermanently(const std::string& path) {
  FolderOpen parent;
  std::string name;
  if (int error = trash::openParentOf(path, parent, name)) return error;
  return removePermanentlyAt(parent.fd.get(), name);
}

int removePermanentlyAt(int parent, const std::string& name) {
  if (!trash::isPlainName(name)) return EINVAL;
  struct stat st {};
  if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  const auto realParent = descriptorPath(parent);
  int error = 0;
  if (!S_ISDIR(st.st_mode)) {
    if (::unlinkat(parent, name.c_str(), 0) != 0) error = errno;
  } else {
    struct stat parentStat {};
    if (::fstat(parent, &parentStat) != 0) return errno;
    if (parentStat.st_dev != st.st_dev) return EBUSY;  // a mount point
    Fd folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) {
      if (errno != ELOOP && errno != ENOTDIR) return errno;
      // Swapped for a link or a file since it was looked at: remove that entry, not what it names.
      if (::unlinkat(parent, name.c_str(), 0) != 0) return errno;
    } else {
      error = emptyFolder(std::move(folder), st.st_dev);
      if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0 && !error) error = errno;
    }
  }
  if (error) return error;
  if (realParent) removeTrashInfoOf(appendPath(*realParent, name));
  return 0;
}

}  // namespace tolvex
