/*
 * Removes one Linux launch item by the kind its source and folder give it. `kindOf` picks the
 * kind, `isSupportedLinuxPath` vets the path, and `removeLinuxLaunchItem` then sends the item down
 * one of four paths. User entries go straight to the Trash, shared entries go through the
 * administrator's move, and units are first disabled and stopped with systemctl, their file
 * trashed only afterwards. Each path returns a `LaunchItemRemoval` holding either a message to
 * show or the History's record of the trashed file.
 */
#include "system/LinuxLaunchRemoval.h"

#include <algorithm>
#include <sys/stat.h>

#include "engines/Deleter.h"
#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "system/LinuxLaunchNames.h"
#include "system/LinuxUnits.h"

namespace tolvex {

namespace {

using namespace linux_launch;

// An empty folder never matches, so an item with no parent folder is never taken as lying in a
// known one.
bool isKnownFolder(const std::string& folder, const std::vector<std::string>& folders) {
  return !folder.empty() && std::find(folders.begin(), folders.end(), folder) != folders.end();
}

// Uses lstat, so a symbolic link is not a regular file even when it points at one; a link is never
// trashed here.
bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

enum class Kind { none, userEntry, userUnit, sharedEntry, service };

// Any ".." in the path is refused, even inside a name such as "a..service". The path must be
// absolute, end in the suffix for its kind, and hold only ASCII letters, digits and the characters
// in the string below.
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
  // For a path with no "/" this is empty, which each case below treats as an unknown folder.
  const std::string folder = parentPath(item.path);
  switch (item.source) {
    case Source::autostartEntry:
      return !folder.empty() && folder == context.userAutostartFolder ? Kind::userEntry : Kind::none;
    case Source::sharedAutostartEntry:
      return isKnownFolder(folder, context.sharedAutostartFolders) ? Kind::sharedEntry : Kind::none;
    case Source::userUnit:
      // A user's unit may be read from where its enabling link points.
      return !context.userUnitFolder.empty() ? Kind::userUnit : Kind::none;
    // A service can only come from a listed system folder, so `removeService` may rely on
    // `systemUnitFolders` not being empty.
    case Source::systemUnit: return isKnownFolder(folder, context.systemUnitFolders) ? Kind::service : Kind::none;
    case Source::propertyList: return Kind::none;
  }
  return Kind::none;
}

// st_blocks counts 512-byte units, so 8 blocks give 4096 bytes. A file that cannot be examined
// counts as 0.
int64_t allocatedSize(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.st_blocks) * 512;
}

HistoryEntry trashRecord(const std::string& path, double date, int64_t size, std::string trashPath) {
  return HistoryEntry{makeUUID(), date, path, std::move(trashPath), size, false};
}

// An empty list counts as unsupported, so systemctl is never run without a unit name.
bool allSupportedUnitNames(const std::vector<std::string>& names) {
  return !names.empty() &&
         std::all_of(names.begin(), names.end(), [](const std::string& n) { return isSupportedUnitName(n); });
}

// Appends "disable --now --" and the names. For example, {systemctl, "--user"} with {"a.service"}
// gives "systemctl --user disable --now -- a.service". The "--" stops a name from being read as an
// option.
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
  // A process that could not be run, or that exited non-zero, fails the removal. Its error output,
  // with trailing newlines and spaces stripped, becomes the message, or the generic message when
  // nothing is left.
  if (!result || result->exitStatus != 0) {
    std::string why = result ? result->errorOutput : std::string();
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    return {why.empty() ? std::string(kCouldNotRemoveMessage) : why, std::nullopt};
  }
  // A unit read through its link's target outside the user's unit folder is only disabled; its
  // file stays.
  if (parentPath(item.path) == context.userUnitFolder && isRegularFile(item.path))
    return trashLaunchFile(item.path, context);
  return {};
}

LaunchItemRemoval removeService(const LaunchItem& item, const LaunchItemContext& context) {
  const std::vector<std::string> names = unitNamesToStop(lastPathComponent(item.path), context.systemUnitFolders);
  if (!allSupportedUnitNames(names)) return {std::string(kUnsupportedFileNameMessage), std::nullopt};
  if (!context.runPrivileged) return {std::string(kCouldNotRemoveMessage), std::nullopt};
  const PrivilegedResult result = context.runPrivileged(systemctlArguments({kSystemctlPath}, names));
  // A message here means stopping failed, so the file is left where it is.
  if (auto stopped = privilegedOutcomeMessage(result, kCouldNotRemoveMessage))
    return {std::move(stopped), std::nullopt, privilegedDetail(result)};
  // Only the first system unit folder's files are trashed; units in the other listed folders are
  // only disabled and stopped.
  const bool administratorsOwn = parentPath(item.path) == context.systemUnitFolders.front();
  if (administratorsOwn && isRegularFile(item.path)) return trashLaunchFileAsAdministrator(item.path, context);
  return {};
}

}  // namespace

LaunchItemRemoval trashLaunchFile(const std::string& path, const LaunchItemContext& context) {
  const double date = context.clock ? context.clock() : nowSince1970();
  // The size is taken before the move, while the file is still at `path`.
  const int64_t size = allocatedSize(path);
  const TrashMove moved = moveToTrash(path, date);
  if (moved.error) return {failureReason(moved.error), std::nullopt};
  return {std::nullopt, trashRecord(path, date, size, moved.trashPath)};
}

// Without a privileged runner nothing is measured or moved.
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

LaunchItemRemoval removeLinuxLaunchItem(const LaunchItem& item, const LaunchItemContext& context) {
  // Both the kind and the path are checked before anything is run or moved.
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
