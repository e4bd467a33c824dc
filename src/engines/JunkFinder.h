#pragma once
// The junk finder: lists every rule's folder one level deep, several at once, and measures what it finds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engines/Deleter.h"
#include "model/JunkRule.h"
#include "model/SafetyVerdict.h"
#include "platform/FolderHandle.h"

namespace tolvex {

// One folder of a junk item made of several, where the search found it.
struct JunkPart {
  std::string url;
  int64_t size = 0;       // allocated bytes of the folder and everything in it
  int64_t fileCount = 0;  // items counted inside it
  std::optional<FolderIdentity> folder = std::nullopt;  // the folder holding it, as searched

  // The folder holding the part, as the path reached it and as it really was when searched.
  std::optional<FolderAnchor> anchor() const;
  bool operator==(const JunkPart&) const = default;
};

// One direct entry of a rule's folder that the rule counts, or the several cache folders of one app.
struct JunkItem {
  std::string id;   // the item's full path
  std::string url;  // the item's path (the same bytes as `id`)
  std::string ruleID;
  int64_t size = 0;                // allocated bytes of the item and everything in it
  int64_t fileCount = 0;           // items counted inside it
  std::optional<double> modified;  // content modification, seconds since 1970
  // The folder holding the item as the search found it (where it really was, its device and inode):
  // the rule's folder, or a Flatpak app's folder for its cache; and the verdict of the place where the
  // item really lies. None: the folder's place could not be told.
  std::optional<FolderIdentity> folder = std::nullopt;
  SafetyVerdict verdict = {};
  // What the item is called where it is listed, when not its last path component: a Flatpak app's
  // cache folder is named after the app.
  std::string shownName = {};
  // A folder, as the search found it (not through a link): its icon is a folder's whatever its name.
  bool isFolder = false;
  // The item's other folders when it is made of several: a Snap app's cache folders (its common
  // folder's and each revision's) are one item named after the app, whose own path is the first of
  // them. `size` and `fileCount` count them all; `verdict` is the strictest of theirs.
  std::vector<JunkPart> moreParts = {};

  // The item's name as a list shows it.
  std::string name() const;
  // The rule's folder, as the path reached it and as it really was when searched.
  std::optional<FolderAnchor> anchor() const;
  // Every folder of the item, its own path first, each with its own size: what removing it removes.
  std::vector<JunkPart> parts() const;
  // Whether `test` holds for the path of one of the item's folders.
  template <typename Test>
  bool anyPath(Test test) const {
    if (test(url)) return true;
    for (const JunkPart& part : moreParts)
      if (test(part.url)) return true;
    return false;
  }

  bool operator==(const JunkItem&) const = default;
};

// The unattended requests (`DeletionRequest::unattended`) for a junk item, one for each of its
// folders (`JunkItem::parts`), each within the folder it was found in as searched.
std::vector<DeletionRequest> unattendedRequests(const JunkItem& item, Removal removal);

// What one rule found: never empty when the finder makes it; items largest first.
struct JunkFinding {
  JunkRule rule;
  std::vector<JunkItem> items;

  const std::string& id() const { return rule.id; }
  int64_t totalSize() const;
};

// The work of one rule: the direct entries of its folders (`JunkRule::folders`) that the rule counts,
// largest first (equal sizes in byte order of their paths); an entry that another rule holds, or that
// another of its folders already led to, is left to that one. None when no folder can be listed.
// Entries older than the rule's minimum age are judged against `now` (seconds since 1970). A folder is
// listed wherever it leads; each item records that place and is judged there in `context`. An entry on
// another device than the folder listing it (a mount point, such as the document portal's ~/.cache/doc)
// is neither listed nor measured.
std::optional<JunkFinding> scanRule(const JunkRule& rule, const SafetyContext& context, double now);

// Does the work of `scanRule` for every rule, listing several rules and then measuring several items
// at once, whichever rule holds them (on at most 8 threads, never more than the processors), and returns the findings that hold at least one item, largest total first (equal
// totals in the order of the rules). Without full disk access the rules inside the Mail container
// are left out. Never fails: a folder that cannot be listed gives no finding.
std::vector<JunkFinding> findJunk(const std::vector<JunkRule>& rules, const SafetyContext& context, bool fullDiskAccess,
                                  double now);
// The same, judged in the standard context of `places`.
std::vector<JunkFinding> findJunk(const std::vector<JunkRule>& rules, const JunkPlaces& places, bool fullDiskAccess,
                                  double now);

}  // namespace tolvex
