#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Saturating.h"
#include "platform/VolumeQuery.h"

namespace tolvex {

// The capacity figures of a volume.
struct VolumeInfo {
  std::string name;
  int64_t total = 0;
  int64_t available = 0;
  int64_t availableForImportantUsage = 0;
  // Free bytes the file system keeps back for the administrator: neither used nor the user's to
  // fill (ext4 reserves 5 % by default).
  int64_t reserved = 0;
  bool operator==(const VolumeInfo&) const = default;

  // What files take, as `df` and the desktop's disk tools count it: what is neither available nor
  // kept back. Saturating (these are the file system's figures, and a bad reading must not wrap
  // into a huge or negative "used").
  int64_t used() const { return saturatingSub(saturatingSub(total, available), reserved); }
  // What the user can fill: used plus available (the total less what is kept back). "Used" as a
  // share is a share of this, so a disk the user can no longer write to reads 100 %.
  int64_t capacity() const { return saturatingSub(total, reserved); }
  // What the system may free on its own beyond the available space; none when the figures make no
  // sense together (a difference past the 64-bit range is a bad reading, not a huge figure).
  int64_t purgeable() const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(availableForImportantUsage, available, &difference)) return 0;
    return difference > 0 ? difference : 0;
  }

  // The volume holding `path`, or none when it cannot be asked.
  static std::optional<VolumeInfo> read(const std::string& path);
  // The same from figures already fetched: none without total or available capacity; a missing
  // name is the unlabelled root's (`kUnlabelledRootName`), a missing important-usage figure is the available capacity,
  // and nothing is kept back without a free figure (or with one below the available capacity).
  static std::optional<VolumeInfo> from(const std::optional<VolumeResources>& resources);
};

// The volume's name as screens show it: the unlabelled root's in the user's language, any other
// (a label, a mount point's name) as it is.
std::string shownVolumeName(const VolumeInfo& volume);

}  // namespace tolvex
