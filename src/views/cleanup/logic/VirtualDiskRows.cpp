/*
 * Plain functions derive each virtual disk row's figures from a VirtualDisk, with no state shared
 * between them.
 */
#include "views/cleanup/logic/VirtualDiskRows.h"
#include "model/Formatting.h"
#include "platform/Saturating.h"

#include <algorithm>
#include <limits>

namespace tolvex {

int64_t totalVirtualDiskSize(const std::vector<VirtualDisk>& disks) {
  return saturatingSum(disks, [](const VirtualDisk& disk) { return disk.size; });
}

bool virtualDiskCanGrow(const VirtualDisk& disk) {
  // "620.4 MB, can grow to 620.4 MB" says nothing: growth too small to show is no growth.
  return disk.size < disk.capacity && formatBytes(disk.size) != formatBytes(disk.capacity);
}

double virtualDiskFill(const VirtualDisk& disk) {
  // A capacity of 0 or less divides by 1, so a size of 500 yields 500.0 instead of a division by
  // zero.
  return static_cast<double>(disk.size) / static_cast<double>(std::max<int64_t>(disk.capacity, 1));
}

int virtualDiskListHeight(size_t rows, int naturalHeight) {
  // Two rows keep their natural height; three rows with a natural height of 300 get 230.
  if (rows < kVirtualDiskRowsBeforeCap) return naturalHeight;
  return std::min(naturalHeight, kVirtualDiskListCap);
}

bool virtualDiskCommandCopied(const std::optional<std::string>& copied, const VirtualDisk& disk) {
  return copied && *copied == disk.path;
}

}  // namespace tolvex
