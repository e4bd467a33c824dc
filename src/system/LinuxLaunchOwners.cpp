#include "system/LinuxLaunchOwners.h"

namespace tolvex::linux_launch {

ApplicationIndex::ApplicationIndex(const LaunchItemContext& context) : sources_(context.desktop) {
  // The answers the Applications screen keeps: opening Login Items need not run dpkg-query again.
  const DpkgDatabase dpkg(sources_.dpkgAdmin, sources_.systemRoot, DpkgDatabase::cacheFileFor(sources_));
  apps_ = DesktopInventory::listApps(sources_, dpkg).apps;
  for (size_t i = 0; i < apps_.size(); ++i) {
    const DesktopApp& app = apps_[i];
    if (!app.desktopID.empty()) byId_.emplace(app.desktopID, i);
    for (const std::string& id : app.moreDesktopIDs) byId_.emplace(id, i);
    if (app.kind == AppKind::flatpak || app.kind == AppKind::snap) bySource_.emplace(sourceKey(app.kind, app.source), i);
    if (app.program) byProgram_.emplace(*app.program, i);
  }
}


const DesktopApp* ApplicationIndex::byProgram(const std::string& program) const {
  // snapd's launchers: /snap/bin/<snap> and /snap/bin/<snap>.<app>.
  constexpr std::string_view kSnapBin = "/snap/bin/";
  if (program.starts_with(kSnapBin)) {
    const std::string name = program.substr(kSnapBin.size());
    return find(bySource_, sourceKey(AppKind::snap, name.substr(0, name.find('.'))));
  }
  const auto resolved = DesktopInventory::resolvedProgram(program, sources_);
  return resolved ? find(byProgram_, *resolved) : nullptr;
}

// The owner of an item: the application of the same desktop ID, else of its Flatpak, else the one
// whose program this is. Its name and record path are those the Applications screen shows.
void assignOwner(LaunchItem& item, const std::optional<std::string>& desktopId,
                 const std::optional<LaunchCommand>& command, const ApplicationIndex& apps) {
  const DesktopApp* app = nullptr;
  if (desktopId) app = apps.byId(*desktopId);
  if (!app && command && command->flatpakId) app = apps.byFlatpak(*command->flatpakId);
  if (!app && command) app = apps.byProgram(command->program);
  if (!app || app->name.empty()) return;
  item.ownerName = app->name;
  item.ownerPath = app->path;
  item.ownerIcon = app->iconName.empty() ? "application-x-executable" : app->iconName;
}

bool commandIsGone(const std::optional<LaunchCommand>& command, const LaunchItemContext& context) {
  if (!command) return false;
  if (command->flatpakId && !flatpakIsInstalled(*command->flatpakId, context.desktop.flatpakInstallations)) return true;
  return programIsGone(command->program, context.desktop.programPath);
}

}  // namespace tolvex::linux_launch
