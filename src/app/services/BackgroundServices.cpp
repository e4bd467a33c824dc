#include "app/services/BackgroundServices.h"

#include <QDebug>
#include <limits>

#include "app/Settings.h"
#include "app/BackgroundWork.h"
#include "app/UiText.h"
#include "engines/Deleter.h"
#include "platform/Paths.h"
#include "system/RemovedApp.h"
#include "system/RemovedAppWatcher.h"
#include "platform/PlatformWords.h"
#include "system/TrendStore.h"

namespace tolvex {

namespace {

constexpr int kDefaultLowSpaceGB = 10;
constexpr int64_t kBytesPerGB = 1'000'000'000;

}  // namespace

BackgroundServices::BackgroundServices(Settings& settings, Hooks hooks, QObject* parent)
    : QObject(parent),
      settings_(settings),
      hooks_(std::move(hooks)),
      work_(new BackgroundWork(this)),
      volumeWork_(new BackgroundWork(this, BackgroundWork::Deliver::every, BackgroundWork::ownThread)) {
  refreshVolume();
  lastAutoClean_ = settings_.dateValue(keys::lastAutoClean);
  lastAutoCleanBytes_ = settings_.int64Value(keys::lastAutoCleanBytes, 0);
}

BackgroundServices::~BackgroundServices() {
  // Once stop returns no removal is reported, so the callback's `this` never outlives us.
  if (hooks_.watcher) hooks_.watcher->stop();
}

void BackgroundServices::start(ServicesHost* host) {
  host_ = host;
  hostObject_ = dynamic_cast<QObject*>(host);
  tick();
  delete timer_;
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, &BackgroundServices::tick);
  timer_->start(hooks_.tickMs);
  applyWatcherSetting();
}

void BackgroundServices::refreshVolume(std::function<void()> then) {
  using Reading = std::optional<VolumeInfo>;
  const uint64_t request = ++volumeRequests_;
  volumeWork_->run<Reading>(
      [read = hooks_.readVolume]() -> Reading { return read ? read() : std::nullopt; },
      [this, request, then = std::move(then)](Reading& reading) {
        if (request > volumeShown_) {
          volumeShown_ = request;
          volume_ = std::move(reading);
        }
        if (then) then();
        emit volumeRead();
        emit changed();
      });
}

void BackgroundServices::tick() {
  // The sample and the low-space check take the reading this tick asked for.
  refreshVolume([this] {
    if (ServicesHost* store = host()) store->trends().recordSample(volume_, hooks_.clock());
    checkLowSpace();
  });
  if (ServicesHost* store = host()) {
    const bool stale = store->isScanStale();
    if (stale != scanWasStale_) {
      scanWasStale_ = stale;
      store->announceChange();
    }
  }
  checkSchedule();
}

// ---- Settings --------------------------------------------------------------------------------------

bool BackgroundServices::watchRemovedApps() const { return settings_.boolValue(keys::watchRemovedApps, true); }

void BackgroundServices::setWatchRemovedApps(bool on) {
  settings_.setBool(keys::watchRemovedApps, on);
  emit changed();
  applyWatcherSetting();
}

CleanSchedule BackgroundServices::cleanSchedule() const {
  return cleanScheduleFromRaw(settings_.stringValue(keys::cleanSchedule)).value_or(CleanSchedule::off);
}

void BackgroundServices::setCleanSchedule(CleanSchedule schedule) {
  settings_.setString(keys::cleanSchedule, rawValue(schedule));
  emit changed();
}

int BackgroundServices::lowSpaceGB() const { return settings_.intValue(keys::lowSpaceGB, kDefaultLowSpaceGB); }

void BackgroundServices::setLowSpaceGB(int gigabytes) {
  settings_.setInt(keys::lowSpaceGB, gigabytes);
  emit changed();
}

bool BackgroundServices::menuBarEnabled() const { return settings_.boolValue(keys::menuBar, true); }

void BackgroundServices::setMenuBarEnabled(bool on) {
  settings_.setBool(keys::menuBar, on);
  emit changed();
}

bool BackgroundServices::launchAtLogin() const { return hooks_.launchAtLogin.isEnabled(); }

void BackgroundServices::setLaunchAtLogin(bool on) {
  QString error;
  if (!hooks_.launchAtLogin.setEnabled(on, &error)) qWarning().noquote() << "Launch at login: " + error;
  emit changed();
}

void BackgroundServices::applyWatcherSetting() {
  if (!hooks_.watcher) return;
  if (!watchRemovedApps()) {
    hooks_.watcher->stop();
    return;
  }
  if (hooks_.watcher->sourceCount() > 0) return;
  // The watcher reports on its worker thread; what it reports is handled on ours, and dropped once
  // the services are gone.
  hooks_.watcher->start(
      [back = work_->poster(), this](const RemovedApp& app) { back.post([this, app] { onAppRemoved(app); }); },
      [back = work_->poster(), this] {
        back.post([this] {
          if (ServicesHost* store = host()) store->reloadApplications();
        });
      });
}

// ---- Low space --------------------------------------------------------------------------------------

