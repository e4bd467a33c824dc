#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "app/AppEnvironment.h"
#include "app/AppState.h"
#include "platform/HomeFolder.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

namespace tolvex::test {

// How long a wait goes on before the test fails. A passing wait ends on its event, so this is paid
// only by a failing test; under the sanitizers, with more tests than processors, one step of a
// screen has taken longer than 5 s.
constexpr int kWaitCeilingMs = 20000;

// Runs the event loop until `done` holds or `ms` milliseconds pass. Returns whether it held.
inline bool waitUntil(const std::function<bool()>& done, int ms = kWaitCeilingMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

// The same for a fixture's set-up, where a test cannot go on without it: a timeout ends the test as a
// failure (naming what never happened) instead of letting it run on and crash later.
inline void waitOrFail(const std::function<bool()>& done, const char* what, int ms = kWaitCeilingMs) {
  if (!waitUntil(done, ms)) throw std::runtime_error(std::string("timed out waiting until ") + what);
}

// Runs the event loop for `ms` milliseconds whatever happens: only for a test whose subject is a delay
// (a debounce that must not fire yet) or for a picture taken once an animation has moved on.
inline void pauseEventLoop(int ms) {
  waitUntil([] { return false; }, ms);
}

// Waits until every reading of the volume that `state` asked for is in (the first one is asked for as
// the state starts): what the screens show of the volume is then that reading.
inline void waitForVolume(AppState& state) {
  waitOrFail([&] { return !state.services().isReadingVolume(); }, "the volume is read");
}

// A store started on `env`, once its first reading of the volume is in and the last scan is restored.
inline std::unique_ptr<AppState> startedState(const AppEnvironment& env) {
  auto state = std::make_unique<AppState>(env);
  waitForVolume(*state);
  waitOrFail([&] { return !state->isRestoringScan(); }, "the start-up has finished");
  return state;
}

// Lets queued work (coalesced refreshes, layouts) run.
inline void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A gate a background walk waits at until the test opens it.
class Gate {
 public:
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void wait() {
    std::unique_lock lock(mutex_);
    waiting_ = true;
    changed_.wait(lock, [this] { return open_; });
  }
  // The same, opening by itself after `ms`: for a test whose subject is that nothing waits for the
  // holder, so that a wait makes it fail rather than hang.
  void waitAtMost(int ms) {
    std::unique_lock lock(mutex_);
    waiting_ = true;
    changed_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return open_; });
  }
  bool someoneWaiting() {
    std::lock_guard lock(mutex_);
    return waiting_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
  bool waiting_ = false;
};

// A temporary home with a settings file, an application folder and a fake clock, volume and
// access probe; the walk and the archive are the real ones unless a test replaces them.
struct AppFixture {
  TempHome home;
  std::string appFolder = home.dataHome() + "/Tolvex";
  QString settingsPath = QString::fromStdString(home.configHome() + "/Tolvex/Tolvex.conf");
  std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(1.8e9);
  std::shared_ptr<std::atomic<bool>> access = std::make_shared<std::atomic<bool>>(true);
  std::shared_ptr<std::atomic<int>> archiveWrites = std::make_shared<std::atomic<int>>(0);

  AppFixture() {
    if (!makeFolders(appFolder)) throw std::runtime_error("cannot make " + appFolder);
  }

  AppEnvironment environment() const { return environment(home.places()); }
  // The same for another user's places (whose home need not be the process's $HOME).
  AppEnvironment environment(const Places& places) const {
    AppEnvironment env = AppEnvironment::forPlaces(places, appFolder, settingsPath);
    auto clock = now;
    env.clock = [clock] { return clock->load(); };
    auto granted = access;
    env.accessProbe = [granted] { return granted->load(); };
    env.readVolume = [] {
      return std::optional<VolumeInfo>(VolumeInfo{"Disk", 1000000000000, 400000000000, 400000000000});
    };
    auto writes = archiveWrites;
    auto write = env.writeArchive;
    env.writeArchive = [writes, write](const ScanResult& result, const ScanTarget& target, const std::string& path) {
      const int error = write(result, target, path);
      ++*writes;
      return error;
    };
    env.timings.archiveDebounceMs = 50;
    env.timings.toastMs = 50;
    env.dataVolume = home.home() + "/no-data-volume";
    return env;
  }

  void setSetting(const QString& key, const QString& value) { Settings(settingsPath).setString(key, value); }
};

}  // namespace tolvex::test
