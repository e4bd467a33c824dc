/*
 * Finds a bundle's path by its identifier. The first `locate` call lists the bundles under the
 * roots and indexes them by case-folded identifier, under `call_once`, so concurrent callers build
 * the index once. Every later call only looks it up.
 */
#include "system/AppLocator.h"

#include "platform/Bundle.h"
#include "platform/UnicodeText.h"
#include "system/AppBundles.h"

namespace tolvex {

AppLocator::AppLocator(std::vector<std::string> applicationRoots) : applicationRoots_(std::move(applicationRoots)) {}

std::optional<std::string> AppLocator::locate(const std::string& bundleID) const {
  if (isBlankIdentifier(bundleID)) return std::nullopt;
  std::call_once(indexed_, [this] {
    for (const std::string& path : appBundlePaths(applicationRoots_))
      if (auto identifier = bundleIdentifier(path)) index_.emplace(foldCase(*identifier), path);
  });
  auto found = index_.find(foldCase(bundleID));
  if (found == index_.end()) return std::nullopt;
  return found->second;
}

}  // namespace tolvex
