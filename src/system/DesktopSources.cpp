/*
 * Builds a `DesktopSources` from a user's places, an environment reader and a system root.
 * `forUser` fills the XDG folders, then the Flatpak installations (the user's, the system's, then
 * configured ones), snapd's and dpkg's paths, and the desktop-entry search list, each list kept in
 * order of first appearance without repeats. `current` only supplies a reader over the process
 * environment.
 */
#include "system/DesktopSources.h"

#include <algorithm>
#include <cstdlib>

#include "platform/DesktopEntry.h"
#include "platform/FolderListing.h"
#include "platform/KeyedFile.h"
#include "platform/Paths.h"
#include "platform/Translatable.h"

namespace tolvex {

namespace {

// Empty parts are dropped: "a::b:" gives {"a", "b"}, and "" gives nothing.
std::vector<std::string> splitPath(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    // With no separator left, `npos` as the length takes the rest of the text.
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!part.empty()) parts.push_back(std::move(part));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// A variable's value when set to an absolute path, else `fallback`.
std::string folderVariable(const DesktopSources::Variable& variable, const char* name, const std::string& fallback) {
  const std::optional<std::string> value = variable(name);
  // A relative or empty value is ignored, so XDG_CACHE_HOME="cache" still gives home + "/.cache".
  return value && value->starts_with('/') ? *value : fallback;
}

// Trailing slashes are trimmed before comparing, but a lone "/" is kept, so "/usr/share/" and
// "/usr/share" count as one folder; the first position wins.
void addOnce(std::vector<std::string>& folders, const std::string& folder) {
  std::string trimmed = folder;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  if (std::find(folders.begin(), folders.end(), trimmed) == folders.end()) folders.push_back(trimmed);
}

// The installations an administrator added: each "[Installation "NAME"]" group of the files in
// /etc/flatpak/installations.d gives its folder in "Path=".
std::vector<std::string> configuredFlatpakInstallations(const std::string& systemRoot) {
  std::vector<std::string> installations;
  const std::string folder = systemRoot + "/etc/flatpak/installations.d";
  // A missing or unreadable folder contributes no installations.
  for (const std::string& name : folderNames(folder).value_or(std::vector<std::string>{})) {
    if (!name.ends_with(".conf")) continue;
    const auto file = KeyedFile::read(appendPath(folder, name));
    if (!file) continue;
    // `Installation "` is 14 characters and the closing quote makes 15, so the size test requires
    // a name of at least one character; only an absolute Path counts, and it is prefixed with
    // `systemRoot`.
    for (const std::string& group : file->groups())
      if (group.starts_with("Installation \"") && group.size() > 15 && group.ends_with('"'))
        if (auto path = file->value(group, "Path"); path && path->starts_with('/')) installations.push_back(systemRoot + *path);
  }
  return installations;
}

}  // namespace

std::vector<std::string> DesktopSources::flatpakExports() const {
  std::vector<std::string> exports;
  for (const std::string& installation : flatpakInstallations) exports.push_back(appendPath(installation, "exports/share"));
  return exports;
}

std::vector<DesktopSources::DataFolder> DesktopSources::dataFolders() const {
  return {{configHome, TOLVEX_TR_NOOP("AppInventory", "Configuration")},
          {dataHome, TOLVEX_TR_NOOP("AppInventory", "Data")},
          {cacheHome, TOLVEX_TR_NOOP("AppInventory", "Cache")},
          //: Label of an application's state folder ($XDG_STATE_HOME; noun).
          {stateHome, TOLVEX_TR_NOOP("AppInventory", "State")}};
}

DesktopSources DesktopSources::forUser(const Places& places, const Variable& variable, const std::string& systemRoot) {
  DesktopSources sources;
  sources.home = places.home;
  sources.dataHome = places.dataHome;
  sources.configHome = places.configHome;
  sources.cacheHome = folderVariable(variable, "XDG_CACHE_HOME", appendPath(places.home, ".cache"));
  sources.stateHome = folderVariable(variable, "XDG_STATE_HOME", appendPath(places.home, ".local/state"));
  sources.ownCache = places.ownCache;
  sources.systemRoot = systemRoot;
  // The user's installation is added first, then the system's, then configured ones, so a
  // configured path repeating either is skipped.
  addOnce(sources.flatpakInstallations, appendPath(places.dataHome, "flatpak"));
  addOnce(sources.flatpakInstallations, systemRoot + "/var/lib/flatpak");
  for (const std::string& installation : configuredFlatpakInstallations(systemRoot))
    addOnce(sources.flatpakInstallations, installation);
  sources.snapMount = systemRoot + "/snap";
  sources.snapState = systemRoot + "/var/lib/snapd";
  // dpkg's own database is dpkg-query's to find; only a system under another root names its folder.
  sources.dpkgAdmin = systemRoot.empty() ? std::string() : systemRoot + "/var/lib" + "/dpkg";
  sources.procRoot = systemRoot + "/proc";
  // Unset gives an empty string, not a fallback folder.
  sources.runtimeDir = variable("XDG_RUNTIME_DIR").value_or("");
  sources.userApplications = appendPath(places.home, "Applications");

  addOnce(sources.dataDirs, places.dataHome);
  std::vector<std::string> system;
  // Folders from the variable are taken as written, without `systemRoot`; only the defaults are
  // prefixed. A variable with no absolute folder falls back to those defaults.
  for (const std::string& dir : splitPath(variable("XDG_DATA_DIRS").value_or(""), ':'))
    if (dir.starts_with('/')) system.push_back(dir);
  if (system.empty()) system = {systemRoot + "/usr/local/share", systemRoot + "/usr/share"};
  for (const std::string& dir : system) addOnce(sources.dataDirs, dir);
  // A program started from a launcher may have a short XDG_DATA_DIRS: these are always searched.
  for (const std::string& dir : sources.flatpakExports()) addOnce(sources.dataDirs, dir);
  addOnce(sources.dataDirs, sources.snapDesktop());

  sources.currentDesktops = splitPath(variable("XDG_CURRENT_DESKTOP").value_or(""), ':');
  // An unset PATH uses the default list; a set but empty one gives no folders at all.
  sources.programPath = splitPath(variable("PATH").value_or("/usr/local/bin:/usr/bin:/bin"), ':');
  // The first non-empty of LC_ALL, LC_MESSAGES and LANG wins; a set but empty variable counts as
  // unset here.
  std::string locale = variable("LC_ALL").value_or("");
  if (locale.empty()) locale = variable("LC_MESSAGES").value_or("");
  if (locale.empty()) locale = variable("LANG").value_or("");
  sources.localeCandidates = tolvex::localeCandidates(locale);
  return sources;
}

DesktopSources DesktopSources::current(const Places& places) {
  // A variable that is set but empty yields an empty string, not none.
  return forUser(places, [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  });
}

}  // namespace tolvex
