#include "system/LinuxLaunchItem.h"

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "engines/Deleter.h"
#include "platform/FolderListing.h"
#include "platform/Identifiers.h"
#include "platform/DesktopEntry.h"
#include "platform/DesktopFiles.h"
#include "platform/KeyedFile.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "system/DesktopApps.h"

namespace tolvex {

namespace {

using Scope = LaunchItem::Scope;

constexpr std::string_view kDesktopSuffix = ".desktop";
constexpr std::string_view kServiceSuffix = ".service";
// systemctl answers at once; one that hangs must not hold the removal for ever.
constexpr double kSystemctlTimeoutSeconds = 60;

bool isEnvironmentAssignment(std::string_view word) {
  const auto equals = word.find('=');
  if (equals == 0 || equals == std::string_view::npos) return false;
  return std::all_of(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(equals), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The words after `env`'s options and assignments, starting at the program.
size_t skipEnv(const std::vector<std::string>& words, size_t i) {
  ++i;  // "env" itself
  while (i < words.size()) {
    const std::string& word = words[i];
    if (word == "--") return i + 1;
    if (word == "-u" || word == "--unset" || word == "-C" || word == "--chdir") {
      i += 2;
    } else if (word.starts_with('-') || isEnvironmentAssignment(word)) {
      ++i;
    } else {
      break;
    }
  }
  return i;
}

// The id `flatpak run` starts, from the words after "run".
std::optional<std::string> flatpakRunId(const std::vector<std::string>& words, size_t i) {
  static const std::set<std::string> kTakesValue = {"--command", "--branch",  "--arch",
                                                    "--cwd",     "--runtime", "--runtime-version"};
  for (; i < words.size(); ++i) {
    if (kTakesValue.count(words[i])) {
      ++i;
    } else if (!words[i].starts_with('-')) {
      return words[i];
    }
  }
  return std::nullopt;
}

std::optional<LaunchCommand> commandOfWords(const std::vector<std::string>& words) {
  size_t i = 0;
  while (i < words.size() && isEnvironmentAssignment(words[i])) ++i;
  if (i < words.size() && lastPathComponent(words[i]) == "env") i = skipEnv(words, i);
  if (i >= words.size() || words[i].empty()) return std::nullopt;
  LaunchCommand command{words[i], std::nullopt};
  if (lastPathComponent(words[i]) == "flatpak" && i + 1 < words.size() && words[i + 1] == "run")
    command.flatpakId = flatpakRunId(words, i + 2);
  return command;
}

bool hasSuffix(std::string_view name, std::string_view suffix) {
  return name.size() > suffix.size() && name.ends_with(suffix);
}

bool isKnownFolder(const std::string& folder, const std::vector<std::string>& folders) {
  return !folder.empty() && std::find(folders.begin(), folders.end(), folder) != folders.end();
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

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

// ---- Owners ---------------------------------------------------------------------------------------

// The installed applications as the Applications screen lists them, looked up by desktop ID, by the
// Flatpak or snap they are, or by their program.
class ApplicationIndex {
 public:
  explicit ApplicationIndex(const LaunchItemContext& context) : sources_(context.desktop) {
    const DpkgDatabase dpkg(sources_.dpkgAdmin, sources_.systemRoot);
    apps_ = DesktopInventory::listApps(sources_, dpkg).apps;
    for (size_t i = 0; i < apps_.size(); ++i) {
      const DesktopApp& app = apps_[i];
      if (!app.desktopID.empty()) byId_.emplace(app.desktopID, i);
      for (const std::string& id : app.moreDesktopIDs) byId_.emplace(id, i);
      if (app.kind == AppKind::flatpak || app.kind == AppKind::snap) bySource_.emplace(sourceKey(app.kind, app.source), i);
      if (app.program) byProgram_.emplace(*app.program, i);
    }
  }

  const DesktopApp* byId(const std::string& desktopId) const { return find(byId_, desktopId); }
  const DesktopApp* byFlatpak(const std::string& id) const { return find(bySource_, sourceKey(AppKind::flatpak, id)); }

  const DesktopApp* byProgram(const std::string& program) const {
    // snapd's launchers: /snap/bin/<snap> and /snap/bin/<snap>.<app>.
    constexpr std::string_view kSnapBin = "/snap/bin/";
    if (program.starts_with(kSnapBin)) {
      const std::string name = program.substr(kSnapBin.size());
      return find(bySource_, sourceKey(AppKind::snap, name.substr(0, name.find('.'))));
    }
    const auto resolved = DesktopInventory::resolvedProgram(program, sources_);
    return resolved ? find(byProgram_, *resolved) : nullptr;
  }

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

// ---- Autostart entries ------------------------------------------------------------------------------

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

// The autostart entry names met so far, and those of shared entries that a user's copy turns off.
struct AutostartNames {
  std::set<std::string> seen;
  std::set<std::string> offForUser;
};

bool isSharedAutostartName(const std::string& name, const LaunchItemContext& context) {
  return std::any_of(context.sharedAutostartFolders.begin(), context.sharedAutostartFolders.end(),
                     [&](const std::string& folder) { return !folder.empty() && !nothingExistsAt(appendPath(folder, name)); });
}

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

// ---- Units ----------------------------------------------------------------------------------------

// "foo@bar.service" -> "foo@.service"; none for a name that is not an instance.
std::optional<std::string> templateOf(const std::string& unit) {
  const auto at = unit.find('@');
  if (at == std::string::npos || !hasSuffix(unit, kServiceSuffix)) return std::nullopt;
  std::string name = unit.substr(0, at + 1) + std::string(kServiceSuffix);
  if (name == unit) return std::nullopt;
  return name;
}

bool isTemplate(std::string_view unit) { return unit.ends_with(std::string("@") + std::string(kServiceSuffix)); }

bool isDependencyFolderName(std::string_view name) {
  return hasSuffix(name, ".wants") || hasSuffix(name, ".requires") || hasSuffix(name, ".upholds");
}

struct Enablement {
  std::string name;    // the name enabled (an instance of a template included)
  std::string target;  // the link's target as written, when the entry is a link
};

// Every unit enabled in `folders`: the entries of their "*.wants", "*.requires" and "*.upholds" folders.
std::vector<Enablement> enablements(const std::vector<std::string>& folders) {
  std::vector<Enablement> found;
  for (const std::string& folder : folders) {
    const auto names = folderNames(folder);
    if (!names) continue;
    for (const std::string& dependency : *names) {
      if (!isDependencyFolderName(dependency)) continue;
      const std::string dependencyFolder = appendPath(folder, dependency);
      const auto units = folderNames(dependencyFolder);
      if (!units) continue;
      for (const std::string& unit : *units) {
        if (!hasSuffix(unit, kServiceSuffix) || isGeneratedAutostartUnit(unit)) continue;
        char target[4096];
        const ssize_t length = ::readlink(appendPath(dependencyFolder, unit).c_str(), target, sizeof target);
        found.push_back({unit, length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string()});
      }
    }
  }
  return found;
}

// The names under which a unit file is enabled: its own, or its template's instances.
std::vector<std::string> enabledNames(const std::string& unitFile, const std::vector<Enablement>& enabled) {
  std::vector<std::string> names;
  for (const Enablement& e : enabled) {
    if (e.name != unitFile && templateOf(e.name) != unitFile) continue;
    if (std::find(names.begin(), names.end(), e.name) == names.end()) names.push_back(e.name);
  }
  return names;
}

std::optional<LaunchItem> unitItem(const std::string& path, Scope scope, const LaunchItemContext& context,
                                   const ApplicationIndex& apps) {
  const auto unit = KeyedFile::read(path);
  if (!unit) return std::nullopt;
  LaunchItem item;
  item.path = path;
  item.scope = scope;
  item.source = scope == Scope::system ? LaunchItem::Source::systemUnit : LaunchItem::Source::userUnit;
  item.label = lastPathComponent(path);
  // An empty ExecStart= clears the ones before it.
  std::optional<LaunchCommand> command;
  std::vector<std::string> starts = unit->values("Service", "ExecStart");
  if (const auto reset = std::find(starts.rbegin(), starts.rend(), std::string()); reset != starts.rend())
    starts.erase(starts.begin(), reset.base());
  if (!starts.empty()) command = launchCommandOfExecStart(starts.front());
  if (command) item.program = command->program;
  item.runAtLoad = true;  // only enabled units are listed
  const std::string restart = unit->value("Service", "Restart").value_or("no");
  item.keepAlive = !restart.empty() && restart != "no";
  assignOwner(item, std::nullopt, command, apps);
  item.isOrphan = commandIsGone(command, context);
  item.modified = launchFileModificationDate(path);
  return item;
}

// The user's enabled units: each name in the user's dependency folders, read from the user's unit
// folder when it is there, else from where the link points.
void addUserUnits(const LaunchItemContext& context, const ApplicationIndex& apps, std::vector<LaunchItem>& items) {
  if (context.userUnitFolder.empty()) return;
  std::set<std::string> seen;
  for (const Enablement& e : enablements({context.userUnitFolder})) {
    std::vector<std::string> candidates = {appendPath(context.userUnitFolder, e.name)};
    if (const auto base = templateOf(e.name)) candidates.push_back(appendPath(context.userUnitFolder, *base));
    if (e.target.starts_with('/')) candidates.push_back(e.target);
    // The first file there decides; a masked unit (a link to /dev/null) cannot be read and is left out.
    for (const std::string& candidate : candidates) {
      struct stat st {};
      if (::lstat(candidate.c_str(), &st) != 0) continue;
      if (seen.insert(candidate).second)
        if (auto item = unitItem(candidate, Scope::user, context, apps)) items.push_back(std::move(*item));
      break;
    }
  }
}

// Whether a unit file's entry in a system folder is the unit itself: a regular file, or a link to a
// file outside the distribution's and these folders (a linked unit). Links to /dev/null (masked) and
// aliases of other units are not.
bool isOwnSystemUnit(const std::string& path, const LaunchItemContext& context) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (S_ISREG(st.st_mode)) return true;
  if (!S_ISLNK(st.st_mode)) return false;
  char buffer[4096];
  const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
  if (length <= 0) return false;
  std::string target(buffer, static_cast<size_t>(length));
  if (!target.starts_with('/')) target = appendPath(parentPath(path), target);
  if (target == "/dev/null") return false;
  for (const std::string& vendor : context.vendorUnitFolders)
    if (isInside(target, vendor)) return false;
  for (const std::string& folder : context.systemUnitFolders)
    if (isInside(target, folder)) return false;
  return true;
}

void addSystemUnits(const LaunchItemContext& context, const ApplicationIndex& apps, std::vector<LaunchItem>& items) {
  const std::vector<Enablement> enabled = enablements(context.systemUnitFolders);
  std::set<std::string> seenNames;
  for (const std::string& folder : context.systemUnitFolders) {
    const auto names = folderNames(folder);
    if (!names) continue;
    for (const std::string& name : *names) {
      if (!hasSuffix(name, kServiceSuffix) || isGeneratedAutostartUnit(name)) continue;
      if (!seenNames.insert(name).second) continue;  // the earlier folder's file replaces it
      const std::string path = appendPath(folder, name);
      if (!isOwnSystemUnit(path, context) || enabledNames(name, enabled).empty()) continue;
      if (auto item = unitItem(path, Scope::system, context, apps)) items.push_back(std::move(*item));
    }
  }
}

// ---- Removal --------------------------------------------------------------------------------------

enum class Kind { none, userEntry, userUnit, sharedEntry, service };

bool isSupportedLinuxPath(std::string_view path, Kind kind) {
  if (path.find("..") != std::string_view::npos || !path.starts_with('/')) return false;
  const bool entry = kind == Kind::userEntry || kind == Kind::sharedEntry;
  if (!hasSuffix(lastPathComponent(path), entry ? kDesktopSuffix : kServiceSuffix)) return false;
  return std::all_of(path.begin(), path.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("._@+/ -:").find(c) != std::string_view::npos;
  });
}

// What removing the item does, by the source it was read from and the folder its file lies in (the
// file name is checked apart, by `isSupportedLinuxPath`).
Kind kindOf(const LaunchItem& item, const LaunchItemContext& context) {
  using Source = LaunchItem::Source;
  const std::string folder = parentPath(item.path);
  switch (item.source) {
    case Source::autostartEntry:
      return !folder.empty() && folder == context.userAutostartFolder ? Kind::userEntry : Kind::none;
    case Source::sharedAutostartEntry:
      return isKnownFolder(folder, context.sharedAutostartFolders) ? Kind::sharedEntry : Kind::none;
    case Source::userUnit:
      // A user's unit may be read from where its enabling link points.
      return !context.userUnitFolder.empty() ? Kind::userUnit : Kind::none;
    case Source::systemUnit: return isKnownFolder(folder, context.systemUnitFolders) ? Kind::service : Kind::none;
    case Source::propertyList: return Kind::none;
  }
  return Kind::none;
}

int64_t allocatedSize(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_blocks) * 512;
}

HistoryEntry trashRecord(const std::string& path, double date, int64_t size, std::string trashPath) {
  return HistoryEntry{makeUUID(), date, path, std::move(trashPath), size, false};
}

// The names systemctl is given for a unit file: its own and, for a template, the instances enabled.
std::vector<std::string> unitNamesToStop(const std::string& unitFile, const std::vector<std::string>& folders) {
  std::vector<std::string> names = enabledNames(unitFile, enablements(folders));
  if (!isTemplate(unitFile) && std::find(names.begin(), names.end(), unitFile) == names.end())
    names.insert(names.begin(), unitFile);
  return names;
}

bool allSupportedUnitNames(const std::vector<std::string>& names) {
  return !names.empty() &&
         std::all_of(names.begin(), names.end(), [](const std::string& n) { return isSupportedUnitName(n); });
}

std::vector<std::string> systemctlArguments(std::vector<std::string> command, const std::vector<std::string>& names) {
  command.insert(command.end(), {"disable", "--now", "--"});
  command.insert(command.end(), names.begin(), names.end());
  return command;
}

LaunchItemRemoval removeUserUnit(const LaunchItem& item, const LaunchItemContext& context) {
  const std::vector<std::string> names = unitNamesToStop(lastPathComponent(item.path), {context.userUnitFolder});
  if (!allSupportedUnitNames(names)) return {std::string(kUnsupportedFileNameMessage), std::nullopt};
  if (!context.runProcess) return {std::string(kCouldNotRemoveMessage), std::nullopt};
  const auto result = context.runProcess(systemctlArguments({kSystemctlPath, "--user"}, names));
  if (!result || result->exitStatus != 0) {
    std::string why = result ? result->errorOutput : std::string();
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    return {why.empty() ? std::string(kCouldNotRemoveMessage) : why, std::nullopt};
  }
  if (parentPath(item.path) == context.userUnitFolder && isRegularFile(item.path))
    return trashLaunchFile(item.path, context);
  return {};
}

LaunchItemRemoval removeService(const LaunchItem& item, const LaunchItemContext& context) {
  const std::vector<std::string> names = unitNamesToStop(lastPathComponent(item.path), context.systemUnitFolders);
  if (!allSupportedUnitNames(names)) return {std::string(kUnsupportedFileNameMessage), std::nullopt};
  if (!context.runPrivileged) return {std::string(kCouldNotRemoveMessage), std::nullopt};
  const PrivilegedResult result = context.runPrivileged(systemctlArguments({kSystemctlPath}, names));
  if (auto stopped = privilegedOutcomeMessage(result, kCouldNotRemoveMessage))
    return {std::move(stopped), std::nullopt, privilegedDetail(result)};
  const bool administratorsOwn = parentPath(item.path) == context.systemUnitFolders.front();
  if (administratorsOwn && isRegularFile(item.path)) return trashLaunchFileAsAdministrator(item.path, context);
  return {};
}

}  // namespace

bool nothingExistsAt(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return false;
  return errno == ENOENT || errno == ENOTDIR;
}

std::optional<double> launchFileModificationDate(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
}

std::optional<LaunchCommand> launchCommandOfExec(std::string_view exec) {
  const auto words = splitCommandLine(unescapeDesktopString(exec));
  if (!words) return std::nullopt;
  return commandOfWords(*words);
}

std::optional<LaunchCommand> launchCommandOfExecStart(std::string_view execStart) {
  auto words = splitCommandLine(execStart);
  if (!words || words->empty()) return std::nullopt;
  std::string& first = words->front();
  const auto start = first.find_first_not_of("@-:+!");
  if (start == std::string::npos) return std::nullopt;
  first.erase(0, start);
  return commandOfWords(*words);
}

bool programIsGone(const std::string& program, const std::vector<std::string>& searchPath) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return nothingExistsAt(program);
  if (searchPath.empty()) return false;  // nowhere to look: nothing can be said
  return std::all_of(searchPath.begin(), searchPath.end(),
                     [&](const std::string& folder) { return nothingExistsAt(appendPath(folder, program)); });
}

bool flatpakIsInstalled(const std::string& id, const std::vector<std::string>& installations) {
  if (id.empty() || id.find('/') != std::string::npos || id == "." || id == "..") return false;
  return std::any_of(installations.begin(), installations.end(), [&](const std::string& installation) {
    return !nothingExistsAt(installation + "/app/" + id + "/current/active");
  });
}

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

LaunchItemRemoval trashLaunchFile(const std::string& path, const LaunchItemContext& context) {
  const double date = context.clock ? context.clock() : nowSince1970();
  const int64_t size = allocatedSize(path);
  const TrashMove moved = moveToTrash(path, date);
  if (moved.error) return {failureReason(moved.error), std::nullopt};
  return {std::nullopt, trashRecord(path, date, size, moved.trashPath)};
}

LaunchItemRemoval trashLaunchFileAsAdministrator(const std::string& path, const LaunchItemContext& context) {
  if (!context.runPrivileged) return {std::string(kCouldNotRemoveMessage), std::nullopt};
  // The administrator's move dates its .trashinfo itself, at this moment.
  const double date = context.clock ? context.clock() : nowSince1970();
  const int64_t size = allocatedSize(path);
  std::string trashPath;
  const PrivilegedResult result = moveToTrashAsAdministrator(path, context.runPrivileged, &trashPath);
  if (auto failure = privilegedOutcomeMessage(result, kCouldNotRemoveMessage))
    return {std::move(failure), std::nullopt, privilegedDetail(result)};
  return {std::nullopt, trashRecord(path, date, size, trashPath)};
}

bool isGeneratedAutostartUnit(std::string_view unitName) {
  return unitName.starts_with("app-") && unitName.find("@autostart.") != std::string_view::npos;
}

bool isSupportedUnitName(std::string_view name) {
  if (!hasSuffix(name, kServiceSuffix) || name.size() > 255 || name.starts_with('-') || name.starts_with('.'))
    return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view(":_.@-").find(c) != std::string_view::npos;
  });
}

bool isLinuxLaunchItem(const LaunchItem& item, const LaunchItemContext& context) {
  return kindOf(item, context) != Kind::none;
}

LaunchItemRemoval removeLinuxLaunchItem(const LaunchItem& item, const LaunchItemContext& context) {
  const Kind kind = kindOf(item, context);
  if (kind == Kind::none || !isSupportedLinuxPath(item.path, kind))
    return {std::string(kUnsupportedFileNameMessage), std::nullopt};
  switch (kind) {
    case Kind::userEntry: return trashLaunchFile(item.path, context);
    case Kind::userUnit: return removeUserUnit(item, context);
    case Kind::sharedEntry: return trashLaunchFileAsAdministrator(item.path, context);
    case Kind::service: return removeService(item, context);
    case Kind::none: break;
  }
  return {std::string(kUnsupportedFileNameMessage), std::nullopt};
}

}  // namespace tolvex
