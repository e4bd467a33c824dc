#include "system/DesktopApps.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/DesktopFiles.h"
#include "platform/FileDates.h"
#include "platform/FolderListing.h"
#include "platform/ParallelFor.h"
#include "platform/Paths.h"
#include "platform/UnicodeText.h"
#include "platform/UserDirs.h"
#include "platform/Translatable.h"
#include "system/AppIconFile.h"

namespace tolvex {

namespace DesktopInventory {

namespace {

// Records are measured in parallel, but each one mostly waits on the disk.
constexpr unsigned kReaderThreads = 8;
// A name shorter than this says too little to tie a folder to an application.
constexpr size_t kShortestNameKey = 4;

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string withoutDesktopSuffix(const std::string& id) {
  return id.ends_with(".desktop") ? id.substr(0, id.size() - 8) : id;
}

// Items that come with the application itself rather than hold what it wrote.
bool isInstalledFile(const std::string& label) { return label == "Program" || label == "Launcher" || label == "Icon"; }

bool endsWithAppImage(const std::string& path) { return asciiLowercased(path).ends_with(".appimage"); }

// Interpreters and launchers run many applications: a running one says nothing about which.
bool isSharedProgram(const std::string& path) {
  static const std::set<std::string> shared = {"sh",      "bash",     "dash", "zsh",        "env",       "python",
                                               "python3", "perl",     "java", "mono",       "wine",      "flatpak",
                                               "snap",    "xdg-open", "gio",  "gtk-launch", "kioclient5"};
  return shared.contains(lastPathComponent(path));
}

std::optional<std::string> realPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) return std::nullopt;
  return std::string(resolved);
}

void addKey(std::vector<std::string>& keys, const std::string& name) {
  if (characterCount(name) < kShortestNameKey) return;
  std::string folded = foldCase(name);
  if (std::find(keys.begin(), keys.end(), folded) == keys.end()) keys.push_back(std::move(folded));
}

// A name and, for a release channel's build ("firefox-esr", "google-chrome-stable"), the product's
// name, under which every channel keeps its data (~/.mozilla/firefox).
void addKeyAndProduct(std::vector<std::string>& keys, const std::string& name) {
  addKey(keys, name);
  const std::string lowered = asciiLowercased(name);
  for (const std::string_view channel : {"-esr", "-stable", "-beta", "-nightly", "-unstable"})
    if (lowered.ends_with(channel)) addKey(keys, name.substr(0, name.size() - channel.size()));
}

DesktopApp classify(const DesktopFile& file, const std::vector<std::string>& copies, const DesktopSources& sources,
                    const DpkgDatabase& dpkg) {
  const DesktopEntry& entry = file.entry;
  DesktopApp app;
  app.desktopID = file.id;
  app.entryPath = file.path;
  const std::string stem = withoutDesktopSuffix(file.id);
  app.name = entry.localeString("Name", sources.localeCandidates).value_or("");
  if (app.name.empty()) app.name = stem;
  app.iconName = entry.string("Icon").value_or("");
  if (app.iconName.find('/') == std::string::npos) app.icon = app.iconName;

  std::optional<std::string> execName;
  if (auto exec = entry.string("Exec"))
    if (auto arguments = execArguments(*exec, {app.iconName, app.name, file.path})) {
      execName = execProgram(*arguments);
      app.argumentCount = arguments->size();
    }
  std::optional<std::string> resolved;
  if (execName) resolved = resolvedProgram(*execName, sources);

  const auto exports = sources.flatpakExports();
  const std::optional<std::string> flatpakId = entry.string("X-Flatpak");
  const std::optional<std::string> snapName = entry.string("X-SnapInstanceName");
  if ((flatpakId && !flatpakId->empty()) || std::find(exports.begin(), exports.end(), file.dataDir) != exports.end()) {
    app.kind = AppKind::flatpak;
    app.source = flatpakId && !flatpakId->empty() ? *flatpakId : stem;
    app.path = flatpakDeployFolder(sources, app.source).value_or(file.path);
    app.bundleID = app.source;
  } else if ((snapName && !snapName->empty()) || file.dataDir == sources.snapDesktop()) {
    // snapd names its entries "<snap>_<app>.desktop".
    app.kind = AppKind::snap;
    app.source = snapName && !snapName->empty() ? *snapName : stem.substr(0, stem.find('_'));
    app.path = appendPath(sources.snapMount, app.source);
    app.bundleID = app.source;
  } else if ((execName && endsWithAppImage(*execName)) || entry.hasKeyWithPrefix("X-AppImage-")) {
    app.kind = AppKind::appImage;
    // The file the entry names, a link as it is (removing the application removes the link, never
    // what it points to); even without its execute permission it is still this application.
    std::optional<std::string> image = execName ? findProgram(*execName, sources.programPath) : std::nullopt;
    if (!image && execName && execName->starts_with('/')) image = *execName;
    app.path = image && isRegularFile(*image) ? *image : file.path;
    if (image) image = realPath(*image);  // what runs: the running processes show the target
    app.bundleID = entry.string("X-AppImage-Name").value_or(stem);
    if (app.bundleID.empty()) app.bundleID = stem;
    app.version = entry.string("X-AppImage-Version");
    app.program = image;
  } else {
    // A user's copy of a packaged entry is still the package's application.
    std::optional<std::string> owner;
    for (const std::string& copy : copies)
      if (!owner) owner = dpkg.ownerOf(copy);
    // Without dpkg's database nobody knows who installed an entry kept outside the home: it is the
    // system's, its package unknown, never taken for one the user installed.
    const bool ownerUnknown = !owner && !dpkg.readable() && std::any_of(copies.begin(), copies.end(), [&](const std::string& copy) {
                                return !isInside(copy, sources.home);
                              });
    app.kind = owner || ownerUnknown ? AppKind::systemPackage : AppKind::handInstalled;
    app.path = file.path;
    app.bundleID = stem;
    if (owner) {
      app.source = *owner;
      if (auto package = dpkg.installed(*owner)) app.version = package->version;
    }
    app.everyUser = !owner && !ownerUnknown && !isInside(file.path, sources.home);
    if (resolved && !isSharedProgram(*resolved)) app.program = resolved;
  }

  if (!app.source.empty()) {
    const std::string source = asciiLowercased(app.source);
    const std::string id = asciiLowercased(stem);
    app.namedAfterSource = id == source || (app.kind == AppKind::snap && id == source + "_" + source) ||
                           (execName && asciiLowercased(lastPathComponent(*execName)) == source);
  }

  addKeyAndProduct(app.nameKeys, stem);
  if (const size_t dot = stem.rfind('.'); dot != std::string::npos) addKey(app.nameKeys, stem.substr(dot + 1));
  if (auto startupClass = entry.string("StartupWMClass")) addKey(app.nameKeys, *startupClass);
  if (execName && !isSharedProgram(*execName)) {
    std::string base = lastPathComponent(*execName);
    if (endsWithAppImage(base)) base.resize(base.size() - 9);
    addKeyAndProduct(app.nameKeys, base);
  }
  addKey(app.nameKeys, app.icon);
  if (app.kind == AppKind::appImage) addKey(app.nameKeys, app.bundleID);
  return app;
}

// What makes two entries one application: the same Flatpak, snap or package, or the same program.
std::string applicationKey(const DesktopApp& app) {
  switch (app.kind) {
    case AppKind::flatpak: return "flatpak:" + app.source;
    case AppKind::snap: return "snap:" + app.source;
    case AppKind::systemPackage:
      if (!app.source.empty()) return "package:" + app.source;
      // Its package unknown (dpkg's database could not be read): one record per program.
      return app.program ? "unknown-package:" + *app.program : "path:" + app.path;
    case AppKind::handInstalled:
      if (app.program) return "program:" + *app.program;
      [[fallthrough]];
    default: return "path:" + app.path;
  }
}

// Adds `launcher` to the application `app` that has one of its entries already. The launcher named
// after the package stays the main one (a package's settings or helper entries may run plainer
// commands), else the plainer command line (fewer arguments; the earlier on a tie).
void addLauncher(DesktopApp& app, DesktopApp launcher) {
  const bool better = launcher.namedAfterSource != app.namedAfterSource ? launcher.namedAfterSource
                                                                        : launcher.argumentCount < app.argumentCount;
  if (better && !launcher.entryPath.empty()) std::swap(app, launcher);
  for (std::string& id : launcher.moreDesktopIDs) app.moreDesktopIDs.push_back(std::move(id));
  for (std::string& path : launcher.moreEntryPaths) app.moreEntryPaths.push_back(std::move(path));
  if (!launcher.desktopID.empty()) app.moreDesktopIDs.push_back(launcher.desktopID);
  if (!launcher.entryPath.empty() && launcher.entryPath != app.path) app.moreEntryPaths.push_back(launcher.entryPath);
  for (const std::string& key : launcher.nameKeys)
    if (std::find(app.nameKeys.begin(), app.nameKeys.end(), key) == app.nameKeys.end()) app.nameKeys.push_back(key);
}

// One name in a folder of the home that an application may keep data in.
struct HomeEntry {
  std::string path;
  std::string key;  // the folded name this entry stands for
  std::string label;
};

// The home's own dot folders and the desktop's: not any one application's data.
bool isStandardDotName(const std::string& folded) {
  static const std::set<std::string> names = {"local", "config",  "cache",  "var",          "snap",       "ssh",
                                              "gnupg", "pki",     "dbus",   "gvfs",         "themes",     "icons",
                                              "fonts", "profile", "bashrc", "bash_history", "bash_logout"};
  return names.contains(folded);
}

// A folder one vendor's programs share: each program's data is the folder named after it inside
// (~/.mozilla/firefox, ~/.cache/mozilla/firefox), never the vendor's folder as a whole.
bool isVendorFolderName(const std::string& folded) { return folded == "mozilla"; }

// The entry `name` of `folder` under its folded name, or a vendor folder's entries under theirs.
void addHomeEntry(std::vector<HomeEntry>& entries, const std::string& folder, const std::string& name,
                  const std::string& folded, const std::string& label) {
  const std::string path = appendPath(folder, name);
  if (!isVendorFolderName(folded)) {
    entries.push_back({path, folded, label});
    return;
  }
  for (const std::string& product : folderNames(path).value_or(std::vector<std::string>{})) {
    const std::string key = foldCase(product);
    if (!isSharedFolderName(key)) entries.push_back({appendPath(path, product), key, label});
  }
}

// The home, its XDG folders and its download folder, or a folder holding one of them: the user's,
// never one application's, whatever it is called (XDG_DATA_HOME may well be "~/.myapp").
bool holdsPersonalFolder(const DesktopSources& sources, const std::string& path) {
  for (const std::string* personal : {&sources.home, &sources.configHome, &sources.dataHome, &sources.cacheHome,
                                      &sources.stateHome})
    if (isSameOrInside(*personal, path)) return true;
  return isSameOrInside(downloadFolder(sources.configHome, sources.home), path);
}

std::vector<HomeEntry> homeEntries(const DesktopSources& sources) {
  std::vector<HomeEntry> entries;
  for (const auto& [folder, label] : sources.dataFolders())
    for (const std::string& name : folderNames(folder).value_or(std::vector<std::string>{})) {
      const std::string folded = foldCase(name);
      if (isSharedFolderName(folded)) continue;
      addHomeEntry(entries, folder, name, folded, label);
      // KDE's settings file "<name>rc" belongs to <name>.
      if (folder == sources.configHome && folded.size() > 2 && folded.ends_with("rc"))
        entries.push_back({appendPath(folder, name), folded.substr(0, folded.size() - 2), label});
    }
  for (const std::string& name : folderNames(sources.home).value_or(std::vector<std::string>{})) {
    if (name.size() < 2 || name[0] != '.') continue;
    const std::string folded = foldCase(name.substr(1));
    if (isSharedFolderName(folded) || isStandardDotName(folded)) continue;
    //: Label of an application's data folder (noun).
    addHomeEntry(entries, sources.home, name, folded, TOLVEX_TR_NOOP("AppInventory", "Data"));
  }
  std::erase_if(entries, [&](const HomeEntry& entry) { return holdsPersonalFolder(sources, entry.path); });
  return entries;
}

std::vector<RelatedItem> flatpakData(const DesktopSources& sources, const std::string& id) {
  std::vector<RelatedItem> items;
  if (id.empty() || id.find('/') != std::string::npos || id.front() == '.') return items;
  const std::string folder = appendPath(sources.home, ".var/app/" + id);
  for (const std::string& name : folderNames(folder).value_or(std::vector<std::string>{})) {
    //: Label of an application's cache folder (noun).
    const char* label = name == "cache"    ? TOLVEX_TR_NOOP("AppInventory", "Cache")
                        //: Label of an application's settings folder (noun).
                        : name == "config" ? TOLVEX_TR_NOOP("AppInventory", "Configuration")
                        : name == "data"   ? TOLVEX_TR_NOOP("AppInventory", "Data")
                                           //: Label of an application's own data folder (noun).
                                           : TOLVEX_TR_NOOP("AppInventory", "App data");
    items.push_back({appendPath(folder, name), label, 0});
  }
  return items;
}

void addIcons(const DesktopSources& sources, const std::string& icon, std::vector<RelatedItem>& items) {
  if (icon.empty()) return;
  const std::string theme = appendPath(sources.dataHome, "icons/hicolor");
  for (const std::string& size : folderNames(theme).value_or(std::vector<std::string>{})) {
    const std::string apps = appendPath(appendPath(theme, size), "apps");
    for (const std::string& name : folderNames(apps).value_or(std::vector<std::string>{}))
      if (name.starts_with(icon) && name.size() > icon.size() && name[icon.size()] == '.' &&
          name.find('.', icon.size() + 1) == std::string::npos)
        //: Label of an application's icon file (noun).
        items.push_back({appendPath(apps, name), TOLVEX_TR_NOOP("AppInventory", "Icon"), 0});
  }
}

}  // namespace

