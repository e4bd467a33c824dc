/*
 * Reports the size and name of the volume holding a path. queryVolume scales the statvfs block
 * counts to bytes, resolves the path, finds its mount point with mountOf and its device label with
 * labelOf, and hands both to volumeName. mountOf picks the longest mount point in
 * /proc/self/mounts that contains the path. labelOf looks in /dev/disk/by-label for the entry
 * whose block device matches and decodes its escapes.
 */
#include "platform/VolumeQuery.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <mntent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include "platform/Paths.h"

namespace tolvex {

namespace {

// The mount point that is the longest prefix of `path`.
std::string mountOf(const std::string& path) {
  std::string best = "/";
  FILE* table = setmntent("/proc/self/mounts", "r");
  if (!table) return best;
  size_t bestLength = 0;
  mntent entry{};
  char buffer[4096];
  while (getmntent_r(table, &entry, buffer, sizeof buffer)) {
    std::string point = entry.mnt_dir;
    // Using >= lets a later entry for the same mount point replace an earlier one.
    if (isSameOrInside(path, point) && point.size() >= bestLength) {
      bestLength = point.size();
      best = point;
    }
  }
  endmntent(table);
  return best;
}

// Labels in /dev/disk/by-label are links to the device; udev escapes spaces as "\x20".
std::optional<std::string> labelOf(dev_t device) {
  DIR* dir = opendir("/dev/disk/by-label");
  if (!dir) return std::nullopt;
  std::optional<std::string> label;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::string link = std::string("/dev/disk/by-label/") + entry->d_name;
    struct stat st {};
    if (stat(link.c_str(), &st) == 0 && S_ISBLK(st.st_mode) && st.st_rdev == device) {
      std::string name;
      for (const char* c = entry->d_name; *c; ++c) {
        // The checks on c[2] and c[3] stop the scan at the name's end. For example, "My\x20Disk"
        // reads 0x20 and gives "My Disk"; c += 3 together with the loop's ++ skips the whole
        // "\x20".
        if (c[0] == '\\' && c[1] == 'x' && c[2] && c[3]) {
          name += static_cast<char>(std::strtol(std::string(c + 2, 2).c_str(), nullptr, 16));
          c += 3;
        } else {
          name += *c;
        }
      }
      label = name;
      break;
    }
  }
  closedir(dir);
  return label;
}

}  // namespace

std::optional<VolumeResources> queryVolume(const std::string& path) {
  struct statvfs vfs {};
  if (statvfs(path.c_str(), &vfs) != 0) return std::nullopt;
  VolumeResources out;
  // Block counts are in f_frsize units, with f_bsize used when that is zero. For example, 1000
  // blocks of 4096 bytes give a total of 4,096,000.
  const auto unit = static_cast<int64_t>(vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize);
  out.total = static_cast<int64_t>(vfs.f_blocks) * unit;
  out.available = static_cast<int64_t>(vfs.f_bavail) * unit;
  out.free = static_cast<int64_t>(vfs.f_bfree) * unit;
  out.availableForImportantUsage = out.available;

  char resolved[PATH_MAX];
  // Resolving symlinks first means the mount point and device belong to the real file; if that
  // fails, the path is used as given.
  std::string real = realpath(path.c_str(), resolved) ? resolved : path;
  const std::string point = mountOf(real);
  struct stat st {};
  // st_dev is the device holding the file, which labelOf compares with each label node's st_rdev.
  out.name = volumeName(stat(real.c_str(), &st) == 0 ? labelOf(st.st_dev) : std::nullopt, point);
  return out;
}

std::string volumeName(const std::optional<std::string>& label, const std::string& mountPoint) {
  if (label && !label->empty()) return *label;
  if (mountPoint.empty() || mountPoint == "/") return kUnlabelledRootName;
  return lastPathComponent(mountPoint);
}

}  // namespace tolvex
