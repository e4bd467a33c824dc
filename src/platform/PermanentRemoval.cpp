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
#include "platform/MountPoints.h"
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

// Counts an item that went (`st` as read before, when it was) in `removed`, when given.
void tally(RemovedTally* removed, const struct stat* st) {
  if (!removed) return;
  removed->items += 1;
  if (st) removed->bytes += static_cast<int64_t>(st->st_blocks) * 512;
}

// Empties a folder depth first, without following links or leaving its mount. Only the folder being
// emptied is open: going back up opens its ".." and checks that it is still the folder the walk came
// down from. So a tree of any depth needs two descriptors, and a folder moved elsewhere during the
// removal stops the walk instead of leading it outside the tree. A folder on another mount (a file
// system mounted there, or a bind mount of a folder of the same one) is left as it is.
class TreeEmptier {
 public:
  TreeEmptier(MountOf mount, RemovedTally* removed) : mount_(mount), removed_(removed) {}

  // Empties the folder open at `folder`; 0 or the errno of the first failure.
  int empty(Fd folder) {
    current_ = std::move(folder);
    if (int error = enter({})) return error;
    for (;;) {
      Level& top = levels_.back();
      if (top.next < top.entries.size()) {
        const Entry entry = top.entries[top.next++];
        if (int error = take(entry)) return error;
      } else if (levels_.size() == 1 || !leaveLevel()) {
        return firstError_;
      }
    }
  }

 private:
  void note(int error) {
    if (error && !firstError_) firstError_ = error;
  }

  // Removes the entry `name` of the current folder as it is (a file, a link; `flags` AT_REMOVEDIR for
  // an emptied folder), counting it when it went.
  void unlinkEntry(const char* name, int flags) {
    struct stat st {};
    const bool known = removed_ && ::fstatat(current_.get(), name, &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (::unlinkat(current_.get(), name, flags) == 0)
      tally(removed_, known ? &st : nullptr);
    else if (errno != ENOENT)
      note(errno);
  }

  int enter(std::string name) {
    struct stat st {};
    if (::fstat(current_.get(), &st) != 0) return errno;
    levels_.push_back(Level{std::move(name), st.st_dev, st.st_ino, {}, 0});
    note(readEntries(current_.get(), levels_.back().entries));
    return 0;
  }

  // Goes back up to the folder above and removes the emptied one; false when the tree moved under the
  // removal (what is left then stays).
  bool leaveLevel() {
    const Level& below = levels_[levels_.size() - 2];
    Fd up(::openat(current_.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!up || ::fstat(up.get(), &st) != 0 || st.st_dev != below.device || st.st_ino != below.inode) {
      note(EBUSY);
      return false;
    }
    const std::string name = std::move(levels_.back().name);
    levels_.pop_back();
    current_ = std::move(up);
    unlinkEntry(name.c_str(), AT_REMOVEDIR);
    return true;
  }

  // Removes a file or link entry, or goes down into a folder entry; an errno ends the walk.
  int take(const Entry& entry) {
    unsigned char type = entry.type;
    if (type == DT_UNKNOWN) {
      struct stat st {};
      if (::fstatat(current_.get(), entry.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) note(errno);
        return 0;
      }
      type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
    }
    if (type != DT_DIR) {
      unlinkEntry(entry.name.c_str(), 0);
      return 0;
    }
    Fd child(::openat(current_.get(), entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!child) {
      // No longer a folder (swapped for a link or a file): remove the entry itself.
      if (errno == ELOOP || errno == ENOTDIR)
        unlinkEntry(entry.name.c_str(), 0);
      else if (errno != ENOENT)
        note(errno);
      return 0;
    }
    // Checked on the very descriptor the walk would go on through: a mount made there a moment
    // earlier is seen, and nothing mounted is ever listed.
    if (leavesMount(child.get(), mount_)) {
      note(EBUSY);
      return 0;
    }
    current_ = std::move(child);
    return enter(entry.name);
  }

  const MountOf mount_;
  RemovedTally* const removed_;
  std::vector<Level> levels_;
  Fd current_;
  int firstError_ = 0;
};

// Removes the .trashinfo that goes with an item of a Trash's files/ folder (nothing for other items).
void removeTrashInfoOf(const std::string& trashedItemPath) {
  auto location = trashInfoLocation(trashedItemPath);
  if (!location) return;
  FolderOpen info = openFolderWithoutLinks(parentPath(location->infoPath));
  if (!info.error) ::unlinkat(info.fd.get(), lastPathComponent(location->infoPath).c_str(), 0);
}

}  // namespace

int removePermanentlyAt(int parent, const std::string& name, RemovedTally* removed) {
  if (!trash::isPlainName(name)) return EINVAL;
  struct stat st {};
  if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  const auto realParent = descriptorPath(parent);
  int error = 0;
  if (!S_ISDIR(st.st_mode)) {
    if (::unlinkat(parent, name.c_str(), 0) != 0) return errno;
    tally(removed, &st);
  } else {
    const auto mount = mountOf(parent, "");
    if (!mount) return errno;
    Fd folder(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) {
      if (errno != ELOOP && errno != ENOTDIR) return errno;
      // Swapped for a link or a file since it was looked at: remove that entry, not what it names.
      if (::unlinkat(parent, name.c_str(), 0) != 0) return errno;
      tally(removed, nullptr);
    } else {
      if (leavesMount(folder.get(), *mount)) return EBUSY;  // a mount point: nothing of it is ours
      error = TreeEmptier(*mount, removed).empty(std::move(folder));
      if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0)
        tally(removed, &st);
      else if (!error)
        error = errno;
    }
  }
  if (error) return error;
  if (realParent) removeTrashInfoOf(appendPath(*realParent, name));
  return 0;
}

}  // namespace tolvex
