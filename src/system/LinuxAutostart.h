#pragma once
// The XDG autostart entries of a Linux session read into launch items: the user's folder first, then
// the shared folders, an entry of the same name earlier in that order replacing a later one.
#include <set>
#include <string>
#include <vector>

#include "system/LinuxLaunchOwners.h"

namespace tolvex::linux_launch {

// The autostart entry names met so far, and those of shared entries that a user's copy turns off.
struct AutostartNames {
  std::set<std::string> seen;
  std::set<std::string> offForUser;
};

// Adds the readable entries of `folder` to `items`, skipping the names met earlier (`names` carries
// them from folder to folder).
void addAutostartItems(const std::string& folder, LaunchItem::Scope scope, const LaunchItemContext& context,
                       const ApplicationIndex& apps, AutostartNames& names, std::vector<LaunchItem>& items);

}  // namespace tolvex::linux_launch