std::optional<std::string> resolvedProgram(const std::string& program, const DesktopSources& sources) {
  const auto found = findProgram(program, sources.programPath);
  return found ? realPath(*found) : std::nullopt;
}

bool isSharedFolderName(const std::string& foldedName) {
  static const std::set<std::string> shared = {"dconf",
                                               "gtk-2.0",
                                               "gtk-3.0",
                                               "gtk-4.0",
                                               "pulse",
                                               "systemd",
                                               "fontconfig",
                                               "keyrings",
                                               "mimeapps.list",
                                               "user-dirs.dirs",
                                               "user-dirs.locale",
                                               "recently-used.xbel",
                                               "trash",
                                               "applications",
                                               "icons",
                                               "flatpak",
                                               "gnome-shell",
                                               "autostart",
                                               "menus",
                                               "mime",
                                               "fonts",
                                               "themes",
                                               "sounds",
                                               "desktop-directories",
                                               "gvfs-metadata",
                                               "ibus",
                                               "tolvex",
                                               "wireplumber",
                                               "pipewire",
                                               "xorg",
                                               "session",
                                               "sessions",
                                               "thumbnails",
                                               "environment.d",
                                               "user-tmp",
                                               "nautilus-actions"};
  return shared.contains(foldedName) || foldedName.starts_with("plasma") || foldedName.starts_with("kde");
}

