/*
 * Orders, selects and plans the Developer screen's rows. `clickedDevHeader` rewrites the list of
 * comparators, `sortDevItems` applies it key by key through `compareDevItems`, and the selected
 * rows become plan items through `developerPlan`.
 */
#include "views/cleanup/logic/DeveloperRows.h"

#include <algorithm>
#include <limits>

#include "model/Risk.h"
#include "platform/Saturating.h"

namespace tolvex {

namespace {

// Built on `<` alone, so a key type needs only a less-than; neither less gives 0.
template <typename T>
int developerRowsThreeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

DevSortOrder initialDevSortOrder() { return {DevComparator{DevKey::size, false}}; }

DevSortOrder clickedDevHeader(const DevSortOrder& order, DevKey key) {
  DevSortOrder out = order;
  // Example: [size desc, title asc] and a click on size gives [size asc, title asc]; a click on
  // title erases its old entry and gives [title asc, size desc], so a key never appears twice.
  if (!out.empty() && out.front().key == key) {
    out.front().ascending = !out.front().ascending;
    return out;
  }
  std::erase_if(out, [key](const DevComparator& c) { return c.key == key; });
  out.insert(out.begin(), DevComparator{key, true});
  return out;
}

int compareDevItems(const DevItem& a, const DevItem& b, DevKey key) {
  switch (key) {
    case DevKey::title: return developerRowsThreeWay(a.title, b.title);
    case DevKey::detail: return developerRowsThreeWay(a.detail, b.detail);
    case DevKey::size: return developerRowsThreeWay(a.size, b.size);
    case DevKey::lastTouched: return developerRowsThreeWay(a.lastTouched, b.lastTouched);
  }
  // Reached only for a value outside the enum; such a key never separates two items.
  return 0;
}

void sortDevItems(std::vector<DevItem>& items, const DevSortOrder& order) {
  std::sort(items.begin(), items.end(), [&order](const DevItem& a, const DevItem& b) {
    for (const DevComparator& c : order) {
      const int cmp = compareDevItems(a, b, c.key);
      if (cmp != 0) return c.ascending ? cmp < 0 : cmp > 0;
    }
    // `std::sort` is not stable, so the path is the last tie-break; without it equal rows could
    // swap places between redraws.
    return a.path < b.path;
  });
}

std::vector<DevItem> selectedDevItems(const std::vector<DevItem>& rows, const std::set<std::string>& selection) {
  std::vector<DevItem> out;
  if (selection.empty()) return out;
  for (const DevItem& row : rows)
    if (selection.contains(row.path)) out.push_back(row);
  return out;
}

int64_t totalDevSize(const std::vector<DevItem>& items) {
  return saturatingSum(items, [](const DevItem& item) { return item.size; });
}

std::vector<PlanItem> developerPlan(const std::vector<DevItem>& rows, const SafetyContext& safety) {
  std::vector<PlanItem> plan;
  plan.reserve(rows.size());
  for (const DevItem& row : rows) {
    if (!row.found) {
      // A row not found by a junk rule becomes one plan item, judged by its own path.
      plan.push_back(PlanItem{row.path, row.title, row.size, row.removal, SafetyVerdict::forPath(row.path, safety)});
      continue;
    }
    // A junk rule's item goes as Junk plans it (each of its folders): within its rule's folder as
    // searched, judged where it really lay, and to the Trash when a link led to it.
    for (PlanItem& item : plannedJunkItems(*row.found, row.removal, safety)) {
      item.name = row.title;
      plan.push_back(std::move(item));
    }
  }
  return plan;
}

std::optional<std::string> revealedDevPath(const std::vector<DevItem>& rows) {
  if (rows.empty()) return std::nullopt;
  return rows.front().path;
}

}  // namespace tolvex
