#include "system/AppBundles.h"

#include <string_view>
#include <sys/stat.h>
#include <unordered_set>

#include "platform/Bundle.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"

namespace tolvex {

namespace {

// A folder itself, not a link to one: a link in an application folder is never looked into.
bool isBundleSearchFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool hasAppExtension(std::string_view path) { return pathExtension(path) == "app"; }

}  // namespace

std::vector<std::string> appBundlePaths(const std::vector<std::string>& applicationRoots) {
  std::unordered_set<std::string> seen;
  std::vector<std::string> bundles;
  auto take = [&](const std::string& path) {
    if (seen.insert(path).second) bundles.push_back(path);
  };
  for (const std::string& root : applicationRoots) {
    auto names = folderNames(root);
    if (!names) continue;
    for (const std::string& name : *names) {
      const std::string path = appendPath(root, name);
      if (hasAppExtension(path)) {
        take(path);
        continue;
      }
      // "Utilities" is a root of its own; any other folder is looked into one level deep.
      if (!isBundleSearchFolder(path) || name == "Utilities") continue;
      for (const std::string& inner : folderNames(path).value_or(std::vector<std::string>{}))
        if (hasAppExtension(inner)) take(appendPath(path, inner));
    }
  }
  return bundles;
}

}  // namespace tolvex