DesktopSnapshot listApps(const DesktopSources& sources, const DpkgDatabase& dpkg) {
  DesktopSnapshot snapshot;
  const DesktopFileIndex index = readDesktopFiles(sources.dataDirs);
  for (const auto& [id, paths] : index.copies) snapshot.presentIDs.insert(id);
  auto programExists = [&](const std::string& program) {
    return findProgram(program, sources.programPath).has_value();
  };
  std::map<std::string, size_t> byKey;  // application key → its record in `snapshot.apps`
  for (const DesktopFile& file : index.files) {
    if (!isShownApplication(file.entry, sources.currentDesktops, programExists)) continue;
    DesktopApp app = classify(file, index.copies.find(file.id)->second, sources, dpkg);
    const auto [found, added] = byKey.emplace(applicationKey(app), snapshot.apps.size());
    if (added)
      snapshot.apps.push_back(std::move(app));
    else
      addLauncher(snapshot.apps[found->second], std::move(app));
  }
  std::set<std::string> paths;
  for (const DesktopApp& app : snapshot.apps) paths.insert(app.path);
  // AppImages kept in ~/Applications without a launcher are applications too.
  for (const std::string& name : folderNames(sources.userApplications).value_or(std::vector<std::string>{})) {
    const std::string path = appendPath(sources.userApplications, name);
    if (!endsWithAppImage(name) || name.size() <= 9 || !isRegularFile(path) || paths.contains(path)) continue;
    DesktopApp app;
    app.kind = AppKind::appImage;
    app.path = path;
    app.name = app.bundleID = name.substr(0, name.size() - 9);
    app.program = realPath(path);
    addKey(app.nameKeys, app.name);
    paths.insert(path);
    snapshot.apps.push_back(std::move(app));
  }
  return snapshot;
}

