#pragma once
// The removal of the Linux launch items, and the moves to the Trash that go with it.
#include <string>

#include "system/LaunchItemRecord.h"

namespace tolvex {

// Moves a launch file to the Trash as the user, or through the administrator's step, and gives the
// History's record of it, dated by the context's clock.
LaunchItemRemoval trashLaunchFile(const std::string& path, const LaunchItemContext& context);
LaunchItemRemoval trashLaunchFileAsAdministrator(const std::string& path, const LaunchItemContext& context);

// Removes a Linux item: a user's autostart entry goes to the Trash; a user's unit is disabled and
// stopped (`systemctl --user`), and its file goes to the Trash when it lies in the user's unit folder;
// a shared autostart entry is moved to the Trash by an administrator; a service is disabled and
// stopped by an administrator, and its file goes to the Trash when it is a regular file in the
// administrator's unit folder. Every piece is checked before it is passed on ("Unsupported file
// name." otherwise, nothing run). Nothing goes to the Trash once stopping the item failed.
LaunchItemRemoval removeLinuxLaunchItem(const LaunchItem& item, const LaunchItemContext& context);

}  // namespace tolvex
