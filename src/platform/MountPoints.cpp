#include "platform/MountPoints.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

#include "platform/Paths.h"

namespace tolvex {

namespace {

// The mount identifier as a file handle request reports it, where statx does not (kernels before 5.8).
// The handle itself is not wanted: a buffer too small for it still brings the identifier back.
std::optional<uint64_t> mountIdFromHandle(int dirfd, const char* name, int flags) {
  struct {
    file_handle head;
    unsigned char bytes[MAX_HANDLE_SZ];
  } handle{};
  handle.head.handle_bytes = MAX_HANDLE_SZ;
  int mount = 0;
  if (::name_to_handle_at(dirfd, name, &handle.head, &mount, flags & AT_EMPTY_PATH) != 0 && errno != EOVERFLOW)
    return std::nullopt;
  return static_cast<uint64_t>(mount);
}

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// A mount point as the mount table spells it: a space, a tab, a newline and a backslash as "\ooo".
std::string unescapedMountPoint(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2]) &&
        isOctal(field[i + 3])) {
      out.push_back(
          static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0')));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

}  // namespace

std::optional<uint64_t> mountIdAt(int dirfd, const char* name) {
  struct statx stx {};
  const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name[0] == '\0' ? AT_EMPTY_PATH : 0);
  if (::statx(dirfd, name, flags, STATX_MNT_ID, &stx) == 0 && (stx.stx_mask & STATX_MNT_ID)) return stx.stx_mnt_id;
  return mountIdFromHandle(dirfd, name, flags);
}

std::optional<MountOf> mountOf(int dirfd, const char* name) {
  struct stat st {};
  const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (name[0] == '\0' ? AT_EMPTY_PATH : 0);
  if (::fstatat(dirfd, name, &st, flags) != 0) return std::nullopt;
  return MountOf{st.st_dev, mountIdAt(dirfd, name)};
}

bool isMountPointAt(int dirfd, const char* name) {
  const auto folder = mountOf(dirfd, "");
  const auto entry = mountOf(dirfd, name);
  return !folder || !entry || !(*folder == *entry);
}

bool leavesMount(int fd, const MountOf& mount) {
  const auto own = mountOf(fd, "");
  return !own || !(*own == mount);
}

bool holdsMountPoint(const std::string& folder) {
  std::ifstream table("/proc/self/mountinfo");
  std::string line;
  while (std::getline(table, line)) {
    // "ID PARENT MAJOR:MINOR ROOT MOUNT-POINT …": the fifth field.
    size_t start = 0;
    for (int field = 0; field < 4 && start != std::string::npos; ++field) {
      start = line.find(' ', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) continue;
    const size_t end = line.find(' ', start);
    const std::string point = unescapedMountPoint(line.substr(start, end == std::string::npos ? end : end - start));
    if (isSameOrInside(point, folder)) return true;
  }
  return false;
}

}  // namespace tolvex