std::vector<std::vector<RelatedItem>> relatedItems(const std::vector<DesktopApp>& apps, const DesktopSources& sources) {
  std::vector<std::vector<RelatedItem>> related(apps.size());
  // Which applications claim each folder of the home, by name.
  const std::vector<HomeEntry> entries = homeEntries(sources);
  std::multimap<std::string, size_t> entriesByKey;
  for (size_t e = 0; e < entries.size(); ++e) entriesByKey.emplace(entries[e].key, e);
  // Path → the applications that claim it and the label it was found under; by path, since KDE's
  // "<name>rc" is found under two names.
  std::map<std::string, std::pair<std::set<size_t>, std::string>> claims;
  for (size_t a = 0; a < apps.size(); ++a) {
    if (apps[a].kind == AppKind::flatpak || apps[a].kind == AppKind::snap) continue;
    for (const std::string& key : apps[a].nameKeys) {
      const auto [first, last] = entriesByKey.equal_range(key);
      for (auto it = first; it != last; ++it) {
        auto& claim = claims[entries[it->second].path];
        claim.first.insert(a);
        claim.second = entries[it->second].label;
      }
    }
  }
  for (const auto& [path, claim] : claims)
    if (claim.first.size() == 1) related[*claim.first.begin()].push_back({path, claim.second, 0});
  // A program that two entries run belongs to neither.
  std::map<std::string, size_t> programUsers;
  for (const DesktopApp& app : apps)
    if (app.program) ++programUsers[*app.program];
  IconFileUsers iconUsers(sources);

  for (size_t a = 0; a < apps.size(); ++a) {
    const DesktopApp& app = apps[a];
    std::vector<RelatedItem>& items = related[a];
    if (app.kind == AppKind::flatpak) {
      items = flatpakData(sources, app.source);
      continue;
    }
    if (app.kind == AppKind::snap) {
      const std::string folder = appendPath(sources.home, "snap/" + app.source);
      if (!app.source.empty() && app.source.find('/') == std::string::npos && isFolder(folder))
        //: Label of a Snap application's data folder (noun).
        items.push_back({folder, TOLVEX_TR_NOOP("AppInventory", "Snap data"), 0});
      continue;
    }
    std::vector<std::string> ids = app.moreDesktopIDs;
    if (!app.desktopID.empty()) ids.insert(ids.begin(), app.desktopID);
    for (const std::string& id : ids) {
      const std::string autostart = appendPath(sources.configHome, "autostart/" + id);
      //: Label of a file that starts the application at login (noun).
      if (isRegularFile(autostart)) items.push_back({autostart, TOLVEX_TR_NOOP("AppInventory", "Login item"), 0});
    }
    const bool userInstalled = app.kind == AppKind::appImage || (app.kind == AppKind::handInstalled && !app.everyUser);
    if (!userInstalled) continue;
    std::vector<std::string> launchers = app.moreEntryPaths;
    if (!app.entryPath.empty()) launchers.insert(launchers.begin(), app.entryPath);
    for (const std::string& launcher : launchers)
      if (launcher != app.path && isInside(launcher, sources.dataHome))
        //: Label of the application's menu entry file (noun).
        items.push_back({launcher, TOLVEX_TR_NOOP("AppInventory", "Launcher"), 0});
    addIcons(sources, app.icon, items);
    if (auto icon = ownIconFile(app.iconName, launchers, sources, iconUsers))
      items.push_back({*icon, TOLVEX_TR_NOOP("AppInventory", "Icon"), 0});
    if (app.kind == AppKind::handInstalled && app.program && isInside(*app.program, sources.home) &&
        programUsers[*app.program] == 1)
      //: Label of the application's program file (noun).
      items.push_back({*app.program, TOLVEX_TR_NOOP("AppInventory", "Program"), 0});
  }
  return related;
}

