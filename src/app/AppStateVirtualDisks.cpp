// The virtual-machine and container disk images of the scan, found off the UI thread, and what their
// headers record.
#include <algorithm>
#include <memory>

#include "app/AppState.h"

namespace tolvex {

AppState::ScanSources AppState::scanSources() const { return {scan_ ? scan_->tree.get() : nullptr, revision_}; }

void AppState::loadVirtualDisks() {
  const ScanSources sources = scanSources();
  if (!virtualDisksAsked_.ask(sources)) return;
  virtualDiskSearch_->drop();  // a list of an older scan is no longer wanted
  if (!scan_) {
    publishVirtualDisks(sources, {});
    return;
  }
  virtualDisksLoading_ = true;
  notify(&AppState::virtualDisksChanged);
  // The search reads a copy of the scan, which keeps the tree alive however soon a new scan replaces it.
  auto scan = std::make_shared<const ScanResult>(*scan_);
  using Disks = std::vector<VirtualDisk>;
  virtualDiskSearch_->run<Disks>([scan, find = env_.findVirtualDisks] { return find(*scan); },
                                 [this, sources](Disks& disks) { publishVirtualDisks(sources, std::move(disks)); });
}

void AppState::publishVirtualDisks(const ScanSources& foundFrom, std::vector<VirtualDisk> disks) {
  if (!virtualDisksAsked_.current(foundFrom, scanSources())) {
    // Found from a scan no longer on screen: found again from the one that is.
    loadVirtualDisks();
    return;
  }
  virtualDisksFound_ = std::move(disks);
  virtualDisksLoading_ = false;
  std::vector<std::pair<std::string, double>> unread;
  for (const VirtualDisk& disk : virtualDisksFound_) {
    auto key = std::make_pair(disk.path, disk.modified);
    if (!diskImageSizes_.contains(key)) unread.push_back(std::move(key));
  }
  if (!unread.empty()) readDiskImageSizes(std::move(unread));
  applyDiskImageSizes();
}

// The found images, each able to grow to what its header records once that is read.
void AppState::applyDiskImageSizes() {
  virtualDisks_ = virtualDisksFound_;
  for (VirtualDisk& disk : virtualDisks_) {
    const auto known = diskImageSizes_.find(std::make_pair(disk.path, disk.modified));
    if (known != diskImageSizes_.end() && known->second) disk.capacity = std::max(disk.size, *known->second);
  }
  notify(&AppState::virtualDisksChanged);
}

void AppState::readDiskImageSizes(std::vector<std::pair<std::string, double>> images) {
  using Sizes = std::vector<std::optional<int64_t>>;
  for (const auto& image : images) diskImageSizes_.emplace(image, std::nullopt);  // asked once
  work_->run<Sizes>(
      [images, read = env_.readDiskImageSize] {
        Sizes sizes;
        for (const auto& image : images) sizes.push_back(read ? read(image.first) : std::nullopt);
        return sizes;
      },
      [this, images](Sizes& sizes) {
        bool any = false;
        for (size_t i = 0; i < images.size(); ++i)
          if (sizes[i]) {
            diskImageSizes_[images[i]] = sizes[i];
            any = true;
          }
        if (any) applyDiskImageSizes();
      });
}

}  // namespace tolvex
