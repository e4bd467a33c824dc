#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/AppEnvironment.h"
#include "app/AppSection.h"
#include "app/AskedSources.h"
#include "app/ArchiveWriter.h"
#include "app/BackgroundWork.h"
#include "app/DeletionPlan.h"
#include "app/Settings.h"
#include "app/WorkPool.h"
#include "app/services/BackgroundServices.h"
#include "app/services/ServicesHost.h"
#include "engines/CloudDrive.h"
#include "engines/Deleter.h"
#include "engines/DeletionHistory.h"
#include "engines/HistoryJournal.h"
#include "engines/DevItem.h"
#include "engines/DuplicateFinder.h"
#include "engines/JunkFinder.h"
#include "model/JunkRule.h"
#include "engines/Recommendation.h"
#include "engines/SpaceSharing.h"
#include "engines/VirtualDisk.h"
#include "model/DisplayPath.h"
#include "model/FileFilter.h"
#include "model/SafetyVerdict.h"
#include "model/ScanResult.h"
#include "model/Scanner.h"
#include "model/VolumeInfo.h"
#include "platform/BackgroundWriter.h"
#include "system/InstalledApp.h"
#include "system/Leftover.h"
#include "system/TrendStore.h"

namespace tolvex {

struct RemovedApp;

// The one store of the application: every screen reads it and every user action is one of its
// methods. It lives on the UI thread; long work runs on its thread pools and comes back through
// queued calls with the store as context. Every change of a published field emits `changed()` and,
// for the fields screens watch most, a signal of its own.
class AppState : public QObject, public ServicesHost {
  Q_OBJECT
 public:
  // A temporary file of ours older than this is left over from a write that never finished.
  static constexpr double kStaleTemporarySeconds = 15 * 60;

  explicit AppState(AppEnvironment environment = AppEnvironment::standard(), QObject* parent = nullptr);
  ~AppState() override;

  // ---- Published fields -----------------------------------------------------------------------
  AppSection section() const { return section_; }
  const ScanTarget& scanTarget() const { return scanTarget_; }
  bool isScanning() const { return isScanning_; }
  bool isRestoringScan() const { return isRestoringScan_; }
  const ScanProgressSnapshot& progress() const { return progress_; }
  const std::optional<ScanResult>& scan() const { return scan_; }
  // The target of the scan on screen (the toolbar and Rescan use `scanTarget`).
  const std::optional<ScanTarget>& scannedTarget() const { return scannedTarget_; }
  int64_t revision() const { return revision_; }
  // The start-up volume's figures: the services' one reading, which the tray shows too.
  const std::optional<VolumeInfo>& volume() const;
  const std::vector<FileNode*>& explorerStack() const { return explorerStack_; }
  const FileFilter& largeFilter() const { return largeFilter_; }
  // The installed applications in the inventory's order, and the data of removed applications.
  const std::vector<InstalledApp>& apps() const { return apps_; }
  bool appsLoading() const { return appsLoading_; }
  const std::vector<Leftover>& leftovers() const { return leftovers_; }
  bool leftoversLoading() const { return leftoversLoading_; }
  const std::vector<JunkFinding>& junk() const { return junk_; }
  bool junkLoading() const { return junkLoading_; }
  QuickCleanPhase quickCleanPhase() const { return quickCleanPhase_; }
  const std::set<std::string>& quickCleanSelection() const { return quickCleanSelection_; }
  const std::optional<DeletionReport>& lastReport() const { return lastReport_; }
  const std::vector<DuplicateGroup>& duplicates() const { return duplicates_; }
  const std::optional<double>& duplicatesProgress() const { return duplicatesProgress_; }
  // A duplicate search of the scan on screen has finished (so empty groups mean none were found).
  bool duplicatesSearched() const { return duplicatesSearched_; }
  bool isSharingSpace() const { return isSharingSpace_; }
  const std::optional<CloudReport>& cloud() const { return cloud_; }
  bool cloudLoading() const { return cloudLoading_; }
  const std::optional<DeletionPlan>& plan() const { return plan_; }
  const std::optional<Toast>& toast() const { return toast_; }
  // Whether no permission gate keeps folders from Tolvex (the Mac's Full Disk Access). Linux has no
  // such gate: the standard probe answers true there, so the access banner and onboarding never
  // show; only an injected probe (the Mac fixtures of the tests) answers false.
  bool hasFullDiskAccess() const { return hasFullDiskAccess_; }
  bool showAccessOnboarding() const { return showAccessOnboarding_; }
  const std::vector<DeletionFailure>& failures() const { return failures_; }
  // The application whose removal the window reports, until the user dismisses or reviews it.
  const RemovedApp* removedApp() const { return removedApp_.get(); }

