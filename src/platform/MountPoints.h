#pragma once
// Telling mount points apart, a bind mount of a folder of the same file system included. Whatever
// searches, measures, removes or empties folders for the user never enters one: what is mounted there
// lies elsewhere (often the user's own documents), and belongs to that place, not to the folder it shows in.
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace tolvex {

// Which mount a file lies on: the mount's identifier where the system tells it (statx, else
// name_to_handle_at) and the file's device. Two files are on the same mount when both identifiers are
// known and equal; where either is unknown, when their devices are equal (which cannot tell a bind
// mount of the same file system apart: the identifiers are there on every kernel since 2.6.39).
struct MountOf {
  dev_t device = 0;
  std::optional<uint64_t> mount;

  bool operator==(const MountOf& other) const {
    if (mount && other.mount) return *mount == *other.mount;
    return device == other.device;
  }
};

// The identifier of the mount that holds `name` in the folder `dirfd` (the link itself for a link; the
// file `dirfd` itself for an empty name); none when the system does not report it.
std::optional<uint64_t> mountIdAt(int dirfd, const char* name);

// The mount of the entry `name` of `dirfd` (the file `dirfd` itself for ""), links not followed; none
// when it cannot be examined.
std::optional<MountOf> mountOf(int dirfd, const char* name);

// True when the entry `name` of the open folder `dirfd` is the root of another mount than the folder's
// own (a mount point, bind mounts included), or when either cannot be examined: then it is not entered
// either.
bool isMountPointAt(int dirfd, const char* name);

// True when the open folder `fd` lies on another mount than `mount`, or cannot be examined.
bool leavesMount(int fd, const MountOf& mount);

// True when something is mounted at the folder whose real path is `folder` or anywhere below it, as
// the process's mount table tells it; false when the table cannot be read.
bool holdsMountPoint(const std::string& folder);

}  // namespace tolvex
