// The loaders behind the cleanup screens.
#include <algorithm>
#include <memory>

#include "app/AppState.h"

namespace tolvex {

void AppState::loadJunk(std::function<void()> done) {
  if (done) junkWaiters_.push_back(std::move(done));
  junkPrunedDuringSearch_.clear();  // this search reads the disk as it is now
  junkLoading_ = true;
  notify(&AppState::junkChanged);
  const bool access = hasFullDiskAccess_;
  const double now = env_.clock();
  // Only the newest search publishes: an older one would bring back what a newer one, or a deletion
  // since, no longer lists.
  using Findings = std::vector<JunkFinding>;
  junkSearch_->run<Findings>([this, access, now] { return env_.findJunk(JunkRule::all(), access, now); },
                             [this](Findings& findings) { publishJunk(std::move(findings)); });
}

void AppState::publishJunk(std::vector<JunkFinding> findings) {
  for (JunkFinding& finding : findings)
    std::erase_if(finding.items, [this](const JunkItem& item) {
      return item.anyPath([this](const std::string& path) { return junkPrunedDuringSearch_.contains(path); });
    });
  junkPrunedDuringSearch_.clear();
  junk_ = std::move(findings);
  ++junkPublished_;
  junkLoading_ = false;
  notify(&AppState::junkChanged);
  for (auto& waiter : std::exchange(junkWaiters_, {})) waiter();
}

void AppState::loadApps(bool force) {
  if (!force && (!apps_.empty() || appsLoading_)) return;
  appsLoading_ = true;
  notify(&AppState::appsChanged);
  // Only the newest load publishes: one that a newer load overtook would put back what that one, or
  // a deletion since, no longer lists. So the watch of an overtaken load ends here.
  if (appsWatch_) endWatch(appsWatch_);
  auto watch = appsWatch_ = watchPrunes();
  using Apps = std::vector<InstalledApp>;
  appsLoad_->run<Apps>([this] { return env_.installedApps(); },
                       [this, watch](Apps& apps) { publishApps(watch, std::move(apps)); });
}

void AppState::publishApps(const std::shared_ptr<PruneWatch>& watch, std::vector<InstalledApp> apps) {
  endWatch(watch);
  std::erase_if(apps, [&](const InstalledApp& app) { return watch->paths.contains(app.path); });
  apps_ = std::move(apps);
  appsLoading_ = false;
  notify(&AppState::appsChanged);
}

void AppState::loadLeftovers(bool fresh) {
  loadOnce(&AppState::leftoversLoading_, &AppState::leftoversChanged, [this, fresh] {
    auto watch = watchPrunes();
    // Without a list the applications are gathered too: the search needs to know what is installed.
    std::optional<std::vector<InstalledApp>> known;
    if (!apps_.empty() && !fresh) known = apps_;
    using Apps = std::vector<InstalledApp>;
    using Leftovers = std::vector<Leftover>;
    work_->runInSteps<Apps, Leftovers>(
        [this, known = std::move(known)](const BackgroundWork::Steps<Apps>& steps) {
          const Apps apps = known ? *known : env_.installedApps();
          // The gathered list shows at once; the leftover search can take a while longer.
          if (!known) steps.post(apps);
          return env_.findLeftovers(apps);
        },
        [this, watch](Apps& gathered) { publishGatheredApps(watch, std::move(gathered)); },
        [this, watch](Leftovers& leftovers) { publishLeftovers(watch, std::move(leftovers)); });
  });
}

void AppState::publishGatheredApps(const std::shared_ptr<PruneWatch>& watch, std::vector<InstalledApp> gathered) {
  // Published only where no other list is, or is on its way (`appsLoading`). What is deleted after
  // this goes from `apps` as from any list.
  if (!apps_.empty() || appsLoading_) return;
  std::erase_if(gathered, [&](const InstalledApp& app) { return watch->paths.contains(app.path); });
  apps_ = std::move(gathered);
  notify(&AppState::appsChanged);
}

void AppState::publishLeftovers(const std::shared_ptr<PruneWatch>& watch, std::vector<Leftover> leftovers) {
  endWatch(watch);
  std::erase_if(leftovers, [&](const Leftover& leftover) { return watch->paths.contains(leftover.path); });
  leftovers_ = std::move(leftovers);
  leftoversLoading_ = false;
  leftoversSearched_ = true;
  notify(&AppState::leftoversChanged);
}

void AppState::reloadApplications() {
  const bool listed = !apps_.empty() || appsLoading_;
  if (listed) loadApps(true);
  if (leftoversSearched_) loadLeftovers(true);
}

std::shared_ptr<AppState::PruneWatch> AppState::watchPrunes() {
  auto watch = std::make_shared<PruneWatch>();
  pruneWatches_.push_back(watch);
  return watch;
}

void AppState::endWatch(const std::shared_ptr<PruneWatch>& watch) { std::erase(pruneWatches_, watch); }

void AppState::loadOnce(bool AppState::*flag, void (AppState::*signal)(), std::function<void()> work) {
  if (this->*flag) return;
  this->*flag = true;
  notify(signal);
  work();
}

void AppState::loadCloud() {
  loadOnce(&AppState::cloudLoading_, &AppState::cloudChanged, [this] {
    work_->run<CloudReport>([this] { return env_.inspectICloud(); },
                            [this](CloudReport& report) {
                              cloud_ = std::move(report);
                              cloudLoading_ = false;
                              notify(&AppState::cloudChanged);
                            });
  });
}

}  // namespace tolvex