  // ---- Stored settings ------------------------------------------------------------------------
  QString excludedRaw() const;
  void setExcludedRaw(const QString& raw);
  bool permanentDelete() const;
  void setPermanentDelete(bool on);
  bool accessOnboardingSkipped() const;
  void setAccessOnboardingSkipped(bool on);
  // The non-empty lines of "excludedPaths", in stored order.
  std::vector<std::string> excludedPaths() const;

  // ---- Owned stores -----------------------------------------------------------------------------
  DeletionHistory& history() { return *history_; }
  TrendStore& trends() override { return *trends_; }
  BackgroundServices& services() { return *services_; }
  Settings& settings() { return settings_; }
  const AppEnvironment& environment() const { return env_; }
  // Verdicts and path texts, judged against the user's places of the environment (never the process's).
  const SafetyContext& safety() const { return safety_; }
  SafetyVerdict verdictFor(const std::string& path) const { return SafetyVerdict::forPath(path, safety_); }
  std::string shownPath(std::string_view path) const { return displayPath(path, env_.places.home); }

  // ---- Navigation and view-driven fields ----------------------------------------------------------
  void setSection(AppSection section);
  void setExplorerStack(std::vector<FileNode*> stack);
  void setLargeFilter(const FileFilter& filter);
  void setQuickCleanSelection(std::set<std::string> selection);
  // Moves Quick Clean back to a stage the user leads it to ("Start Over", "Done"). Nothing while a
  // Quick Clean search or clean is running: its end would move the phase on under the user's feet.
  void setQuickCleanPhase(QuickCleanPhase phase);
  void setHasFullDiskAccess(bool granted);
  void setShowAccessOnboarding(bool show);
  void setRemovedApp(const RemovedApp& app) override;
  void clearRemovedApp();
  // Turns the removed application's leftovers into a deletion plan ("Leftovers of <name>") and
  // forgets the application; nothing without one.
  void planLeftovers();
  // The deletion plan of a complete uninstall: the bundle, then its data in the Library, all to the Trash.
  void planUninstall(const InstalledApp& app);
  void dismissPlan();
  // Clears the toast if it is still the one with `id`.
  void clearToast(const std::string& id);
  // Shows a screen's own message under the window.
  void showToast(Toast toast) { setToast(std::move(toast)); }

  // ---- Scans --------------------------------------------------------------------------------------
  void startScan(std::optional<ScanTarget> target = std::nullopt);
  void cancelScan();
  void restoreLastScan();
  void scheduleArchiveSave();
  bool isScanStale() const override;
  void announceChange() override { emit changed(); }
  // Each category with at least 1 byte, largest first (equal sizes keep category order).
  std::vector<std::pair<StorageBucket, int64_t>> bucketBreakdown() const;
  // The virtual-machine and container disk images of the scan on screen, largest first. Finding them
  // goes through every file of the scan, so it runs off the UI thread: `loadVirtualDisks` starts a
  // search when the scan changed since the last one, and `virtualDisksChanged` tells when its list is
  // published; a list found from a scan no longer on screen is dropped, and found again. What an
  // image can grow to is the size its header records once that is read (off this thread too:
  // `virtualDisksChanged` follows); until then, or where the header records none, the larger of its
  // sizes.
  const std::vector<VirtualDisk>& virtualDisks() const { return virtualDisks_; }
  bool virtualDisksLoading() const { return virtualDisksLoading_; }
  void loadVirtualDisks();

  // ---- Loaders ------------------------------------------------------------------------------------
  // Measures the installed applications: without `force` only while none are listed and no load runs.
  // Only the latest load publishes and clears `appsLoading`.
  void loadApps(bool force = false);
  // Searches the Library for data of removed applications, gathering the applications first when none
  // are listed or when `fresh` (the listed ones may be out of date); nothing while a search runs.
  void loadLeftovers(bool fresh = false);
  // The installed applications changed outside Tolvex (a package tool, an Undo): the application list
  // and the leftovers are read again where they were read before.
  void reloadApplications() override;
  // Searches every junk rule; `done` runs once findings at least as new as this search are published.
  // Only the latest search publishes and clears `junkLoading`.
  void loadJunk(std::function<void()> done = {});
  // Inspects iCloud Drive, unless an inspection (or an eviction) is already running.
  void loadCloud();

