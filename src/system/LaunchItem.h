#pragma once
// Launch agents and daemons: what starts a program with the session or keeps it running. On a Mac
// these are launchd's property lists; on Linux the desktop's autostart entries and systemd's enabled
// units (see LinuxLaunchItem.h). They are read into the same records, ordered for the Login Items
// screen, and removed: the program is told to stop starting and, where the file is the user's or the
// administrator's own, the file goes to the Trash.
//
// Everything here blocks: the loader reads folders, the removal may wait for an administrator's
// password. Run them off the user-interface thread.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "system/LaunchItemRecord.h"
#include "platform/Translatable.h"

namespace tolvex {

// "Your login items", "Login items for all users", "Services".
const char* title(LaunchItem::Scope scope);

// Every item of the three launchd folders and of the Linux sources (see LinuxLaunchItem.h), sorted by
// `launchItemOrder`. A folder that cannot be listed, a name not ending in ".plist" (case matters)
// and a property list, entry or unit that cannot be read are left out.
std::vector<LaunchItem> loadLaunchItems(const LaunchItemContext& context);

// Orphans first, then by owner name (or label when there is no owner), ignoring case.
bool launchItemOrder(const LaunchItem& a, const LaunchItem& b);

// The texts shown once an item is removed, "%1" standing for its name: stopped, and its file in the
// Trash; or stopped only (a unit that a package installed keeps its file). The screens translate them.
inline constexpr const char* kLaunchItemRemovedFormat =
    //: %1 is a login item's name.
    TOLVEX_TR_NOOP("tolvex::LoginItemsView", "\u201C%1\u201D won't start automatically any more. Its file is in the Trash.");
inline constexpr const char* kLaunchItemStoppedFormat =
    //: %1 is a login item's name.
    TOLVEX_TR_NOOP("tolvex::LoginItemsView", "\u201C%1\u201D won't start automatically any more.");

// Whether a property list's path may be handed to a command: only letters, digits, ".", "_", "@",
// "+", "/", " " and "-", ending in ".plist", with no "..".
bool isSupportedLaunchItemPath(std::string_view path);

// The launchd domain an item is unloaded from: "gui/UID" for agents, "system" for daemons.
std::string launchdDomain(LaunchItem::Scope scope, uid_t uid);

// Unloads the item and moves its property list to the Trash; `failure` holds the message to show
// when it did not go. A path that `isSupportedLaunchItemPath` refuses gives "Unsupported file name." and nothing
// runs. A user agent is unloaded through launchctl (whose outcome does not matter) and trashed by the
// user; a shared item needs an administrator for both steps: a dismissed dialog gives "Cancelled.",
// and the move is checked before success is reported. Items of the Linux sources (any other path)
// are removed by `removeLinuxLaunchItem`.
// A success without `trashed` stopped the item and left its file.
LaunchItemRemoval performLaunchItemRemoval(const LaunchItem& item, const LaunchItemContext& context);

// Where the user's login items are set: Linux has no Login Items pane, and the desktops' startup
// settings all edit the autostart entries in `configHome`/autostart. That folder when it exists, else
// `configHome`. Opening it is the caller's (it has the file manager).
std::string loginItemsFolder(const std::string& configHome);

}  // namespace tolvex
