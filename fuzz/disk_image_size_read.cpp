// libFuzzer target: the header of a virtual machine's disk image, read to learn the size of the disk
// it holds. The input is the image, repeated to fill its first MiB (so the tables a VHDX keeps at
// 192 and 256 KiB are reached by short inputs); beyond that the image ends. No size read may be
// zero, negative or beyond the largest disk taken, and the reads stay few and small.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engines/DiskImageSize.h"

namespace {
constexpr uint64_t kImageLength = 1024 * 1024;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  int reads = 0;
  const tolvex::ImageReadAt read = [data, size, &reads](uint64_t offset, size_t length, std::string& out) {
    if (++reads > 8 || length > 64 * 1024) std::abort();
    out.clear();
    if (offset >= kImageLength) return true;
    const uint64_t end = std::min<uint64_t>(kImageLength, offset + length);
    out.reserve(static_cast<size_t>(end - offset));
    for (uint64_t at = offset; at < end;) {  // the input's bytes, a whole run at a time
      const size_t from = static_cast<size_t>(at % size);
      const size_t run = static_cast<size_t>(std::min<uint64_t>(end - at, size - from));
      out.append(reinterpret_cast<const char*>(data) + from, run);
      at += run;
    }
    return true;
  };
  const auto found = tolvex::diskImageVirtualSize(read);
  if (found && (*found <= 0 || *found > tolvex::kLargestVirtualDisk)) std::abort();
  return 0;
}
