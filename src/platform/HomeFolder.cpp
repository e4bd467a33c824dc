/*
 * Finds the user's home and XDG folders from the environment, resolving links where the folders
 * exist, and creates folders together with their missing parents. appSupportFolder ties these
 * together by creating the application's folder under the data home on each call.
 */
#include "platform/HomeFolder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <pwd.h>

#include "platform/Paths.h"

namespace tolvex {

namespace {

std::string envHome() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset. The password database comes next, and "/" when even that gives
  // nothing.
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

std::string xdgFolder(const char* variable, const char* fallbackBelowHome) {
  const char* value = std::getenv(variable);
  // Only an absolute value counts; an empty or relative one falls back below the home folder.
  if (value && value[0] == '/') return value;
  return appendPath(homeFolder(), fallbackBelowHome);
}

}  // namespace

std::string homeFolder() {
  std::string home = envHome();
  char resolved[PATH_MAX];
  // When realpath fails, for example because the home is missing, the path from HOME is kept as
  // given.
  if (realpath(home.c_str(), resolved)) home = resolved;
  return withoutTrailingSlashes(home);
}

std::string xdgDataHome() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }
std::string xdgConfigHome() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string resolvedFolder(const std::string& path) {
  std::string existing = path, rest;
  char resolved[PATH_MAX];
  // Climbs until an existing ancestor resolves, gathering the missing tail. For /a/link/new/x
  // where only /a/link exists, rest becomes new/x and the result is realpath(/a/link)/new/x.
  while (!realpath(existing.c_str(), resolved)) {
    // When no part resolves, the path comes back only trimmed of trailing slashes.
    if (existing == "/" || existing.empty() || existing == ".") return withoutTrailingSlashes(path);
    rest = rest.empty() ? lastPathComponent(existing) : appendPath(lastPathComponent(existing), rest);
    existing = parentPath(existing);
  }
  return rest.empty() ? std::string(resolved) : appendPath(resolved, rest);
}

bool homeHasMacLibrary(const std::string& home) {
  struct stat library {};
  const std::string path = appendPath(home, "Library");
  return stat(path.c_str(), &library) == 0 && S_ISDIR(library.st_mode);
}

bool makeFolders(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  if (path.empty() || path == "/") return false;
  std::string parent = parentPath(path);
  // Parents are made first, recursively. A parent equal to the path or "." ends the recursion at
  // the top of the path.
  if (parent != path && parent != "." && !makeFolders(parent)) return false;
  // EEXIST means the folder was made meanwhile, so the final stat still checks that it is a
  // folder.
  if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return false;
}

std::string appSupportFolder() {
  std::string folder = appendPath(xdgDataHome(), "Tolvex");
  // A folder that cannot be made fails the first write into it, which reports it.
  [[maybe_unused]] const bool made = makeFolders(folder);
  return folder;
}

}  // namespace tolvex
