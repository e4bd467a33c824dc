#pragma once
// The owner of a Linux launch item: the installed application, as the Applications screen lists it,
// that the item starts; and whether the program an item starts is gone.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "system/DesktopApps.h"
#include "system/LaunchItemRecord.h"
#include "system/LinuxLaunchCommand.h"

namespace tolvex::linux_launch {

// The installed applications as the Applications screen lists them, looked up by desktop ID, by the
// Flatpak or snap they are, or by their program.
class ApplicationIndex {
 public:
  explicit ApplicationIndex(const LaunchItemContext& context);

  const DesktopApp* byId(const std::string& desktopId) const { return find(byId_, desktopId); }
  const DesktopApp* byFlatpak(const std::string& id) const { return find(bySource_, sourceKey(AppKind::flatpak, id)); }
  const DesktopApp* byProgram(const std::string& program) const;

 private:
  using Lookup = std::map<std::string, size_t, std::less<>>;
  static std::string sourceKey(AppKind kind, const std::string& source) {
    return (kind == AppKind::flatpak ? "flatpak:" : "snap:") + source;
  }
  const DesktopApp* find(const Lookup& lookup, const std::string& key) const {
    const auto found = lookup.find(key);
    return found == lookup.end() ? nullptr : &apps_[found->second];
  }

  const DesktopSources& sources_;
  std::vector<DesktopApp> apps_;
  Lookup byId_, bySource_, byProgram_;  // the first application of each key
};

// The owner of an item: the application of the same desktop ID, else of its Flatpak, else the one
// whose program this is. Its name and record path are those the Applications screen shows.
void assignOwner(LaunchItem& item, const std::optional<std::string>& desktopId,
                 const std::optional<LaunchCommand>& command, const ApplicationIndex& apps);

// True when the command's program, or the Flatpak application it runs, is gone.
bool commandIsGone(const std::optional<LaunchCommand>& command, const LaunchItemContext& context);

}  // namespace tolvex::linux_launch
