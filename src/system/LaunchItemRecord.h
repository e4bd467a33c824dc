#pragma once
// The records of a launch item and of where items are found and how they are removed, shared by the
// launchd reader (LaunchItem.h) and the Linux desktop's (LinuxLaunchItem.h).
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "engines/DeletionHistory.h"
#include "platform/Places.h"
#include "platform/Privileged.h"
#include "platform/Process.h"
#include "system/DesktopSources.h"
#include "platform/Translatable.h"

namespace tolvex {

struct LaunchItemContext;

struct LaunchItem {
  // Whose the item is, by the folder it was found in; declared in the order the folders are read.
  // `user`: the user's own (autostart entries and user units; launchd's user agents). `shared`: run
  // in every user's session, set up by an administrator (shared autostart entries; launchd's system
  // agents). `system`: services of the system (system units; launchd's daemons). The raw values keep
  // launchd's words, as stored and shown.
  enum class Scope { user, shared, system };
  // What the item's file is, which alone decides how it is stopped and removed: the user's own
  // autostart entry goes to the Trash as the user, a shared one (in /etc/xdg/autostart) needs the
  // administrator.
  enum class Source { propertyList, autostartEntry, sharedAutostartEntry, userUnit, systemUnit };

  std::string path;                    // absolute path of the property list, entry or unit file
  std::string label;                   // "Label", else the file name without its extension; a unit's name
  std::optional<std::string> program;  // "Program", else the first of "ProgramArguments"; the command's program
  Scope scope = Scope::user;
  bool runAtLoad = false;                // "RunAtLoad" when it is a Boolean
  bool keepAlive = false;                // "KeepAlive" when a Boolean; true when a dictionary of conditions
  std::optional<std::string> ownerName;  // the owning application's bundle name without ".app"; its name
  std::optional<std::string> ownerPath;  // the owning application bundle; its record's path
  bool isOrphan = false;                 // the program is gone (see `fromPlist` and LinuxLaunchItem.h)
  std::optional<double> modified;        // the property list's modification date, seconds since 1970
  std::optional<std::string> name{};     // an autostart entry's own Name, in the current locale
  Source source = Source::propertyList;
  std::string ownerIcon{};  // the owner's icon as its desktop entry names it; empty for a bundle

  // Items are identified by their path.
  const std::string& id() const { return path; }
  bool operator==(const LaunchItem&) const = default;

  // The item described by the property list at `path`; none when the file cannot be read, is not a
  // property list, or its root is not a dictionary.
  static std::optional<LaunchItem> fromPlist(const std::string& path, Scope scope, const LaunchItemContext& context);
};

inline constexpr std::array<LaunchItem::Scope, 3> kAllLaunchItemScopes = {
    LaunchItem::Scope::user, LaunchItem::Scope::shared, LaunchItem::Scope::system};

// Where launch items are looked for and how they are removed. Tests point the folders at fixtures and
// replace the look-up and the runners with fakes.
struct LaunchItemContext {
  std::string home;
  uid_t uid = 0;
  // The folder read for each scope, in the order of `kAllLaunchItemScopes`.
  std::array<std::string, 3> folders;
  // The application the system finds for a bundle identifier, if any.
  std::function<std::optional<std::string>(const std::string& bundleIdentifier)> applicationPath;
  // Runs launchctl and `systemctl --user`; the administrator's steps go through `runPrivileged`.
  ProcessRunner runProcess;
  PrivilegedRunner runPrivileged;

  // The Linux desktop's sources. Your login items: the user's autostart entries and the user's
  // enabled units; for all users: the shared autostart entries that no entry of the user's overrides;
  // services: enabled system units whose file lies in one of `systemUnitFolders`.
  std::string userAutostartFolder;                  // $XDG_CONFIG_HOME/autostart
  std::vector<std::string> sharedAutostartFolders;  // "autostart" of each $XDG_CONFIG_DIRS, first wins
  std::string userUnitFolder;                       // $XDG_CONFIG_HOME/systemd/user
  // /etc/systemd/system, /usr/local/lib/systemd/system. The first is the administrator's own: only
  // there does a removed unit's file go to the Trash.
  std::vector<std::string> systemUnitFolders;
  // Where the distribution's packages put their units (/usr/lib/systemd, /lib/systemd): a unit whose
  // file lies there is the system's own, whatever link in `systemUnitFolders` names it.
  std::vector<std::string> vendorUnitFolders;
  // The desktop's applications, as the Applications screen reads them (an item's owner is the same
  // record there), with $PATH, where a bare program name is looked for, the Flatpak installations and
  // the locale an entry's name is shown in.
  DesktopSources desktop;
  // The date a removal is recorded with (seconds since 1970).
  std::function<double()> clock;

  // The running user's, with `home` as the home folder: ~/Library/LaunchAgents, /Library/LaunchAgents,
  // /Library/LaunchDaemons; the applications of the application folders; launchctl with a timeout;
  // pkexec. The Linux sources as `forPlaces` gives them for the default places below `home`.
  static LaunchItemContext forHome(const std::string& home);
  // The same for the user's places: the configuration home given, $XDG_CONFIG_DIRS, $XDG_DATA_DIRS
  // (with Flatpak's and snapd's exported entries) and $PATH read now.
  static LaunchItemContext forPlaces(const Places& places);
  const std::string& folder(LaunchItem::Scope scope) const { return folders[static_cast<size_t>(scope)]; }
};

// Messages of a removal.
inline constexpr const char* kUnsupportedFileNameMessage = TOLVEX_TR_NOOP("Reason", "Unsupported file name.");
inline constexpr const char* kCouldNotRemoveMessage = TOLVEX_TR_NOOP("Reason", "Couldn't remove it.");
inline constexpr const char* kLaunchctlPath = "/bin/launchctl";
inline constexpr const char* kSystemctlPath = "/usr/bin/systemctl";

// What a removal did, for the screen and the History.
struct LaunchItemRemoval {
  std::optional<std::string> failure;   // none on success, else the message to show
  std::optional<HistoryEntry> trashed;  // the record of the file moved to the Trash, when one was
  // With a failure: the words of the tool that failed, when the message put them plainly.
  std::optional<std::string> detail = std::nullopt;
  bool operator==(const LaunchItemRemoval&) const = default;
};

}  // namespace tolvex

template <>
struct std::hash<tolvex::LaunchItem> {
  size_t operator()(const tolvex::LaunchItem& item) const noexcept { return std::hash<std::string>{}(item.path); }
};
