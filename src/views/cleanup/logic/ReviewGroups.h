#pragma once
// The review of Quick Clean as plain data: findings grouped by junk group, the groups spread over
// two balanced columns, and the byte sums the stage shows. No Qt widgets.
#include <QString>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engines/DeletionHistory.h"
#include "engines/JunkFinder.h"
#include "platform/Saturating.h"

namespace tolvex {

// One card: a group and the positions, in the reviewed list, of its findings (in list order).
struct ReviewGroup {
  JunkGroup group = JunkGroup::system;
  std::vector<size_t> findings;

  bool operator==(const ReviewGroup&) const = default;
};

using ReviewColumn = std::vector<ReviewGroup>;

// The groups in group order, each with its findings (those that still hold an item: a deletion may
// have emptied one), spread over at most two columns: a group goes
// left while the left column weighs no more than the right, and adds its finding count + 1.5 to the
// weight of its column. Columns without a group are left out.
std::vector<ReviewColumn> buildReviewGroups(const std::vector<JunkFinding>& findings);

// Sizes are added saturating, so a damaged size cannot wrap a sum around to a small or negative one.
// The sizes of a finding's items that the clean will take: those safe where they really lie (what
// the unattended clean refuses, such as an item reached through a link, is never promised).
int64_t findingTotal(const JunkFinding& finding);
// What a finding holds that the clean leaves alone: its items that need a look before they go (an
// installer, an item reached through a link), which only a review one by one, on the Junk screen,
// removes. Counted and added up whether or not the rule is ticked.
struct LeftForReview {
  int64_t count = 0;
  int64_t size = 0;
  bool operator==(const LeftForReview&) const = default;
};
LeftForReview leftForReview(const JunkFinding& finding);
// The same for every finding of a group.
LeftForReview leftForReview(const std::vector<JunkFinding>& findings, const ReviewGroup& group);
// The sizes of every finding of a group, ticked or not.
int64_t groupTotal(const std::vector<JunkFinding>& findings, const ReviewGroup& group);
// What the ticked rules would free: the totals of the findings whose rule is in `selection`.
int64_t selectedSize(const std::vector<JunkFinding>& findings, const std::set<std::string>& selection);

// How many of the entries (removals made with Tolvex) are still in the Trash that `trash` (the Trash
// rule's finding) would empty: not restored, and their Trash location one of its items. Emptying the
// Trash takes them out of History's reach.
int64_t restorableInTrash(const JunkFinding& trash, const std::vector<HistoryEntry>& entries);

// The symbol on a group's card: "sparkles", "trash.fill", "paperclip", "hammer.fill", "iphone",
// "arrow.down.circle.fill".
QString junkGroupSymbol(JunkGroup group);
// The group's title, translated.
QString junkGroupTitle(JunkGroup group);

}  // namespace tolvex
