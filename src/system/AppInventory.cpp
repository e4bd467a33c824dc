/*
 * Builds the inventory of bundle applications. `libraryEntries` lists every name in the fixed
 * Library folders once, and `installedApps` reads each bundle in parallel against that shared
 * list. There `readApp` opens the bundle, matches entries to its identifier through
 * `EntryMatcher`, measures them with `context.measure` and dates the last use. The desktop's
 * applications are then appended and the whole list is sorted by total size. The location table is
 * a function-local static; `regenerableLocations` and `libraryLabelsForPaths` take their labels
 * from it.
 */
#include "system/AppInventory.h"

#include <algorithm>
#include <sys/stat.h>
#include <unordered_set>

#include "platform/FileDates.h"
#include "platform/FolderListing.h"
#include "platform/ParallelFor.h"
#include "platform/Paths.h"
#include "platform/UnicodeText.h"
#include "system/AppBundles.h"
#include "system/DesktopApps.h"
#include "platform/Translatable.h"

namespace tolvex {

namespace {

// Bundles are read in parallel, but each one mostly waits on the disk: a few threads are enough.
constexpr unsigned kReaderThreads = 8;

// `stat` follows links, so a receipt reached through a link counts and a dangling one does not.
bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

// Walks the table rather than the set, so a path that is not in the table adds no label.
std::set<std::string> libraryLabelsForPaths(const std::set<std::string>& relativePaths) {
  std::set<std::string> labels;
  for (const LibraryLocation& location : AppInventory::libraryLocations())
    if (relativePaths.contains(location.path)) labels.insert(location.label);
  return labels;
}

namespace AppInventory {

const std::vector<LibraryLocation>& libraryLocations() {
  static const std::vector<LibraryLocation> locations = {
      //: Label of an application's data folder in its inspector (the Mac folder name). Short.
      {"Library/Application Support", TOLVEX_TR_NOOP("AppInventory", "Application Support")},
      //: Label of an application's cache folder (noun, plural).
      {"Library/Caches", TOLVEX_TR_NOOP("AppInventory", "Caches")},
      //: Label of an application's sandbox container folder (noun).
      {"Library/Containers", TOLVEX_TR_NOOP("AppInventory", "Container")},
      //: Label of a folder shared by a group of applications (noun).
      {"Library/Group Containers", TOLVEX_TR_NOOP("AppInventory", "Group Container")},
      //: Label of an application's settings files (noun, plural).
      {"Library/Preferences", TOLVEX_TR_NOOP("AppInventory", "Preferences")},
      //: Label of saved window positions of an application (noun).
      {"Library/Saved Application State", TOLVEX_TR_NOOP("AppInventory", "Window State")},
      //: Label of an application's log files (noun, plural).
      {"Library/Logs", TOLVEX_TR_NOOP("AppInventory", "Logs")},
      //: Label of websites' stored data (noun).
      {"Library/HTTPStorages", TOLVEX_TR_NOOP("AppInventory", "Web Storage")},
      //: Label of the web engine's data folder; a product name.
      {"Library/WebKit", TOLVEX_TR_NOOP("AppInventory", "WebKit")},
      //: Label of browser cookies (noun, plural).
      {"Library/Cookies", TOLVEX_TR_NOOP("AppInventory", "Cookies")},
      //: Label of a program that starts at login (noun).
      {"Library/LaunchAgents", TOLVEX_TR_NOOP("AppInventory", "Launch Agent")},
      //: Label of an application's scripts folder (noun, plural).
      {"Library/Application Scripts", TOLVEX_TR_NOOP("AppInventory", "Scripts")},
  };
  return locations;
}

const std::set<std::string>& regenerableLocations() {
  // Derived once from the table, so it always holds the labels of the Caches and Logs rows as the
  // table spells them.
  static const std::set<std::string> labels = libraryLabelsForPaths({"Library/Caches", "Library/Logs"});
  return labels;
}

std::vector<LibraryEntry> libraryEntries(const InventoryContext& context) {
  // A context with no access check counts as full access.
  const bool fullAccess = context.hasFullDiskAccess ? context.hasFullDiskAccess() : true;
  std::vector<LibraryEntry> entries;
  for (const LibraryLocation& location : libraryLocations()) {
    // The substring test drops both "Library/Containers" and "Library/Group Containers".
    if (!fullAccess && location.path.find("Containers") != std::string::npos) continue;
    const std::string folder = appendPath(context.home, location.path);
    // A folder that cannot be listed adds nothing.
    for (const std::string& name : folderNames(folder).value_or(std::vector<std::string>{}))
      entries.push_back({appendPath(folder, name), name, location.label});
  }
  return entries;
}

EntryMatcher::EntryMatcher(std::string_view bundleID, std::string_view appName)
    : valid_(!isBlankIdentifier(bundleID)), id_(foldCase(bundleID)) {
  // Shorter names leave `appName_` empty, so `matches` never compares against them; for example,
  // "Vim" (three characters) is never matched by name.
  if (characterCount(appName) >= 4) appName_ = foldCase(appName);
}

bool EntryMatcher::matches(std::string_view entryName) const {
  if (!valid_) return false;
  const std::string name = foldCase(entryName);
  if (name == id_) return true;
  if (name.starts_with(id_)) {
    const std::string_view rest = std::string_view(name).substr(id_.size());
    for (std::string_view suffix : {".plist", ".savedstate", ".binarycookies", ".helper", ".shipit"})
      if (rest == suffix) return true;
    // With id "com.example.editor", "com.example.editor.backup.plist" leaves ".backup.plist" and
    // matches, while "com.example.editorx" leaves "x" and falls through.
    if (rest.starts_with(".") && rest.ends_with(".plist")) return true;
  }
  // Group containers carry a team or "group" prefix before the identifier.
  const size_t dot = name.find('.');
  // Only the text after the first dot is compared, so "group.com.example.editor" matches but
  // "abc.group.com.example.editor" does not.
  if (dot != std::string::npos && std::string_view(name).substr(dot + 1) == id_) return true;
  return !appName_.empty() && name == appName_;
}

bool entryMatches(std::string_view entryName, std::string_view bundleID, std::string_view appName) {
  // Folds the identifier and name on every call; `relatedItems` builds one matcher for all entries
  // instead.
  return EntryMatcher(bundleID, appName).matches(entryName);
}

std::string applicationName(const std::string& bundlePath) {
  std::string name = lastPathComponent(bundlePath);
  const std::string extension = pathExtension(name);
  // Drops the extension plus its dot; a name with no extension is returned whole.
  if (!extension.empty()) name.resize(name.size() - extension.size() - 1);
  return name;
}

std::string displayName(const std::optional<Bundle>& bundle, const std::string& bundlePath) {
  if (bundle) {
    if (auto name = bundle->infoString("CFBundleDisplayName")) return *name;
    if (auto name = bundle->infoString("CFBundleName")) return *name;
  }
  return applicationName(bundlePath);
}

std::vector<RelatedItem> relatedItems(const std::vector<LibraryEntry>& entries, const std::string& bundleID,
                                      const std::string& appName, const InventoryContext& context) {
  const EntryMatcher matcher(bundleID, appName);
  std::vector<RelatedItem> items;
  for (const LibraryEntry& entry : entries)
    if (matcher.matches(entry.name))
      items.push_back({entry.path, entry.label, context.measure ? context.measure(entry.path) : 0});
  std::stable_sort(items.begin(), items.end(),
                   [](const RelatedItem& a, const RelatedItem& b) { return a.size > b.size; });
  return items;
}

InstalledApp readApp(const std::string& bundlePath, const std::vector<LibraryEntry>& entries,
                     const InventoryContext& context) {
  const std::optional<Bundle> bundle = openBundle(bundlePath);
  InstalledApp app;
  app.path = bundlePath;
  app.name = displayName(bundle, bundlePath);
  if (bundle) {
    app.bundleID = bundle->identifier;
    app.version = bundle->infoString("CFBundleShortVersionString");
  }
  app.appSize = context.measure ? context.measure(bundlePath) : 0;
  // The prefix test is case-sensitive, and an app with no identifier is never a system app.
  app.isSystemApp = app.bundleID && app.bundleID->starts_with("com.apple.");
  if (app.bundleID && !app.isSystemApp)
    app.related = relatedItems(entries, *app.bundleID, applicationName(bundlePath), context);
  app.isFromStore = exists(appendPath(bundlePath, "Contents/_MASReceipt"));
  // Spotlight's date wins when the context supplies a lookup and it returns a date; otherwise file
  // dates are used.
  if (context.spotlightLastUsed) app.lastUsed = context.spotlightLastUsed(bundlePath);
  if (!app.lastUsed) app.lastUsed = lastActivityDate(bundle, app.related);
  return app;
}

std::optional<double> lastActivityDate(const std::optional<Bundle>& bundle, const std::vector<RelatedItem>& related) {
  std::optional<double> newest;
  auto consider = [&](std::optional<double> date) {
    // Keeps the newest date seen; missing dates are ignored, so with none the result stays empty.
    if (date && (!newest || *date > *newest)) newest = date;
  };
  if (bundle)
    if (auto executable = bundle->executablePath()) consider(contentAccessDate(*executable));
  for (const RelatedItem& item : related)
    if (!regenerableLocations().contains(item.label)) consider(contentModificationDate(item.path));
  return newest;
}

std::vector<InstalledApp> installedApps(const InventoryContext& context) {
  const std::vector<std::string> bundles = appBundlePaths(context.applicationRoots);
  const std::vector<LibraryEntry> entries = libraryEntries(context);  // shared, read-only while apps are read
  // Pre-sized so each task writes only `apps[index]`; bundle order holds until the sort.
  std::vector<InstalledApp> apps(bundles.size());
  parallelFor(bundles.size(), kReaderThreads,
              [&](size_t index) { apps[index] = readApp(bundles[index], entries, context); });
  if (context.desktop)
    for (InstalledApp& app : DesktopInventory::installedApps(*context.desktop, context.measure))
      apps.push_back(std::move(app));
  // Apps of equal total size keep their order, with bundles before desktop applications.
  std::stable_sort(apps.begin(), apps.end(),
                   [](const InstalledApp& a, const InstalledApp& b) { return a.totalSize() > b.totalSize(); });
  return apps;
}

}  // namespace AppInventory
}  // namespace tolvex
