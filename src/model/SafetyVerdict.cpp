/*
 * Decides how careful the user must be before a path is removed, and why. forPath makes the path
 * plain with pathForJudging, then walks an ordered series of checks, and the first check that
 * matches gives the verdict. The checks run from roots and system folders through secret folders,
 * kept-but-emptied folders, standard home folders, junk rules and personal data to packages,
 * applications and broad areas. forPlace judges both the real place and the place where the item
 * was found when they differ, keeps the stricter verdict, and never answers safe for an item
 * reached through a link. judgeWhereItLies finds the real place from the parent folder's identity
 * before calling forPlace.
 */
#include "model/SafetyVerdict.h"

#include <algorithm>
#include <array>
#include <utility>

#include "model/DisplayPath.h"
#include "model/JunkRule.h"
#include "model/LocalText.h"
#include "model/SecretFolders.h"
#include "platform/Bundle.h"
#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/RunningApps.h"
#include "platform/Translatable.h"

namespace tolvex {

namespace {

using Row = std::pair<std::string, std::string>;

// Reasons used at more than one step are named once. forPlace also recognises kGenericReviewReason
// by its text, as the sign that a real place had no reason of its own.
const char* const kRootReason = TOLVEX_TR_NOOP("Reason", "Root folder of the system or your user account.");
const char* const kKeptFolderReason =
    TOLVEX_TR_NOOP("Reason", "Folder used by the system. Tolvex empties its contents but keeps the folder.");
const char* const kStandardFolderReason = TOLVEX_TR_NOOP(
    "Reason", "Standard folder in your user account. You can delete its contents, but not the folder.");
const char* const kApplicationReason =
    TOLVEX_TR_NOOP("Reason", "Application. Use Uninstall to remove its data too.");
const char* const kGenericReviewReason = TOLVEX_TR_NOOP("Reason", "Review before deleting.");

// Built once, on first call. Each prefix covers the folder itself and everything inside it, and
// the first row that matches gives the reason.
const std::vector<Row>& protectedSystemPaths() {
  static const std::vector<Row> rows = {
      {"/System",
       TOLVEX_TR_NOOP("Reason", "Part of the system, protected by System Integrity Protection (SIP).")},
      {"/bin", TOLVEX_TR_NOOP("Reason", "Core system tools.")},
      {"/sbin", TOLVEX_TR_NOOP("Reason", "Core system tools.")},
      {"/usr/bin", TOLVEX_TR_NOOP("Reason", "System tools.")},
      {"/usr/lib", TOLVEX_TR_NOOP("Reason", "System libraries.")},
      {"/usr/libexec", TOLVEX_TR_NOOP("Reason", "System components.")},
      {"/usr/sbin", TOLVEX_TR_NOOP("Reason", "System tools.")},
      {"/usr/share", TOLVEX_TR_NOOP("Reason", "System data.")},
      {"/private/var/db", TOLVEX_TR_NOOP("Reason", "System databases (security, updates, users).")},
      {"/private/var/vm",
       TOLVEX_TR_NOOP("Reason", "Virtual memory and sleep image. The system manages them on its own.")},
      {"/private/var/protected", TOLVEX_TR_NOOP("Reason", "Protected system data.")},
      {"/private/etc", TOLVEX_TR_NOOP("Reason", "System configuration.")},
      {"/Library/Apple", TOLVEX_TR_NOOP("Reason", "Apple components.")},
      {"/Library/Keychains", TOLVEX_TR_NOOP("Reason", "System keychains: passwords and certificates.")},
      {"/Library/Security", TOLVEX_TR_NOOP("Reason", "Security components.")},
      {"/Library/Extensions",
       TOLVEX_TR_NOOP("Reason", "Kernel extensions. Deleting them can stop your computer from starting up.")},
      {"/Library/SystemExtensions", TOLVEX_TR_NOOP("Reason", "System extensions in use.")},
      {"/Library/Preferences/SystemConfiguration",
       TOLVEX_TR_NOOP("Reason", "Network and system configuration.")},
      {"/Library/Application Support/com.apple.TCC",
       TOLVEX_TR_NOOP("Reason", "Privacy and permissions database.")},
      {"/.Spotlight-V100",
       TOLVEX_TR_NOOP("Reason", "Spotlight index. To rebuild it, use Settings > Spotlight.")},
      {"/.fseventsd", TOLVEX_TR_NOOP("Reason", "File system change log.")},
      {"/.DocumentRevisions-V100", TOLVEX_TR_NOOP("Reason", "Document versions managed by the system.")},
      {"/MobileSoftwareUpdate", TOLVEX_TR_NOOP("Reason", "System updates in progress.")},
  };
  return rows;
}

// The system folders of a Linux installation ("/usr" apart from "/usr/local" is tested on its own).
constexpr std::array<const char*, 14> kLinuxSystemRoots = {"/bin",   "/boot",  "/dev",    "/etc",    "/lib",
                                                           "/lib32", "/lib64", "/libx32", "/proc",   "/run",
                                                           "/sbin",  "/snap",  "/sys",    "/var/lib"};

// A home-relative row: `prefix` has no leading slash and is matched against the part of the path
// after the home. Each row has its own risk: all are protected except Preferences, which is
// review.
struct PersonalRow {
  std::string prefix;
  Risk risk;
  std::string reason;
};

const std::vector<PersonalRow>& personalDataPaths() {
  static const std::vector<PersonalRow> rows = {
      {"Library/Keychains", Risk::protected_,
       TOLVEX_TR_NOOP("Reason", "Your keychains: passwords, keys and certificates.")},
      {"Library/Mail", Risk::protected_,
       TOLVEX_TR_NOOP("Reason", "Your Mail mailboxes. Manage your email from the Mail app.")},
      {"Library/Messages", Risk::protected_, TOLVEX_TR_NOOP("Reason", "Your Messages history.")},
      {"Library/Accounts", Risk::protected_, TOLVEX_TR_NOOP("Reason", "Accounts set up on this computer.")},
      {"Library/Cookies", Risk::protected_, TOLVEX_TR_NOOP("Reason", "Browser sessions.")},
      {"Library/Group Containers/group.com.apple", Risk::protected_,
       TOLVEX_TR_NOOP("Reason", "Data shared by Apple apps.")},
      {"Library/Containers/com.apple", Risk::protected_, TOLVEX_TR_NOOP("Reason", "Apple app data.")},
      {"Library/Application Support/AddressBook", Risk::protected_, TOLVEX_TR_NOOP("Reason", "Your contacts.")},
      {"Library/Calendars", Risk::protected_, TOLVEX_TR_NOOP("Reason", "Your calendars.")},
      {"Library/Safari", Risk::protected_, TOLVEX_TR_NOOP("Reason", "Safari history, bookmarks and tabs.")},
      {"Library/Preferences", Risk::review,
       TOLVEX_TR_NOOP("Reason", "App settings. Deleting them resets the apps.")},
      {"Library/Mobile Documents", Risk::protected_,
       TOLVEX_TR_NOOP("Reason", "iCloud Drive files. Deleting them here deletes them on all your devices.")},
      {"Library/CloudStorage", Risk::protected_,
       TOLVEX_TR_NOOP(
           "Reason",
           "Synced files (Dropbox, Google Drive, OneDrive\u2026). They would also be deleted from the cloud.")},
  };
  return rows;
}

// Only direct children of the home count, because the relative path must equal one of these names
// exactly: "Documents" is a standard folder, "Documents/Old" is not.
constexpr std::array<std::string_view, 9> kStandardHomeFolders = {
    "Desktop", "Documents", "Downloads", "Library", "Movies", "Music", "Pictures", "Public", "Applications"};

// Each marker ends in "/", so it matches only paths inside a package, anywhere in the path.
// "/Users/a/Pictures/P.photoslibrary/x.jpg" is protected here, while
// "/Users/a/Pictures/P.photoslibrary" itself reaches the later library check.
constexpr std::array<std::string_view, 8> kPackageMarkers = {".photoslibrary/", ".photolibrary/", ".musiclibrary/",
                                                             ".tvlibrary/",     ".fcpbundle/",    ".imovielibrary/",
                                                             ".app/",           ".logicx/"};
// The reason given to what lies inside each kind of package, in the order of the markers.
constexpr std::array<const char*, 8> kPackageReasons = {
    TOLVEX_TR_NOOP("Reason",
                   "Inside a .photoslibrary package. Deleting individual pieces corrupts it; remove the "
                   "whole package if you no longer use it."),
    TOLVEX_TR_NOOP("Reason",
                   "Inside a .photolibrary package. Deleting individual pieces corrupts it; remove the "
                   "whole package if you no longer use it."),
    TOLVEX_TR_NOOP("Reason",
                   "Inside a .musiclibrary package. Deleting individual pieces corrupts it; remove the "
                   "whole package if you no longer use it."),
    TOLVEX_TR_NOOP("Reason",
                   "Inside a .tvlibrary package. Deleting individual pieces corrupts it; remove the "
                   "whole package if you no longer use it."),
    TOLVEX_TR_NOOP("Reason",
                   "Inside a .fcpbundle package. Deleting individual pieces corrupts it; remove the "
                   "whole package if you no longer use it."),
    TOLVEX_TR_NOOP("Reason",
                   "Inside a .imovielibrary package. Deleting individual pieces corrupts it; remove the "
                   "whole package if you no longer use it."),
    TOLVEX_TR_NOOP("Reason",
                   "Inside a .app package. Deleting individual pieces corrupts it; remove the "
                   "whole package if you no longer use it."),
    TOLVEX_TR_NOOP("Reason",
                   "Inside a .logicx package. Deleting individual pieces corrupts it; remove the "
                   "whole package if you no longer use it.")};

// A plain text prefix, not a component test: callers add the trailing "/" themselves, so
// "/Library/" does not match "/LibraryX".
bool beginsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }

// The first check that holds decides, in this order: no identifier or an empty one gives review;
// "com.apple." gives protected; our own identifier gives protected; an open app gives protected.
// Anything else is review.
SafetyVerdict applicationVerdict(const std::string& bundlePath, const SafetyContext& context) {
  std::optional<std::string> identifier =
      context.bundleIdentifier ? context.bundleIdentifier(bundlePath) : std::nullopt;
  if (!identifier || identifier->empty()) return {Risk::review, kApplicationReason};
  if (identifier->starts_with("com.apple."))
    return {Risk::protected_, TOLVEX_TR_NOOP("Reason", "Apple app included with the system or required by it.")};
  // Our own identifier first: we are always running, so the running test would otherwise hide it.
  if (context.ownBundleIdentifier && !context.ownBundleIdentifier->empty() &&
      *identifier == *context.ownBundleIdentifier)
    return {Risk::protected_, TOLVEX_TR_NOOP("Reason", "This is Tolvex.")};
  // Without a running-applications reader, a bundle can never be seen as open and stays review.
  if (context.runningApplications) {
    const auto running = context.runningApplications();
    if (std::find(running.begin(), running.end(), *identifier) != running.end())
      return {Risk::protected_, TOLVEX_TR_NOOP("Reason", "The app is open. Quit it before removing it.")};
  }
  return {Risk::review, kApplicationReason};
}

// Inside the desktop's download folder, when that is a folder of its own (`downloadsAreTheirOwn`).
bool isDownload(const std::string& path, const Places& places) {
  return downloadsAreTheirOwn(places) && isInside(path, places.downloads);
}

// Whether `p` is one of the standard folders of the home: by their usual names, or the desktop's own
// folders as user-dirs.dirs names them.
bool isStandardFolder(const std::string& p, const Places& places) {
  // An empty home gives no standard folders at all, so places.personalFolders is not consulted
  // either.
  const std::string& home = places.home;
  if (home.empty() || !isInside(p, home)) return false;
  // Skips the home and its separating slash: with home "/Users/a", the path "/Users/a/Music" gives
  // "Music". With home "/Users/a/", the offset is the home's own size.
  const std::string_view rel = std::string_view(p).substr(home.ends_with("/") ? home.size() : home.size() + 1);
  // The desktop's own folders are compared by full path, not by name.
  return std::find(kStandardHomeFolders.begin(), kStandardHomeFolders.end(), rel) != kStandardHomeFolders.end() ||
         std::find(places.personalFolders.begin(), places.personalFolders.end(), p) != places.personalFolders.end();
}

}  // namespace

