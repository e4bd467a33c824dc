// The Overview's recommendations with their actions.
#include <QPointer>
#include <algorithm>

#include "app/AppState.h"
#include "model/SafetyVerdict.h"
#include "platform/Paths.h"

namespace tolvex {

namespace {

// One plan item per item of a finding, judged now.
std::vector<PlanItem> planItems(const JunkFinding& finding, Removal removal, const SafetyContext& safety) {
  std::vector<PlanItem> items;
  for (const JunkItem& item : finding.items)
    for (PlanItem& planned : plannedJunkItems(item, removal, safety)) items.push_back(std::move(planned));
  return items;
}

// Wraps an action of the store so that it does nothing once the store is gone.
template <typename Action>
auto whileAlive(AppState* state, Action action) {
  return [self = QPointer<AppState>(state), action](auto&&... args) {
    if (self) action(*self, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

RecommendationActions AppState::recommendationActions() {
  RecommendationActions actions;
  actions.startQuickClean = whileAlive(this, [](AppState& state) {
    state.setSection(AppSection::quickClean);
    state.startQuickClean();
  });
  actions.emptyTrash = whileAlive(this, [](AppState& state, const JunkFinding& trash) {
    //: Title of the deletion sheet (imperative).
    state.requestDeletion(planItems(trash, Removal::permanent, state.safety()), tr("Empty the Trash"));
  });
  actions.deleteInstallers = whileAlive(this, [](AppState& state, const JunkFinding& installers) {
    //: Title of the deletion sheet (imperative).
    state.requestDeletion(planItems(installers, Removal::trash, state.safety()), tr("Delete installers"));
  });
  actions.openJunk = whileAlive(this, [](AppState& state) { state.setSection(AppSection::junk); });
  actions.showLargeFiles = whileAlive(this, [](AppState& state, const std::string& home) {
    FileFilter filter;
    filter.minSize = kOldLargeFileMinimum;
    filter.modifiedOlderThanDays = 180;
    filter.pathPrefix = home + "/";
    state.setLargeFilter(filter);
    state.setSection(AppSection::large);
  });
  actions.openDeveloper = whileAlive(this, [](AppState& state) { state.setSection(AppSection::developer); });
  actions.revealInExplorer = whileAlive(this, [](AppState& state, FileNode* node) { state.revealInExplorer(node); });
  return actions;
}

void AppState::loadRecommendations() {
  const ListSources sources = listSources();
  if (!recommendationsAsked_.ask(sources)) return;  // built, or on its way, from what is on screen
  recommendationsLoading_ = true;
  notify(&AppState::recommendationsChanged);
  recommendationsBuild_->drop();  // a list of older sources is no longer wanted
  // Built from the developer artefacts of the same sources: at once when they are published,
  // otherwise once they are (publishing them goes on with the build).
  if (developerArtifactsAsked_.askedFor(sources) && !developerArtifactsLoading_)
    buildRecommendations(sources);
  else
    loadDeveloperArtifacts();
}

void AppState::buildRecommendations(const ListSources& sources) {
  // The build reads copies: the findings, and the scan, whose copy keeps the tree alive. The tree's
  // shape never changes once scanned; what a deletion marks on it (sizes, "deleted") is atomic, and a
  // list built before such a change is dropped as it comes back, its sources no longer on screen.
  auto scan = scan_ ? std::make_shared<const ScanResult>(*scan_) : nullptr;
  auto junk = std::make_shared<const std::vector<JunkFinding>>(junk_);
  using List = std::vector<Recommendation>;
  recommendationsBuild_->run<List>(
      [scan, junk, developer = developerArtifacts_, actions = recommendationActions(), home = env_.places.home,
       downloads = env_.places.downloads, now = env_.clock()] {
        const RecommendationInputs inputs{*junk, scan.get(), developer, home, now, downloads};
        return tolvex::buildRecommendations(inputs, actions);
      },
      [this, sources](List& list) { publishRecommendations(sources, std::move(list)); });
}

void AppState::publishRecommendations(const ListSources& builtFrom, std::vector<Recommendation> list) {
  if (!recommendationsAsked_.current(builtFrom, listSources())) {
    // Built from a scan or findings no longer on screen: built again from those that are.
    loadRecommendations();
    return;
  }
  recommendations_ = std::move(list);
  recommendationsLoading_ = false;
  notify(&AppState::recommendationsChanged);
}

void AppState::revealInExplorer(FileNode* node) {
  if (!node || !scan_ || node->isGone()) return;
  FileNode* folder = node->isDirectory ? node : node->parent;
  std::vector<FileNode*> chain;
  for (FileNode* n = folder; n; n = n->parent) chain.push_back(n);
  // A node of an earlier scan (kept alive by whoever holds it) is not shown in this one.
  if (chain.empty() || chain.back() != scan_->root) return;
  std::reverse(chain.begin(), chain.end());
  setExplorerStack(std::move(chain));
  setSection(AppSection::explorer);
}

}  // namespace tolvex
