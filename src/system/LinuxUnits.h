#pragma once
// The systemd units enabled in a Linux session read into launch items: the user's units and the
// local system services, and the names under which a unit is enabled (what stopping it must name).
#include <string>
#include <vector>

#include "system/LinuxLaunchOwners.h"

namespace tolvex::linux_launch {

// The user's enabled units: each name in the user's dependency folders, read from the user's unit
// folder when it is there, else from where the link points.
void addUserUnits(const LaunchItemContext& context, const ApplicationIndex& apps, std::vector<LaunchItem>& items);

// The enabled services of the system unit folders whose file there is the unit itself.
void addSystemUnits(const LaunchItemContext& context, const ApplicationIndex& apps, std::vector<LaunchItem>& items);

// The names systemctl is given for a unit file: its own and, for a template, the instances enabled.
std::vector<std::string> unitNamesToStop(const std::string& unitFile, const std::vector<std::string>& folders);

}  // namespace tolvex::linux_launch