// Example: "/a/./b//c/" becomes "/a/b/c", while "a/b" and "/a/../b" give none.
std::optional<std::string> pathForJudging(std::string_view path) {
  // A NUL byte ends the path for every system call: what is judged must be what is acted on.
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos) return std::nullopt;
  std::string out;
  for (std::string_view component : pathComponents(path)) {
    if (component == "..") return std::nullopt;
    if (component == ".") continue;
    out += '/';
    out += component;
  }
  // Only a path made of "/" and "." components, such as "/./", ends here with nothing added.
  if (out.empty()) out = "/";
  return out;
}

SafetyContext SafetyContext::forPlaces(const Places& places) {
  SafetyContext context;
  context.places = places;
  // Qualified because, inside this member's lambda, the unqualified name would find the struct's
  // own bundleIdentifier member, not the free function.
  context.bundleIdentifier = [](const std::string& path) { return tolvex::bundleIdentifier(path); };
  context.runningApplications = [] { return runningApplicationIdentifiers(); };
  context.ownBundleIdentifier = std::string(kBundleIdentifier);
  return context;
}

SafetyVerdict SafetyVerdict::forPath(const std::string& path, const SafetyContext& context) {
  const auto judged = pathForJudging(path);
  // A refused path is protected at once, and none of the later steps sees it.
  if (!judged) return {Risk::protected_, kUnplainPathReason};
  // May be empty, so the home-based steps below check for that first. An empty home would make
  // homeSlash "/" and match every path.
  const std::string& home = context.places.home;

  // 1. The data volume's mirror of the root is judged as the root.
  const std::string p = foldedPath(*judged);

  // 2, 3. Root folders and anything directly under "/".
  if (p == "/" || p == home || p == "/Users" || p == "/Applications" || p == "/Library")
    return {Risk::protected_, kRootReason};
  // Whatever else lies directly under "/", such as "/tmp" or "/Volumes", is protected too.
  if (pathComponents(p).size() <= 1) return {Risk::protected_, kRootReason};

  // 4. Protected system folders, then the system folders of Linux.
  for (const auto& [prefix, reason] : protectedSystemPaths())
    if (isSameOrInside(p, prefix)) return {Risk::protected_, reason};
  for (const char* root : kLinuxSystemRoots)
    if (isSameOrInside(p, root)) return {Risk::protected_, kOperatingSystemReason};
  // "/usr/local" and what lies inside it go on to the later steps. If no other step claims a path
  // such as "/usr/local/bin/tool", it ends as a shared file under review.
  if (isSameOrInside(p, "/usr") && !isSameOrInside(p, "/usr/local")) return {Risk::protected_, kOperatingSystemReason};

  // The user's keys, keyrings and profiles, whatever a variable or a link names a cache or a Trash.
  if (const auto reason = secretFolderReason(p, context.places)) return {Risk::protected_, *reason};

  // 5, 6. Folders that are emptied but kept: every rule's folder read whole, and the Trash with its two
  // folders (the folders holding apps, or the home read for two files, are not emptied).
  for (const std::vector<JunkFolder>& folders : *JunkRule::allFolders(context.places))
    for (const JunkFolder& folder : folders)
      if (p == folder.path && listingOf(folder.place) == PlaceListing::everyEntry)
        return {Risk::protected_, kKeptFolderReason};
  // Only exact matches are kept here. With trashFiles ".../Trash/files", the folders ".../Trash",
  // ".../Trash/files" and ".../Trash/info" are protected, and the items inside the files folder go
  // on to later steps.
  const std::string& trashFiles = context.places.trashFiles;
  if (!trashFiles.empty()) {
    const std::string trash = parentPath(trashFiles);
    if (p == trashFiles || p == trash || p == appendPath(trash, "info")) return {Risk::protected_, kKeptFolderReason};
  }

  // The standard folders win over any rule's folder (what a rule reads inside them is refused by the
  // rules themselves: `JunkRule::folders`).
  if (isStandardFolder(p, context.places)) return {Risk::protected_, kStandardFolderReason};

  // 7. Anything a junk rule holds.
  // A rule that takes only old items speaks of their age: a path's verdict says what is true of it.
  if (const JunkRule* rule = ruleForPath(p, context.places))
    return {rule->risk, rule->minAgeDays ? std::string(kInstallerReason) : rule->explanation};

  // 8. The personal data of the home folder.
  const std::string homeSlash = home.ends_with("/") ? home : home + "/";
  // Example: a path inside the home gives a relative part such as "Library/Mail".
  if (!home.empty() && isInside(p, home)) {
    const std::string_view rel = std::string_view(p).substr(homeSlash.size());
    // A row matches its own path, anything inside it, or a name that continues it after a dot:
    // "Library/Containers/com.apple" covers "Library/Containers/com.apple.Notes".
    for (const auto& row : personalDataPaths()) {
      if (rel == row.prefix || beginsWith(rel, row.prefix + "/") || beginsWith(rel, row.prefix + "."))
        return {row.risk, row.reason};
    }
  }

  // 9. Anything inside a package.
  for (size_t i = 0; i < kPackageMarkers.size(); ++i)
    if (p.find(kPackageMarkers[i]) != std::string::npos) return {Risk::protected_, kPackageReasons[i]};

  // 10. Application bundles.
  if (p.ends_with(".app")) return applicationVerdict(*judged, context);

  // 11 to 17.
  if (p.ends_with(".photoslibrary") || p.ends_with(".musiclibrary"))
    return {Risk::protected_, TOLVEX_TR_NOOP("Reason", "Your photo or music library. Manage it from its app.")};
  // Items in the home's Library that no earlier step claimed are review, whatever app they belong
  // to.
  if (!home.empty() && beginsWith(p, homeSlash + "Library/"))
    return {Risk::review,
            TOLVEX_TR_NOOP("Reason",
                           "App data. The app may lose settings or content if it\u2019s still installed.")};
  // These prefixes end in "/", so only paths inside the folders match. The folders themselves were
  // already judged as roots or system folders above.
  if (beginsWith(p, "/Library/") || beginsWith(p, "/private/") || beginsWith(p, "/usr/") || beginsWith(p, "/opt/"))
    return {Risk::review,
            TOLVEX_TR_NOOP("Reason",
                           "Shared file used by the system or a tool. May require an administrator password.")};
  // The home's literal "Downloads" folder counts even when the desktop's download folder lies
  // elsewhere. isDownload adds that other folder when it is a separate one.
  if (!home.empty() && (beginsWith(p, homeSlash + "Downloads/") || isDownload(p, context.places)))
    return {Risk::safe, TOLVEX_TR_NOOP("Reason", "Download. Make sure you don\u2019t need it.")};
  // Items inside the Trash's files folder are safe; the folder itself was kept protected above.
  if (!trashFiles.empty() && isInside(p, trashFiles))
    return {Risk::safe, TOLVEX_TR_NOOP("Reason", "Already in the Trash.")};
  if (!home.empty() && beginsWith(p, homeSlash))
    return {Risk::review, TOLVEX_TR_NOOP("Reason", "Personal file. Make sure you have a backup if it matters.")};
  // forPlace replaces exactly this text, so giving it at another step would change what forPlace
  // does there too.
  return {Risk::review, kGenericReviewReason};
}

