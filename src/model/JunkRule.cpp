#include "model/JunkRule.h"

#include <algorithm>

#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/PlatformWords.h"

namespace tolvex {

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

std::optional<JunkGroup> junkGroupFromRaw(std::string_view raw) {
  for (JunkGroup group : kAllJunkGroups)
    if (raw == rawValue(group)) return group;
  return std::nullopt;
}

const char* title(JunkGroup group) {
  switch (group) {
    case JunkGroup::system: return "System Junk";
    case JunkGroup::trash: return "Trash";
    case JunkGroup::mail: return "Mail";
    case JunkGroup::developer: return "Developer";
    case JunkGroup::devices: return "iPhone & iPad";
    case JunkGroup::downloads: return "Downloads";
  }
  return "";
}

std::string JunkRule::folder(const JunkPlaces& places) const {
  if (base.starts_with("/")) {
    if (places.systemRoot.empty() || places.systemRoot == "/") return base;
    return appendPath(places.systemRoot, base.substr(1));
  }
  if (base == ".Trash") return places.trashFiles;
  return appendPath(places.home, base);
}

namespace {

// A cache or download folder set to the home, to a folder above it, or to where the user's data,
// settings or Trash are would make all of that junk: such a place is not read.
bool holdsWhatTheUserKeeps(const std::string& folder, const JunkPlaces& places) {
  if (folder.empty() || folder.front() != '/' || folder == "/") return true;
  for (const std::string* kept : {&places.home, &places.dataHome, &places.configHome, &places.trashFiles})
    if (!kept->empty() && isSameOrInside(*kept, folder)) return true;
  return false;
}

std::optional<std::string> linuxFolder(LinuxJunkPlace place, const JunkPlaces& places) {
  switch (place) {
    case LinuxJunkPlace::cacheHome:
    case LinuxJunkPlace::toolCaches: {
      const std::string& cache = places.cacheHome;
      const std::string& downloads = places.downloads;
      if (holdsWhatTheUserKeeps(cache, places)) return std::nullopt;
      if (!downloads.empty() && (isSameOrInside(cache, downloads) || isSameOrInside(downloads, cache)))
        return std::nullopt;
      return cache;
    }
    case LinuxJunkPlace::flatpakCaches:
      return places.home.empty() ? std::nullopt : std::optional(appendPath(places.home, ".var/app"));
    case LinuxJunkPlace::xorgLogs:
      return places.dataHome.empty() ? std::nullopt : std::optional(appendPath(places.dataHome, "xorg"));
    case LinuxJunkPlace::downloads:
      if (holdsWhatTheUserKeeps(places.downloads, places)) return std::nullopt;
      return places.downloads;
  }
  return std::nullopt;
}

}  // namespace

std::vector<JunkFolder> JunkRule::folders(const JunkPlaces& places) const {
  std::vector<JunkFolder> out = {JunkFolder{folder(places), std::nullopt}};
  for (LinuxJunkPlace place : linuxPlaces) {
    const auto path = linuxFolder(place, places);
    if (!path) continue;
    auto same = std::find_if(out.begin(), out.end(), [&](const JunkFolder& f) { return f.path == *path; });
    if (same == out.end())
      out.push_back(JunkFolder{*path, place});
    else
      same->place = place;
  }
  return out;
}

const std::set<std::string>& toolCacheNames() {
  static const std::set<std::string> names = {
      "pip",  "pypoetry", "uv",    "huggingface",   "torch",     "pre-commit", "go-build", "yarn",
      "pnpm", "bazel",    "ccache", "sccache",      "ms-playwright", "puppeteer", "Cypress", "node-gyp",
      "electron", "deno", "JetBrains", "spotify",  "lutris",    "yay",        "paru"};
  return names;
}

const std::vector<InstallerKind>& installerKinds() {
  static const std::vector<InstallerKind> kinds = {
      {"deb", ".deb"},   {"rpm", ".rpm"},   {"appimage", ".AppImage"}, {"flatpakref", ".flatpakref"},
      {"flatpakrepo", ".flatpakrepo"},      {"snap", ".snap"},         {"dmg", ".dmg"},
      {"pkg", ".pkg"},   {"mpkg", ".mpkg"}, {"xip", ".xip"},           {"iso", ".iso"}};
  return kinds;
}

const std::vector<JunkRule>& JunkRule::all() {
  static const std::vector<JunkRule> rules = [] {
    using enum JunkGroup;
    using L = LinuxJunkPlace;
    const Risk safe = Risk::safe, review = Risk::review;
    const Removal permanent = Removal::permanent, toTrash = Removal::trash;
    std::set<std::string> installers;
    for (const InstallerKind& kind : installerKinds()) installers.insert(kind.extension);
    return std::vector<JunkRule>{
        {.id = "user-caches", .group = system, .title = "App caches",
         .explanation = "Caches that apps keep in ~/.cache (browsers, thumbnails, fonts) and Flatpak apps in "
                        "~/.var/app. They\u2019re rebuilt automatically; some apps may take a little longer the "
                        "first time.",
         .risk = safe, .base = "Library/Caches", .removal = permanent, .inSmartClean = true,
         .excludedNames = {"com.apple.bird", "CloudKit", "com.apple.containermanagerd", "FamilyCircle",
                           "com.apple.akd", "com.apple.nsurlsessiond", kBundleIdentifier, "com.apple.HomeKit",
                           "com.apple.ap.adprivacyd"},
         .linuxPlaces = {L::cacheHome, L::flatpakCaches}},
        {.id = "user-logs", .group = system, .title = "X server logs",
         .explanation = "What the display server wrote during your sessions (~/.local/share/xorg). Only useful "
                        "for diagnosing problems.",
         .risk = safe, .base = "Library/Logs", .removal = permanent, .inSmartClean = true,
         .linuxPlaces = {L::xorgLogs}},
        {.id = "saved-state", .group = system, .title = "Saved window state",
         .explanation = "Window positions used to reopen apps the way you left them. Recreated automatically.",
         .risk = safe, .base = "Library/Saved Application State", .removal = permanent, .inSmartClean = true},
        {.id = "system-logs", .group = system, .title = "System logs",
         .explanation = "Logs shared by all users. May require administrator permissions.", .risk = review,
         .base = "/Library/Logs", .removal = permanent, .inSmartClean = false},
        {.id = "trash", .group = trash, .title = "Trash",
         .explanation = "Everything you\u2019ve already moved to the Trash. Emptying it actually frees the space.",
         .risk = safe, .base = ".Trash", .removal = permanent, .inSmartClean = true},
        {.id = "mail-downloads", .group = mail, .title = "Attachments opened from Mail",
         .explanation = "Copies of attachments you opened. The original stays in the email.", .risk = safe,
         .base = "Library/Containers/com.apple.mail/Data/Library/Mail Downloads", .removal = permanent,
         .inSmartClean = true},
        {.id = "xcode-derived", .group = developer, .title = "Xcode \u00B7 DerivedData",
         .explanation = "Intermediate Xcode build products. Rebuilt when you build (the first build takes longer).",
         .risk = safe, .base = "Library/Developer/Xcode/DerivedData", .removal = permanent, .inSmartClean = true},
        {.id = "xcode-device-support", .group = developer, .title = "Xcode \u00B7 Device Support",
         .explanation = "Symbols for iOS/watchOS versions. Xcode downloads them again when you connect a device.",
         .risk = safe, .base = "Library/Developer/Xcode/iOS DeviceSupport", .removal = permanent,
         .inSmartClean = true},
        {.id = "xcode-watch-support", .group = developer, .title = "Xcode \u00B7 watchOS Support",
         .explanation = "Symbols for watchOS versions. Downloaded again if needed.", .risk = safe,
         .base = "Library/Developer/Xcode/watchOS DeviceSupport", .removal = permanent, .inSmartClean = true},
        {.id = "simulator-caches", .group = developer, .title = "Simulators \u00B7 Caches",
         .explanation = "iOS Simulator caches. They\u2019re rebuilt automatically.", .risk = safe,
         .base = "Library/Developer/CoreSimulator/Caches", .removal = permanent, .inSmartClean = true},
        {.id = "xcode-archives", .group = developer, .title = "Xcode \u00B7 Archives",
         .explanation = "Archived builds for distribution. Used to read crash reports from released versions.",
         .risk = review, .base = "Library/Developer/Xcode/Archives", .removal = toTrash, .inSmartClean = false},
        {.id = "npm-cache", .group = developer, .title = "npm cache",
         .explanation = "Packages downloaded by npm. Downloaded again when you install.", .risk = safe,
         .base = ".npm/_cacache", .removal = permanent, .inSmartClean = false},
        {.id = "gradle-cache", .group = developer, .title = "Gradle cache",
         .explanation = "Dependencies downloaded by Gradle (Android/Java).", .risk = safe, .base = ".gradle/caches",
         .removal = permanent, .inSmartClean = false},
        {.id = "dot-cache", .group = developer, .title = "Tool caches (~/.cache)",
         .explanation = "Downloads and builds of pip, Hugging Face, Go, Playwright, JetBrains and other tools, and "
                        "Spotify\u2019s offline songs. They may hold large models you\u2019d have to download again.",
         .risk = review, .base = ".cache", .removal = permanent, .inSmartClean = false,
         .linuxPlaces = {L::toolCaches}},
        {.id = "ios-updates", .group = devices, .title = "Downloaded iOS updates",
         .explanation = "iOS/iPadOS installers downloaded for your devices. Downloaded again if needed.",
         .risk = safe, .base = "Library/iTunes/iPhone Software Updates", .removal = permanent, .inSmartClean = true},
        {.id = "ios-backups", .group = devices, .title = "iPhone/iPad backups",
         .explanation = "Local backups of your devices. Delete them only if you have an iCloud backup or no longer "
                        "need them.",
         .risk = review, .base = "Library/Application Support/MobileSync/Backup", .removal = toTrash,
         .inSmartClean = false},
        {.id = "old-installers", .group = downloads, .title = "Installers in Downloads",
         .explanation = "Installers (" TOLVEX_INSTALLER_FILES
                        ") downloaded more than a week ago. The app is usually already installed.",
         .risk = review, .base = "Downloads", .removal = toTrash, .inSmartClean = false,
         .extensions = std::move(installers), .minAgeDays = 7, .linuxPlaces = {L::downloads}},
    };
  }();
  return rules;
}

namespace {

// Whether the entry `first` of a folder (with `second` the name below it, if any) is one the folder's
// place gives to its rule; false passes it on to the next folder or rule.
bool placeTakes(const std::optional<LinuxJunkPlace>& place, const std::string& first,
                const std::optional<std::string_view>& second) {
  if (!place) return true;
  switch (*place) {
    case LinuxJunkPlace::cacheHome: return !toolCacheNames().contains(first);
    case LinuxJunkPlace::toolCaches: return toolCacheNames().contains(first);
    case LinuxJunkPlace::flatpakCaches: return second == "cache";
    default: return true;
  }
}

}  // namespace

const JunkRule* ruleForPath(std::string_view path, const JunkPlaces& places) {
  for (const JunkRule& rule : JunkRule::all()) {
    for (const JunkFolder& folder : rule.folders(places)) {
      if (!isInside(path, folder.path)) continue;
      std::string_view rest = path.substr(folder.path.back() == '/' ? folder.path.size() : folder.path.size() + 1);
      auto components = pathComponents(rest);
      const std::string first = components.empty() ? std::string() : std::string(components.front());
      if (rule.excludedNames.contains(first)) return nullptr;
      if (!places.ownCache.empty() && !first.empty() && appendPath(folder.path, first) == places.ownCache)
        return nullptr;
      const auto second = components.size() > 1 ? std::optional(components[1]) : std::nullopt;
      if (!placeTakes(folder.place, first, second)) continue;
      if (!rule.extensions) return &rule;
      if (rule.extensions->contains(asciiLowercased(pathExtension(first)))) return &rule;
    }
  }
  return nullptr;
}

}  // namespace tolvex
