/*
 * Defines the fixed table of junk rules and decides, for given places, which folders each rule
 * reads and which rule owns a path. JunkRule::all builds the rules once, in table order. folders
 * turns one rule into its Mac folder plus its Linux place folders, and each of them must pass
 * mayRead. allFolders keeps that result per thread for one set of places. ruleForPath walks the
 * rules and their folders in the same order, uses placeTakes to split a shared folder such as the
 * cache home between rules, and returns the first rule whose folder and extensions take the path.
 */
#include "model/JunkRule.h"

#include <algorithm>
#include <iterator>

#include "model/SecretFolders.h"
#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/PlatformWords.h"
#include "platform/Translatable.h"
#include "platform/UserDirs.h"

namespace tolvex {

// These strings are the groups' identities, so changing one changes the group's identity. A value
// outside the enum falls through to the empty string at the end.
const char* rawValue(JunkGroup group) {
  switch (group) {
    case JunkGroup::system: return "system";
    case JunkGroup::trash: return "trash";
    case JunkGroup::mail: return "mail";
    case JunkGroup::developer: return "developer";
    case JunkGroup::devices: return "devices";
    case JunkGroup::downloads: return "downloads";
  }
  return "";
}

// The trailing empty string is reached only for a value outside the enum; every listed group has
// its own marked title and translator comment.
const char* title(JunkGroup group) {
  switch (group) {
    //: Group of junk (title): caches and logs of the system and apps.
    case JunkGroup::system: return TOLVEX_TR_NOOP("JunkGroup", "System Junk");
    //: Group of junk (title): the desktop's Trash (noun).
    case JunkGroup::trash: return TOLVEX_TR_NOOP("JunkGroup", "Trash");
    //: Group of junk (title): the Mail app's files.
    case JunkGroup::mail: return TOLVEX_TR_NOOP("JunkGroup", "Mail");
    //: Group of junk (title): developer tools' files.
    case JunkGroup::developer: return TOLVEX_TR_NOOP("JunkGroup", "Developer");
    //: Group of junk (title): iPhone and iPad files.
    case JunkGroup::devices: return TOLVEX_TR_NOOP("JunkGroup", "iPhone & iPad");
    //: Group of junk (title): the Downloads folder.
    case JunkGroup::downloads: return TOLVEX_TR_NOOP("JunkGroup", "Downloads");
  }
  return "";
}

std::string JunkRule::folder(const JunkPlaces& places) const {
  if (base.starts_with("/")) {
    // An empty root or "/" means the running system, so the absolute base is used unchanged.
    if (places.systemRoot.empty() || places.systemRoot == "/") return base;
    // The leading "/" is dropped so the base is joined below the root rather than replacing it:
    // root "/mnt/sys" with "/Library/Logs" joins "/mnt/sys" and "Library/Logs".
    return appendPath(places.systemRoot, base.substr(1));
  }
  // ".Trash" is the one relative base not taken from the home; it maps to the Trash's files folder
  // given in places.
  if (base == ".Trash") return places.trashFiles;
  return appendPath(places.home, base);
}

namespace {

// A cache or download folder set to the home, to a folder above it, or to where the user's data,
// settings or Trash are would make all of that junk: such a place is not read.
bool holdsWhatTheUserKeeps(const std::string& folder, const JunkPlaces& places) {
  // An empty, relative or root folder counts as holding the user's data, so a place built from an
  // unset or odd value is never read.
  if (folder.empty() || folder.front() != '/' || folder == "/") return true;
  // isSameOrInside(kept, folder) is true when the kept folder is the folder itself or lies below
  // it, that is, when reading folder would reach into it. Empty kept places are skipped.
  for (const std::string* kept : {&places.home, &places.dataHome, &places.configHome, &places.trashFiles})
    if (!kept->empty() && isSameOrInside(*kept, folder)) return true;
  return false;
}

}  // namespace

bool downloadsAreTheirOwn(const JunkPlaces& places) {
  const std::string& downloads = places.downloads;
  // isSameOrInside(home, downloads) rejects a download folder set to the home or to any folder
  // above it.
  if (downloads.empty() || downloads.front() != '/' || downloads == "/" || isSameOrInside(places.home, downloads) ||
      meetsSecretFolder(downloads, places))
    return false;
  // Two folders meet when either one is the same as, or inside, the other. So both a download
  // folder inside a personal folder and one holding a personal folder are rejected.
  auto meets = [&](const std::string& folder) {
    return isSameOrInside(downloads, folder) || isSameOrInside(folder, downloads);
  };
  // The usual ~/Downloads is never held against the download folder, so a download folder that is
  // ~/Downloads, or lies in it, can still be its own.
  const std::string usual = appendPath(places.home, "Downloads");
  for (const char* name : kUsualPersonalFolderNames)
    if (const std::string folder = appendPath(places.home, name); folder != usual && meets(folder)) return false;
  // Skipping the download folder itself keeps it from meeting its own entry in the personal list.
  for (const std::string& personal : places.personalFolders)
    if (personal != downloads && personal != usual && meets(personal)) return false;
  return true;
}

namespace {

// Whether `folder` is, holds or lies in one of the desktop's own folders (Documents, Pictures, …),
// whose contents are the user's whatever a variable names as a cache. The download folder (and the
// usual ~/Downloads) is the one such folder that a rule of the downloads group reads.
bool meetsPersonalFolder(const std::string& folder, const JunkRule& rule, const JunkPlaces& places) {
  // Only the downloads group's rules may read a download folder; every other overlap with a
  // personal folder refuses the folder.
  const bool readsDownloads = rule.group == JunkGroup::downloads;
  for (const std::string& personal : places.personalFolders) {
    if (!isSameOrInside(folder, personal) && !isSameOrInside(personal, folder)) continue;
    // A personal folder counts as the download folder when it is ~/Downloads, or when it is the
    // places' download folder and downloadsAreTheirOwn accepts it.
    const bool downloadFolder = personal == appendPath(places.home, "Downloads") ||
                                (personal == places.downloads && downloadsAreTheirOwn(places));
    // Only the exact folder gets past, and only for a downloads rule. A subfolder of it, or any
    // other rule's folder meeting it, is refused.
    if (readsDownloads && downloadFolder && folder == personal) continue;
    return true;
  }
  return false;
}

// An empty home or data home gives none, so no place resolves to a relative path.
std::optional<std::string> linuxFolder(LinuxJunkPlace place, const JunkPlaces& places) {
  switch (place) {
    case LinuxJunkPlace::cacheHome:
    case LinuxJunkPlace::toolCaches: {
      const std::string& cache = places.cacheHome;
      const std::string& downloads = places.downloads;
      // The cache home is refused when it is or holds the home, data, configuration or Trash
      // folder. It is also refused when it meets the download folder, so a cache home set to
      // ~/Downloads, or inside it, is never emptied.
      if (holdsWhatTheUserKeeps(cache, places)) return std::nullopt;
      if (!downloads.empty() && (isSameOrInside(cache, downloads) || isSameOrInside(downloads, cache)))
        return std::nullopt;
      return cache;
    }
    case LinuxJunkPlace::flatpakCaches:
      return places.home.empty() ? std::nullopt : std::optional(appendPath(places.home, ".var/app"));
    case LinuxJunkPlace::snapCaches:
      return places.home.empty() ? std::nullopt : std::optional(appendPath(places.home, "snap"));
    case LinuxJunkPlace::xorgLogs:
      return places.dataHome.empty() ? std::nullopt : std::optional(appendPath(places.dataHome, "xorg"));
    // The whole home is returned for session logs; its sessionLogs listing and placeTakes keep the
    // reading to the two names in kSessionLogNames.
    case LinuxJunkPlace::sessionLogs: return places.home.empty() ? std::nullopt : std::optional(places.home);
    case LinuxJunkPlace::downloads:
      // The download folder needs both checks: it must hold none of the user's kept folders and
      // must be a folder of its own.
      if (holdsWhatTheUserKeeps(places.downloads, places) || !downloadsAreTheirOwn(places)) return std::nullopt;
      return places.downloads;
  }
  return std::nullopt;
}

// Whether the path whose components below a folder are `below` is one the folder's place gives to its
// rule; false passes it on to the next folder or rule.
bool placeTakes(const std::optional<LinuxJunkPlace>& place, const std::vector<std::string_view>& below) {
  // With no place (the Mac folder), every entry below the folder is taken.
  if (!place) return true;
  // first is empty when the path is the folder itself. The cache home then takes it, because the
  // empty name is not a tool cache.
  const std::string_view first = below.empty() ? std::string_view() : below[0];
  switch (*place) {
    // The cache home is split by the first name below it. cacheHome takes every name not in
    // toolCacheNames, and toolCaches takes only those names. So ~/.cache/pip goes to the tool rule
    // and ~/.cache/fontconfig to the app-cache rule.
    case LinuxJunkPlace::cacheHome: return !toolCacheNames().contains(std::string(first));
    case LinuxJunkPlace::toolCaches: return toolCacheNames().contains(std::string(first));
    // below[0] is the app id, so only <id>/cache and what it holds are taken; the app's other
    // folders stay.
    case LinuxJunkPlace::flatpakCaches: return below.size() > 1 && below[1] == "cache";
    case LinuxJunkPlace::snapCaches:
      // Only common/.cache and a revision's .cache are taken. "current" is not a revision, so the
      // same cache is not taken again through it.
      return below.size() > 2 && (below[1] == "common" || isSnapRevision(below[1])) && below[2] == ".cache";
    case LinuxJunkPlace::sessionLogs:
      return std::find(std::begin(kSessionLogNames), std::end(kSessionLogNames), first) != std::end(kSessionLogNames);
    case LinuxJunkPlace::xorgLogs:
    case LinuxJunkPlace::downloads: return true;
  }
  return true;
}

// Whether the rule may read `folder`, its folder at `place`: the home is read for the session's two
// log files only and the app folders for their caches, never for what else they hold; a folder read
// whole meets neither a personal nor a secret folder.
bool mayRead(const std::string& folder, const std::optional<LinuxJunkPlace>& place, const JunkRule& rule,
             const JunkPlaces& places) {
  const PlaceListing listing = listingOf(place);
  // Session logs skip the checks, since the folder is the home, which holds every personal and
  // secret folder; only two named files are taken from it.
  if (listing == PlaceListing::sessionLogs) return true;
  if (meetsPersonalFolder(folder, rule, places)) return false;
  // The secret-folder check applies only to folders read whole; Flatpak and Snap folders give up
  // only their apps' caches.
  return listing != PlaceListing::everyEntry || !meetsSecretFolder(folder, places);
}

}  // namespace

PlaceListing listingOf(const std::optional<LinuxJunkPlace>& place) {
  // The Mac folder has no place and is listed entry by entry, like the cache, tool cache, X log
  // and download folders.
  if (!place) return PlaceListing::everyEntry;
  switch (*place) {
    case LinuxJunkPlace::cacheHome:
    case LinuxJunkPlace::toolCaches:
    case LinuxJunkPlace::xorgLogs:
    case LinuxJunkPlace::downloads: return PlaceListing::everyEntry;
    case LinuxJunkPlace::flatpakCaches: return PlaceListing::flatpakCaches;
    case LinuxJunkPlace::snapCaches: return PlaceListing::snapCaches;
    case LinuxJunkPlace::sessionLogs: return PlaceListing::sessionLogs;
  }
  return PlaceListing::everyEntry;
}

std::vector<JunkFolder> JunkRule::folders(const JunkPlaces& places) const {
  std::vector<JunkFolder> out;
  // The Mac folder comes first and goes through the same checks with no place, that is, as a
  // folder read whole.
  if (std::string mac = folder(places); mayRead(mac, std::nullopt, *this, places))
    out.push_back(JunkFolder{std::move(mac), std::nullopt});
  for (LinuxJunkPlace place : linuxPlaces) {
    const auto path = linuxFolder(place, places);
    if (!path || !mayRead(*path, place, *this, places)) continue;
    // A Linux place whose folder is already listed replaces that entry's place instead of adding a
    // second folder. Example: dot-cache's Mac folder is ~/.cache. When the cache home is also
    // ~/.cache, that folder gets the toolCaches place and gives only the tool caches.
    auto same = std::find_if(out.begin(), out.end(), [&](const JunkFolder& f) { return f.path == *path; });
    if (same == out.end())
      out.push_back(JunkFolder{*path, place});
    else
      same->place = place;
  }
  return out;
}

// Built once on first call. placeTakes looks up the first name below the cache home in it exactly
// as written, case included.
const std::set<std::string>& toolCacheNames() {
  static const std::set<std::string> names = {
      "pip",      "pypoetry", "uv",        "huggingface", "torch",         "pre-commit", "go-build", "yarn",
      "pnpm",     "bazel",    "ccache",    "sccache",     "ms-playwright", "puppeteer",  "Cypress",  "node-gyp",
      "electron", "deno",     "JetBrains", "spotify",     "lutris",        "yay",        "paru"};
  return names;
}

// The first field is the lower-case extension without its dot, the form ruleForPath compares after
// lowercasing an entry's extension; the second is how the texts write it.
const std::vector<InstallerKind>& installerKinds() {
  static const std::vector<InstallerKind> kinds = {{"deb", ".deb"},
                                                   {"rpm", ".rpm"},
                                                   {"appimage", ".AppImage"},
                                                   {"flatpakref", ".flatpakref"},
                                                   {"flatpakrepo", ".flatpakrepo"},
                                                   {"snap", ".snap"},
                                                   {"dmg", ".dmg"},
                                                   {"pkg", ".pkg"},
                                                   {"mpkg", ".mpkg"},
                                                   {"xip", ".xip"},
                                                   {"iso", ".iso"}};
  return kinds;
}

// The table, in the order the rules are tried (an item belongs to the first rule whose folders hold
// it), written in three parts: the system's and the Trash's, the developer tools', and the devices'
// and downloads'.
namespace {
namespace junk_rule_table {

using enum JunkGroup;
using L = LinuxJunkPlace;
constexpr Risk safe = Risk::safe, review = Risk::review;
constexpr Removal permanent = Removal::permanent, toTrash = Removal::trash;

// The order across these three functions is the order ruleForPath tries. user-caches comes before
// dot-cache, so ~/.cache is first offered to the app-cache rule, which passes tool caches on.
std::vector<JunkRule> systemRules() {
  // An entry whose first name below a user-caches folder is in excludedNames belongs to no rule:
  // ruleForPath stops there instead of trying later rules.
  return {
      {.id = "user-caches",
       .group = system,
       .title = TOLVEX_TR_NOOP("JunkRule", "App caches"),
       .explanation =
           TOLVEX_TR_NOOP("Reason",
                          "Caches that apps keep in ~/.cache (browsers, thumbnails, fonts), Flatpak apps in "
                          "~/.var/app and Snap apps in ~/snap. They\u2019re rebuilt automatically; some apps may "
                          "take a little longer the first time."),
       .risk = safe,
       .base = "Library/Caches",
       .removal = permanent,
       .inQuickClean = true,
       .excludedNames = {"com.apple.bird", "CloudKit", "com.apple.containermanagerd", "FamilyCircle", "com.apple.akd",
                         "com.apple.nsurlsessiond", kBundleIdentifier, "com.apple.HomeKit", "com.apple.ap.adprivacyd"},
       .linuxPlaces = {L::cacheHome, L::flatpakCaches, L::snapCaches}},
      {.id = "user-logs",
       .group = system,
       .title = TOLVEX_TR_NOOP("JunkRule", "X session logs"),
       .explanation = TOLVEX_TR_NOOP("Reason",
                                     "What the display server and your X sessions wrote (~/.local/share/xorg, "
                                     "~/.xsession-errors). Only useful for diagnosing problems."),
       .risk = safe,
       .base = "Library/Logs",
       .removal = permanent,
       .inQuickClean = true,
       .linuxPlaces = {L::xorgLogs, L::sessionLogs}},
      {.id = "saved-state",
       .group = system,
       .title = TOLVEX_TR_NOOP("JunkRule", "Saved window state"),
       .explanation = TOLVEX_TR_NOOP(
           "Reason", "Window positions used to reopen apps the way you left them. Recreated automatically."),
       .risk = safe,
       .base = "Library/Saved Application State",
       .removal = permanent,
       .inQuickClean = true},
      {.id = "system-logs",
       .group = system,
       .title = TOLVEX_TR_NOOP("JunkRule", "System logs"),
       .explanation = TOLVEX_TR_NOOP("Reason", "Logs shared by all users. May require administrator permissions."),
       .risk = review,
       .base = "/Library/Logs",
       .removal = permanent,
       .inQuickClean = false},
      {.id = "trash",
       .group = trash,
       //: A junk rule's title: the Trash (noun), its contents.
       .title = TOLVEX_TR_NOOP("JunkRule", "Trash"),
       .explanation = TOLVEX_TR_NOOP(
           "Reason", "Everything you\u2019ve already moved to the Trash. Emptying it actually frees the space."),
       .risk = safe,
       .base = ".Trash",
       .removal = permanent,
       .inQuickClean = true},
      {.id = "mail-downloads",
       .group = mail,
       .title = TOLVEX_TR_NOOP("JunkRule", "Attachments opened from Mail"),
       .explanation = TOLVEX_TR_NOOP("Reason", "Copies of attachments you opened. The original stays in the email."),
       .risk = safe,
       .base = "Library/Containers/com.apple.mail/Data/Library/Mail Downloads",
       .removal = permanent,
       .inQuickClean = true},
  };
}

// dot-cache reads ~/.cache as its Mac folder, plus the cache home's tool caches. xcode-archives is
// the one rule here whose items go to the Trash.
std::vector<JunkRule> developerRules() {
  return {
      {.id = "xcode-derived",
       .group = developer,
       .title = TOLVEX_TR_NOOP("JunkRule", "Xcode \u00B7 DerivedData"),
       .explanation = TOLVEX_TR_NOOP(
           "Reason", "Intermediate Xcode build products. Rebuilt when you build (the first build takes longer)."),
       .risk = safe,
       .base = "Library/Developer/Xcode/DerivedData",
       .removal = permanent,
       .inQuickClean = true},
      {.id = "xcode-device-support",
       .group = developer,
       .title = TOLVEX_TR_NOOP("JunkRule", "Xcode \u00B7 Device Support"),
       .explanation = TOLVEX_TR_NOOP(
           "Reason", "Symbols for iOS/watchOS versions. Xcode downloads them again when you connect a device."),
       .risk = safe,
       .base = "Library/Developer/Xcode/iOS DeviceSupport",
       .removal = permanent,
       .inQuickClean = true},
      {.id = "xcode-watch-support",
       .group = developer,
       .title = TOLVEX_TR_NOOP("JunkRule", "Xcode \u00B7 watchOS Support"),
       .explanation = TOLVEX_TR_NOOP("Reason", "Symbols for watchOS versions. Downloaded again if needed."),
       .risk = safe,
       .base = "Library/Developer/Xcode/watchOS DeviceSupport",
       .removal = permanent,
       .inQuickClean = true},
      {.id = "simulator-caches",
       .group = developer,
       .title = TOLVEX_TR_NOOP("JunkRule", "Simulators \u00B7 Caches"),
       .explanation = TOLVEX_TR_NOOP("Reason", "iOS Simulator caches. They\u2019re rebuilt automatically."),
       .risk = safe,
       .base = "Library/Developer/CoreSimulator/Caches",
       .removal = permanent,
       .inQuickClean = true},
      {.id = "xcode-archives",
       .group = developer,
       .title = TOLVEX_TR_NOOP("JunkRule", "Xcode \u00B7 Archives"),
       .explanation = TOLVEX_TR_NOOP(
           "Reason", "Archived builds for distribution. Used to read crash reports from released versions."),
       .risk = review,
       .base = "Library/Developer/Xcode/Archives",
       .removal = toTrash,
       .inQuickClean = false},
      {.id = "npm-cache",
       .group = developer,
       .title = TOLVEX_TR_NOOP("JunkRule", "npm cache"),
       .explanation = TOLVEX_TR_NOOP("Reason", "Packages downloaded by npm. Downloaded again when you install."),
       .risk = safe,
       .base = ".npm/_cacache",
       .removal = permanent,
       .inQuickClean = false},
      {.id = "gradle-cache",
       .group = developer,
       .title = TOLVEX_TR_NOOP("JunkRule", "Gradle cache"),
       .explanation = TOLVEX_TR_NOOP("Reason", "Dependencies downloaded by Gradle (Android/Java)."),
       .risk = safe,
       .base = ".gradle/caches",
       .removal = permanent,
       .inQuickClean = false},
      {.id = "dot-cache",
       .group = developer,
       .title = TOLVEX_TR_NOOP("JunkRule", "Tool caches (~/.cache)"),
       .explanation = TOLVEX_TR_NOOP(
           "Reason",
           "Downloads and builds of pip, Hugging Face, Go, Playwright, JetBrains and other tools, and "
           "Spotify’s offline songs. They may hold large models you’d have to download again."),
       .risk = review,
       .base = ".cache",
       .removal = permanent,
       .inQuickClean = false,
       .linuxPlaces = {L::toolCaches}},
  };
}

std::vector<JunkRule> deviceAndDownloadRules() {
  // The installer extensions come from installerKinds, so old-installers compares names against
  // that same lower-case list; the rule also carries a minimum age of 7 days.
  std::set<std::string> installers;
  for (const InstallerKind& kind : installerKinds()) installers.insert(kind.extension);
  return {
      {.id = "ios-updates",
       .group = devices,
       .title = TOLVEX_TR_NOOP("JunkRule", "Downloaded iOS updates"),
       .explanation =
           TOLVEX_TR_NOOP("Reason", "iOS/iPadOS installers downloaded for your devices. Downloaded again if needed."),
       .risk = safe,
       .base = "Library/iTunes/iPhone Software Updates",
       .removal = permanent,
       .inQuickClean = true},
      {.id = "ios-backups",
       .group = devices,
       .title = TOLVEX_TR_NOOP("JunkRule", "iPhone/iPad backups"),
       .explanation =
           TOLVEX_TR_NOOP("Reason",
                          "Local backups of your devices. Delete them only if you have an iCloud backup or no longer "
                          "need them."),
       .risk = review,
       .base = "Library/Application Support/MobileSync/Backup",
       .removal = toTrash,
       .inQuickClean = false},
      {.id = "old-installers",
       .group = downloads,
       .title = TOLVEX_TR_NOOP("JunkRule", "Installers in Downloads"),
       .explanation = TOLVEX_TR_NOOP("Reason",
                                     "Installers (.deb, .rpm, .AppImage, .flatpakref, .flatpakrepo, .snap"
                                     ") downloaded more than a week ago. The app is usually already installed."),
       .risk = review,
       .base = "Downloads",
       .removal = toTrash,
       .inQuickClean = false,
       .extensions = std::move(installers),
       .minAgeDays = 7,
       .linuxPlaces = {L::downloads}},
  };
}

}  // namespace junk_rule_table
}  // namespace

const std::vector<JunkRule>& JunkRule::all() {
  // Built once by a function-local static initializer. The three parts are moved in, in order, so
  // a rule's index here is also its index in allFolders.
  static const std::vector<JunkRule> rules = [] {
    std::vector<JunkRule> table = junk_rule_table::systemRules();
    std::ranges::move(junk_rule_table::developerRules(), std::back_inserter(table));
    std::ranges::move(junk_rule_table::deviceAndDownloadRules(), std::back_inserter(table));
    return table;
  }();
  return rules;
}


bool isSnapRevision(std::string_view name) {
  // Accepts one optional leading "x", then one or more ASCII digits: "4848" and "x1" pass, while
  // "x", "" and "current" do not.
  if (name.starts_with('x')) name.remove_prefix(1);
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::string> appCacheName(std::string_view path) {
  const auto parts = pathComponents(path);
  const size_t n = parts.size();
  // Only the last four components are read, so only a path that ends at the cache folder itself
  // matches. "/home/u/.var/app/org.a.B/cache" gives "org.a.B", "/home/u/snap/foo/x1/.cache" gives
  // "foo", and a file inside either gives none.
  if (n >= 4 && parts[n - 1] == "cache" && parts[n - 3] == "app" && parts[n - 4] == ".var")
    return std::string(parts[n - 2]);
  if (n >= 4 && parts[n - 1] == ".cache" && parts[n - 4] == "snap" &&
      (parts[n - 2] == "common" || isSnapRevision(parts[n - 2])))
    return std::string(parts[n - 3]);
  return std::nullopt;
}

std::shared_ptr<const std::vector<std::vector<JunkFolder>>> JunkRule::allFolders(const JunkPlaces& places) {
  // Each thread keeps its own last places and result, so no lock is needed; a call with other
  // places rebuilds every rule's folders.
  thread_local std::optional<JunkPlaces> asked;
  thread_local std::shared_ptr<const std::vector<std::vector<JunkFolder>>> folders;
  if (!asked || *asked != places || !folders) {
    auto fresh = std::make_shared<std::vector<std::vector<JunkFolder>>>();
    for (const JunkRule& rule : all()) fresh->push_back(rule.folders(places));
    // Callers hold a shared pointer to an immutable vector, so a result handed out earlier stays
    // valid after a later call replaces this thread's copy.
    folders = std::move(fresh);
    asked = places;
  }
  return folders;
}

const JunkRule* ruleForPath(std::string_view path, const JunkPlaces& places) {
  const auto allFolders = JunkRule::allFolders(places);
  // Index i ties each rule of all() to its folders in allFolders, which were built in the same
  // order.
  for (size_t i = 0; i < JunkRule::all().size(); ++i) {
    const JunkRule& rule = JunkRule::all()[i];
    for (const JunkFolder& folder : (*allFolders)[i]) {
      if (!isInside(path, folder.path)) continue;
      // rest is the path below the folder; the separator is skipped unless the folder already ends
      // in "/". Example: folder "/home/u/.cache" and path "/home/u/.cache/pip/x" give rest "pip/x"
      // and first "pip".
      std::string_view rest = path.substr(folder.path.back() == '/' ? folder.path.size() : folder.path.size() + 1);
      auto components = pathComponents(rest);
      const std::string first = components.empty() ? std::string() : std::string(components.front());
      // An excluded first name returns none at once, and later rules are not tried, so no rule can
      // claim the entry.
      if (rule.excludedNames.contains(first)) return nullptr;
      if (!first.empty()) {
        const std::string entry = appendPath(folder.path, first);
        // Our own cache is compared as the direct entry, both as given and by its real path, so it
        // is refused whichever form the folder path takes.
        if ((!places.ownCache.empty() && entry == places.ownCache) ||
            (!places.ownCacheReal.empty() && entry == places.ownCacheReal))
          return nullptr;
      }
      // A place that does not take the entry passes it on to the next folder and rule. With "pip",
      // the cacheHome place of user-caches refuses it and the toolCaches place of dot-cache takes
      // it.
      if (!placeTakes(folder.place, components)) continue;
      if (!rule.extensions) return &rule;
      // The extension comes from the first name below the folder, lowercased: "App.AppImage"
      // matches "appimage". A file inside a subfolder of Downloads is judged by the subfolder's
      // name.
      if (rule.extensions->contains(asciiLowercased(pathExtension(first)))) return &rule;
    }
  }
  return nullptr;
}

}  // namespace tolvex
