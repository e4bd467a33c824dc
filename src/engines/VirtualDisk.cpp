/*
 * Picks out the large scanned files that are virtual machine or container disks. For each, it
 * names the app that owns it from its path and attaches advice on getting the space back.
 * virtualDiskForNode filters cheapest test first: allocated size, then extension, then the owner
 * lookup. Raw images also need an owner or a large logical size. findVirtualDisks runs that filter
 * over a node list and orders the results by allocated size, largest first.
 */
#include "engines/VirtualDisk.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/DisplayPath.h"
#include "platform/Paths.h"
#include "platform/PlatformWords.h"
#include "platform/Translatable.h"

namespace tolvex {

namespace {

// Allocated bytes below which no file is considered, whatever its extension.
constexpr int64_t kMinimumSize = 500'000'000;
// A .raw or .img file with no known owner is kept only when its logical size also reaches this.
constexpr int64_t kRawMinimumLogicalSize = 8'000'000'000;

struct OwnerRow {
  std::string_view fragment;
  std::string_view owner;
};

// Each fragment is searched as a substring of the lowercased, folded path, and the first matching
// row wins. So a path holding both orbstack and /.lima/ is named OrbStack. A fragment like podman
// matches anywhere in the path, folder names included. Fragments are written lowercase so they can
// match at all: VirtualBox VMs arrives as virtualbox vms.
constexpr std::array<OwnerRow, 11> kOwners{{
    {"com.docker.docker", "Docker Desktop"},
    {"orbstack", "OrbStack"},
    {"/.colima/", "Colima"},
    {"/.lima/", "Lima"},
    {"podman", "Podman"},
    {"/.android/avd/", "Android Emulator"},
    {"com.utmapp.utm", "UTM"},
    {".utm/", "UTM"},
    {".pvm/", "Parallels Desktop"},
    {".vmwarevm/", "VMware Fusion"},
    {"virtualbox vms", "VirtualBox"},
}};

constexpr std::array<std::string_view, 8> kVirtualDiskExtensions{"qcow2", "vmdk", "vdi", "vhd",
                                                                 "vhdx",  "hdd",  "hds", "sparseimage"};
// These extensions pass the extension test but still face the owner or logical-size test in
// virtualDiskForNode.
constexpr std::array<std::string_view, 2> kRawDiskExtensions{"raw", "img"};

bool contains(const auto& set, std::string_view value) { return std::find(set.begin(), set.end(), value) != set.end(); }

// The path matched against the owner table: the data volume's prefix folded away, lower-cased.
std::string normalisedPath(const std::string& path) { return asciiLowercased(foldedPath(path)); }

}  // namespace

// Only Docker Desktop comes with a command to run. Every other owner, and no owner, gets no
// command. Any owner besides Docker Desktop and the Android Emulator gets the generic compaction
// advice.
std::pair<std::string, std::optional<std::string>> virtualDiskAdvice(const std::optional<std::string>& owner) {
  if (owner == "Docker Desktop")
    return {
        TOLVEX_TR_NOOP(
            "VirtualDisk",
            "Remove the images, containers and build cache you no longer use with the command below. If the file "
            "doesn\u2019t shrink afterwards, Docker Desktop \u203a Troubleshoot \u203a Clean / Purge data resets it "
            "(that removes all images and containers)."),
        "docker system prune"};
  if (owner == "Android Emulator")
    return {TOLVEX_TR_NOOP(
                "VirtualDisk",
                "Each virtual device keeps its own disk. Wipe its data or delete the devices you no longer use in "
                "Android Studio \u203a Device Manager."),
            std::nullopt};
  return {TOLVEX_TR_NOOP(
              "VirtualDisk",
              "Deleting files inside the virtual machine doesn\u2019t give the space back to your computer"
              ". Compact the disk from the app that owns it, or delete the machine there if you no longer use it."),
          std::nullopt};
}

std::optional<VirtualDisk> virtualDiskForNode(const FileNode& node) {
  // The size test first: almost every node stops here.
  const int64_t size = get(node.size);
  // Gone nodes are dropped however large they are.
  if (size < kMinimumSize || node.isGone()) return std::nullopt;
  // Compared lowercased, so an uppercase extension still matches its table entry.
  const std::string ext = asciiLowercased(pathExtension(node.name));
  const bool image = contains(kVirtualDiskExtensions, ext);
  if (!image && !contains(kRawDiskExtensions, ext)) return std::nullopt;

  const std::string path = node.path();
  const std::string normalised = normalisedPath(path);
  std::optional<std::string> owner;
  for (const OwnerRow& row : kOwners)
    if (normalised.find(row.fragment) != std::string::npos) {
      owner = std::string(row.owner);
      break;
    }
  const int64_t logicalSize = get(node.logicalSize);
  // Example: an unowned disk.img with 1 GB allocated and a 2 GB logical size is skipped; the same
  // file with a 10 GB logical size is kept.
  if (!image && !owner && logicalSize < kRawMinimumLogicalSize) return std::nullopt;

  auto [advice, command] = virtualDiskAdvice(owner);
  // The full size is the larger of allocated and logical size: a sparse image with 3 GB allocated
  // and 64 GB logical reports 64 GB.
  return VirtualDisk{path,
                     node.name,
                     //: Owner shown for a virtual disk image whose application isn't known (noun).
                     owner.value_or(TOLVEX_TR_NOOP("VirtualDisk", "Virtual disk")),
                     size,
                     std::max(size, logicalSize),
                     get(node.modified),
                     std::move(advice),
                     std::move(command)};
}

std::vector<VirtualDisk> findVirtualDisks(const std::vector<FileNode*>& nodes) {
  std::vector<VirtualDisk> disks;
  // Null entries in the list are skipped.
  for (const FileNode* node : nodes)
    if (node)
      if (auto disk = virtualDiskForNode(*node)) disks.push_back(std::move(*disk));
  // Stable, so disks of equal allocated size keep the order of the input nodes.
  std::stable_sort(disks.begin(), disks.end(),
                   [](const VirtualDisk& a, const VirtualDisk& b) { return a.size > b.size; });
  return disks;
}

}  // namespace tolvex
