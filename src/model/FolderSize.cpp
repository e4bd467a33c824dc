/*
 * Totals the allocated bytes and entries of a folder tree with one fts walk that stays on the
 * root's device and mount. Each visited entry is sorted by its fts_info: folders add only their
 * own blocks, files and other non-folders add bytes and one to the count, and failures add to
 * unreadable. Files with two or more links are counted at their first sighting only, keyed by
 * hardLinkKey.
 */
#include "model/FolderSize.h"
#include "platform/MountPoints.h"
#include "platform/Saturating.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <fts.h>
#include <unordered_set>
#include <vector>

namespace tolvex {

FolderSize folderSize(const std::string& path) {
  // fts_open takes a null-terminated array of mutable C strings, so the path is copied into one.
  std::vector<char> cpath(path.begin(), path.end());
  cpath.push_back('\0');
  char* roots[] = {cpath.data(), nullptr};
  // FTS_PHYSICAL reports links instead of following them, and FTS_XDEV keeps the walk on the
  // root's device.
  FTS* walker = fts_open(roots, FTS_NOCHDIR | FTS_PHYSICAL | FTS_XDEV, nullptr);
  if (!walker) return {};
  FolderSize total;
  std::unordered_set<uint64_t> seenLinks;
  std::optional<MountOf> rootMount;
  while (FTSENT* entry = fts_read(walker)) {
    switch (entry->fts_info) {
      case FTS_D:
        // A folder of the same file system bind-mounted inside is no more part of the tree than
        // another file system is (FTS_XDEV tells those by their device only).
        if (entry->fts_level == FTS_ROOTLEVEL) {
          rootMount = mountOf(AT_FDCWD, entry->fts_accpath);
        } else if (!rootMount || !(mountOf(AT_FDCWD, entry->fts_accpath) == rootMount)) {
          fts_set(walker, entry, FTS_SKIP);
          break;
        }
        // st_blocks counts 512-byte units, so this is space allocated, not file length.
        total.bytes = saturatingAdd(total.bytes, static_cast<int64_t>(entry->fts_statp->st_blocks) * 512);
        break;
      case FTS_F:
        // A repeat sighting of a hard-linked file adds neither bytes nor a count.
        if (entry->fts_statp->st_nlink >= 2 &&
            !seenLinks.insert(hardLinkKey(entry->fts_statp->st_ino, entry->fts_statp->st_dev)).second)
          break;
        [[fallthrough]];
      case FTS_SL:
      case FTS_SLNONE:
      case FTS_DEFAULT:
        total.bytes = saturatingAdd(total.bytes, static_cast<int64_t>(entry->fts_statp->st_blocks) * 512);
        total.count += 1;
        break;
      case FTS_NS:
        // A missing root is not an error: the result stays all zero.
        if (entry->fts_level == FTS_ROOTLEVEL && entry->fts_errno == ENOENT) break;  // nothing there
        [[fallthrough]];
      case FTS_DNR:
      case FTS_ERR: total.unreadable += 1; break;
      default:  // post-order visits, cycles
        break;
    }
  }
  fts_close(walker);
  return total;
}

}  // namespace tolvex
