// The developer artefacts of the scan and the junk findings, found off the UI thread.
#include "app/AppState.h"

namespace tolvex {

AppState::ListSources AppState::listSources() const {
  return {scan_ ? scan_->tree.get() : nullptr, revision_, junkPublished_};
}

void AppState::loadDeveloperArtifacts() {
  const ListSources sources = listSources();
  if (!developerArtifactsAsked_.ask(sources)) return;
  developerSearch_->drop();  // a list of older sources is no longer wanted
  if (!scan_) {
    // No tree to walk: the findings' items alone, as many as the findings have.
    publishDeveloperArtifacts(sources, env_.findDeveloperArtifacts(nullptr, junk_));
    return;
  }
  developerArtifactsLoading_ = true;
  notify(&AppState::developerArtifactsChanged);
  // The search reads copies, as the recommendations' build does: the findings, and the scan, whose
  // copy keeps the tree alive however soon a new scan replaces it.
  auto scan = std::make_shared<const ScanResult>(*scan_);
  auto junk = std::make_shared<const std::vector<JunkFinding>>(junk_);
  using Items = std::vector<DevItem>;
  developerSearch_->run<Items>([scan, junk, find = env_.findDeveloperArtifacts] { return find(scan.get(), *junk); },
                               [this, sources](Items& items) { publishDeveloperArtifacts(sources, std::move(items)); });
}

void AppState::publishDeveloperArtifacts(const ListSources& foundFrom, std::vector<DevItem> items) {
  if (!developerArtifactsAsked_.current(foundFrom, listSources())) {
    // Found from a scan or findings no longer on screen: found again from those that are.
    loadDeveloperArtifacts();
    return;
  }
  developerArtifacts_ = std::move(items);
  developerArtifactsLoading_ = false;
  notify(&AppState::developerArtifactsChanged);
  // The recommendations waiting for these are built from them; asked for from what has gone since,
  // they are asked for again, from what is on screen.
  if (!recommendationsLoading_) return;
  if (recommendationsAsked_.askedFor(foundFrom)) {
    buildRecommendations(foundFrom);
    return;
  }
  recommendationsAsked_.forget();
  loadRecommendations();
}

}  // namespace tolvex
