/*
 * Tests on systemd unit names: whether a name is systemd's generated unit for an autostart entry,
 * and whether it meets the length and character rules for names given to systemctl.
 */
#include "system/LinuxLaunchNames.h"

#include <algorithm>

namespace tolvex {

using linux_launch::hasSuffix;
using linux_launch::kServiceSuffix;

bool isGeneratedAutostartUnit(std::string_view unitName) {
  return unitName.starts_with("app-") && unitName.find("@autostart.") != std::string_view::npos;
}

bool isSupportedUnitName(std::string_view name) {
  // Beyond the suffix check, a name may be at most 255 characters long.
  if (!hasSuffix(name, kServiceSuffix) || name.size() > 255 || name.starts_with('-') || name.starts_with('.'))
    return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view(":_.@-").find(c) != std::string_view::npos;
  });
}

}  // namespace tolvex
