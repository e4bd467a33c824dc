#include "system/LinuxAutostart.h"

#include <algorithm>

#include "platform/DesktopEntry.h"
#include "platform/FolderListing.h"
#include "platform/Paths.h"
#include "system/LinuxLaunchNames.h"

namespace tolvex::linux_launch {

namespace {

using Scope = LaunchItem::Scope;

std::optional<LaunchItem> autostartItem(const std::string& path, Scope scope, const LaunchItemContext& context,
                                        const ApplicationIndex& apps) {
  const DesktopEntryRead read = readDesktopEntry(path);
  if (!read.entry) return std::nullopt;
  const DesktopEntry& entry = *read.entry;
  const std::string name = lastPathComponent(path);
  LaunchItem item;
  item.path = path;
  item.scope = scope;
  item.label = name.substr(0, name.size() - kDesktopSuffix.size());
  item.source = scope == Scope::shared ? LaunchItem::Source::sharedAutostartEntry : LaunchItem::Source::autostartEntry;
  item.name = entry.localeString("Name", context.desktop.localeCandidates);
  std::optional<LaunchCommand> command;
  if (const std::string* exec = entry.raw("Exec")) command = launchCommandOfExec(*exec);
  if (command) item.program = command->program;
  const std::string* enabled = entry.raw("X-GNOME-Autostart-enabled");
  item.runAtLoad = !entry.boolean("Hidden") && !(enabled && *enabled == "false");
  assignOwner(item, name, command, apps);
  const auto tryExec = entry.string("TryExec");
  item.isOrphan = commandIsGone(command, context) ||
                  (tryExec && !tryExec->empty() && programIsGone(*tryExec, context.desktop.programPath));
  item.modified = launchFileModificationDate(path);
  return item;
}

bool isSharedAutostartName(const std::string& name, const LaunchItemContext& context) {
  return std::any_of(context.sharedAutostartFolders.begin(), context.sharedAutostartFolders.end(),
                     [&](const std::string& folder) { return !folder.empty() && !nothingExistsAt(appendPath(folder, name)); });
}

}  // namespace

void addAutostartItems(const std::string& folder, Scope scope, const LaunchItemContext& context,
                       const ApplicationIndex& apps, AutostartNames& names, std::vector<LaunchItem>& items) {
  if (folder.empty()) return;
  const auto listed = folderNames(folder);
  if (!listed) return;
  for (const std::string& name : *listed) {
    if (!hasSuffix(name, kDesktopSuffix)) continue;
    // A shared entry that the user's copy turns off is listed once, from the first shared folder, as
    // not starting for this user.
    const bool offForUser = scope == Scope::shared && names.offForUser.erase(name) > 0;
    // An entry of the same name earlier in the order (the user's, or an earlier shared folder's)
    // replaces this one, even where that entry is hidden or cannot be read.
    if (!names.seen.insert(name).second && !offForUser) continue;
    auto item = autostartItem(appendPath(folder, name), scope, context, apps);
    if (!item) continue;
    if (offForUser) item->runAtLoad = false;
    // A user's copy that only turns a shared entry off is no item of its own: removing it would turn
    // the shared entry back on.
    if (scope == Scope::user && !item->runAtLoad && isSharedAutostartName(name, context)) {
      names.offForUser.insert(name);
      continue;
    }
    items.push_back(std::move(*item));
  }
}

}  // namespace tolvex::linux_launch
