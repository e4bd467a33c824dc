#include "engines/DiskImageSize.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/Fd.h"

namespace tolvex {

namespace {

constexpr size_t kReadLimit = 64 * 1024;  // the most any one read takes
constexpr int64_t kSector = 512;

uint64_t littleEndian(std::string_view bytes, size_t at, size_t width) {
  uint64_t value = 0;
  for (size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

uint64_t bigEndian(std::string_view bytes, size_t at, size_t width) {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// A size as a header states it: none when it is zero or beyond any real disk.
std::optional<int64_t> plausible(uint64_t bytes) {
  if (bytes == 0 || bytes > static_cast<uint64_t>(kLargestVirtualDisk)) return std::nullopt;
  return static_cast<int64_t>(bytes);
}

std::optional<int64_t> sectors(uint64_t count) {
  if (count > static_cast<uint64_t>(kLargestVirtualDisk / kSector)) return std::nullopt;
  return plausible(count * kSector);
}

// qcow (versions 1 to 3): "QFI\xfb", the version, and the disk's size in bytes at 24, big-endian.
std::optional<int64_t> qcowSize(std::string_view head) {
  if (head.size() < 32 || !head.starts_with("QFI\xfb")) return std::nullopt;
  const uint64_t version = bigEndian(head, 4, 4);
  if (version < 1 || version > 3) return std::nullopt;
  return plausible(bigEndian(head, 24, 8));
}

// VDI: its signature at 0x40, then the version; the disk's size in bytes is at 0x170 in a 1.x header,
// at 0x160 in the older 0.x one.
std::optional<int64_t> vdiSize(std::string_view head) {
  if (head.size() < 0x178 || littleEndian(head, 0x40, 4) != 0xBEDA107F) return std::nullopt;
  const uint64_t major = littleEndian(head, 0x44, 4) >> 16;
  if (major > 1) return std::nullopt;
  return plausible(littleEndian(head, major == 1 ? 0x170 : 0x160, 8));
}

// A dynamic or differencing VHD starts with a copy of its footer: "conectix", and the disk's current
// size at 48, big-endian. (A fixed one is as long as its disk.)
std::optional<int64_t> vhdSize(std::string_view head) {
  if (head.size() < 56 || !head.starts_with("conectix")) return std::nullopt;
  return plausible(bigEndian(head, 48, 8));
}

// A VMDK descriptor: one line per extent, "RW 41943040 SPARSE "disk-s001.vmdk"", its size in sectors
// second; the disk is all its extents.
std::optional<int64_t> vmdkDescriptorSize(std::string_view text) {
  uint64_t total = 0;
  bool any = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    const size_t space = line.find_first_of(" \t");
    if (space == std::string_view::npos) continue;
    const std::string_view access = line.substr(0, space);
    if (access != "RW" && access != "RDONLY" && access != "NOACCESS") continue;
    line.remove_prefix(space);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    uint64_t count = 0;
    size_t digits = 0;
    for (; digits < line.size() && line[digits] >= '0' && line[digits] <= '9'; ++digits) {
      if (count > static_cast<uint64_t>(kLargestVirtualDisk / kSector)) return std::nullopt;
      count = count * 10 + static_cast<uint64_t>(line[digits] - '0');
    }
    if (digits == 0) continue;
    if (count > static_cast<uint64_t>(kLargestVirtualDisk / kSector) - total) return std::nullopt;
    total += count;
    any = true;
  }
  if (!any) return std::nullopt;
  return sectors(total);
}

// A VMDK sparse extent: "KDMV", the version, flags, then its capacity in sectors at 12; a header
// without one keeps its descriptor inside (its offset and size in sectors at 28 and 36).
std::optional<int64_t> vmdkSparseSize(std::string_view head, const ImageReadAt& read) {
  if (head.size() < 44 || !head.starts_with("KDMV")) return std::nullopt;
  const uint64_t version = littleEndian(head, 4, 4);
  if (version < 1 || version > 3) return std::nullopt;
  if (const uint64_t capacity = littleEndian(head, 12, 8); capacity != 0) return sectors(capacity);
  const uint64_t at = littleEndian(head, 28, 8), count = littleEndian(head, 36, 8);
  if (at == 0 || count == 0 || count > kReadLimit / kSector || at > static_cast<uint64_t>(kLargestVirtualDisk / kSector))
    return std::nullopt;
  std::string descriptor;
  if (!read(at * kSector, static_cast<size_t>(count * kSector), descriptor)) return std::nullopt;
  return vmdkDescriptorSize(descriptor);
}

// VHDX: a region table at 192 KiB (its copy at 256 KiB) locates the metadata region, whose table
// locates the Virtual Disk Size item: 8 bytes, little-endian. GUIDs as they lie in the file.
constexpr std::string_view kMetadataRegion{"\x06\xA2\x7C\x8B\x90\x47\x9A\x4B\xB8\xFE\x57\x5F\x05\x0F\x88\x6E", 16};
constexpr std::string_view kVirtualDiskSizeItem{"\x24\x42\xA5\x2F\x1B\xCD\x76\x48\xB2\x11\x5D\xBE\xD8\x3B\xF4\xB8", 16};
constexpr uint64_t kRegionTables[] = {192 * 1024, 256 * 1024};
constexpr uint64_t kMostEntries = 2047;  // in a region table or a metadata table

struct Region {
  uint64_t offset;
  uint64_t length;
};

std::optional<Region> vhdxMetadataRegion(uint64_t tableAt, const ImageReadAt& read) {
  std::string table;
  if (!read(tableAt, kReadLimit, table) || table.size() < 16 || !table.starts_with("regi")) return std::nullopt;
  const uint64_t count = littleEndian(table, 8, 4);
  if (count > kMostEntries || 16 + count * 32 > table.size()) return std::nullopt;
  for (uint64_t i = 0; i < count; ++i) {
    const size_t entry = static_cast<size_t>(16 + i * 32);
    if (std::string_view(table).substr(entry, 16) != kMetadataRegion) continue;
    const Region region{littleEndian(table, entry + 16, 8), littleEndian(table, entry + 24, 4)};
    if (region.offset > static_cast<uint64_t>(kLargestVirtualDisk) || region.length < 32) return std::nullopt;
    return region;
  }
  return std::nullopt;
}

std::optional<int64_t> vhdxSizeIn(const Region& region, const ImageReadAt& read) {
  std::string table;
  const size_t wanted = static_cast<size_t>(std::min<uint64_t>(region.length, kReadLimit));
  if (!read(region.offset, wanted, table) || table.size() < 32 || !table.starts_with("metadata"))
    return std::nullopt;
  const uint64_t count = littleEndian(table, 10, 2);
  if (count > kMostEntries || 32 + count * 32 > table.size()) return std::nullopt;
  for (uint64_t i = 0; i < count; ++i) {
    const size_t entry = static_cast<size_t>(32 + i * 32);
    if (std::string_view(table).substr(entry, 16) != kVirtualDiskSizeItem) continue;
    if (littleEndian(table, entry + 24, 4) & 1) continue;  // a user's item of the same id
    const uint64_t offset = littleEndian(table, entry + 16, 4), length = littleEndian(table, entry + 20, 4);
    if (length < 8 || offset > region.length || 8 > region.length - offset) return std::nullopt;
    std::string value;
    if (!read(region.offset + offset, 8, value) || value.size() < 8) return std::nullopt;
    return plausible(littleEndian(value, 0, 8));
  }
  return std::nullopt;
}

std::optional<int64_t> vhdxSize(std::string_view head, const ImageReadAt& read) {
  if (!head.starts_with("vhdxfile")) return std::nullopt;
  for (uint64_t tableAt : kRegionTables)
    if (auto region = vhdxMetadataRegion(tableAt, read))
      if (auto size = vhdxSizeIn(*region, read)) return size;
  return std::nullopt;
}

}  // namespace

std::optional<int64_t> diskImageVirtualSize(const ImageReadAt& read) {
  std::string head;
  if (!read(0, kReadLimit, head)) return std::nullopt;
  if (auto size = qcowSize(head)) return size;
  if (auto size = vdiSize(head)) return size;
  if (auto size = vhdSize(head)) return size;
  if (auto size = vmdkSparseSize(head, read)) return size;
  if (head.starts_with("# Disk DescriptorFile")) return vmdkDescriptorSize(head);
  return vhdxSize(head, read);
}

std::optional<int64_t> readDiskImageVirtualSize(const std::string& path) {
  const Fd fd = openForReading(path);
  struct stat st {};
  if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const ImageReadAt read = [&fd](uint64_t offset, size_t length, std::string& out) {
    out.assign(std::min(length, kReadLimit), '\0');
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t got = ::pread(fd.get(), out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) break;  // the end of the file
      done += static_cast<size_t>(got);
    }
    out.resize(done);
    return true;
  };
  return diskImageVirtualSize(read);
}

}  // namespace tolvex
