#pragma once
// What dpkg-query answers about its database (the installed packages, and which package owns each
// desktop entry), and the cache that keeps those answers between runs: asking reads every package's
// file list, a third of a second of CPU, so it is asked again only once the database has changed.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Process.h"

namespace tolvex {

struct DpkgAnswers {
  std::string packages;  // "--show": status, name, version and Installed-Size, tab-separated, a package a line
  std::string owners;    // "--search" of the desktop entries: "package[:arch][, …]: /path" lines
  bool operator==(const DpkgAnswers&) const = default;
};

// Asks dpkg-query through `run` (of the database in `adminDir`; empty: dpkg's own). None when the
// database cannot be read: dpkg-query did not start, ran out of time, failed, or said more than
// was kept.
std::optional<DpkgAnswers> askDpkg(const std::string& adminDir, const ProcessRunner& run);
// Runs dpkg-query, given up after a minute.
ProcessRunner dpkgRunner();

// Which state of the database in `adminFolder` answers were given for: the identities (device,
// inode, size, modification time) of its status file and of its folder of package lists, which dpkg
// replaces whenever it installs or removes a package. None when there is no status file.
std::optional<std::string> dpkgDatabaseState(const std::string& adminFolder);

// The cache file's bytes: the database state and the answers; `decode` gives none for anything
// else (a damaged or foreign file).
std::string encodeDpkgAnswers(const std::string& state, const DpkgAnswers& answers);
std::optional<std::pair<std::string, DpkgAnswers>> decodeDpkgAnswers(std::string_view bytes);

// The answers kept in `cacheFile` for the database's `state`; none when none are (a cache file that
// is damaged is set aside).
std::optional<DpkgAnswers> cachedDpkgAnswers(const std::string& cacheFile, const std::string& state);
// Keeps `answers` for `state` in `cacheFile` (its folder made when missing); a failed write only
// means they are asked again next time.
void keepDpkgAnswers(const std::string& cacheFile, const std::string& state, const DpkgAnswers& answers);

}  // namespace tolvex
