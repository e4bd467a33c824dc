#pragma once
// The deleter: the one place where reviewed items are moved to the Trash or removed for good.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engines/DeletionHistory.h"
#include "model/JunkRule.h"
#include "platform/FailureReason.h"
#include "platform/FolderHandle.h"
#include "platform/Identifiers.h"
#include "platform/Translatable.h"

namespace tolvex {

struct SafetyContext;

struct DeletionRequest {
  std::string id;  // UUID
  std::string path;
  int64_t size = 0;  // bytes the caller attributes to the item
  Removal removal = Removal::trash;
  // The folder the item was found in (a scan's root, a junk rule's folder, the folder of an
  // application's data), as it was then: the item goes only while that folder is still the same
  // folder in the same place. None: no link anywhere on the path is followed.
  std::optional<FolderAnchor> within = std::nullopt;
  // Nobody reviewed this item: it goes only when it is safe where it really lies at the act. Only
  // `unattended` sets it.
  bool onlyIfSafe = false;

  // A request with a new identifier.
  static DeletionRequest make(std::string path, int64_t size, Removal removal);
  // The request of a clean that nobody reviews item by item (the scheduled clean, Quick Clean):
  // carried out only while `within` is still the folder searched, and only when the item is safe
  // where it really lies at that moment; anything else is left alone and reported with its reason.
  static DeletionRequest unattended(std::string path, int64_t size, Removal removal,
                                    std::optional<FolderAnchor> within);
};

struct DeletionFailure {
  std::string id;  // UUID
  std::string path;
  std::string reason;
};

struct DeletionReport {
  int64_t freed = 0;         // sizes of the requests removed for good
  int64_t movedToTrash = 0;  // sizes of the requests moved to the Trash
  std::vector<std::string> deletedPaths;
  std::vector<DeletionFailure> failures;
  std::vector<DeletionFailure> skippedProtected;
  // Removals for good that failed part way (a mount point inside the item, something that could not
  // be removed): what went is in `freed` and has a history entry marked partial; the rest stays.
  std::vector<DeletionFailure> partlyRemoved;
};

// `deletedPaths` and the failures hold each request's path as given; a history entry's `originalPath`
// is where the item really was when it was acted on: the request's path in its plain form (see
// `pathForJudging`) with its folder's place as found (`within`) resolved. For a path a scan produced
// under its own root the two are the same.
struct DeletionOutcome {
  DeletionReport report;
  std::vector<HistoryEntry> entries;  // one per deleted path, in the same order
};

// Carries out the requests in order. Each path is judged again first: a protected one is refused. Then
// the folder holding the item is opened once: below the request's `within` folder, which must still be
// the folder it was (checked on the open descriptor), or from "/"; in both cases without following a
// link. A folder that changed, or a link where a folder was, means the tree changed since it was looked
// at: the item is left alone (`kFolderChangedReason`), or refused when the link leads to a protected
// place. The item is then judged where it really lies (`SafetyVerdict::forPlace`): protected is
// refused, and a request made with `onlyIfSafe` goes only when safe there (else a failure with
// `kNeedsReviewReason` and the verdict's reason). A safe or review item is then moved to the Trash or
// removed for good as asked, through that open folder only, so a folder of the path swapped for a link
// meanwhile cannot redirect the act; a removal for good that fails part way is reported in
// `partlyRemoved` and recorded with what went. Every request ends in the report. Each history entry is dated by
// `clock` (seconds since 1970) when its item went. Blocking: run it off the user-interface thread.
[[nodiscard]] DeletionOutcome performDeletion(const std::vector<DeletionRequest>& requests,
                                              const SafetyContext& context,
                                              const std::function<double()>& clock = nowSince1970);

// The reason given to an item whose folders changed (a folder replaced, a link where a folder was)
// since it was found.
inline constexpr const char* kFolderChangedReason =
    TOLVEX_TR_NOOP("Reason", "The folder changed since the scan, so it was left alone.");

// What a clean nobody reviewed says of an item that is not safe where it really lies, before that
// place's own reason.
inline constexpr const char* kNeedsReviewReason = TOLVEX_TR_NOOP("Reason", "Left alone: it needs your review.");

// What is said of an item removed for good only in part, before the reason the rest stayed.
inline constexpr const char* kPartlyRemovedReason =
    TOLVEX_TR_NOOP("Reason", "Only partly removed: what went is in History, and the rest stays.");

}  // namespace tolvex
