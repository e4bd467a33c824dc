#pragma once
// The program a Linux launch item starts, read from its command line, and whether that program is
// still there.
//
// An item's program is "gone" (an orphan) when its command's program is found nowhere: a path where
// nothing exists, a bare name found in no folder of the search path, a `TryExec` program that is
// missing, or `flatpak run` of an application no Flatpak installation holds any more. A folder that
// cannot be looked into may hold the program: it is not called gone.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// True only when the system says nothing is there. A path that cannot be checked (no permission to
// look into a folder, for one) may well hold the program, so it is not called missing.
bool nothingExistsAt(const std::string& path);
// The modification date of the file at `path` (links followed), seconds since 1970.
std::optional<double> launchFileModificationDate(const std::string& path);

// The program of a command line and, for `flatpak run`, the application it runs.
struct LaunchCommand {
  std::string program;                   // the first word after environment assignments and `env`
  std::optional<std::string> flatpakId;  // the application of `flatpak run [options] ID`
  bool operator==(const LaunchCommand&) const = default;
};

// The program of an autostart entry's `Exec` (desktop-entry escapes and quoting) or of a unit's
// `ExecStart` (its "@", "-", ":", "+" and "!" prefixes dropped). None when the line holds no program.
std::optional<LaunchCommand> launchCommandOfExec(std::string_view exec);
std::optional<LaunchCommand> launchCommandOfExecStart(std::string_view execStart);

// True when `program` is found nowhere: a path with "/" where nothing exists, or a bare name that no
// folder of `searchPath` holds. A folder that cannot be checked counts as holding it.
bool programIsGone(const std::string& program, const std::vector<std::string>& searchPath);

// True when an installation holds the Flatpak application `id` (its current deployment is active).
bool flatpakIsInstalled(const std::string& id, const std::vector<std::string>& installations);

}  // namespace tolvex
