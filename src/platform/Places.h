#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The user's places that scans, verdicts, junk rules, display texts and the autostart entry depend on:
// the home folder, the home Trash's files/ folder (the rule base ".Trash"), the cache home
// ($XDG_CACHE_HOME) with our own cache folder in it (never a junk item), the data home
// ($XDG_DATA_HOME), the configuration home ($XDG_CONFIG_HOME), the download folder (the desktop's
// Downloads, perhaps under a translated name) and the folder that stands for "/" in the absolute junk
// rule folders (such as /Library/Logs). All spelled the way a walk from a resolved root spells them.
// Read from the process environment once, where the application is put together, and passed down.
struct Places {
  std::string home;
  std::string trashFiles;
  std::string ownCache;
  // Our own cache folder where it really is, when the cache home is reached through a link: it is
  // never junk under that name either.
  std::string ownCacheReal;
  std::string dataHome;
  std::string configHome;
  std::string systemRoot = "/";  // tests put a temporary folder here: they never read the host's
  // The cache home: $XDG_CACHE_HOME, else ~/.cache, by its own name in the folder that really holds it
  // (the home is resolved, ~/.cache is not): a link there is judged where it leads, as every folder of
  // the home, and never becomes the cache itself. Empty when the variable names a folder through "..".
  std::string cacheHome;
  // The download folder; empty when the user has none (see `UserFolders::downloads`).
  std::string downloads;
  // The desktop's own folders of the home (`personalFoldersFromText`): what they hold is the user's,
  // whatever a variable or a link says, so no junk rule reads them.
  std::vector<std::string> personalFolders;

  bool operator==(const Places&) const = default;

  // The places of the running user, read from $HOME, the XDG variables and user-dirs.dirs now.
  static Places current();
  // The default places below `home` (a resolved folder), as when no XDG variable is set.
  static Places forHome(const std::string& home);
};

// The cache home for the value `named` of $XDG_CACHE_HOME (none or not absolute: `home`/.cache): "."
// components and extra "/" dropped, the folder holding it resolved, its own name kept as spelled even
// when it is a link; empty when it has a ".." component.
std::string spelledCacheHome(const char* named, const std::string& home);

}  // namespace tolvex
