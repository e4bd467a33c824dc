#pragma once
// Safety verdicts: how careful the user must be before a path is removed, and why.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Risk.h"
#include "platform/Translatable.h"
#include "platform/FolderHandle.h"
#include "platform/Places.h"

namespace tolvex {

// What a verdict depends on besides the path: the user's places, the bundle reader, the running
// applications and our own bundle identifier. Tests replace the readers with fakes.
struct SafetyContext {
  Places places;
  // The bundle identifier of the bundle at a path, none when unreadable.
  std::function<std::optional<std::string>(const std::string&)> bundleIdentifier;
  // Bundle identifiers of the running applications; asked only for application bundles.
  std::function<std::vector<std::string>()> runningApplications;
  std::optional<std::string> ownBundleIdentifier;

  // The user's places given, the Info.plist reader, /proc and our own identifier.
  static SafetyContext forPlaces(const Places& places);
};

// The path that verdicts judge: "." components and repeated or trailing "/" dropped. None for a
// path that is not absolute, that has a ".." component or that holds a NUL byte: such a path is never
// judged, it is protected.
std::optional<std::string> pathForJudging(std::string_view path);

// The reason given to a path that `pathForJudging` refuses.
inline constexpr const char* kUnplainPathReason =
    TOLVEX_TR_NOOP("Reason", "Not a plain full path. Tolvex removes items only by their full path.");

// `SafetyVerdict::forPlace` judges an item where it really lies, and never calls it safe when a link
// led there from where it was found: what a folder of the user's holds through a link (a cache folder
// that leads to the Documents folder, to another disk) is not what the folder's rule or row says.
// This is the reason it gives an item it would otherwise call safe.
inline constexpr const char* kReachedThroughLinkReason = TOLVEX_TR_NOOP(
    "Reason", "It really lies in another folder, reached through a link. Make sure you don\u2019t need it.");

// The reason given to an item reached through a link whose real place has no reason of its own (a
// cache folder that leads to another disk): "%1" stands for the folder where it really lies.
//: %1 is the folder where the item really lies.
inline constexpr const char* kLinkedElsewhereReason = TOLVEX_TR_NOOP(
    "Reason", "Reached through a link: it really lies in %1. Make sure you don\u2019t need it.");

// Where an item lies now: the folder holding it as it really is, the item's real path, and the
// verdict of that place (`forPlace`). Without a folder that can be opened, the real path is empty and
// the verdict is the path's own.
struct JudgedPlace {
  std::optional<FolderAnchor> folder;
  std::string realPath;
  SafetyVerdict verdict;
};
JudgedPlace judgeWhereItLies(const std::string& path, const SafetyContext& context);

// The reason given to an installer of the downloads: true of it whatever its age (the rule's own
// explanation speaks of what it found, installers older than a week).
inline constexpr const char* kInstallerReason =
    TOLVEX_TR_NOOP("Reason", "Installer. Once the app is installed, you rarely need it again.");

// The reason given to the system folders of Linux.
inline constexpr const char* kOperatingSystemReason = TOLVEX_TR_NOOP("Reason", "Part of the operating system.");

}  // namespace tolvex
