// libFuzzer target: what Tolvex reads to tell which applications run: a process's /proc cgroup
// file and the target of its /proc exe link, and a Flatpak instance's "info" file (any sandboxed
// application can write its own); the first byte chooses which. Whatever comes in, nothing crashes,
// and a bundle found for an executable is an absolute ".app" folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/RunningApps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      for (const std::string& id : tolvex::cgroupApplications(input))
        if (id.empty()) std::abort();
      break;
    case 1:
      if (const auto bundle = tolvex::bundleOfExecutable(input))
        if (!bundle->ends_with(".app") || !bundle->starts_with('/')) std::abort();
      break;
    default:
      for (const std::string& id : tolvex::flatpakInstanceApplications(input))
        if (id.find('\n') != std::string::npos) std::abort();
      break;
  }
  return 0;
}
