#include "platform/Places.h"

#include <cstdlib>

#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "platform/UserDirs.h"

namespace tolvex {

Places Places::current() {
  Places places;
  places.home = homeFolder();
  places.trashFiles = appendPath(resolvedHomeTrashFolder(), "files");
  const char* named = std::getenv("XDG_CACHE_HOME");
  places.cacheHome = named && named[0] == '/' ? resolvedFolder(named) : appendPath(places.home, ".cache");
  places.ownCache = appendPath(places.cacheHome, "Tolvex");
  places.dataHome = resolvedFolder(xdgDataHome());
  places.configHome = resolvedFolder(xdgConfigHome());
  places.downloads = downloadFolder(places.configHome, places.home);
  return places;
}

Places Places::forHome(const std::string& home) {
  Places places;
  places.home = home;
  places.dataHome = appendPath(home, ".local/share");
  places.trashFiles = appendPath(places.dataHome, "Trash/files");
  places.cacheHome = appendPath(home, ".cache");
  places.ownCache = appendPath(places.cacheHome, "Tolvex");
  places.configHome = appendPath(home, ".config");
  places.downloads = appendPath(home, "Downloads");
  return places;
}

}  // namespace tolvex
