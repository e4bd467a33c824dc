#pragma once
// What starts with a Linux session, read into launch items: XDG autostart entries (the user's and the
// shared ones) and systemd units that are enabled (the user's, and the local system services), and
// their removal. The folders, the program search path, the Flatpak installations and the runners all
// come from the `LaunchItemContext`, so tests read fixtures and run fakes.
//
// The pieces: LinuxLaunchCommand.h (the program an item starts, and whether it is gone),
// LinuxLaunchNames.h (file and unit names), LinuxAutostart and LinuxUnits (the readers), LinuxLaunchOwners
// (the application an item belongs to) and LinuxLaunchRemoval.h (the removal).
#include <vector>

#include "system/LaunchItemRecord.h"
#include "system/LinuxLaunchCommand.h"
#include "system/LinuxLaunchNames.h"
#include "system/LinuxLaunchRemoval.h"

namespace tolvex {

// Fills the Linux sources of `context` for the user's `places`: $XDG_CONFIG_DIRS, $XDG_DATA_DIRS
// (with Flatpak's and snapd's exported entries, which a program started from a launcher may lack)
// and $PATH are read now.
void addLinuxSources(LaunchItemContext& context, const Places& places);

// The items of the Linux sources, scope by scope, in folder and name order (the caller sorts).
std::vector<LaunchItem> loadLinuxLaunchItems(const LaunchItemContext& context);

}  // namespace tolvex
