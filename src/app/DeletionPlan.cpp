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
  for (const JunkPart& part : item.parts()) {
    SafetyVerdict verdict = SafetyVerdict::forPath(part.url, safety);
    if (item.verdict.risk > verdict.risk) verdict = item.verdict;
    const std::string realPath = part.folder ? appendPath(part.folder->realPath, lastPathComponent(part.url)) : "";
    planned.push_back(
        plannedItemAt(part.url, item.name(), part.size, removal, std::move(verdict), part.anchor(), realPath));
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
