#pragma once
// The fixed table of junk rules: which folders hold items that can go, how they go, and which
// entries are never touched.
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/Risk.h"
#include "platform/Places.h"

namespace tolvex {

// How an item goes: removed for good, or moved to the Trash.
enum class Removal { permanent, trash };

enum class JunkGroup { system, trash, mail, developer, devices, downloads };

inline constexpr std::array<JunkGroup, 6> kAllJunkGroups = {JunkGroup::system,  JunkGroup::trash,
                                                            JunkGroup::mail,    JunkGroup::developer,
                                                            JunkGroup::devices, JunkGroup::downloads};

// "system", "trash", … ; the raw value is also the group's identity.
const char* rawValue(JunkGroup group);
// "System Junk", "Trash", "Mail", "Developer", "iPhone & iPad", "Downloads".
const char* title(JunkGroup group);

// Where the rules' folders are: the home folder, the user's Trash (the home Trash's files/ folder,
// which stands for the rule base ".Trash"), the cache and download folders, and our own cache folder
// (never a junk item).
using JunkPlaces = Places;

// A place of the Linux desktop where a rule's kind of junk lives, read besides the rule's Mac folder.
enum class LinuxJunkPlace {
  cacheHome,      // $XDG_CACHE_HOME: every entry but the tool caches (and our own cache)
  toolCaches,     // $XDG_CACHE_HOME: only the tool caches
  flatpakCaches,  // ~/.var/app/<id>/cache: one item for each Flatpak app, named after it
  snapCaches,     // ~/snap/<name>/common/.cache and ~/snap/<name>/<revision>/.cache, named after the app
  xorgLogs,       // $XDG_DATA_HOME/xorg: the X server's logs of the user's sessions
  sessionLogs,    // the home's .xsession-errors and .xsession-errors.old, written by the X session
  downloads,      // the download folder
};
// A new place needs a case in each switch over places, all in JunkRule.cpp: its folder
// (`linuxFolder`), the entries below it that it gives its rule (`placeTakes`) and how it is listed
// (`listingOf`). Each switch names every place and has no default, so the build stops at any
// switch a new place is missing from.

// How the finder lists a folder, by its place; the Mac folder's listing is `everyEntry`.
enum class PlaceListing {
  everyEntry,     // every entry is an item: the folder is emptied but kept, and is never read when it
                  // is, lies in or holds a personal or secret folder
  flatpakCaches,  // the folder holds Flatpak apps: each app's cache folder is an item
  snapCaches,     // the folder holds Snap apps: each app's cache folders are one item
  sessionLogs,    // only the entries `kSessionLogNames` names are items
};
PlaceListing listingOf(const std::optional<LinuxJunkPlace>& place);

// One folder a rule lists, and which of its entries the rule takes. The Mac folder has no place.
struct JunkFolder {
  std::string path;
  std::optional<LinuxJunkPlace> place;
  bool operator==(const JunkFolder&) const = default;
};

struct JunkRule {
  std::string id;
  JunkGroup group = JunkGroup::system;
  std::string title;
  std::string explanation;
  Risk risk = Risk::safe;
  std::string base;  // the Mac folder: relative to the home folder, or absolute when it begins with "/"
  Removal removal = Removal::permanent;
  bool inQuickClean = false;
  std::optional<std::set<std::string>> extensions = std::nullopt;  // lower case, without the dot
  std::optional<int> minAgeDays = std::nullopt;
  std::set<std::string> excludedNames = {};
  std::vector<LinuxJunkPlace> linuxPlaces = {};

  // The rule's Mac folder: `base` when absolute (below the places' system root), else the home folder
  // joined with `base`; the base ".Trash" is the user's Trash.
  std::string folder(const JunkPlaces& places) const;
  // Every folder the rule lists: the Mac folder, then its Linux places, each folder once (a Linux
  // place that is the Mac folder takes its place, with its own choice of entries). A cache or download
  // folder that is or holds the home, the data or configuration home or the Trash is left out, and so
  // is a cache folder that is, holds or lies in the download folder, any folder that is, holds or
  // lies in one of the desktop's own folders (`Places::personalFolders`) but the download folder that
  // the downloads rule reads, and any folder read whole (`PlaceListing::everyEntry`) that is, holds or
  // lies in a secret folder (`meetsSecretFolder`): what they hold is the user's.
  std::vector<JunkFolder> folders(const JunkPlaces& places) const;

  // The 17 rules, in table order. Built once; safe to read from any thread.
  static const std::vector<JunkRule>& all();
  // `folders` of each rule of `all()`, in table order. Verdicts ask for the same places again and
  // again: each thread keeps the folders of the places it was last asked about.
  static std::shared_ptr<const std::vector<std::vector<JunkFolder>>> allFolders(const JunkPlaces& places);

  bool operator==(const JunkRule&) const = default;
};

// Whether the places' download folder is a folder of its own: not the home or above it, and not one of
// the desktop's other folders (a download folder set to Documents or the Desktop, or inside one, does
// not make the user's files downloads), and not a folder that is, holds or lies in a secret folder.
bool downloadsAreTheirOwn(const JunkPlaces& places);

// The X session's own logs in the home, written by /etc/X11/Xsession of every display manager.
inline constexpr const char* kSessionLogNames[] = {".xsession-errors", ".xsession-errors.old"};

// Whether `name` is a folder of a Snap app's revision in ~/snap/<name> ("4848", or "x1" for one
// installed from a file); "current" is a link to one of them.
bool isSnapRevision(std::string_view name);

// The application an app's own cache folder belongs to, for lists that name it after the app: the
// Flatpak app "<id>" of ".../.var/app/<id>/cache", and the Snap app "<name>" of
// ".../snap/<name>/common/.cache" and of ".../snap/<name>/<revision>/.cache" (one app, one name).
// None for any other path.
std::optional<std::string> appCacheName(std::string_view path);

// The entries of the cache home that are tools' downloads and builds, slow or large to fetch again.
const std::set<std::string>& toolCacheNames();

// An installer's extension (lower case, as the rules compare it) and as the texts write it.
struct InstallerKind {
  const char* extension;
  const char* shown;
};
// Linux's installers first, then the Mac's, in the order the texts name them.
const std::vector<InstallerKind>& installerKinds();

// The rule that holds `path` (anything directly or indirectly inside one of a rule's folders that the
// rule would count), or none; the first rule in table order wins. An excluded name, or our own cache
// folder, ends the search with none; an entry a Linux place leaves to another rule (a tool cache in
// the cache home, anything of a Flatpak app but its cache) is passed on, so the cache home is split by
// the first name below it and each item belongs to exactly one rule.
const JunkRule* ruleForPath(std::string_view path, const JunkPlaces& places);

}  // namespace tolvex
