#include "system/LinuxUnits.h"

#include <algorithm>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FolderListing.h"
#include "platform/KeyedFile.h"
#include "platform/Paths.h"
#include "system/LinuxLaunchNames.h"

namespace tolvex::linux_launch {

namespace {

using Scope = LaunchItem::Scope;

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

}  // namespace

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

std::vector<std::string> unitNamesToStop(const std::string& unitFile, const std::vector<std::string>& folders) {
  std::vector<std::string> names = enabledNames(unitFile, enablements(folders));
  if (!isTemplate(unitFile) && std::find(names.begin(), names.end(), unitFile) == names.end())
    names.insert(names.begin(), unitFile);
  return names;
}

}  // namespace tolvex::linux_launch
