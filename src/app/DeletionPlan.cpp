#include "app/DeletionPlan.h"

#include "model/SafetyVerdict.h"
#include "platform/Paths.h"

namespace tolvex {

PlanItem plannedJunkItem(const JunkItem& item, Removal removal, const SafetyContext& safety) {
  SafetyVerdict verdict = SafetyVerdict::forPath(item.url, safety);
  if (item.verdict.risk > verdict.risk) verdict = item.verdict;
  return PlanItem{item.url, item.name(), item.size, removal, std::move(verdict), item.anchor()};
}

PlanItem plannedWhereItLies(const std::string& path, std::string name, int64_t size, Removal removal,
                            const SafetyContext& safety) {
  JudgedPlace place = judgeWhereItLies(path, safety);
  return PlanItem{path, std::move(name), size, removal, std::move(place.verdict), std::move(place.folder)};
}

}  // namespace tolvex