SafetyVerdict SafetyVerdict::forPlace(const std::string& realPath, const std::string& path,
                                      const SafetyContext& context) {
  SafetyVerdict there = forPath(realPath, context);
  // When both paths reduce to the same plain path, or both are refused, no link was crossed and
  // the real place's verdict stands alone.
  if (pathForJudging(realPath) == pathForJudging(path)) return there;
  // Reached through a link: the stricter of both places, and never safe.
  const SafetyVerdict found = forPath(path, context);
  // Risk compares by raw value, so protected beats review and review beats safe. On a tie, the
  // real place's reason is kept. If both places are safe, the link reason replaces the verdict.
  if (found.risk > there.risk) there = found;
  if (there.risk == Risk::safe) return {Risk::review, kReachedThroughLinkReason};
  if (there.reason == kGenericReviewReason) {
    // Filled in here, so translated first: no catalogue holds the text with the folder in it.
    const auto real = pathForJudging(realPath);
    // Names the parent folder of the real path, as displayPath writes it relative to the home.
    there.reason = fillIn(localText("Reason", kLinkedElsewhereReason),
                          displayPath(parentPath(real.value_or(realPath)), context.places.home));
  }
  return there;
}

// Only the item's folder is resolved: the real path is the folder's real path plus the item's last
// name, and that last name is not followed.
JudgedPlace judgeWhereItLies(const std::string& path, const SafetyContext& context) {
  JudgedPlace place;
  const auto plain = pathForJudging(path);
  if (plain && *plain != "/") {
    const std::string folder = parentPath(*plain);
    if (auto identity = folderIdentity(folder)) {
      // Reads the identity's real path before the next line moves the identity away.
      place.realPath = appendPath(identity->realPath, lastPathComponent(*plain));
      place.folder = FolderAnchor{folder, std::move(*identity)};
      // forPlace is given the path as the caller named it, so it notices whenever the folder's
      // real path differs from the named one.
      place.verdict = SafetyVerdict::forPlace(place.realPath, path, context);
      return place;
    }
  }
  // A refused path, "/", or a folder with no identity ends here: realPath stays empty, the folder
  // stays none, and the verdict is the path's own.
  place.verdict = SafetyVerdict::forPath(path, context);
  return place;
}

}  // namespace tolvex
