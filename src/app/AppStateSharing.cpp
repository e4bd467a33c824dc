// Duplicates, space sharing by shared copies, iCloud eviction and the read-only queries over the scan.
#include <algorithm>
#include <memory>

#include "app/AppState.h"
#include "app/UiText.h"
#include "platform/Identifiers.h"
#include "platform/PlatformWords.h"

namespace tolvex {

namespace {

constexpr int64_t kDuplicateMinimumSize = 1'048'576;

// Every copy was refused: a caution, not a result, with the reason when all share one ("this file
// system can't share blocks between files" is the usual one on Linux).
Toast nothingSharedToast(Toast toast, const std::vector<DeletionFailure>& failures) {
  toast.warning = true;
  toast.message = AppState::tr("No space was shared");
  const std::string& reason = failures.front().reason;
  const bool oneReason = !reason.empty() && std::all_of(failures.begin(), failures.end(),
                                                        [&](const DeletionFailure& f) { return f.reason == reason; });
  if (oneReason) {
    QString sentence = reasonText(reason);
    sentence[0] = sentence[0].toUpper();
    if (!sentence.endsWith(QLatin1Char('.'))) sentence += QLatin1Char('.');
    toast.detail = sentence;
  } else {
    //: Toast detail; %Ln is the number of items.
    toast.detail = AppState::tr("%Ln items couldn't be converted. Details in History.", nullptr,
                               pluralCount(failures.size()));
  }
  return toast;
}

Toast shareSpaceToast(const CloneReport& report) {
  Toast toast;
  toast.id = makeUUID();
  if (report.converted.empty() && report.failures.empty()) {
    toast.message = AppState::tr("These copies already share space");
    toast.detail = AppState::tr("The system stores them only once, so there is nothing to reclaim.");
    return toast;
  }
  if (report.converted.empty()) return nothingSharedToast(std::move(toast), report.failures);
  //: Toast; %1 is the space reclaimed.
  toast.message = AppState::tr("%1 reclaimed").arg(bytesText(report.reclaimed));
  if (!report.failures.empty())
    toast.detail = AppState::tr("%Ln items couldn't be converted. Details in History.", nullptr,
                               pluralCount(report.failures.size()));
  else
    //: Toast detail; %Ln is the number of copies.
    toast.detail = AppState::tr("%Ln copies now share space with their original. Every file is still where it was.",
                               nullptr, pluralCount(report.converted.size()));
  return toast;
}

Toast evictionToast(const EvictionReport& report) {
  Toast toast;
  toast.id = makeUUID();
  toast.warning = report.evicted.empty();
  //: Toast after removing local copies.
  toast.message = report.evicted.empty() ? AppState::tr("Nothing was removed")
                                         : AppState::tr("%1 freed").arg(bytesText(report.freed));
  if (!report.failures.empty())
    //: Toast detail; %Ln is the number of files.
    toast.detail = AppState::tr("%Ln files couldn't be removed from this computer. Details in History.", nullptr,
                               pluralCount(report.failures.size()));
  else
    toast.detail = AppState::tr("The files are still in iCloud and download again when you open them.");
  return toast;
}

}  // namespace

void AppState::searchDuplicates() {
  if (!scan_ || duplicatesProgress_) return;  // no scan, or a search is already running
  duplicatesProgress_ = 0.0;
  notify(&AppState::duplicatesChanged);
  // The search reads its own copy of the scan, which keeps the tree alive whatever the store does. A
  // search a new scan superseded publishes nothing: the bar and the groups belong to a newer one.
  auto searched = std::make_shared<const ScanResult>(*scan_);
  using Groups = std::vector<DuplicateGroup>;
  duplicatesSearch_->runInSteps<double, Groups>(
      [this, searched](const BackgroundWork::Steps<double>& steps) {
        return env_.findDuplicates(*searched, kDuplicateMinimumSize, steps.post);
      },
      [this](double& fraction) {
        if (!duplicatesProgress_) return;  // the search has ended
        duplicatesProgress_ = fraction;
        notify(&AppState::duplicatesChanged);
      },
      [this, searched](Groups& groups) { publishDuplicates(searched->tree, std::move(groups)); });
}

void AppState::publishDuplicates(const std::shared_ptr<FileTree>& searched, std::vector<DuplicateGroup> groups) {
  duplicatesProgress_.reset();
  // Groups of a tree that is no longer on screen are dropped; files deleted meanwhile leave their group.
  if (scan_ && scan_->tree == searched) {
    for (DuplicateGroup& group : groups) std::erase_if(group.files, [](FileNode* f) { return f->isGone(); });
    std::erase_if(groups, [](const DuplicateGroup& group) { return group.files.size() < 2; });
    duplicates_ = std::move(groups);
    duplicatesSearched_ = true;
  }
  notify(&AppState::duplicatesChanged);
}

void AppState::shareSpace(const std::vector<FileNode*>& selected) {
  if (isSharingSpace_) return;  // one batch at a time
  const NodeSelection selection(selected.begin(), selected.end());
  const std::vector<SharePair> pairs = sharePairs(duplicates_, selection);
  if (pairs.empty()) return;
  isSharingSpace_ = true;
  notify(&AppState::duplicatesChanged);
  std::vector<std::pair<std::string, std::string>> paths;
  for (const SharePair& pair : pairs) paths.emplace_back(pair.duplicate->path(), pair.keeper->path());
  // The groups' trees stay alive until the report is applied, so the selection's nodes keep their identity.
  std::vector<std::shared_ptr<const FileTree>> trees;
  for (const DuplicateGroup& group : duplicates_) trees.push_back(group.tree);
  work_->run<CloneReport>(
      [this, paths = std::move(paths)] { return shareSpaceItems(paths, env_.replaceWithClone, safety_); },
      [this, selection, trees = std::move(trees)](CloneReport& report) { reportShareSpace(report, selection); });
}

void AppState::reportShareSpace(const CloneReport& report, const NodeSelection& selection) {
  applyCloneReport(duplicates_, report, selection);
  isSharingSpace_ = false;
  notify(&AppState::duplicatesChanged);
  refreshVolume();
  failures_ = report.failures;
  notify(&AppState::failuresChanged);
  setToast(shareSpaceToast(report));
}

void AppState::evictCloudDownloads(const std::vector<CloudItem>& items) {
  if (items.empty()) return;
  cloudLoading_ = true;
  notify(&AppState::cloudChanged);
  work_->run<EvictionReport>(
      [this, items] { return env_.evictICloudItems(items); },
      [this](EvictionReport& eviction) {
        failures_ = eviction.failures;
        notify(&AppState::failuresChanged);
        // The fresh inspection starts only once the eviction has ended.
        work_->run<CloudReport>([this] { return env_.inspectICloud(); },
                                [this, eviction](CloudReport& cloud) { reportEviction(eviction, std::move(cloud)); });
      });
}

void AppState::reportEviction(const EvictionReport& eviction, CloudReport cloud) {
  cloud_ = std::move(cloud);
  cloudLoading_ = false;
  notify(&AppState::cloudChanged);
  refreshVolume();
  setToast(evictionToast(eviction));
}

}  // namespace tolvex
