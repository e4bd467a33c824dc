#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Translatable.h"

namespace tolvex {

// The raw capacity figures of the volume holding a path, as the operating system reports them.
struct VolumeResources {
  std::optional<int64_t> total;
  std::optional<int64_t> available;  // what the user may still write
  // Every free byte, those the file system keeps back for the administrator included (ext4 keeps 5 %
  // by default); none where the system gives no such figure.
  std::optional<int64_t> free;
  std::optional<int64_t> availableForImportantUsage;
  std::optional<std::string> name;
};

// statvfs of `path` plus the volume's name (below). Nothing when statvfs fails.
std::optional<VolumeResources> queryVolume(const std::string& path);

// What file managers call the root file system when it has no label (marked: screens show it in the
// user's language, see `shownVolumeName`).
//: Name shown for the start-up disk when it has no label (noun).
inline constexpr const char* kUnlabelledRootName = TOLVEX_TR_NOOP("Volume", "Computer");

// How a volume is called, as file managers call it: its file-system label when it has one, else
// `kUnlabelledRootName` for the root file system and the mount point's last name for any other
// ("/media/me/USB" is "USB"). A device name ("vda", "nvme0n1p2") means nothing to most people.
std::string volumeName(const std::optional<std::string>& label, const std::string& mountPoint);

}  // namespace tolvex