bool isKnownToSource(const DesktopSources& sources, const DpkgDatabase& dpkg, AppKind kind, const std::string& source) {
  switch (kind) {
    case AppKind::flatpak: return flatpakDeployFolder(sources, source).has_value();
    case AppKind::snap: return isSnapInstalled(sources, source);
    // Unknown is not gone: a package the database could not be asked about, or one it could not name.
    case AppKind::systemPackage: return !dpkg.readable() || source.empty() || dpkg.installed(source).has_value();
    default: return false;
  }
}

std::map<std::string, double> lastSeen(const DesktopSources& sources) {
  std::map<std::string, double> seen;
  const std::string state =
      readWholeFile(appendPath(sources.dataHome, "gnome-shell/application_state"), FileLinks::follow, 16u << 20)
          .value_or("");
  auto attribute = [](std::string_view tag, std::string_view name) -> std::optional<std::string_view> {
    const std::string key = " " + std::string(name) + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    const size_t begin = at + key.size();
    const size_t end = tag.find('"', begin);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(begin, end - begin);
  };
  for (size_t at = state.find("<application "); at != std::string::npos; at = state.find("<application ", at + 1)) {
    const size_t close = state.find('>', at);
    if (close == std::string::npos) break;
    const std::string_view tag = std::string_view(state).substr(at, close - at);
    const auto id = attribute(tag, "id");
    const auto lastSeenText = attribute(tag, "last-seen");
    if (!id || !lastSeenText) continue;
    const std::string text(*lastSeenText);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() && *end == '\0' && value > 0) seen[std::string(*id)] = value;
  }
  return seen;
}

