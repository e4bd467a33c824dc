#include "model/VolumeInfo.h"

#include <algorithm>

#include "model/LocalText.h"

namespace tolvex {

std::optional<VolumeInfo> VolumeInfo::from(const std::optional<VolumeResources>& r) {
  if (!r || !r->total || !r->available) return std::nullopt;
  VolumeInfo info;
  info.name = r->name.value_or(kUnlabelledRootName);
  info.total = *r->total;
  info.available = *r->available;
  info.availableForImportantUsage = r->availableForImportantUsage.value_or(*r->available);
  // Kept back is what is free but not available, and never more than is not available at all.
  if (r->free)
    info.reserved = std::max<int64_t>(
        0, std::min(saturatingSub(*r->free, *r->available), saturatingSub(info.total, info.available)));
  return info;
}

std::string shownVolumeName(const VolumeInfo& volume) {
  if (volume.name == kUnlabelledRootName) return localText("Volume", kUnlabelledRootName);
  return volume.name;
}

std::optional<VolumeInfo> VolumeInfo::read(const std::string& path) { return from(queryVolume(path)); }

}  // namespace tolvex
