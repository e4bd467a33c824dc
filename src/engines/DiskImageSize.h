#pragma once
// The size of the disk a virtual machine's image file holds, as the image's own header records it:
// a thin image occupies only what was written into it, while the disk it holds may be many times
// larger. The header's bytes are the file's, so untrusted: every read is bounded (a few reads of at
// most 64 KiB each), every offset and size checked, and whatever does not add up gives no size.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tolvex {

// Reads at most `length` bytes at `offset` of the image into `out` (fewer where the file ends);
// false on a read error.
using ImageReadAt = std::function<bool(uint64_t offset, size_t length, std::string& out)>;

// Larger sizes than this are taken for damaged headers (no disk format here holds more).
inline constexpr int64_t kLargestVirtualDisk = int64_t{1} << 60;

// The virtual size recorded by a qcow or qcow2 header, a VDI header, a VMDK sparse extent's header
// or descriptor, a VHD's leading footer copy or a VHDX's metadata (its Virtual Disk Size item),
// recognised by their signatures; none for any other file, or a header that does not add up.
std::optional<int64_t> diskImageVirtualSize(const ImageReadAt& read);

// The same for the regular file at `path`, opened without following a link and without waiting on a
// pipe or a device. Reads the disk: never on the UI thread.
std::optional<int64_t> readDiskImageVirtualSize(const std::string& path);

}  // namespace tolvex
