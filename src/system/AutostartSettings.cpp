/*
 * Maps desktop names to the programs that open their autostart settings.
 * `autostartSettingsCommand` walks the current desktops in order and compares each lowercased name
 * with the table. It returns the first listed command whose program is found on the search path,
 * with that program replaced by its found path.
 */
#include "system/AutostartSettings.h"

#include "platform/DesktopFiles.h"
#include "platform/Paths.h"

namespace tolvex {

namespace {

struct DesktopSettings {
  const char* desktop;  // as $XDG_CURRENT_DESKTOP names it, lower case
  std::vector<std::vector<std::string>> commands;  // best first
};

const std::vector<DesktopSettings>& knownSettings() {
  // Within a desktop the first program found wins, so KDE tries systemsettings before kcmshell6,
  // kcmshell5 and systemsettings5.
  static const std::vector<DesktopSettings> settings = {
      {"kde",
       {{"systemsettings", "kcm_autostart"},
        {"kcmshell6", "kcm_autostart"},
        {"kcmshell5", "kcm_autostart"},
        {"systemsettings5", "kcm_autostart"}}},
      {"xfce", {{"xfce4-session-settings"}}},
      {"mate", {{"mate-session-properties"}}},
      {"x-cinnamon", {{"cinnamon-session-properties"}}},
      {"cinnamon", {{"cinnamon-session-properties"}}},
      {"lxqt", {{"lxqt-config-session"}}},
      {"gnome", {{"gnome-session-properties"}}},
      {"unity", {{"gnome-session-properties"}}},
  };
  return settings;
}

}  // namespace

std::optional<std::vector<std::string>> autostartSettingsCommand(const std::vector<std::string>& currentDesktops,
                                                                 const std::vector<std::string>& searchPath) {
  for (const std::string& desktop : currentDesktops) {
    const std::string name = asciiLowercased(desktop);
    for (const DesktopSettings& known : knownSettings()) {
      // A desktop missing from the table, or one with none of its programs found, falls through to
      // the next current desktop.
      if (name != known.desktop) continue;
      for (const std::vector<std::string>& command : known.commands)
        if (auto program = findProgram(command.front(), searchPath)) {
          std::vector<std::string> argv = command;
          argv.front() = *program;
          return argv;
        }
    }
  }
  return std::nullopt;
}

}  // namespace tolvex