  // ---- Quick Clean --------------------------------------------------------------------------------
  // Publishes `scanning`, searches for junk and shows the review after at least the minimum time.
  // Does nothing while a Quick Clean search or clean is running.
  void startQuickClean();
  // Cleans the items of the selected rules, each as its rule says, then shows `done` after at least
  // the minimum time and searches again. Does nothing without items or while Quick Clean is running.
  void runQuickClean();

  // ---- Duplicates, space sharing and iCloud ---------------------------------------------------------
  // Searches the scan for duplicates of at least 1 MiB; nothing while a search runs.
  void searchDuplicates();
  // Makes the selected copies share storage with the first unselected copy of their group; nothing
  // while a batch runs.
  void shareSpace(const std::vector<FileNode*>& selected);
  // Removes the local copies of downloaded iCloud files, then inspects iCloud Drive again.
  void evictCloudDownloads(const std::vector<CloudItem>& items);

  // ---- Developer artefacts and recommendations ---------------------------------------------------------
  // The developer artefacts of the scan and the junk findings on screen, not sorted. Finding them
  // walks the whole tree, so it runs off the UI thread: `loadDeveloperArtifacts` starts a search when
  // what they are found from changed since the last one, and `developerArtifactsChanged` tells when
  // its list is published. Without a scan only the findings count, and the list is published at once.
  // A list found from what is no longer on screen is dropped, and found again.
  const std::vector<DevItem>& developerArtifacts() const { return developerArtifacts_; }
  bool developerArtifactsLoading() const { return developerArtifactsLoading_; }
  void loadDeveloperArtifacts();
  // The Overview's cards, built from the scan and the junk findings on screen; every action does
  // nothing once the store is gone. Building them walks the whole tree, so it runs off the UI thread:
  // `loadRecommendations` starts a build when what they are built from changed since the last one,
  // and `recommendationsChanged` tells when its list is published. A list built from what is no
  // longer on screen is dropped, and built again. The build takes the developer artefacts of the same
  // sources, found first when they are not yet published: the tree is walked once for both.
  const std::vector<Recommendation>& recommendations() const { return recommendations_; }
  bool recommendationsLoading() const { return recommendationsLoading_; }
  void loadRecommendations();
  // Opens the Explorer at `node` (its folder when it is a file); nothing when the node is gone or
  // not part of the scan on screen.
  void revealInExplorer(FileNode* node);

  // ---- Deletions ----------------------------------------------------------------------------------
  void requestDeletion(const std::vector<PlanItem>& items, const QString& title);
  void confirmDeletion(const DeletionPlan& plan, bool includeReview);
  void runDeletion(std::vector<DeletionRequest> requests, bool quiet, ReportHandler done = {}) override;
  void pruneDeleted(const std::set<std::string>& paths);
  void undoDeletion(const std::vector<HistoryEntry>& entries);
  // Writes the history as it is now, off the UI thread (a failure is logged). Each callback given is
  // told the errno (0 on success): `onWriterThread` right after the write, on the writer's thread;
  // `onUiThread` then, posted back to the UI thread.
  void saveHistory(std::function<void(int error)> onUiThread = {},
                   std::function<void(int error)> onWriterThread = {});
  // Puts entries of removals in front of the history and saves it; a failed save is reported as a
  // deletion's is. UI thread only.
  void recordRemovals(const std::vector<HistoryEntry>& entries);
  // For removals made off the UI thread outside a deletion plan (a login item's file moved to the
  // Trash): callable from any thread, it hands the entries to the UI thread's `recordRemovals`, even
  // when the screen that started the removal is gone by then.
  std::function<void(std::vector<HistoryEntry>)> removalRecorder();

  // Reads the start-up volume's figures again, off the UI thread: `volumeChanged` tells when the
  // reading is in (none when they cannot be read).
  void refreshVolume();

  // Waits for every background task of the store (tests).
  void waitForBackgroundWork();

