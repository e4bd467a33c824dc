// Quick Clean, from the button to the report: a junk search shown for at least a minimum time, the
// user's choice of rules, and a clean of what is safe where it really lies. The search is the junk
// screen's (`loadJunk`), the clean goes through `runDeletion` like every other, so its removals reach
// History as theirs do; the requests are unattended ones (`DeletionRequest::unattended`).
#include <QPointer>
#include <cmath>

#include "app/AppState.h"

namespace tolvex {

void AppState::afterMinimum(double startedAt, int minimumMs, std::function<void()> then) {
  const int64_t elapsedMs = std::llround((env_.steadyClock() - startedAt) * 1000.0);
  const int64_t remainingMs = minimumMs - elapsedMs;
  if (remainingMs <= 0) {
    then();
    return;
  }
  QPointer<AppState> self(this);
  env_.wait(static_cast<int>(remainingMs), [self, then = std::move(then)] {
    if (self) then();
  });
}

void AppState::startQuickClean() {
  if (quickCleanRunning_) return;
  quickCleanRunning_ = true;
  quickCleanPhase_ = QuickCleanPhase::scanning;
  notify(&AppState::quickCleanChanged);
  const double started = env_.steadyClock();
  loadJunk([this, started] {
    afterMinimum(started, env_.timings.quickCleanSearchMinimumMs, [this] {
      quickCleanRunning_ = false;
      quickCleanPhase_ = QuickCleanPhase::review;
      notify(&AppState::quickCleanChanged);
    });
  });
}

void AppState::setQuickCleanSelection(std::set<std::string> selection) {
  quickCleanSelection_ = std::move(selection);
  notify(&AppState::quickCleanChanged);
}

void AppState::setQuickCleanPhase(QuickCleanPhase phase) {
  if (quickCleanRunning_ || quickCleanPhase_ == phase) return;
  quickCleanPhase_ = phase;
  notify(&AppState::quickCleanChanged);
}

void AppState::runQuickClean() {
  if (quickCleanRunning_) return;
  // Each rule's own removal: Quick Clean does not follow "permanentDelete". Nobody reviews the items
  // one by one, so only what is safe where it really lies goes; the rest is reported with its reason.
  std::vector<DeletionRequest> requests;
  for (const JunkFinding& finding : junk_) {
    if (!quickCleanSelection_.contains(finding.rule.id)) continue;
    for (const JunkItem& item : finding.items)
      for (DeletionRequest& request : unattendedRequests(item, finding.rule.removal))
        requests.push_back(std::move(request));
  }
  if (requests.empty()) return;
  quickCleanRunning_ = true;
  quickCleanPhase_ = QuickCleanPhase::cleaning;
  notify(&AppState::quickCleanChanged);
  const double started = env_.steadyClock();
  runDeletion(std::move(requests), false, [this, started](const DeletionReport& report) {
    afterMinimum(started, env_.timings.quickCleanMinimumMs, [this, report] {
      quickCleanRunning_ = false;
      lastReport_ = report;
      quickCleanPhase_ = QuickCleanPhase::done;
      notify(&AppState::quickCleanChanged);
      loadJunk();  // the findings show what is left
    });
  });
}

}  // namespace tolvex
