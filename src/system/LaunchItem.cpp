/*
 * Reads launchd property lists from the three scope folders into `LaunchItem` records, adds the
 * Linux items, and sorts them for display; it also removes one item on request. `forPlaces` builds
 * the context every other step reads: the folders by scope, the application look-up, and the plain
 * and privileged runners. Removal picks its path by the item's source and scope. Linux items go to
 * `removeLinuxLaunchItem`; a user agent is unloaded and trashed as the user; a shared or system
 * item needs the administrator for both steps.
 */
#include "system/LaunchItem.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engines/Deleter.h"
#include "model/FileFilter.h"
#include "model/LocalText.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "platform/Identifiers.h"
#include "platform/Trash.h"
#include "system/AppLocator.h"
#include "system/InventoryContext.h"
#include "system/LinuxLaunchItem.h"
#include "platform/Translatable.h"

namespace tolvex {

namespace {

// The runner stops launchctl and systemctl: both answer at once, and one that hangs must not hold
// the removal for ever.
constexpr double kRemovalCommandTimeoutSeconds = 60;

// The last component of a path without its extension ("/a/com.x.plist" -> "com.x").
std::string nameWithoutExtension(std::string_view path) {
  std::string name = lastPathComponent(path);
  const std::string extension = pathExtension(name);
  if (!extension.empty()) name.resize(name.size() - extension.size() - 1);
  return name;
}

// The names in a folder; none when it cannot be listed.
std::vector<std::string> sortedNames(const std::string& folder) {
  // Keeps every entry, "." and ".." included; the caller's suffix test drops them.
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
  std::sort(names.begin(), names.end());  // a stable order, whatever the file system's
  return names;
}

// The key is the owner name, else the label, lowercased so case is ignored; an item with owner
// "Zoom" and label "alpha" sorts under "zoom".
std::u32string orderKey(const LaunchItem& item) { return lowercasedForComparison(item.ownerName.value_or(item.label)); }

LaunchItemRemoval removeSharedItem(const LaunchItem& item, const LaunchItemContext& context) {
  using Status = PrivilegedResult::Status;
  // Without a privileged runner nothing runs and the removal fails.
  if (!context.runPrivileged) return {std::string(kCouldNotRemoveMessage), std::nullopt};
  // As in one shell running both commands, a failed unload does not stop the move; a dismissed
  // dialog stops everything.
  const auto unloaded =
      context.runPrivileged({kLaunchctlPath, "bootout", launchdDomain(item.scope, context.uid), item.path});
  // Only a dismissed dialog stops here; any other outcome goes on to the move.
  if (unloaded.status == Status::cancelled) return {std::string(kCancelledMessage), std::nullopt};
  // The move's result is returned as the removal's.
  return trashLaunchFileAsAdministrator(item.path, context);
}

}  // namespace

const char* title(LaunchItem::Scope scope) {
  switch (scope) {
    //: Group title (noun phrase).
    case LaunchItem::Scope::user: return TOLVEX_TR_NOOP("tolvex::LoginItemsView", "Your login items");
    case LaunchItem::Scope::shared: return TOLVEX_TR_NOOP("tolvex::LoginItemsView", "Login items for all users");
    //: Group title (noun, plural): system services that run always.
    case LaunchItem::Scope::system: return TOLVEX_TR_NOOP("tolvex::LoginItemsView", "Services");
  }
  // Reached only for a value outside the enumerators.
  return "";
}

LaunchItemContext LaunchItemContext::forHome(const std::string& home) { return forPlaces(Places::forHome(home)); }

LaunchItemContext LaunchItemContext::forPlaces(const Places& places) {
  const std::string& home = places.home;
  LaunchItemContext context;
  context.home = home;
  // The running process's user, whose launchd domain becomes "gui/<uid>".
  context.uid = ::getuid();
  // The folders are listed in scope order user, shared, system, which `folder` indexes.
  context.folders = {context.home + "/Library/LaunchAgents", "/Library/LaunchAgents", "/Library/LaunchDaemons"};
  // The inventory's own look-up, made afresh for each question: the application folders change.
  context.applicationPath = [roots = defaultApplicationRoots(home)](const std::string& identifier) {
    return AppLocator(roots).locate(identifier);
  };
  context.runProcess = [](const std::vector<std::string>& argv) {
    return tolvex::runProcess(argv, ProcessOptions{.timeoutSeconds = kRemovalCommandTimeoutSeconds});
  };
  context.runPrivileged = [](const std::vector<std::string>& argv) { return tolvex::runPrivileged(argv); };
  addLinuxSources(context, places);
  return context;
}

std::optional<LaunchItem> LaunchItem::fromPlist(const std::string& path, Scope scope,
                                                const LaunchItemContext& context) {
  const auto plist = PropertyList::readFile(path);
  if (!plist) return std::nullopt;
  LaunchItem item;
  item.path = path;
  item.scope = scope;
  item.label = plist->string("Label").value_or(nameWithoutExtension(path));
  item.program = plist->string("Program");
  if (!item.program) {
    auto arguments = plist->strings("ProgramArguments");
    if (arguments && !arguments->empty()) item.program = std::move(arguments->front());
  }
  item.runAtLoad = plist->boolean("RunAtLoad").value_or(false);
  item.keepAlive = plist->boolean("KeepAlive").value_or(plist->hasDictionary("KeepAlive"));

  // A program inside a bundle names its owner: "/Applications/Foo.app/Contents/MacOS/foo" gives
  // "/Applications/Foo.app". Otherwise the owner is looked up by label, when a look-up is set.
  if (const auto app = item.program ? item.program->find(".app/") : std::string::npos; app != std::string::npos)
    item.ownerPath = item.program->substr(0, app) + ".app";
  else if (context.applicationPath)
    item.ownerPath = context.applicationPath(item.label);
  // The owner name is the bundle's name without ".app", "Foo" here.
  if (item.ownerPath) item.ownerName = nameWithoutExtension(*item.ownerPath);

  // Only an absolute program can be an orphan; a bare command name is never checked.
  item.isOrphan = item.program && item.program->starts_with('/') && nothingExistsAt(*item.program);
  item.modified = launchFileModificationDate(path);
  return item;
}

std::vector<LaunchItem> loadLaunchItems(const LaunchItemContext& context) {
  std::vector<LaunchItem> items;
  for (LaunchItem::Scope scope : kAllLaunchItemScopes) {
    const std::string& folder = context.folder(scope);
    for (const std::string& name : sortedNames(folder)) {
      // The test is case-sensitive, so "X.PLIST" is skipped.
      if (!name.ends_with(".plist")) continue;
      if (auto item = LaunchItem::fromPlist(appendPath(folder, name), scope, context))
        items.push_back(std::move(*item));
    }
  }
  // Linux items come after the launchd ones, before the sort.
  for (LaunchItem& item : loadLinuxLaunchItems(context)) items.push_back(std::move(item));
  // Stable, so items with equal keys keep the order they were read in.
  std::stable_sort(items.begin(), items.end(), launchItemOrder);
  return items;
}

bool launchItemOrder(const LaunchItem& a, const LaunchItem& b) {
  // An orphan sorts before any non-orphan.
  if (a.isOrphan != b.isOrphan) return a.isOrphan;
  return orderKey(a) < orderKey(b);
}

bool isSupportedLaunchItemPath(std::string_view path) {
  constexpr std::string_view kSuffix = ".plist";
  // Something must come before ".plist": ".plist" alone is refused.
  if (path.size() <= kSuffix.size() || !path.ends_with(kSuffix)) return false;
  // Any "..", even inside a name such as "a..b.plist".
  if (path.find("..") != std::string_view::npos) return false;
  // Any other byte, non-ASCII included, refuses the path.
  return std::all_of(path.begin(), path.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("._@+/ -").find(c) != std::string_view::npos;
  });
}