 signals:
  void changed();
  void sectionChanged();
  void scanChanged();      // scan, revision, explorerStack
  void scanningChanged();  // isScanning, isRestoringScan, progress, scanTarget
  void planChanged();
  void toastChanged();
  void failuresChanged();
  void volumeChanged();
  void accessChanged();      // hasFullDiskAccess, showAccessOnboarding
  void appsChanged();        // apps, appsLoading
  void leftoversChanged();   // leftovers, leftoversLoading
  void junkChanged();        // junk, junkLoading
  void quickCleanChanged();  // quickCleanPhase, quickCleanSelection, lastReport
  void duplicatesChanged();  // duplicates, duplicatesProgress, duplicatesSearched, isSharingSpace
  void cloudChanged();       // cloud, cloudLoading
  void recommendationsChanged();  // recommendations, recommendationsLoading
  void developerArtifactsChanged();  // developerArtifacts, developerArtifactsLoading
  void historyChanged();     // the entries of `history()`
  void removedAppChanged();
  void virtualDisksChanged();  // virtualDisks (and their capacities, once read), virtualDisksLoading
  void scanArchived();  // an archive write finished (tests)

 private:
  void startUp();
  BackgroundServices::Hooks servicesHooks();
  // Tells the user once about stored files that could not be read and were moved aside.
  void tellOfSetAsideFiles();
  void recoverRemovals();
  void settleInterruptedRestores();
  void publishScanResult(const std::shared_ptr<Scanner>& scanner, std::optional<ScanResult> result,
                         std::optional<ScanSnapshot> snapshot, const ScanTarget& target);
  void applyRestoredScan(std::optional<std::pair<ScanResult, ScanTarget>> restored);
  void applyDeletionReport(const DeletionReport& report, const std::vector<HistoryEntry>& entries, bool quiet);
  void setToast(Toast toast);
  void writeArchiveNow(const ScanResult& result, const ScanTarget& target);
  void notify(void (AppState::*signal)());
  void publishJunk(std::vector<JunkFinding> findings);
  // What the developer artefacts and the recommendations are built from: the scan's tree and
  // revision, and the junk findings.
  struct ListSources {
    const FileTree* tree = nullptr;
    int64_t revision = 0;
    int64_t junkPublished = 0;
    bool operator==(const ListSources&) const = default;
  };
  ListSources listSources() const;
  void publishDeveloperArtifacts(const ListSources& foundFrom, std::vector<DevItem> items);
  RecommendationActions recommendationActions();
  // Builds the recommendations from the developer artefacts published, which are of `sources`.
  void buildRecommendations(const ListSources& sources);
  void publishRecommendations(const ListSources& builtFrom, std::vector<Recommendation> list);
  // The paths pruned while a load runs, so that its result, read from the disk before, leaves them out.
  struct PruneWatch {
    std::set<std::string> paths;
  };
  std::shared_ptr<PruneWatch> watchPrunes();
  void endWatch(const std::shared_ptr<PruneWatch>& watch);
  void publishApps(const std::shared_ptr<PruneWatch>& watch, std::vector<InstalledApp> apps);
  void publishGatheredApps(const std::shared_ptr<PruneWatch>& watch, std::vector<InstalledApp> gathered);
  void publishLeftovers(const std::shared_ptr<PruneWatch>& watch, std::vector<Leftover> leftovers);
  void loadOnce(bool AppState::*flag, void (AppState::*signal)(), std::function<void()> work);
  void afterMinimum(double startedAt, int minimumMs, std::function<void()> then);
  void publishDuplicates(const std::shared_ptr<FileTree>& searched, std::vector<DuplicateGroup> groups);
  void reportShareSpace(const CloneReport& report, const NodeSelection& selection);
  void reportEviction(const EvictionReport& eviction, CloudReport cloud);

  AppEnvironment env_;
  SafetyContext safety_;
  Settings settings_;

