// libFuzzer target: an icon theme's index.theme and GTK's index of its files (icon-theme.cache),
// which any package, or the user in ~/.icons, may install; the first byte chooses which. Whatever
// comes in, a theme's sub-folders stay inside it, what it asks for is bounded, and every image the
// cache names lies in a sub-folder it lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "system/IconTheme.h"
#include "system/IconThemeCache.h"

namespace {

void checkIndex(std::string_view input) {
  const auto index = tolvex::IconTheme::parseIndex(input);
  if (!index) return;
  if (index->parents.size() > 16 || index->directories.size() > 2048) std::abort();
  for (const std::string& parent : index->parents)
    if (parent.empty() || parent.find('/') != std::string::npos || parent == "..") std::abort();
  for (const auto& directory : index->directories) {
    const std::string& path = directory.path;
    if (path.empty() || path.front() == '/' || path == ".." || path.starts_with("../") ||
        path.find("/../") != std::string::npos || path.ends_with("/.."))
      std::abort();
    for (int pixels : {1, 16, 48, 512, 65536}) {
      (void)directory.matches(pixels);
      if (directory.distance(pixels) < 0) std::abort();
    }
  }
}

void checkCache(std::string_view input) {
  const auto cache = tolvex::IconThemeCache::parse(std::string(input));
  if (!cache) return;
  // Names the fuzzer can reach: the sub-folders' own, a common one, and the input's last bytes.
  std::vector<std::string> names(cache->directories().begin(), cache->directories().end());
  names.emplace_back("folder");
  names.emplace_back(input.substr(input.size() > 12 ? input.size() - 12 : 0));
  for (const std::string& name : names)
    for (const auto& image : cache->images(name))
      if (image.directory >= cache->directories().size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    checkIndex(input);
  else
    checkCache(input);
  return 0;
}
