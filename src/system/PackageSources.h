#pragma once
// What the desktop's package sources know of an application: dpkg's database (through dpkg-query, as a
// program outside dpkg must ask it), and, read from their files, the Flatpak installations, snapd's
// mounts and AppStream metadata.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/Process.h"
#include "system/DesktopSources.h"
#include "system/DpkgAnswers.h"

namespace tolvex {

struct DpkgPackage {
  std::string name;
  std::optional<std::string> version;
  int64_t installedSize = 0;  // bytes: the package's own Installed-Size (KiB) × 1024
};

// dpkg's database: which package owns a desktop entry, and the packages installed. Asked once, on
// first use, by running dpkg-query (so never on the UI thread); safe from any thread. With a cache
// file, dpkg's answers are kept there and asked again only once its database has changed.
//
// A database that is there but cannot be read (dpkg-query does not start, fails, or runs out of
// time) is unknown, not empty: `readable` is false, and no answer may then be taken to mean that a
// package is not installed. A system without dpkg's database has nothing installed by it.
class DpkgDatabase {
 public:
  // `adminDir` is the database's folder (empty: dpkg's own); the paths it records lie below
  // `systemRoot`. `cacheFile` (empty: none) keeps its answers between runs; `run` runs dpkg-query.
  DpkgDatabase(std::string adminDir, std::string systemRoot, std::string cacheFile = {}, ProcessRunner run = {});
  // The database of `sources`, cached in Tolvex's own cache folder.
  static std::string cacheFileFor(const DesktopSources& sources);

  // Whether dpkg's database could be read (or there is none).
  bool readable() const;
  // The installed package that owns the desktop entry at `path`, if any.
  std::optional<std::string> ownerOf(const std::string& path) const;
  // The package of that name when it is installed ("install ok installed").
  std::optional<DpkgPackage> installed(const std::string& name) const;

 private:
  void load() const;
  void parse(const DpkgAnswers& answers) const;

  std::string adminDir_;
  std::string systemRoot_;
  std::string cacheFile_;
  ProcessRunner run_;
  mutable std::once_flag loaded_;
  mutable bool readable_ = false;
  mutable std::map<std::string, std::string> owners_;      // desktop entry path → package
  mutable std::map<std::string, DpkgPackage> packages_;    // installed packages by name
};

// The deploy folder ("<installation>/app/<id>") of the Flatpak `id` in the first installation that
// has it deployed (its "current/active" exists). None when no installation has it.
std::optional<std::string> flatpakDeployFolder(const DesktopSources& sources, const std::string& id);
// The ids of every Flatpak application deployed in any installation.
std::set<std::string> installedFlatpaks(const DesktopSources& sources);
// The version an AppStream metainfo file's text gives: its first (newest) release's; none when that
// release names none.
std::optional<std::string> metainfoVersionFromText(std::string_view xml);
// The version of a deployed Flatpak: its AppStream metadata's newest release.
std::optional<std::string> flatpakVersion(const std::string& deployFolder, const std::string& id);

// Whether snapd has the snap `name` mounted ("/snap/<name>/current").
bool isSnapInstalled(const DesktopSources& sources, const std::string& name);
// The mounted revision's "version:" from its meta/snap.yaml.
std::optional<std::string> snapVersion(const DesktopSources& sources, const std::string& name);
// The allocated bytes of the mounted revision's .snap file (0 when it cannot be found).
int64_t snapSize(const DesktopSources& sources, const std::string& name);

// The version of the first <release> of an AppStream file (releases are listed newest first).
std::optional<std::string> metainfoVersion(const std::string& path);
// The newest release of the component `id` in the data folders' metainfo (or old appdata) files.
std::optional<std::string> componentVersion(const DesktopSources& sources, const std::string& id);

}  // namespace tolvex
