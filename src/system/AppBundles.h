#pragma once
// Where the application bundles are: the listing both the inventory and the locator start from.
#include <string>
#include <vector>

namespace tolvex {

// The application bundles: every ".app" item directly in a root, and in each folder directly in a
// root (except one named "Utilities", a root of its own), roots in order, each path once. Nothing
// deeper and nothing inside a bundle. Roots that cannot be listed are skipped.
std::vector<std::string> appBundlePaths(const std::vector<std::string>& applicationRoots);

}  // namespace tolvex
