#include "system/LinuxLaunchItem.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "system/DesktopSources.h"
#include "system/LinuxAutostart.h"
#include "system/LinuxUnits.h"

namespace tolvex {

namespace {

using namespace linux_launch;
using Scope = LaunchItem::Scope;

// The absolute folders of a ":"-separated variable, else `fallback` when it is unset or holds none.
std::vector<std::string> environmentFolders(const char* variable, std::vector<std::string> fallback) {
  std::vector<std::string> folders;
  const char* value = std::getenv(variable);
  std::string_view rest = value ? value : "";
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view piece = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (!piece.starts_with('/')) continue;  // a relative folder would depend on where we were started
    std::string folder = withoutTrailingSlashes(piece);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  }
  return folders.empty() ? fallback : folders;
}

}  // namespace

std::vector<LaunchItem> loadLinuxLaunchItems(const LaunchItemContext& context) {
  std::vector<LaunchItem> items;
  const ApplicationIndex apps(context);
  // Your login items.
  AutostartNames names;
  addAutostartItems(context.userAutostartFolder, Scope::user, context, apps, names, items);
  addUserUnits(context, apps, items);
  // Login items for all users: the user's entries (their names are in `names` now) replace the
  // shared ones of the same name, even those that could not be read.
  for (const std::string& folder : context.sharedAutostartFolders)
    addAutostartItems(folder, Scope::shared, context, apps, names, items);
  // Services.
  addSystemUnits(context, apps, items);
  return items;
}

void addLinuxSources(LaunchItemContext& context, const Places& places) {
  context.userAutostartFolder = appendPath(places.configHome, "autostart");
  for (const std::string& folder : environmentFolders("XDG_CONFIG_DIRS", {"/etc/xdg"}))
    context.sharedAutostartFolders.push_back(appendPath(folder, "autostart"));
  context.userUnitFolder = appendPath(places.configHome, "systemd/user");
  context.systemUnitFolders = {"/etc/systemd/system", "/usr/local/lib/systemd/system"};
  context.vendorUnitFolders = {"/usr/lib/systemd", "/lib/systemd"};
  context.desktop = DesktopSources::current(places);
  context.clock = nowSince1970;
}

}  // namespace tolvex
