/*
 * Decides whether an icon file named by an absolute path in a desktop entry may go with its
 * application. `ownIconFile` checks the path and the file type itself, then asks an
 * `IconFileUsers`, which on its first call reads every copy of every desktop entry and maps each
 * absolute Icon= value to the entry paths naming it. Later calls reuse that map.
 */
#include "system/AppIconFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/DesktopEntry.h"
#include "platform/DesktopFiles.h"
#include "platform/Paths.h"

namespace tolvex::DesktopInventory {

const std::set<std::string>& IconFileUsers::of(const std::string& iconFile) {
  // `users_` stays unset until the first lookup; unreadable entries are skipped, and Icon= values
  // without a leading '/' are theme names rather than files.
  if (!users_) {
    users_.emplace();
    for (const auto& [id, paths] : readDesktopFiles(sources_.dataDirs).copies)
      for (const std::string& path : paths) {
        const DesktopEntryRead read = readDesktopEntry(path);
        if (!read.entry) continue;
        const std::string icon = read.entry->string("Icon").value_or("");
        if (icon.starts_with('/')) (*users_)[icon].insert(path);
      }
  }
  // A function-local empty set gives callers a lasting reference for icons that no entry names.
  static const std::set<std::string> none;
  const auto found = users_->find(iconFile);
  return found == users_->end() ? none : found->second;
}

std::optional<std::string> ownIconFile(const std::string& icon, const std::vector<std::string>& entries,
                                       const DesktopSources& sources, IconFileUsers& users) {
  if (!icon.starts_with('/') || !isInside(icon, sources.dataHome)) return std::nullopt;
  // Its real path is itself: no link anywhere on the way (the data home's own included), no "." or
  // "..", no doubled "/". A link stays, whatever it points to.
  char resolved[PATH_MAX];
  if (!::realpath(icon.c_str(), resolved) || icon != resolved) return std::nullopt;
  struct stat st {};
  if (::lstat(icon.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const std::set<std::string>& named = users.of(icon);
  // One entry naming the icon outside `entries` makes it another application's too; an icon named
  // by no entry passes.
  const bool othersToo = std::any_of(named.begin(), named.end(), [&](const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) == entries.end();
  });
  if (othersToo) return std::nullopt;
  return icon;
}

}  // namespace tolvex::DesktopInventory
