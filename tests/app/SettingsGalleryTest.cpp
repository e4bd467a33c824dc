// Grabs of the settings window and the menu-bar panel for looking at them (not run by default):
//   TOLVEX_GALLERY_DIR=/tmp/x test_app --gtest_filter='*SettingsGallery*'
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QAbstractItemView>
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include "app/ObjectNames.h"
#include "app/Settings.h"
#include "app/theme/Appearance.h"
#include "shell/MenuBarPanel.h"
#include "shell/SettingsWindow.h"
#include "support/qt/AppFixture.h"
#include "system/RemovedApp.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// One decimal gigabyte in bytes; the volume sizes below are multiples of it.
constexpr int64_t kSettingsGalleryGB = 1'000'000'000;

// Creates the folder on each call, so grabs land even when the folder was never made; mkpath also
// succeeds if it already exists.
QString galleryDir() {
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-settings"));
  QDir().mkpath(dir);
  return dir;
}

// Saves one image per look, named like "settings-general-dark.png", and applies the light look
// again at the end so later grabs start from light.
void grabBothLooks(QWidget* widget, const QString& name) {
  for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
    Appearance::apply(look);
    widget->adjustSize();
    // The predicate is never true, so this simply waits 60 ms for the new look to repaint.
    waitUntil([] { return false; }, 60);
    widget->grab().save(galleryDir() + "/" + name + "-" + rawValue(look) + ".png");
  }
  Appearance::apply(AppAppearance::light);
}

}  // namespace

TEST(SettingsGallery, GrabsEveryTabAndThePanel) {
  TOLVEX_GALLERY_ONLY();
  AppFixture f;
  f.setSetting(keys::excludedPaths, QStringLiteral("/Users/Shared/VMs\n/home/me/Projects/build-cache\n/srv/backups/"
                                                   "a-rather-long-folder-name-that-needs-more-room-than-the-list-has"));
  f.setSetting(keys::cleanSchedule, QStringLiteral("weekly"));
  f.setSetting(keys::lastAutoClean, QStringLiteral("2026-12-08T10:00:00Z"));
  f.setSetting(keys::lastAutoCleanBytes, QStringLiteral("2345678901"));
  AppEnvironment env = f.environment();
  env.makeAppWatcher = nullptr;
  env.readVolume = [] {
    return std::optional<VolumeInfo>(
        VolumeInfo{"Macintosh HD", 494 * kSettingsGalleryGB, 61 * kSettingsGalleryGB, 78 * kSettingsGalleryGB});
  };
  AppState state(env);
  waitForVolume(state);
  waitUntil([&] { return !state.isRestoringScan(); });

  SettingsWindow window(state);
  window.show();
  const char* tabs[] = {"general", "automation", "exclusions"};
  // Tabs 0 to 2 are grabbed in order, named after the entries of the array above.
  for (int i = 0; i < 3; ++i) {
    window.tabs()->setCurrentIndex(i);
    grabBothLooks(&window, QStringLiteral("settings-") + QLatin1String(tabs[i]));
  }
  // The exclusions with a row selected, then with the keys on the next row (its ring).
  auto* list = window.findChild<QAbstractItemView*>(QLatin1String(names::exclusionsList));
  window.activateWindow();
  // The list only shows keyboard focus once the window is active, so the test waits for activation
  // before setting focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  list->setFocus(Qt::TabFocusReason);
  list->setCurrentIndex(list->model()->index(1, 0));
  grabBothLooks(&window, QStringLiteral("settings-exclusions-selected"));
  QTest::keyClick(list, Qt::Key_Down);
  grabBothLooks(&window, QStringLiteral("settings-exclusions-keys"));

  // The panel with every row: a forecast, a clean that ran and a removed application.
  const double now = f.now->load();
  // Twenty daily samples, 86,400 seconds apart; the third value falls by 2 GB a day, from 101 GB
  // twenty days ago to 63 GB one day ago.
  for (int d = 20; d >= 1; --d)
    state.trends().recordSample(
        VolumeInfo{"Macintosh HD", 494 * kSettingsGalleryGB, 61 * kSettingsGalleryGB + d * 2 * kSettingsGalleryGB, 0},
        now - d * 86400.0);
  RemovedApp removed{"Affinity Photo 2", "com.seriflabs.affinityphoto2", {}};
  removed.items.push_back(
      RelatedItem{"/Users/me/Library/Caches/com.seriflabs.affinityphoto2", "Caches", 1'800'000'000});
  state.setRemovedApp(removed);
  MenuBarPanel panel(state);
  panel.show();
  grabBothLooks(&panel, QStringLiteral("panel-full"));

  // Without a volume only the actions remain.
  AppFixture bare;
  AppEnvironment bareEnv = bare.environment();
  bareEnv.makeAppWatcher = nullptr;
  // An empty optional stands for no volume, so the panel is left with only its actions.
  bareEnv.readVolume = [] { return std::optional<VolumeInfo>(); };
  AppState bareState(bareEnv);
  waitForVolume(bareState);
  waitUntil([&] { return !bareState.isRestoringScan(); });
  MenuBarPanel barePanel(bareState);
  barePanel.show();
  grabBothLooks(&barePanel, QStringLiteral("panel-no-volume"));
}