void BackgroundServices::checkLowSpace() {
  if (!volume_) return;
  // Read wide: a stored figure too large for a byte count is out of range and warns of nothing.
  const long long gigabytes = settings_.int64Value(keys::lowSpaceGB, kDefaultLowSpaceGB);
  if (gigabytes < 1) return;
  if (gigabytes > std::numeric_limits<int64_t>::max() / kBytesPerGB) return;
  const int64_t threshold = gigabytes * kBytesPerGB;
  const int64_t available = volume_->available;
  if (available >= threshold) {
    // Measured as a difference, so that a threshold near the top of the range cannot overflow. Only a
    // warning given is taken back: the tick writes nothing while nothing changes.
    if (available - threshold > kLowSpaceRearmBytes && settings_.boolValue(keys::lowSpaceNotified, false))
      settings_.setBool(keys::lowSpaceNotified, false);
    return;
  }
  if (settings_.boolValue(keys::lowSpaceNotified, false)) return;
  settings_.setBool(keys::lowSpaceNotified, true);
  if (hooks_.notify)
    hooks_.notify(tr("Your computer is running out of space"),
                  //: Notification; %1 is the free space.
                  tr("Only %1 free. Open Tolvex to see what's taking up space.").arg(bytesText(available)));
}

// ---- Scheduled clean ----------------------------------------------------------------------------------

void BackgroundServices::checkSchedule() {
  if (!host()) return;
  const auto every = interval(cleanSchedule());
  if (!every) return;
  if (lastAutoClean_) {
    const double elapsed = hooks_.clock() - double(lastAutoClean_->toMSecsSinceEpoch()) / 1000.0;
    if (elapsed < *every) return;
  }
  runAutoClean();
}

std::vector<JunkRule> BackgroundServices::autoCleanRules() {
  std::vector<JunkRule> rules;
  for (const JunkRule& rule : JunkRule::all())
    if (rule.risk == Risk::safe && rule.removal == Removal::permanent && rule.inQuickClean && rule.id != "trash")
      rules.push_back(rule);
  return rules;
}

void BackgroundServices::runAutoClean(std::function<void()> done) {
  // One clean at a time: a tick during a "Run Now" (or the reverse) starts nothing.
  if (!host() || cleaning_ || !hooks_.findJunk) {
    if (done) done();
    return;
  }
  cleaning_ = true;
  emit changed();
  // The search may end after the services are gone: its findings are then dropped.
  using Findings = std::vector<JunkFinding>;
  work_->run<Findings>([find = hooks_.findJunk] { return find(autoCleanRules()); },
                       [this, done](Findings& findings) {
                         std::vector<DeletionRequest> requests;
                         for (const JunkFinding& finding : findings)
                           for (const JunkItem& item : finding.items)
                             for (DeletionRequest& request : unattendedRequests(item, Removal::permanent))
                               requests.push_back(std::move(request));
                         ServicesHost* store = host();
                         if (!store) {
                           cleaning_ = false;
                           emit changed();
                           if (done) done();
                           return;
                         }
                         QPointer<BackgroundServices> self(this);
                         store->runDeletion(std::move(requests), true, [self, done](const DeletionReport& report) {
                           if (self)
                             self->finishAutoClean(report.freed, report.partlyRemoved.size(), done);
                           else if (done)
                             done();
                         });
                       });
}

void BackgroundServices::finishAutoClean(int64_t freed, size_t partlyRemoved, std::function<void()> done) {
  lastAutoClean_ = QDateTime::fromMSecsSinceEpoch(qint64(hooks_.clock() * 1000.0), Qt::UTC);
  lastAutoCleanBytes_ = freed;
  settings_.setDate(keys::lastAutoClean, *lastAutoClean_);
  settings_.setInt(keys::lastAutoCleanBytes, freed);
  refreshVolume();
  cleaning_ = false;
  emit changed();
  // A removal that failed part way is told whatever it freed: what went is gone for good.
  if (partlyRemoved > 0 && hooks_.notify)
    hooks_.notify(tr("Tolvex couldn\u2019t finish cleaning"),
                  //: Notification; %Ln is the number of items removed only in part.
                  tr("%Ln items were removed only in part: what went is in History, and the rest stays.", nullptr,
                     pluralCount(partlyRemoved)));
  else if (freed > kCleanNotificationBytes && hooks_.notify)
    //: Notification title; %1 is the space freed.
    hooks_.notify(tr("Tolvex cleaned %1").arg(bytesText(freed)),
                  tr("Caches, logs and other regenerable files. Everything else was left untouched."));
  if (done) done();
}

// ---- Removed applications --------------------------------------------------------------------------------

void BackgroundServices::onAppRemoved(const RemovedApp& app) {
  if (ServicesHost* store = host()) store->setRemovedApp(app);
  if (hooks_.notify)
    //: Notification; %1 is an application's name, %2 a size.
    hooks_.notify(tr("%1 left %2 behind").arg(QString::fromStdString(app.name), bytesText(app.totalSize())),
                  tr("Open Tolvex to review and remove what it left on your computer."));
}

}  // namespace tolvex
