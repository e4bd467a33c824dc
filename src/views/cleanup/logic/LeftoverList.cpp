/*
 * Works out the App Leftovers table's state from the store's rows. A sort order is a list of
 * comparators: header clicks rebuild it, and a stable multi-key sort applies it. The selection is
 * kept as paths and picks out the rows that are summed, planned for the Trash or revealed. Cell
 * texts come from each row's path, location and date.
 */
#include "views/cleanup/logic/LeftoverList.h"

#include <algorithm>
#include <limits>

#include "app/UiText.h"
#include "model/SafetyVerdict.h"
#include "platform/Paths.h"
#include "platform/Saturating.h"
#include "views/analysis/logic/NodeLists.h"

namespace tolvex {

namespace {

template <typename T>
int leftoverListCompareValues(const T& a, const T& b) {
  // A three-way result built only from operator<, so each key type needs nothing more than
  // less-than; 0 means the next comparator decides.
  return a < b ? -1 : (b < a ? 1 : 0);
}

int compareLeftovers(const Leftover& a, const Leftover& b, LeftoverKey key) {
  switch (key) {
    case LeftoverKey::identifier: return leftoverListCompareValues(a.identifier, b.identifier);
    case LeftoverKey::location: return leftoverListCompareValues(a.location, b.location);
    case LeftoverKey::size: return leftoverListCompareValues(a.size, b.size);
  }
  // Reached only by a key outside the enum, which then compares as a tie.
  return 0;
}

}  // namespace

LeftoverSortOrder defaultLeftoverSortOrder() { return {LeftoverComparator{LeftoverKey::size, false}}; }

LeftoverSortOrder clickedLeftoverHeader(const LeftoverSortOrder& order, LeftoverKey key) {
  LeftoverSortOrder out = order;
  // Example: from [size descending], a click on size gives [size ascending]; a click on identifier
  // gives [identifier ascending, size descending].
  if (!out.empty() && out.front().key == key) {
    out.front().ascending = !out.front().ascending;
    return out;
  }
  // Dropping the key's older entry keeps each key in the order at most once.
  std::erase_if(out, [key](const LeftoverComparator& c) { return c.key == key; });
  out.insert(out.begin(), LeftoverComparator{key, true});
  return out;
}

std::vector<Leftover> sortedLeftovers(std::vector<Leftover> leftovers, const LeftoverSortOrder& order) {
  std::stable_sort(leftovers.begin(), leftovers.end(), [&](const Leftover& a, const Leftover& b) {
    for (const LeftoverComparator& c : order) {
      const int r = compareLeftovers(a, b, c.key);
      // For an ascending comparator a comes first when r < 0; for a descending one when r > 0. A
      // full tie returns false, so stable_sort keeps the incoming order.
      if (r != 0) return c.ascending ? r < 0 : r > 0;
    }
    return false;
  });
  return leftovers;
}

std::vector<Leftover> selectedLeftovers(const std::vector<Leftover>& rows, const std::set<std::string>& selection) {
  std::vector<Leftover> out;
  // An empty selection returns at once without scanning the rows.
  if (selection.empty()) return out;
  for (const Leftover& row : rows)
    if (selection.contains(row.path)) out.push_back(row);
  return out;
}

int64_t summedSize(const std::vector<Leftover>& rows) {
  return saturatingSum(rows, [](const Leftover& row) { return row.size; });
}

// Every row goes to the Trash, and its display name is the path's last component.
std::vector<PlanItem> leftoverPlanItems(const std::vector<Leftover>& rows, const SafetyContext& safety) {
  std::vector<PlanItem> items;
  for (const Leftover& row : rows)
    items.push_back(plannedWhereItLies(row.path, lastPathComponent(row.path), row.size, Removal::trash, safety));
  return items;
}

std::optional<std::string> revealedLeftover(const std::vector<Leftover>& rows, const std::set<std::string>& paths) {
  for (const Leftover& row : rows)
    if (paths.contains(row.path)) return row.path;
  return std::nullopt;
}

QString leftoverLocationText(const Leftover& leftover,
                             const std::function<std::string(const std::string&)>& shownFolder) {
  // An empty shownFolder function leaves the parent folder's path unchanged.
  const std::string folder = parentPath(leftover.path);
  return coreText("AppInventory", leftover.location) + QStringLiteral(" \u00B7 ") +
         QString::fromStdString(shownFolder ? shownFolder(folder) : folder);
}

// An absent date is formatted as the value 0.
QString leftoverModifiedText(const std::optional<double>& modified) { return shortDateText(modified.value_or(0)); }

}  // namespace tolvex
