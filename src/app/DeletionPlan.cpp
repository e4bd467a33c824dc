#include "app/DeletionPlan.h"

#include "model/SafetyVerdict.h"
#include "platform/Paths.h"

namespace tolvex {

namespace {

// An item that really lies elsewhere than where it was found (a folder on its path is a link) is not
// what its folder's rule says it is: it goes to the Trash, so that History can bring it back.
Removal removalWhereItLies(Removal removal, const std::string& path, const std::string& realPath) {
  if (realPath.empty() || pathForJudging(realPath) == pathForJudging(path)) return removal;
  return Removal::trash;
}

}  // namespace

PlanItem plannedJunkItem(const JunkItem& item, Removal removal, const SafetyContext& safety) {
  SafetyVerdict verdict = SafetyVerdict::forPath(item.url, safety);
  if (item.verdict.risk > verdict.risk) verdict = item.verdict;
  const std::string realPath = item.folder ? appendPath(item.folder->realPath, lastPathComponent(item.url)) : "";
  return PlanItem{item.url, item.name(), item.size, removalWhereItLies(removal, item.url, realPath), std::move(verdict),
                  item.anchor()};
}

PlanItem plannedWhereItLies(const std::string& path, std::string name, int64_t size, Removal removal,
                            const SafetyContext& safety) {
  JudgedPlace place = judgeWhereItLies(path, safety);
  return PlanItem{path, std::move(name), size, removalWhereItLies(removal, path, place.realPath),
                  std::move(place.verdict), std::move(place.folder)};
}

}  // namespace tolvex
