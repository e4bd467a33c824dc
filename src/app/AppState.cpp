#include "app/AppState.h"

#include <algorithm>
#include <set>

#include "app/ArchivePreload.h"
#include "app/ScanTargetInfo.h"
#include "app/StoreNotice.h"
#include "app/services/BackgroundServices.h"
#include "engines/AbandonedJournal.h"
#include "model/JunkRule.h"
#include "platform/AtomicFile.h"
#include "platform/LargeBlockReuse.h"
#include "platform/Paths.h"
#include "platform/Privileged.h"
#include "platform/StoreFile.h"
#include "platform/Trash.h"
#include "platform/TrashRestoreMark.h"
#include "system/RemovedApp.h"
#include "system/ScanSnapshot.h"

namespace tolvex {

AppState::AppState(AppEnvironment environment, QObject* parent)
    : QObject(parent),
      env_(std::move(environment)),
      safety_(SafetyContext::forPlaces(env_.places)),
      settings_(env_.settingsPath) {
  // A setting that could not be written holds only until Tolvex quits: the user hears of it.
  settings_.setUnsavedHandler([this] {
    QMetaObject::invokeMethod(this, [this] { setToast(unsavedSettingToast()); });
  });
  archiveTimer_.setSingleShot(true);
  connect(&archiveTimer_, &QTimer::timeout, this, [this] {
    if (scan_ && scannedTarget_) archiveWriter_->submit(*scan_, *scannedTarget_);
  });
  archiveWriter_ = std::make_unique<ArchiveWriter>([this](const ScanResult& result, const ScanTarget& target) {
    const int error = env_.writeArchive(result, target, env_.archivePath());
    // The archive is written once a scan's screens are built: what the previous scan's screens and
    // this save let go of goes back to the system, so rescans of one tree keep one resident size.
    giveBackFreeMemory();
    work_->poster().post([this] { emit scanArchived(); });
    return error;
  });
  // First, so that the first reading of the volume is on its way while the rest starts.
  services_ = new BackgroundServices(settings_, servicesHooks(), this);
  connect(services_, &BackgroundServices::volumeRead, this, [this] { notify(&AppState::volumeChanged); });
  startUp();
}

BackgroundServices::Hooks AppState::servicesHooks() {
  BackgroundServices::Hooks hooks;
  hooks.clock = env_.clock;
  hooks.readVolume = env_.readVolume;
  // Only the given rules are searched, with access as it is now (the user may have granted it since
  // the start). The filter holds a finder that answers with more than it was asked to its rules.
  hooks.findJunk = [find = env_.findJunk, clock = env_.clock,
                    probe = env_.accessProbe](const std::vector<JunkRule>& rules) {
    std::vector<JunkFinding> kept;
    for (JunkFinding& finding : find(rules, probe && probe(), clock()))
      if (std::any_of(rules.begin(), rules.end(), [&](const JunkRule& rule) { return rule.id == finding.rule.id; }))
        kept.push_back(std::move(finding));
    return kept;
  };
  hooks.notify = env_.notify;
  if (env_.makeAppWatcher) hooks.watcher = env_.makeAppWatcher(env_.timings.removedAppDebounceMs);
  hooks.launchAtLogin = LaunchAtLogin::standard(env_.places);
  hooks.tickMs = env_.timings.tickMs;
  return hooks;
}

AppState::~AppState() {
  delete services_;  // before the settings it reads go
  services_ = nullptr;
  if (scanner_) scanner_->cancel();
  workPool_.clear();
  workPool_.waitForDone();
  archiveWriter_.reset();
  storeWriter_.reset();  // the last changes of the history and trends reach their files
}

void AppState::startUp() {
  hasFullDiskAccess_ = env_.accessProbe();
  for (const JunkRule& rule : JunkRule::all())
    if (rule.inQuickClean) quickCleanSelection_.insert(rule.id);
  // A write cut short by a kill leaves its temporary file behind: ours are swept before anything loads.
  sweepTemporaryFiles(
      env_.appFolder,
      {lastPathComponent(env_.archivePath()), lastPathComponent(env_.historyPath()),
       lastPathComponent(env_.historyJournalPath()), TrendStore::kScansFileName, TrendStore::kSpaceFileName},
      env_.clock(), kStaleTemporarySeconds);
  history_ = std::make_unique<DeletionHistory>(env_.historyPath());
  history_->setObserver([this] { notify(&AppState::historyChanged); });
  // What an administrator's step put in the Trash goes back the same way, as the folder's owner.
  history_->setAdministratorRestore([](const std::string& trashPath, const std::string& originalPath) {
    return restoreAsAdministrator(trashPath, originalPath, [](const std::vector<std::string>& argv, int input) {
      return runPrivileged(argv, kPkexecPath, input);
    });
  });
  recoverRemovals();
  settleInterruptedRestores();
  trends_ = std::make_unique<TrendStore>(env_.appFolder);
  trends_->setWriter([this](const std::string& path, std::function<int()> write) {
    storeWriter_->submit(path, std::move(write), [path](int error) {
      if (error) logUnsavedStore(path, error);
    });
  });
  tellOfSetAsideFiles();

  if (auto raw = settings_.optionalString(keys::initialSection))
    if (auto section = appSectionFromRaw(*raw)) section_ = *section;

  const QString autoScan = settings_.stringValue(keys::autoScan);
  if (autoScan == QLatin1String("home"))
    startScan(ScanTarget::home());
  else if (autoScan == QLatin1String("disk"))
    startScan(ScanTarget::wholeDisk());
  // The folder as a path names it: "/x/proj/" is the folder "/x/proj".
  else if (autoScan.startsWith(QLatin1Char('/')))
    startScan(ScanTarget::folder(withoutTrailingSlashes(autoScan.toStdString())));
  else
    restoreLastScan();
  // A scan named at start replaces the saved one, which may already be being read.
  if (!isRestoringScan_) ArchivePreload::process().discard();
}

void AppState::recoverRemovals() {
  journal_ = HistoryJournal::ownIn(env_.appFolder);
  // Removals of copies that were cut short (a kill, a crash) join the history; the journals of copies
  // still running are theirs to settle. Finding them reads the journals and the Trash and measures
  // what a removal for good cut short left, which takes a while on a big folder: off the UI thread.
  using Found = std::shared_ptr<AbandonedRemovals>;
  work_->run<Found>(
      [folder = env_.appFolder] {
        auto found = std::make_shared<AbandonedRemovals>(findAbandonedRemovals(folder));
        if (found->entries.empty()) found->discard();
        return found;
      },
      [this](Found& found) {
        if (!found->setAside.empty()) {
          journalsSetAside_.insert(journalsSetAside_.end(), found->setAside.begin(), found->setAside.end());
          tellOfSetAsideFiles();
        }
        if (found->entries.empty()) return;
        history_->merge(found->entries);
        // The journals go once the history file holds their entries; else they stay for the next start.
        saveHistory({}, [found](int error) {
          if (!error) found->discard();
        });
      });
}

void AppState::settleInterruptedRestores() {
  // A restore killed half-way left its mark in the Trash it came from: the home Trash, or one that
  // the history names. Reading a Trash can take a while: off the UI thread.
  std::set<std::string> trashes{homeTrashFolder()};
  for (const HistoryEntry& entry : history_->entries())
    if (entry.trashPath && !entry.restored) trashes.insert(parentPath(parentPath(*entry.trashPath)));
  workPool_.start([trashes = std::move(trashes), now = env_.clock()] {
    for (const std::string& trash : trashes) finishInterruptedRestores(trash, now, kStaleTemporarySeconds);
  });
}

void AppState::tellOfSetAsideFiles() {
  std::vector<std::string> paths = trends_->setAsidePaths();
  paths.insert(paths.begin(), journalsSetAside_.begin(), journalsSetAside_.end());
  if (history_->setAsidePath()) paths.insert(paths.begin(), *history_->setAsidePath());
  if (settings_.setAsidePath()) paths.push_back(*settings_.setAsidePath());
  if (auto toast = setAsideToast(paths)) setToast(std::move(*toast));
}

void AppState::notify(void (AppState::*signal)()) {
  emit(this->*signal)();
  emit changed();
}

// ---- Settings ---------------------------------------------------------------------------------------

QString AppState::excludedRaw() const { return settings_.stringValue(keys::excludedPaths); }
void AppState::setExcludedRaw(const QString& raw) {
  settings_.setString(keys::excludedPaths, raw);
  emit changed();
}
bool AppState::permanentDelete() const { return settings_.boolValue(keys::permanentDelete, false); }
void AppState::setPermanentDelete(bool on) {
  settings_.setBool(keys::permanentDelete, on);
  emit changed();
}
bool AppState::accessOnboardingSkipped() const { return settings_.boolValue(keys::accessOnboardingSkipped, false); }
void AppState::setAccessOnboardingSkipped(bool on) {
  settings_.setBool(keys::accessOnboardingSkipped, on);
  emit changed();
}

std::vector<std::string> AppState::excludedPaths() const {
  std::vector<std::string> paths;
  for (const QString& line : excludedRaw().split(QLatin1Char('\n')))
    if (!line.isEmpty()) paths.push_back(line.toStdString());
  return paths;
}

// ---- Navigation -------------------------------------------------------------------------------------

void AppState::setSection(AppSection section) {
  if (section_ == section) return;
  section_ = section;
  notify(&AppState::sectionChanged);
}

void AppState::setExplorerStack(std::vector<FileNode*> stack) {
  explorerStack_ = std::move(stack);
  notify(&AppState::scanChanged);
}

void AppState::setLargeFilter(const FileFilter& filter) {
  largeFilter_ = filter;
  emit changed();
}

void AppState::setHasFullDiskAccess(bool granted) {
  hasFullDiskAccess_ = granted;
  notify(&AppState::accessChanged);
}

void AppState::setShowAccessOnboarding(bool show) {
  showAccessOnboarding_ = show;
  notify(&AppState::accessChanged);
}

void AppState::setRemovedApp(const RemovedApp& app) {
  removedApp_ = std::make_unique<RemovedApp>(app);
  notify(&AppState::removedAppChanged);
}

namespace {

// An application's item in the Library, named by its location so that the sheet tells "Caches · x"
// from "Preferences · x". A folder a junk rule also covers (the app's own cache in ~/.cache) is the
// application's data here: its reason says whose it is, not what the rule collects.
PlanItem relatedPlanItem(const RelatedItem& item, const SafetyContext& safety, const QString& whose) {
  PlanItem planned = plannedWhereItLies(item.path, item.label + " \u00B7 " + lastPathComponent(item.path), item.size,
                                        Removal::trash, safety);
  const auto& rules = JunkRule::all();
  if (std::any_of(rules.begin(), rules.end(),
                  [&](const JunkRule& rule) { return rule.explanation == planned.verdict.reason; }))
    planned.verdict.reason = whose.toStdString();
  return planned;
}

}  // namespace

void AppState::planUninstall(const InstalledApp& app) {
  if (app.isUninstallRefused()) return;  // only its package tool removes it
  std::vector<PlanItem> items;
  items.push_back(plannedWhereItLies(app.path, app.name, app.appSize, Removal::trash, safety_));
  //: %1 is an application's name.
  const QString whose = tr("Data that %1 keeps. It goes with the app.").arg(QString::fromStdString(app.name));
  for (const RelatedItem& item : app.related) items.push_back(relatedPlanItem(item, safety_, whose));
  //: Title of the deletion sheet (verb); %1 is an application's name.
  requestDeletion(items, tr("Uninstall %1").arg(QString::fromStdString(app.name)));
}

void AppState::planLeftovers() {
  if (!removedApp_) return;
  std::vector<PlanItem> items;
  const QString whose =
      //: %1 is an application's name.
      tr("Data that %1 left behind when it was removed.").arg(QString::fromStdString(removedApp_->name));
  for (const RelatedItem& item : removedApp_->items) items.push_back(relatedPlanItem(item, safety_, whose));
  //: Title of the deletion sheet; %1 is an application's name.
  const QString title = tr("Leftovers of %1").arg(QString::fromStdString(removedApp_->name));
  clearRemovedApp();
  requestDeletion(items, title);
}

void AppState::clearRemovedApp() {
  if (!removedApp_) return;
  removedApp_.reset();
  notify(&AppState::removedAppChanged);
}

void AppState::dismissPlan() {
  if (!plan_) return;
  plan_.reset();
  notify(&AppState::planChanged);
}

void AppState::setToast(Toast toast) {
  toast_ = std::move(toast);
  notify(&AppState::toastChanged);
}

void AppState::clearToast(const std::string& id) {
  if (!toast_ || toast_->id != id) return;
  toast_.reset();
  notify(&AppState::toastChanged);
}

const std::optional<VolumeInfo>& AppState::volume() const {
  static const std::optional<VolumeInfo> none;
  return services_ ? services_->volume() : none;
}

void AppState::refreshVolume() { services_->refreshVolume(); }

void AppState::waitForBackgroundWork() {
  workPool_.waitForDone();
  archiveWriter_->waitForIdle();
  storeWriter_->waitForIdle();
}

}  // namespace tolvex
