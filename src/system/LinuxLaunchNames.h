#pragma once
// The names of the Linux launch files: the endings of autostart entries and systemd services, and the
// unit names that are listed and may be handed to systemctl.
#include <string_view>

namespace tolvex {

// systemd's generated units for autostart entries ("app-…@autostart.service"), listed as entries.
bool isGeneratedAutostartUnit(std::string_view unitName);

// A unit name that may be handed to systemctl: letters, digits, ":", "_", ".", "@" and "-", not
// starting with "-" or ".", ending in ".service".
bool isSupportedUnitName(std::string_view name);

namespace linux_launch {

inline constexpr std::string_view kDesktopSuffix = ".desktop";
inline constexpr std::string_view kServiceSuffix = ".service";

inline bool hasSuffix(std::string_view name, std::string_view suffix) {
  return name.size() > suffix.size() && name.ends_with(suffix);
}

}  // namespace linux_launch

}  // namespace tolvex
