#pragma once
#include <string>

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
  std::string dataHome;
  std::string configHome;
  std::string systemRoot = "/";  // tests put a temporary folder here: they never read the host's
  // The cache home: a folder the user named in $XDG_CACHE_HOME as it really is; the default
  // ~/.cache as spelled, so that a link there is judged where it leads, as every folder of the home.
  std::string cacheHome;
  std::string downloads;

  // The places of the running user, read from $HOME, the XDG variables and user-dirs.dirs now.
  static Places current();
  // The default places below `home` (a resolved folder), as when no XDG variable is set.
  static Places forHome(const std::string& home);
};

}  // namespace tolvex