std::string launchdDomain(LaunchItem::Scope scope, uid_t uid) {
  // Shared agents take the user's domain too: uid 501 gives "gui/501" for both user and shared
  // scopes.
  if (scope == LaunchItem::Scope::system) return "system";
  return "gui/" + std::to_string(uid);
}

LaunchItemRemoval performLaunchItemRemoval(const LaunchItem& item, const LaunchItemContext& context) {
  // Every source other than a property list is handled by the Linux code.
  if (item.source != LaunchItem::Source::propertyList) return removeLinuxLaunchItem(item, context);
  // Checked before anything runs.
  if (!isSupportedLaunchItemPath(item.path)) return {std::string(kUnsupportedFileNameMessage), std::nullopt};
  // Shared and system items both go through the administrator.
  if (item.scope != LaunchItem::Scope::user) return removeSharedItem(item, context);
  // Whether the job was loaded at all does not matter: the file goes either way.
  if (context.runProcess)
    context.runProcess({kLaunchctlPath, "bootout", launchdDomain(item.scope, context.uid), item.path});
  // The file is moved as the user, not through `runPrivileged`.
  return trashLaunchFile(item.path, context);
}

std::string loginItemsFolder(const std::string& configHome) {
  const std::string autostart = appendPath(configHome, "autostart");
  struct stat st {};
  // Only an existing folder counts: a plain file named "autostart" gives `configHome`.
  return ::stat(autostart.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? autostart : configHome;
}

}  // namespace tolvex
