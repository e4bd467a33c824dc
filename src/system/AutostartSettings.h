#pragma once
// The desktop's own settings of the programs that start at login, where the desktop has them.
#include <optional>
#include <string>
#include <vector>

namespace tolvex {

// The command (an argument vector, its program found in `searchPath`) that opens the autostart
// settings of the first desktop of `currentDesktops` ($XDG_CURRENT_DESKTOP, split at ":", in any
// case) that has them installed: KDE's "Autostart" module, Xfce's session settings, MATE's and
// Cinnamon's startup applications, LXQt's session settings, Ubuntu's Startup Applications on GNOME.
// None when no desktop named has them.
std::optional<std::vector<std::string>> autostartSettingsCommand(const std::vector<std::string>& currentDesktops,
                                                                 const std::vector<std::string>& searchPath);

}  // namespace tolvex