std::vector<InstalledApp> installedApps(const DesktopSources& sources,
                                        const std::function<int64_t(const std::string&)>& measure) {
  const DpkgDatabase dpkg(sources.dpkgAdmin, sources.systemRoot, DpkgDatabase::cacheFileFor(sources));
  const DesktopSnapshot snapshot = listApps(sources, dpkg);
  const std::vector<std::vector<RelatedItem>> related = relatedItems(snapshot.apps, sources);
  const std::map<std::string, double> seen = lastSeen(sources);
  auto size = [&](const std::string& path) { return measure ? measure(path) : int64_t{0}; };

  std::vector<InstalledApp> records(snapshot.apps.size());
  parallelFor(records.size(), kReaderThreads, [&](size_t index) {
    const DesktopApp& app = snapshot.apps[index];
    InstalledApp& record = records[index];
    record.path = app.path;
    record.name = app.name;
    record.bundleID = app.bundleID;
    record.kind = app.kind;
    record.desktopID = app.desktopID;
    record.program = app.program;
    record.iconName = app.iconName.empty() ? "application-x-executable" : app.iconName;
    if (app.kind == AppKind::systemPackage) record.package = app.source;
    record.isSystemApp = app.kind == AppKind::systemPackage || app.everyUser;
    record.isFromStore = app.kind == AppKind::flatpak || app.kind == AppKind::snap;
    record.version = app.version;
    switch (app.kind) {
      case AppKind::flatpak:
        if (app.path != app.entryPath) {
          record.version = flatpakVersion(app.path, app.source);
          // The walk follows no link: the active deploy is measured where it really is.
          if (auto active = realPath(appendPath(app.path, "current/active"))) record.appSize = size(*active);
        }
        break;
      case AppKind::snap:
        record.version = snapVersion(sources, app.source);
        record.appSize = snapSize(sources, app.source);
        break;
      case AppKind::appImage: record.appSize = size(app.path); break;
      case AppKind::systemPackage:
        if (auto package = dpkg.installed(app.source)) record.appSize = package->installedSize;
        break;
      case AppKind::handInstalled:
        // The record is its launcher, which is what an uninstall takes (its program, when in the
        // home folder, is a related item of its own).
        record.appSize = size(app.path);
        break;
      default: break;
    }
    if (!record.version && !app.desktopID.empty())
      record.version = componentVersion(sources, withoutDesktopSuffix(app.desktopID));
    record.related = related[index];
    for (RelatedItem& item : record.related) item.size = size(item.path);
    std::stable_sort(record.related.begin(), record.related.end(),
                     [](const RelatedItem& a, const RelatedItem& b) { return a.size > b.size; });
    if (auto found = seen.find(app.desktopID); found != seen.end()) {
      record.lastUsed = found->second;
    } else {
      // The program's last access and the last change of data that is not a cache. The program, its
      // launchers and icons change when it is installed, not when it is used.
      auto consider = [&](std::optional<double> date) {
        if (date && (!record.lastUsed || *date > *record.lastUsed)) record.lastUsed = date;
      };
      if (app.program) consider(contentAccessDate(*app.program));
      for (const RelatedItem& item : record.related)
        if (item.label != "Cache" && !isInstalledFile(item.label)) consider(contentModificationDate(item.path));
    }
  });
  return records;
}

}  // namespace DesktopInventory
}  // namespace tolvex
