#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engines/DeletionHistory.h"
#include "engines/JunkFinder.h"
#include "model/JunkRule.h"
#include "model/Risk.h"
#include "platform/FolderHandle.h"

namespace tolvex {

// One item proposed for deletion. Items are identified by their path.
struct PlanItem {
  std::string path;  // bytes, absolute
  std::string name;
  int64_t size = 0;
  Removal removal = Removal::trash;
  SafetyVerdict verdict;
  // The folder the item was judged in, as it was then (see `DeletionRequest::within`).
  std::optional<FolderAnchor> within = std::nullopt;
  // Reached through a link, it really lies elsewhere than its path says: it goes to the Trash, so that
  // History can bring it back, whatever its rule's removal or the "delete permanently" setting says.
  bool liesElsewhere = false;
  bool operator==(const PlanItem& other) const { return path == other.path; }
};

// A found junk item, planned with its rule's `removal`: one planned item for each of its folders
// (`JunkItem::parts`), named after the item and, when it has several, after the folder holding each
// ("firefox · common", "firefox · 4848"); each judged where it really lay when searched (the stricter
// of the item's verdict and its path's verdict now), to go only while the folder it was found in is
// still the one searched. A folder that really lay elsewhere than its path says (reached
// through a link) goes to the Trash whatever `removal` says.
std::vector<PlanItem> plannedJunkItems(const JunkItem& item, Removal removal, const SafetyContext& safety);

// An item named by its path (an application, its data, a leftover), judged where it lies now
// (`judgeWhereItLies`), to go only while the folder holding it is still that folder; to the Trash
// whatever `removal` says when it lies elsewhere than its path says.
PlanItem plannedWhereItLies(const std::string& path, std::string name, int64_t size, Removal removal,
                            const SafetyContext& safety);

// How `item` is removed once confirmed, with "delete permanently" set to `deletePermanently`: the setting
// removes for good all but what a link led to, which goes to the Trash where it lies.
Removal removalOnConfirm(const PlanItem& item, bool deletePermanently);

// A deletion awaiting the user's confirmation.
struct DeletionPlan {
  std::string id;  // new UUID for each plan
  QString title;
  std::vector<PlanItem> items;
};

// A transient message under the main window; its Undo restores `undoable`.
struct Toast {
  std::string id;  // new UUID for each toast
  QString message;
  std::optional<QString> detail;
  std::vector<HistoryEntry> undoable;
  // A caution (nothing was done, a request was refused) rather than a result: it is not marked as a success.
  bool warning = false;
  bool operator==(const Toast&) const = default;
};

}  // namespace tolvex