  AppSection section_ = AppSection::quickClean;
  ScanTarget scanTarget_ = ScanTarget::wholeDisk();
  bool isScanning_ = false;
  bool isRestoringScan_ = false;
  QTimer archiveTimer_;
  ScanProgressSnapshot progress_;
  std::optional<ScanResult> scan_;
  std::optional<ScanTarget> scannedTarget_;
  int64_t revision_ = 0;
  std::vector<FileNode*> explorerStack_;
  FileFilter largeFilter_;
  std::shared_ptr<Scanner> scanner_;
  std::vector<InstalledApp> apps_;
  bool appsLoading_ = false;
  std::shared_ptr<PruneWatch> appsWatch_;  // the latest load's
  std::vector<Leftover> leftovers_;
  bool leftoversLoading_ = false;
  bool leftoversSearched_ = false;  // a search has published: the leftovers are shown somewhere
  std::vector<std::shared_ptr<PruneWatch>> pruneWatches_;
  std::vector<JunkFinding> junk_;
  bool junkLoading_ = false;
  std::vector<std::function<void()>> junkWaiters_;  // run when the latest search publishes
  int64_t junkPublished_ = 0;                        // how many searches have published
  std::vector<Recommendation> recommendations_;
  bool recommendationsLoading_ = false;
  AskedSources<ListSources> recommendationsAsked_;  // what the latest build reads
  std::vector<DevItem> developerArtifacts_;
  bool developerArtifactsLoading_ = false;
  AskedSources<ListSources> developerArtifactsAsked_;  // what the latest search reads
  std::set<std::string> junkPrunedDuringSearch_;    // deleted while the latest search ran
  bool quickCleanRunning_ = false;                  // a Quick Clean search or clean is under way
  QuickCleanPhase quickCleanPhase_ = QuickCleanPhase::idle;
  std::set<std::string> quickCleanSelection_;
  std::optional<DeletionReport> lastReport_;
  std::vector<DuplicateGroup> duplicates_;
  std::optional<double> duplicatesProgress_;
  bool duplicatesSearched_ = false;
  bool isSharingSpace_ = false;
  std::optional<CloudReport> cloud_;
  bool cloudLoading_ = false;
  std::optional<DeletionPlan> plan_;
  std::optional<Toast> toast_;
  bool hasFullDiskAccess_ = false;
  std::unique_ptr<DeletionHistory> history_;
  // Removals not yet in the history file; shared with the deletions running in the pool.
  std::shared_ptr<HistoryJournal> journal_;
  std::vector<std::string> journalsSetAside_;  // journals of gone copies that could not be read
  std::unique_ptr<TrendStore> trends_;
  bool showAccessOnboarding_ = false;
  std::vector<DeletionFailure> failures_;
  std::unique_ptr<RemovedApp> removedApp_;
  // The disk images of the scan on screen as found, without what their headers record, and what
  // they are found from: the scan's tree and revision.
  struct ScanSources {
    const FileTree* tree = nullptr;
    int64_t revision = 0;
    bool operator==(const ScanSources&) const = default;
  };
  ScanSources scanSources() const;
  std::vector<VirtualDisk> virtualDisksFound_;
  std::vector<VirtualDisk> virtualDisks_;  // the found ones with the capacities read
  bool virtualDisksLoading_ = false;
  AskedSources<ScanSources> virtualDisksAsked_;
  void publishVirtualDisks(const ScanSources& foundFrom, std::vector<VirtualDisk> disks);
  void applyDiskImageSizes();
  // The disk images whose headers were asked for (by path and modification time), with the virtual
  // size read; none while the read runs, or where the header records none. Filled in on demand.
  std::map<std::pair<std::string, double>, std::optional<int64_t>> diskImageSizes_;
  void readDiskImageSizes(std::vector<std::pair<std::string, double>> images);

  // File-system work: scans, restores, deletions. Its results come back through `work_`; only the
  // newest junk search, application load, duplicate search, developer artefact search, disk image
  // search and recommendations build publish. The pool is waited for as the store goes, so every
  // result may reach `this`.
  WorkPool workPool_;
  BackgroundWork* work_ = new BackgroundWork(this, BackgroundWork::Deliver::every, workPool_);
  BackgroundWork* junkSearch_ = new BackgroundWork(this, BackgroundWork::Deliver::newest, workPool_);
  BackgroundWork* appsLoad_ = new BackgroundWork(this, BackgroundWork::Deliver::newest, workPool_);
  BackgroundWork* duplicatesSearch_ = new BackgroundWork(this, BackgroundWork::Deliver::newest, workPool_);
  BackgroundWork* recommendationsBuild_ = new BackgroundWork(this, BackgroundWork::Deliver::newest, workPool_);
  BackgroundWork* developerSearch_ = new BackgroundWork(this, BackgroundWork::Deliver::newest, workPool_);
  BackgroundWork* virtualDiskSearch_ = new BackgroundWork(this, BackgroundWork::Deliver::newest, workPool_);
  std::unique_ptr<ArchiveWriter> archiveWriter_;
  std::unique_ptr<BackgroundWriter> storeWriter_ = std::make_unique<BackgroundWriter>();  // history, trends
  BackgroundServices* services_ = nullptr;  // a child: inert until the window starts it
};

}  // namespace tolvex
