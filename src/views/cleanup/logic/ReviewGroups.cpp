/*
 * Turns junk findings into the Quick Clean review. Findings are recorded by their position in one
 * vector, grouped into cards and balanced over two columns. The totals take that same vector and
 * skip any position past its end. Only items with Risk::safe count toward what the clean frees;
 * every other item counts as left for review.
 */
#include "views/cleanup/logic/ReviewGroups.h"

#include <QCoreApplication>
#include <limits>
#include <unordered_set>

namespace tolvex {

std::vector<ReviewColumn> buildReviewGroups(const std::vector<JunkFinding>& findings) {
  std::vector<ReviewGroup> groups;
  for (JunkGroup group : kAllJunkGroups) {
    ReviewGroup g{group, {}};
    for (size_t i = 0; i < findings.size(); ++i)
      if (findings[i].rule.group == group && !findings[i].items.empty()) g.findings.push_back(i);
    if (!g.findings.empty()) groups.push_back(std::move(g));
  }
  ReviewColumn left, right;
  double leftWeight = 0, rightWeight = 0;
  for (ReviewGroup& g : groups) {
    // Example: groups with 3, 1 and 2 findings weigh 4.5, 2.5 and 3.5. The first goes left (0 ≤
    // 0), the second right (4.5 > 0), and the third right (4.5 > 2.5), leaving 4.5 against 6.0.
    const double weight = static_cast<double>(g.findings.size()) + 1.5;
    // Ties go left, so a single group always lands in the left column.
    if (leftWeight <= rightWeight) {
      leftWeight += weight;
      left.push_back(std::move(g));
    } else {
      rightWeight += weight;
      right.push_back(std::move(g));
    }
  }
  std::vector<ReviewColumn> columns;
  // Empty columns are dropped, so the result holds zero, one or two columns.
  if (!left.empty()) columns.push_back(std::move(left));
  if (!right.empty()) columns.push_back(std::move(right));
  return columns;
}

int64_t findingTotal(const JunkFinding& finding) {
  int64_t total = 0;
  for (const JunkItem& item : finding.items)
    if (item.verdict.risk == Risk::safe) total = saturatingAdd(total, item.size);
  return total;
}

LeftForReview leftForReview(const JunkFinding& finding) {
  LeftForReview left;
  for (const JunkItem& item : finding.items) {
    // Any risk other than safe, however it is graded, counts as left for review.
    if (item.verdict.risk == Risk::safe) continue;
    ++left.count;
    left.size = saturatingAdd(left.size, item.size);
  }
  return left;
}

LeftForReview leftForReview(const std::vector<JunkFinding>& findings, const ReviewGroup& group) {
  LeftForReview left;
  for (size_t i : group.findings) {
    if (i >= findings.size()) continue;
    const LeftForReview one = leftForReview(findings[i]);
    left.count = saturatingAdd(left.count, one.count);
    left.size = saturatingAdd(left.size, one.size);
  }
  return left;
}

int64_t groupTotal(const std::vector<JunkFinding>& findings, const ReviewGroup& group) {
  int64_t total = 0;
  for (size_t i : group.findings)
    if (i < findings.size()) total = saturatingAdd(total, findingTotal(findings[i]));
  return total;
}

int64_t selectedSize(const std::vector<JunkFinding>& findings, const std::set<std::string>& selection) {
  int64_t total = 0;
  for (const JunkFinding& finding : findings)
    if (selection.contains(finding.rule.id)) total = saturatingAdd(total, findingTotal(finding));
  return total;
}

int64_t restorableInTrash(const JunkFinding& trash, const std::vector<HistoryEntry>& entries) {
  std::unordered_set<std::string> items;
  // Matching compares an entry's trashPath with the items' url strings exactly; restored entries
  // and entries without a Trash path never count.
  for (const JunkItem& item : trash.items) items.insert(item.url);
  int64_t count = 0;
  for (const HistoryEntry& entry : entries)
    if (!entry.restored && entry.trashPath && items.contains(*entry.trashPath)) ++count;
  return count;
}

QString junkGroupSymbol(JunkGroup group) {
  switch (group) {
    case JunkGroup::system: return QStringLiteral("sparkles");
    case JunkGroup::trash: return QStringLiteral("trash.fill");
    case JunkGroup::mail: return QStringLiteral("paperclip");
    case JunkGroup::developer: return QStringLiteral("hammer.fill");
    case JunkGroup::devices: return QStringLiteral("iphone");
    case JunkGroup::downloads: return QStringLiteral("arrow.down.circle.fill");
  }
  // Reached only by a group outside the enum.
  return QStringLiteral("sparkles");
}

QString junkGroupTitle(JunkGroup group) { return QCoreApplication::translate("JunkGroup", title(group)); }

}  // namespace tolvex
