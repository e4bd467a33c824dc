/*
 * Checks the removed-app banner, the stale-scan banner, the access onboarding sheet and when the
 * window's services start, all driven through an AppState built over an AppFixture. Each test
 * changes the state either by calling AppState directly or by clicking buttons it finds by object
 * name, then checks visibility, texts, the plan and saved settings. Most tests end with
 * waitForBackgroundWork so that work the state started finishes inside the test that started it.
 * The gallery test at the end runs only under the gallery target and saves grabs to disk.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/ObjectNames.h"
#include "app/Settings.h"
#include "app/screen/StaleScanBanner.h"
#include "app/services/UiServices.h"
#include "app/theme/Appearance.h"
#include "platform/Paths.h"
#include "shell/AccessOnboardingView.h"
#include "shell/MainWindow.h"
#include "shell/RemovedAppBanner.h"
#include "support/qt/AppFixture.h"
#include "support/qt/Gallery.h"
#include "system/RemovedApp.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Looks up a descendant by object name; findChild searches nested children too. A null result is
// used both as a failed ASSERT and as proof that a widget is gone.
template <typename T>
T* find(QWidget& root, const char* name) {
  return root.findChild<T*>(QString::fromLatin1(name));
}

// An application state with quiet notifications and no removal watcher.
AppEnvironment quietEnvironment(const AppFixture& f) {
  AppEnvironment env = f.environment();
  // Notifications are swallowed, so a removal reported to the services does not reach the desktop
  // while the test runs.
  env.notify = [](const QString&, const QString&) {};
  env.makeAppWatcher = nullptr;
  return env;
}

// Creates two real 10-byte files under the fixture's home, so the caches and logs folders exist on
// disk. The declared sizes are what the banner adds up, not what is on disk: 6'000'000 + 1'000'000
// + 0 gives "7 MB". The helper cache folder is never created, and "Caches" appears twice, so the
// labels text reads "Caches · Logs".
RemovedApp toolApp(const AppFixture& f) {
  TreeBuilder tree(f.home.home());
  const std::string logs = tree.file("Library/Logs/Tool/log", 10);
  const std::string caches = tree.file("Library/Caches/com.e.tool/c", 10);
  return RemovedApp{"Tool",
                    "com.e.tool",
                    {{parentPath(caches), "Caches", 6'000'000},
                     {parentPath(logs), "Logs", 1'000'000},
                     {f.home.home() + "/Library/Caches/com.e.tool.helper", "Caches", 0}}};
}

}  // namespace

TEST(RemovedAppBanner, TextsCountEachLabelOnceInOrder) {
  // Labels come out sorted and deduplicated ("Logs" appears twice). Sizes -5 and 0 still leave the
  // title at 7 MB.
  const RemovedApp app{
      "Tool",
      "t",
      {{"/a", "Logs", 5}, {"/b", "Caches", 7'000'000}, {"/c", "Logs", -5}, {"/d", "Application Support", 0}}};
  EXPECT_EQ(RemovedAppBanner::titleText(app), QStringLiteral("Tool was removed, but left 7 MB behind"));
  EXPECT_EQ(RemovedAppBanner::labelsText(app), QStringLiteral("Application Support · Caches · Logs"));
  // With no items, or only a negative size, the title shows "Zero KB" rather than a negative
  // figure, and the labels text is empty.
  const RemovedApp empty{"Bare", "b", {}};
  EXPECT_EQ(RemovedAppBanner::titleText(empty), QStringLiteral("Bare was removed, but left Zero KB behind"));
  EXPECT_EQ(RemovedAppBanner::labelsText(empty), QString());
  const RemovedApp negative{"Neg", "n", {{"/a", "Caches", -500}}};
  EXPECT_EQ(RemovedAppBanner::titleText(negative), QStringLiteral("Neg was removed, but left Zero KB behind"));
}

// The window shows the banner while a removal is set; "Not Now" forgets it and touches nothing;
// "Review and Remove…" plans the leftovers' deletion.
TEST(RemovedAppBanner, ShownInTheWindowAndDismissed) {
  AppFixture f;
  AppState state(quietEnvironment(f));
  ASSERT_TRUE(waitUntil([&] { return !state.isRestoringScan(); }));  // the services start after it
  MainWindow window(state);
  window.show();
  auto* banner = find<RemovedAppBanner>(window, names::removedAppBanner);
  ASSERT_TRUE(banner);
  EXPECT_FALSE(banner->isVisible());

  const RemovedApp app = toolApp(f);
  // The banner is visible straight after the call, with no event loop turn in between.
  state.services().onAppRemoved(app);
  EXPECT_TRUE(banner->isVisible());
  EXPECT_EQ(find<QLabel>(window, names::removedAppTitle)->text(),
            QStringLiteral("Tool was removed, but left 7 MB behind"));
  EXPECT_EQ(find<QLabel>(window, names::removedAppLabels)->text(), QStringLiteral("Caches · Logs"));
  EXPECT_LE(banner->width(), RemovedAppBanner::kMaxWidth);

  // "Not Now" only forgets the removal: no plan is made, and the caches folder is still on disk
  // afterwards.
  find<QPushButton>(window, names::removedAppNotNow)->click();
  EXPECT_FALSE(banner->isVisible());
  EXPECT_FALSE(state.removedApp());
  EXPECT_FALSE(state.plan());
  EXPECT_TRUE(pathExists(app.items[0].path));

  // Setting the removal on the state brings the banner back without going through the services.
  state.setRemovedApp(app);
  EXPECT_TRUE(banner->isVisible());
  find<QPushButton>(window, names::removedAppReview)->click();
  EXPECT_FALSE(banner->isVisible());
  ASSERT_TRUE(state.plan());
  EXPECT_EQ(state.plan()->title, QStringLiteral("Leftovers of Tool"));
  // All three items are planned, including the helper folder that does not exist and the one of
  // size zero.
  EXPECT_EQ(state.plan()->items.size(), 3u);
  state.dismissPlan();
  state.waitForBackgroundWork();
}

TEST(StaleScanBanner, DateTextAndRescanFollowingTheScan) {
  AppFixture f;
  {
    AppState state(quietEnvironment(f));
    // This state is destroyed at the end of the block, before the second one is built over the
    // same fixture.
    StaleScanBanner early(state, 86400.0);
    EXPECT_EQ(find<QLabel>(early, names::staleScanTitle)->text(), QStringLiteral("This scan is from —"));
    state.waitForBackgroundWork();
  }
  AppState state(quietEnvironment(f));
  // The scan time is three days before the fixture's clock.
  StaleScanBanner banner(state, f.now->load() - 3 * 86400);
  banner.show();
  auto* rescan = find<QPushButton>(banner, names::staleScanRescan);
  ASSERT_TRUE(rescan);
  EXPECT_TRUE(rescan->isEnabled());
  state.startScan(ScanTarget::folder(f.home.home()));
  // The scan may already have ended by now, so the disabled button is only checked while it still
  // runs.
  if (state.isScanning()) {
    EXPECT_FALSE(rescan->isEnabled());
  }
  ASSERT_TRUE(waitUntil([&] { return !state.isScanning(); }));
  EXPECT_TRUE(rescan->isEnabled());
  state.waitForBackgroundWork();
}

// Reachable when the access probe says no: the sheet comes with the store's request and "Scan Without
// Access" is remembered.
TEST(AccessOnboarding, PresentedWithoutAccessAndSkippedForGood) {
  AppFixture f;
  *f.access = false;
  AppState state(quietEnvironment(f));
  MainWindow window(state);
  window.show();
  EXPECT_FALSE(find<AccessOnboardingView>(window, names::accessOnboarding));
  state.startScan(ScanTarget::home());
  // Without access, a home scan does not start; the state asks for the sheet instead.
  ASSERT_TRUE(state.showAccessOnboarding());
  EXPECT_FALSE(state.isScanning());
  auto* sheet = find<AccessOnboardingView>(window, names::accessOnboarding);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isVisible());

  // "Open Settings" leaves the sheet open.
  QUrl opened;
  UiServices saved = UiServices::shared();
  // The shared URL opener is swapped for one that records the URL, and the saved copy is restored
  // afterwards so later tests see the real one.
  UiServices::shared().openUrl = [&](const QUrl& url) {
    opened = url;
    return true;
  };
  find<QPushButton>(*sheet, names::accessOnboardingOpenSettings)->click();
  EXPECT_FALSE(opened.isEmpty());
  EXPECT_TRUE(sheet->isVisible());
  UiServices::shared() = saved;

  find<QPushButton>(*sheet, names::accessOnboardingSkip)->click();
  EXPECT_TRUE(state.accessOnboardingSkipped());
  EXPECT_FALSE(state.showAccessOnboarding());
  // Skipping is written to the settings file, not only kept in memory.
  EXPECT_TRUE(Settings(f.settingsPath).boolValue(keys::accessOnboardingSkipped, false));
  // The sheet goes away after an event loop turn, not at once, so the test polls for it.
  ASSERT_TRUE(waitUntil([&] { return !find<AccessOnboardingView>(window, names::accessOnboarding); }));
  ASSERT_TRUE(waitUntil([&] { return !state.isScanning(); }));
  state.waitForBackgroundWork();

  // Later home scans start at once.
  state.startScan(ScanTarget::home());
  EXPECT_FALSE(state.showAccessOnboarding());
  ASSERT_TRUE(waitUntil([&] { return !state.isScanning(); }));
  state.waitForBackgroundWork();
}

// Access granted while the sheet is up: coming back to the window closes it and scans.
TEST(AccessOnboarding, ClosedWhenAccessTurnsUp) {
  AppFixture f;
  *f.access = false;
  AppState state(quietEnvironment(f));
  MainWindow window(state);
  window.show();
  state.startScan(ScanTarget::home());
  ASSERT_TRUE(find<AccessOnboardingView>(window, names::accessOnboarding));
  // Turning the flag off stands in for access returning; the sheet closes asynchronously.
  state.setShowAccessOnboarding(false);
  ASSERT_TRUE(waitUntil([&] { return !find<AccessOnboardingView>(window, names::accessOnboarding); }));
  state.waitForBackgroundWork();
}

// The services start with the window's first appearance, once.
TEST(MainWindowServices, StartWhenTheWindowFirstShows) {
  AppFixture f;
  AppState state(quietEnvironment(f));
  ASSERT_TRUE(waitUntil([&] { return !state.isRestoringScan(); }));
  MainWindow window(state);
  // The services own one QTimer once they have started, so its count shows whether they started
  // and how often.
  EXPECT_FALSE(state.services().findChild<QTimer*>());
  window.show();
  EXPECT_EQ(state.services().findChildren<QTimer*>().size(), 1u);
  window.hide();
  window.show();
  // Hiding and showing again does not start a second set of services.
  EXPECT_EQ(state.services().findChildren<QTimer*>().size(), 1u);
  waitForVolume(state);  // read off the UI thread
  EXPECT_TRUE(state.services().volume());
  state.waitForBackgroundWork();
}

// A long name wraps the title onto a second line: the banner grows to show both lines whole, at the
// smallest window and a roomy one, whether the name came before or after the banner was placed.
TEST(RemovedAppBanner, ALongNameWrapsAndEveryLineIsShown) {
  AppFixture f;
  AppState state(quietEnvironment(f));
  MainWindow window(state);
  // Runs at two window sizes. The name gets the width appended, so each round sets a removal the
  // banner has not shown before.
  for (QSize size : {QSize(1040, 680), QSize(1600, 1000)}) {
    SCOPED_TRACE(size.width());
    window.resize(size);
    window.show();
    QCoreApplication::processEvents();
    RemovedApp app = toolApp(f);
    app.name = "Adobe Creative Cloud Experience Helper Service for Everything You Own " + std::to_string(size.width());
    state.setRemovedApp(app);
    QCoreApplication::processEvents();
    auto* title = find<QLabel>(window, names::removedAppTitle);
    ASSERT_TRUE(title->isVisible());
    // A wrapped title needs more height at its own width than a single line does.
    EXPECT_GT(title->heightForWidth(title->width()), title->fontMetrics().height()) << "it does wrap";
    EXPECT_GE(title->height(), title->heightForWidth(title->width())) << "and no line is cut";
    // Clearing between rounds makes the next round place the banner again.
    state.clearRemovedApp();
  }
}

// ---- Gallery (the tolvex_gallery target runs it) ----

TEST(BannersGallery, GrabsTheRemovedAppBannerWithALongName) {
  // Skips the test unless the gallery target runs it.
  TOLVEX_GALLERY_ONLY();
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-banners"));
  AppFixture f;
  AppState state(quietEnvironment(f));
  MainWindow window(state);
  window.show();
  RemovedApp app = toolApp(f);
  app.name = "Adobe Creative Cloud Experience Helper_Service (legacy)";
  state.setRemovedApp(app);
  for (QSize size : kGallerySizes) {
    window.resize(size);
    for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
      Appearance::apply(look);
      // Gives the new appearance time to repaint before the grab.
      pauseEventLoop(120);
      // Each file is named after the window width and the appearance's raw value.
      window.grab().save(QStringLiteral("%1/banner-removed-%2-%3.png").arg(dir).arg(size.width()).arg(rawValue(look)));
    }
  }
  // Light is put back so that tests running afterwards start from the light appearance.
  Appearance::apply(AppAppearance::light);
}
