#pragma once
// The icon file a hand-installed application's entry names by its absolute path
// ("Icon=/home/me/.local/share/icons/tool.png"): removed with the application when it is the user's
// own and no other entry shows it.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "system/DesktopSources.h"

namespace tolvex::DesktopInventory {

// Which desktop entries (by path, every copy of every ID in the search path) name each icon file by
// its absolute path. Read once, on first use.
class IconFileUsers {
 public:
  explicit IconFileUsers(const DesktopSources& sources) : sources_(sources) {}
  const std::set<std::string>& of(const std::string& iconFile);

 private:
  const DesktopSources& sources_;
  std::optional<std::map<std::string, std::set<std::string>>> users_;
};

// The icon file `icon` (an entry's Icon= value) when it goes with the application whose entries are
// `entries`: an absolute path inside the user's data home that is its own real path (no link on the
// way, nothing like ".." in it), a regular file, and named by no entry but these.
std::optional<std::string> ownIconFile(const std::string& icon, const std::vector<std::string>& entries,
                                       const DesktopSources& sources, IconFileUsers& users);

}  // namespace tolvex::DesktopInventory
