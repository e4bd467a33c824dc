// libFuzzer target: the AppStream metadata a Flatpak (or any package) installs, read for the
// application's version. Whatever comes in, nothing crashes, and a version is never empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "system/PackageSources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const auto version = tolvex::metainfoVersionFromText(input))
    if (version->empty()) std::abort();
  return 0;
}
