#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/services/CleanSchedule.h"
#include "app/services/LaunchAtLogin.h"
#include "app/services/Notifier.h"
#include "app/services/ServicesHost.h"
#include "engines/JunkFinder.h"
#include "model/JunkRule.h"
#include "model/VolumeInfo.h"

namespace tolvex {

class RemovedAppWatcher;
class BackgroundWork;
struct RemovedApp;
class Settings;

// The work done while the user is not acting: a periodic tick that refreshes the startup volume's
// figures (the one reading that the window, the tray and Quick Clean show), records a free-space sample, tells the screens when the last scan went stale, warns once
// per descent below the low-space threshold and starts the scheduled clean when it is due. It also
// reports removed applications and keeps the settings of these features. UI thread only.
class BackgroundServices : public QObject {
  Q_OBJECT
 public:
  // What the services take from the world outside; tests replace each member.
  struct Hooks {
    std::function<double()> clock;                                                   // seconds since 1970
    std::function<std::optional<VolumeInfo>()> readVolume;                           // off the UI thread
    std::function<std::vector<JunkFinding>(const std::vector<JunkRule>&)> findJunk;  // off the UI thread
    Notifier notify;
    std::shared_ptr<RemovedAppWatcher> watcher;         // none: no removal watching
    LaunchAtLogin launchAtLogin{QString(), QString()};  // no entry file: never enabled
    int tickMs = 300000;
  };

  static constexpr int64_t kCleanNotificationBytes = 50'000'000;
  static constexpr int64_t kLowSpaceRearmBytes = 2'000'000'000;

  // Inert until `start`: no timer, no watcher, only a first reading of the volume. Reads the last
  // clean from `settings`.
  BackgroundServices(Settings& settings, Hooks hooks, QObject* parent = nullptr);
  ~BackgroundServices() override;

  // Published fields.
  // The startup volume as last read: none before the first reading arrives or when the volume
  // cannot be asked.
  const std::optional<VolumeInfo>& volume() const { return volume_; }
  // Reads the volume afresh on a thread of its own (a file system that hangs never freezes the
  // window); the reading is published on the UI thread, unless a newer one was already, and then
  // `then` runs and `volumeRead` and `changed` are emitted. Nothing arrives once the services are gone.
  void refreshVolume(std::function<void()> then = {});
  // A reading asked for has not been published yet.
  bool isReadingVolume() const { return volumeShown_ < volumeRequests_; }
  const std::optional<QDateTime>& lastAutoClean() const { return lastAutoClean_; }
  int64_t lastAutoCleanBytes() const { return lastAutoCleanBytes_; }
  // A scheduled or "Run Now" clean is under way.
  bool isCleaning() const { return cleaning_; }

  // Takes the store the services feed, ticks once, starts the repeating tick (replacing an earlier
  // one) and starts or stops the removal watcher as "watchRemovedApps" says.
  void start(ServicesHost* host);
  // The periodic work; also called by the menu-bar panel.
  void tick();

  // Settings (read afresh at each call).
  bool watchRemovedApps() const;
  void setWatchRemovedApps(bool on);
  CleanSchedule cleanSchedule() const;
  void setCleanSchedule(CleanSchedule schedule);
  int lowSpaceGB() const;
  void setLowSpaceGB(int gigabytes);
  bool menuBarEnabled() const;
  void setMenuBarEnabled(bool on);
  bool launchAtLogin() const;
  void setLaunchAtLogin(bool on);

  // The clean of safe, regenerable junk; `done` runs when it finished (or at once when nothing ran:
  // no store, or a clean already under way). Each item goes only while its rule's folder is the one
  // searched and only when it is safe where it really lies at the act (`DeletionRequest::unattended`).
  void runAutoClean(std::function<void()> done = {});
  // A removal reported by the watcher (on the UI thread).
  void onAppRemoved(const RemovedApp& app);
  // Steps of the tick.
  void checkLowSpace();
  void checkSchedule();

  // The junk rules the automatic clean uses: safe, removed for good, part of Quick Clean, not the Trash.
  static std::vector<JunkRule> autoCleanRules();

 signals:
  void changed();
  // A reading of the volume was published (its figures may be the same as before).
  void volumeRead();

 private:
  void applyWatcherSetting();
  void finishAutoClean(int64_t freed, size_t partlyRemoved, std::function<void()> done);
  // The store while it lives; none before `start` and once it is gone.
  ServicesHost* host() const { return hostObject_ ? host_ : nullptr; }

  Settings& settings_;
  Hooks hooks_;
  std::optional<VolumeInfo> volume_;
  uint64_t volumeRequests_ = 0;  // readings asked for so far
  uint64_t volumeShown_ = 0;     // the request whose reading `volume_` holds
  std::optional<QDateTime> lastAutoClean_;
  int64_t lastAutoCleanBytes_ = 0;
  QTimer* timer_ = nullptr;
  ServicesHost* host_ = nullptr;
  QPointer<QObject> hostObject_;  // the same object, watched
  bool scanWasStale_ = false;
  bool cleaning_ = false;
  BackgroundWork* work_;  // the junk search of a clean, and the watcher's reports, come back through it
  BackgroundWork* volumeWork_;  // the readings, one at a time, never behind a long search
};

}  // namespace tolvex
