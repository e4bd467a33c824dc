/*
 * Gathers the user's places, either from the environment with the folders above each resolved, or
 * as fixed defaults under a given home; the cache home keeps its last component as spelled.
 */
#include "platform/Places.h"

#include <cstdlib>

#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "platform/UserDirs.h"

namespace tolvex {

std::string spelledCacheHome(const char* named, const std::string& home) {
  // An unset or relative value falls back to home/.cache, so "cache" gives home/.cache.
  if (!named || named[0] != '/') return appendPath(home, ".cache");
  std::string out;
  for (std::string_view component : pathComponents(named)) {
    // A ".." gives an empty result, which current() then carries into an empty own cache.
    if (component == "..") return {};
    if (component == ".") continue;
    out += '/';
    out += component;
  }
  // A value of only slashes and dots, such as "/./", appends nothing and stands for the root.
  if (out.empty()) return "/";
  // The folders above it are taken as they really are, as the home is; the cache home itself keeps
  // its name, so that a link there is never taken for the cache itself.
  return appendPath(resolvedFolder(parentPath(out)), lastPathComponent(out));
}

Places Places::current() {
  Places places;
  places.home = homeFolder();
  places.trashFiles = appendPath(resolvedHomeTrashFolder(), "files");
  places.cacheHome = spelledCacheHome(std::getenv("XDG_CACHE_HOME"), places.home);
  // An empty cache home gives no own cache rather than a path relative to nothing.
  places.ownCache = places.cacheHome.empty() ? std::string() : appendPath(places.cacheHome, "Tolvex");
  places.ownCacheReal = resolvedFolder(places.ownCache);
  places.dataHome = resolvedFolder(xdgDataHome());
  places.configHome = resolvedFolder(xdgConfigHome());
  UserFolders folders = userFolders(places.configHome, places.home);
  places.downloads = std::move(folders.downloads);
  places.personalFolders = std::move(folders.personal);
  return places;
}

Places Places::forHome(const std::string& home) {
  Places places;
  places.home = home;
  places.dataHome = appendPath(home, ".local/share");
  places.trashFiles = appendPath(places.dataHome, "Trash/files");
  places.cacheHome = appendPath(home, ".cache");
  places.ownCache = appendPath(places.cacheHome, "Tolvex");
  // Nothing is resolved here, so the real own cache is the spelled one.
  places.ownCacheReal = places.ownCache;
  places.configHome = appendPath(home, ".config");
  places.downloads = appendPath(home, "Downloads");
  places.personalFolders = personalFoldersFromText({}, home);
  return places;
}

}  // namespace tolvex
