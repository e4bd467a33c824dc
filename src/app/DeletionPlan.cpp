#include "app/DeletionPlan.h"

#include "model/SafetyVerdict.h"
#include "platform/Paths.h"

namespace tolvex {

namespace {

// An item that really lies elsewhere than where it was found (a folder on its path is a link) is not
// what its folder's rule says it is.
bool isReachedThroughALink(const std::string& path, const std::string& realPath) {
  return !realPath.empty() && pathForJudging(realPath) != pathForJudging(path);
}

PlanItem plannedItemAt(std::string path, std::string name, int64_t size, Removal removal, SafetyVerdict verdict,
                       std::optional<FolderAnchor> within, const std::string& realPath) {
  const bool elsewhere = isReachedThroughALink(path, realPath);
  return PlanItem{std::move(path),    std::move(name),   size,     elsewhere ? Removal::trash : removal,
                  std::move(verdict), std::move(within), elsewhere};
}

}  // namespace

Removal removalOnConfirm(const PlanItem& item, bool deletePermanently) {
  return deletePermanently && !item.liesElsewhere ? Removal::permanent : item.removal;
}

std::vector<PlanItem> plannedJunkItems(const JunkItem& item, Removal removal, const SafetyContext& safety) {
  std::vector<PlanItem> planned;
  const std::vector<JunkPart> parts = item.parts();
  for (const JunkPart& part : parts) {
    SafetyVerdict verdict = SafetyVerdict::forPath(part.url, safety);
    if (item.verdict.risk > verdict.risk) verdict = item.verdict;
    const std::string realPath = part.folder ? appendPath(part.folder->realPath, lastPathComponent(part.url)) : "";
    // The sheet lists each folder of an item on a row of its own: named after the item alone, a Snap
    // app's rows could not be told apart, so each also names the folder holding it ("common", a
    // revision).
    std::string name = item.name();
    if (parts.size() > 1) name += " \u00B7 " + lastPathComponent(parentPath(part.url));
    planned.push_back(
        plannedItemAt(part.url, std::move(name), part.size, removal, std::move(verdict), part.anchor(), realPath));
  }
  return planned;
}

PlanItem plannedWhereItLies(const std::string& path, std::string name, int64_t size, Removal removal,
                            const SafetyContext& safety) {
  JudgedPlace place = judgeWhereItLies(path, safety);
  return plannedItemAt(path, std::move(name), size, removal, std::move(place.verdict), std::move(place.folder),
                       place.realPath);
}

}  // namespace tolvex
