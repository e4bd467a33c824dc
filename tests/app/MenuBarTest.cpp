// The menu-bar item's texts, the panel over a real application state, and the tray extra that
// shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include "app/ObjectNames.h"
#include "app/components/Buttons.h"
#include "app/components/DiskRing.h"
#include "app/components/RowButton.h"
#include "app/components/SymbolView.h"
#include "shell/MainWindow.h"
#include "shell/MenuBarExtra.h"
#include "shell/MenuBarPanel.h"
#include "shell/logic/MenuBarText.h"
#include "support/qt/AppFixture.h"
#include "support/qt/FakeEngines.h"
#include "system/RemovedApp.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Decimal gigabytes, as the texts count them: 120 * kGB shows as "120 GB" and 154'630'000'000
// bytes as "154.63 GB".
constexpr int64_t kGB = 1'000'000'000;
// Seconds in a day, matching the seconds of now(). recordShrinkingSpace places each sample d *
// kDay back from now().
constexpr double kDay = 86'400;

// Finds a descendant widget by object name. A missing name records a non-fatal failure that names
// it, and nullptr comes back to the caller.
template <typename T>
T* menuBarFind(QWidget* root, const char* name) {
  T* found = root->findChild<T*>(QLatin1String(name));
  if (!found) ADD_FAILURE() << "no widget named " << name;
  return found;
}

// An application state over a volume the test sets, a junk search that finds nothing, and a panel.
struct PanelFixture {
  AppFixture app;
  // Shared between the readVolume lambda and the test, so a value stored through **volume, or
  // *volume = nullopt, is what the next reading returns. The default has 120 GB free of 500 GB and
  // equal figures for important use, so no purgeable line shows.
  std::shared_ptr<std::optional<VolumeInfo>> volume =
      std::make_shared<std::optional<VolumeInfo>>(VolumeInfo{"Macintosh HD", 500 * kGB, 120 * kGB, 120 * kGB});
  // Counts every call to readVolume; EachOpeningReadsTheVolumeAgain compares it before and after
  // open().
  std::shared_ptr<std::atomic<int>> volumeReads = std::make_shared<std::atomic<int>>(0);
  // findJunk returns what take() hands out. The tests also hold its first call with holdCall and
  // count calls with calls().
  Scripted<std::vector<JunkFinding>> junk;
  std::unique_ptr<AppState> state;
  std::unique_ptr<MenuBarPanel> panel;

  PanelFixture() {
    AppEnvironment env = app.environment();
    env.makeAppWatcher = nullptr;
    // The lambdas capture copies of the shared pointers rather than the fixture, so each reading
    // sees the latest value the test stored.
    auto shown = volume;
    auto reads = volumeReads;
    env.readVolume = [shown, reads] {
      ++*reads;
      return *shown;
    };
    auto search = junk;
    // The rules, flag and number passed to the search are ignored; only the scripted result
    // matters.
    env.findJunk = [search](const std::vector<JunkRule>&, bool, double) { return search.take(); };
    state = startedState(env);
    // The panel is built over *state, so it must go before the state does.
    panel = std::make_unique<MenuBarPanel>(*state);
  }
  // The panel is reset first so it stops using the state. Background work is then awaited, and
  // queued events are delivered while the state still exists.
  ~PanelFixture() {
    panel.reset();
    state->waitForBackgroundWork();
    QCoreApplication::processEvents();
  }
  // The fixture's clock, in the same seconds as kDay.
  double now() const { return app.now->load(); }
  // Opens the panel (which reads the volume again) and lets its rows settle.
  // Shows the panel and waits for the reading its opening asked for.
  void open() {
    panel->show();
    waitForVolume(*state);
    // Lets the widgets update from the reading that waitForVolume waited for, so isVisible and the
    // label texts reflect it.
    QCoreApplication::processEvents();
  }
  // Daily samples of the last `days` days, free space shrinking by `perDay`.
  void recordShrinkingSpace(int days, int64_t perDay) {
    // Oldest first. With days 10 and perDay 10 GB, d = 10 records 220 GB available ten days back,
    // and d = 1 records 130 GB a day back. Against today's 120 GB that is a loss of 10 GB a day,
    // or about 12 days left.
    for (int d = days; d >= 1; --d) {
      VolumeInfo past = **volume;
      // Only the available space is raised; total and space for important use stay as currently
      // set.
      past.available += perDay * d;
      state->trends().recordSample(past, now() - d * kDay);
    }
  }
  template <typename T>
  T* widget(const char* name) const {
    return menuBarFind<T>(panel.get(), name);
  }
};

// The identifier is "com.example." plus the name. Each size becomes one Caches item, so {} has no
// items and totals Zero KB, while {1 GB, 500'000'000} totals 1.5 GB.
RemovedApp removedApp(const std::string& name, std::vector<int64_t> sizes) {
  RemovedApp app{name, "com.example." + name, {}};
  // Every item gets the same path; only the sizes differ.
  for (int64_t size : sizes) app.items.push_back(RelatedItem{"/Users/me/Library/Caches/" + name, "Caches", size});
  return app;
}

}  // namespace

// ---- Texts ------------------------------------------------------------------------------------------

TEST(MenuBarText, TheItemShowsTheFreeSpaceAndWarnsBelowTheThreshold) {
  struct Row {
    std::optional<VolumeInfo> volume;
    int lowSpaceGB;
    const char* symbol;
    std::optional<QString> title;
  };
  const auto free = [](int64_t bytes) {
    return std::optional<VolumeInfo>(VolumeInfo{"Disk", 500 * kGB, bytes, bytes});
  };
  const char* drive = "internaldrive";
  const char* warning = "exclamationmark.triangle.fill";
  // The symbol warns only when the free space is strictly below lowSpaceGB gigabytes: one byte
  // under 10 GB warns, yet the title still reads "10 GB". A negative figure shows as "Zero KB",
  // and no volume gives no title with the plain drive symbol.
  const Row rows[] = {
      {std::nullopt, 10, drive, std::nullopt},
      {free(10 * kGB), 10, drive, QStringLiteral("10 GB")},  // equal: no warning
      {free(10 * kGB - 1), 10, warning, QStringLiteral("10 GB")},
      {free(0), 0, drive, QStringLiteral("Zero KB")},  // "Never" never warns
      {free(-5), 5, warning, QStringLiteral("Zero KB")},
      {free(400 * kGB), 50, drive, QStringLiteral("400 GB")},
      {free(49 * kGB), 50, warning, QStringLiteral("49 GB")},
  };
  for (const Row& row : rows) {
    // Each row runs through menuBarLabel on its own, with no state carried between rows.
    const MenuBarLabelContent label = menuBarLabel(row.volume, row.lowSpaceGB);
    EXPECT_EQ(label.symbol, QLatin1String(row.symbol));
    EXPECT_EQ(label.title, row.title);
  }
}

TEST(MenuBarText, SpaceLeftoversAndAutoCleanTexts) {
  VolumeInfo volume{"Disk", 500 * kGB, 120 * kGB, 120 * kGB};
  EXPECT_EQ(freeOfText(volume), QStringLiteral("120 GB free of 500 GB"));
  // Used is total minus available: (500 − 120) / 500 = 76%.
  EXPECT_EQ(usedPercentText(volume), QStringLiteral("76%"));
  EXPECT_EQ(purgeableText(volume), std::nullopt);
  // The purgeable figure is important-use space minus available space. A single byte more already
  // shows as 1 KB.
  volume.availableForImportantUsage += 1;
  EXPECT_EQ(purgeableText(volume), QStringLiteral("+ 1 KB purgeable"));
  // Less important-use space than available space gives no line rather than a negative figure.
  volume.availableForImportantUsage = volume.available - 1;
  EXPECT_EQ(purgeableText(volume), std::nullopt);
  volume.available = std::numeric_limits<int64_t>::min();  // no overflow into a huge purgeable figure
  EXPECT_EQ(purgeableText(volume), std::nullopt);
  // A zero total gives 0% instead of dividing by zero.
  EXPECT_EQ(usedPercentText(VolumeInfo{"Disk", 0, 0, 0}), QStringLiteral("0%"));
  // What the file system keeps back for the administrator is neither used nor the user's to fill.
  EXPECT_EQ(usedPercentText(VolumeInfo{"Disk", 270 * kGB, 52 * kGB, 52 * kGB, 13 * kGB}), QStringLiteral("80%"));

  EXPECT_EQ(leftoversText(removedApp("Sketch", {})), QStringLiteral("Sketch left Zero KB behind"));
  // 1 GB plus 500'000'000 bytes sum to 1.5 GB.
  EXPECT_EQ(leftoversText(removedApp("Sketch", {1 * kGB, 500'000'000})), QStringLiteral("Sketch left 1.5 GB behind"));

  const double now = 1.8e9;
  // Two days and one minute before now, converted from seconds to milliseconds in UTC. It still
  // reads "2 days ago".
  const QDateTime twoDaysAgo = QDateTime::fromMSecsSinceEpoch(qint64((now - 2 * kDay - 60) * 1000), Qt::UTC);
  EXPECT_EQ(autoCleanText(twoDaysAgo, 2'300'000'000, now), QStringLiteral("Auto-clean 2 days ago: 2.3 GB"));
  // A negative freed size shows as "Zero KB".
  EXPECT_EQ(autoCleanText(twoDaysAgo, -1, now), QStringLiteral("Auto-clean 2 days ago: Zero KB"));
}

TEST(MenuBarText, ThePopupOpensBesideTheIconInsideTheScreen) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize panel(290, 300);
  struct Row {
    QRect icon;
    QPoint cursor;
    QPoint at;
  };
  // The panel is 290 wide, so it starts 145 left of the icon's centre; QRect(1000, 0, 24, 24)
  // centres at x 1011. It sits 4 px below an icon ending at y 24 (28), or 4 px above one at y 1056
  // (1056 − 4 − 300 = 752). Without an icon rectangle, the cursor stands in for it.
  const Row rows[] = {
      {QRect(1000, 0, 24, 24), {}, QPoint(1011 - 145, 28)},      // top bar: centred under the icon
      {QRect(1000, 1056, 24, 24), {}, QPoint(1011 - 145, 752)},  // bottom panel: over it
      {QRect(1900, 0, 20, 24), {}, QPoint(1920 - 290, 28)},      // at the right edge: pulled in
      {QRect(0, 0, 20, 24), {}, QPoint(0, 28)},                  // at the left edge
      {QRect(), QPoint(500, 10), QPoint(500 - 145, 14)},         // place unknown: at the cursor
      {QRect(), QPoint(500, 1070), QPoint(500 - 145, 1070 - 4 - 300)},
  };
  // Prints the expected x when a row fails, to tell the rows apart.
  for (const Row& row : rows) EXPECT_EQ(popupPosition(row.icon, panel, screen, row.cursor), row.at) << row.at.x();
  // A screen that does not start at the origin.
  EXPECT_EQ(popupPosition(QRect(), panel, QRect(1920, 0, 1280, 800), QPoint(3190, 5)), QPoint(3200 - 290, 9));
}

// ---- Panel ------------------------------------------------------------------------------------------

TEST(MenuBarPanel, ShowsTheVolumeItsFillStateAndPurgeableSpace) {
  PanelFixture f;
  **f.volume = VolumeInfo{"Macintosh HD", 500 * kGB, 120 * kGB, 135 * kGB};
  f.open();
  // The same 290 width the popup placement assumes.
  EXPECT_EQ(f.panel->width(), 290);
  EXPECT_TRUE(f.widget<QWidget>(names::menuBarSpace)->isVisible());
  EXPECT_EQ(f.widget<QLabel>(names::menuBarVolumeName)->text(), QStringLiteral("Macintosh HD"));
  EXPECT_EQ(f.widget<QLabel>(names::menuBarFree)->text(), QStringLiteral("120 GB free of 500 GB"));
  EXPECT_EQ(f.widget<QLabel>(names::menuBarPercent)->text(), QStringLiteral("76%"));
  auto* purgeable = f.widget<QLabel>(names::menuBarPurgeable);
  EXPECT_TRUE(purgeable->isVisible());
  // 135 GB for important use minus 120 GB available gives 15 GB.
  EXPECT_EQ(purgeable->text(), QStringLiteral("+ 15 GB purgeable"));
  auto* ring = f.widget<DiskRing>(names::menuBarRing);
  // The ring's used figure is total minus available: 500 − 120 = 380 GB.
  EXPECT_EQ(ring->used(), 380 * kGB);
  EXPECT_EQ(ring->total(), 500 * kGB);
  EXPECT_EQ(ring->size(), QSize(54, 54));
  // Nothing else to tell: no forecast, no clean yet, no removed application.
  EXPECT_FALSE(f.widget<QWidget>(names::menuBarForecast)->isVisible());
  EXPECT_FALSE(f.widget<QWidget>(names::menuBarAutoClean)->isVisible());
  EXPECT_FALSE(f.widget<QWidget>(names::menuBarLeftovers)->isVisible());

  // The same space for important use: the purgeable line goes.
  **f.volume = VolumeInfo{"Macintosh HD", 500 * kGB, 120 * kGB, 120 * kGB};
  // Hidden first so that showing it again counts as a new opening and reads the volume again.
  f.panel->hide();
  f.open();
  EXPECT_FALSE(purgeable->isVisible());
}

TEST(MenuBarPanel, WithoutAVolumeOnlyTheActionsRemain) {
  PanelFixture f;
  *f.volume = std::nullopt;
  // The samples alone do not bring a forecast: without a current volume, the forecast stays hidden
  // too.
  f.recordShrinkingSpace(10, 5 * kGB);
  f.open();
  EXPECT_FALSE(f.widget<QWidget>(names::menuBarSpace)->isVisible());
  EXPECT_FALSE(f.widget<QWidget>(names::menuBarForecast)->isVisible());
  EXPECT_TRUE(f.widget<QWidget>(names::menuBarQuickClean)->isVisible());
  EXPECT_TRUE(f.widget<QPushButton>(names::menuBarOpen)->isVisible());
  EXPECT_TRUE(f.widget<QPushButton>(names::menuBarQuit)->isVisible());
  EXPECT_EQ(f.widget<QPushButton>(names::menuBarQuickClean)->text(), QStringLiteral("Quick Clean…"));
}

TEST(MenuBarPanel, EachOpeningReadsTheVolumeAgain) {
  PanelFixture f;
  // Taken after construction, so any reading made while the state started is not counted.
  const int before = f.volumeReads->load();
  f.open();
  EXPECT_EQ(f.volumeReads->load(), before + 1);
  **f.volume = VolumeInfo{"Macintosh HD", 500 * kGB, 90 * kGB, 90 * kGB};
  // Hidden so the next open() is a fresh opening with a fresh reading of 90 GB.
  f.panel->hide();
  f.open();
  EXPECT_EQ(f.volumeReads->load(), before + 2);
  EXPECT_EQ(f.widget<QLabel>(names::menuBarFree)->text(), QStringLiteral("90 GB free of 500 GB"));
}

TEST(MenuBarPanel, AForecastOpensTrends) {
  PanelFixture f;
  f.recordShrinkingSpace(10, 10 * kGB);  // 120 GB left at 10 GB a day
  f.open();
  auto* forecast = f.widget<RowButton>(names::menuBarForecast);
  ASSERT_TRUE(forecast->isVisible());
  auto* title = forecast->findChild<SymbolLabel*>();
  // 120 GB left at 10 GB a day gives 12 days.
  EXPECT_EQ(title->text(), QStringLiteral("Full in about 12 days"));
  EXPECT_EQ(title->symbol(), QStringLiteral("exclamationmark.triangle.fill"));
  EXPECT_EQ(forecast->toolTip(), QStringLiteral("Open Trends"));

  QSignalSpy shown(f.panel.get(), &MenuBarPanel::mainWindowRequested);
  // The section is set to overview first, so arriving at trends proves the click changed it.
  f.state->setSection(AppSection::overview);
  QTest::mouseClick(forecast, Qt::LeftButton);
  EXPECT_EQ(f.state->section(), AppSection::trends);
  // The click both switches the section and asks once for the main window.
  EXPECT_EQ(shown.count(), 1);
}

TEST(MenuBarPanel, TooFewSamplesShowNoForecast) {
  PanelFixture f;
  // Two daily samples are too few, while ten were enough above.
  f.recordShrinkingSpace(2, 10 * kGB);
  f.open();
  EXPECT_FALSE(f.widget<QWidget>(names::menuBarForecast)->isVisible());
}

TEST(MenuBarPanel, TheLastScheduledCleanIsShownOnceOneRan) {
  PanelFixture f;
  f.open();
  auto* autoClean = f.widget<SymbolLabel>(names::menuBarAutoClean);
  EXPECT_FALSE(autoClean->isVisible());
  f.state->services().start(f.state.get());
  bool done = false;
  // Services are started before the run; the callback only flags completion.
  f.state->services().runAutoClean([&] { done = true; });
  ASSERT_TRUE(waitUntil([&] { return done; }));
  // The label is updated after the run finishes, so its visibility is awaited separately.
  ASSERT_TRUE(waitUntil([&] { return autoClean->isVisible(); }));
  // "now" because the fixture clock has not moved; Zero KB because the scripted search finds
  // nothing.
  EXPECT_EQ(autoClean->text(), QStringLiteral("Auto-clean now: Zero KB"));
  EXPECT_EQ(autoClean->symbol(), QStringLiteral("calendar.badge.clock"));
}

TEST(MenuBarPanel, ARemovedApplicationsLeftoversOpenTheMainWindowAsItWas) {
  PanelFixture f;
  f.open();
  // Set before the removal, so the click below is checked to keep explorer rather than switch
  // section.
  f.state->setSection(AppSection::explorer);
  f.state->setRemovedApp(removedApp("Sketch", {}));
  auto* leftovers = f.widget<RowButton>(names::menuBarLeftovers);
  ASSERT_TRUE(waitUntil([&] { return leftovers->isVisible(); }));
  auto* title = leftovers->findChild<SymbolLabel*>();
  EXPECT_EQ(title->text(), QStringLiteral("Sketch left Zero KB behind"));
  EXPECT_EQ(title->symbol(), QStringLiteral("puzzlepiece.extension.fill"));
  QSignalSpy shown(f.panel.get(), &MenuBarPanel::mainWindowRequested);
  QTest::mouseClick(leftovers, Qt::LeftButton);
  EXPECT_EQ(shown.count(), 1);
  // The removed application stays set after the click.
  EXPECT_EQ(f.state->section(), AppSection::explorer);
  EXPECT_NE(f.state->removedApp(), nullptr);  // the window's banner takes it from here
  f.state->clearRemovedApp();
  // Clearing the removed application hides the row again.
  ASSERT_TRUE(waitUntil([&] { return !leftovers->isVisible(); }));
}

TEST(MenuBarPanel, QuickCleanOpenTolvexAndQuit) {
  PanelFixture f;
  f.open();
  QSignalSpy shown(f.panel.get(), &MenuBarPanel::mainWindowRequested);
  QSignalSpy quit(f.panel.get(), &MenuBarPanel::quitRequested);
  // The Open button requests the window but keeps the current section.
  f.state->setSection(AppSection::overview);
  QTest::mouseClick(f.widget<QPushButton>(names::menuBarOpen), Qt::LeftButton);
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(f.state->section(), AppSection::overview);

  // The first search call is held until gate->open(), so the phase stays at scanning while the
  // second press arrives.
  auto gate = f.junk.holdCall(1);
  QTest::mouseClick(f.widget<QPushButton>(names::menuBarQuickClean), Qt::LeftButton);
  // Quick Clean also asks for the window and moves to its section.
  EXPECT_EQ(shown.count(), 2);
  EXPECT_EQ(f.state->section(), AppSection::quickClean);
  EXPECT_EQ(f.state->quickCleanPhase(), QuickCleanPhase::scanning);
  // A second press while the search runs starts no second search.
  QTest::mouseClick(f.widget<QPushButton>(names::menuBarQuickClean), Qt::LeftButton);
  // Waits until the held call has arrived, so a second search would have shown up as a second
  // call.
  ASSERT_TRUE(waitUntil([&] { return f.junk.calls() == 1; }));
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return f.state->quickCleanPhase() == QuickCleanPhase::review; }));
  // Once the search finished and review was reached, there was still only one call.
  EXPECT_EQ(f.junk.calls(), 1);

  QTest::mouseClick(f.widget<QPushButton>(names::menuBarQuit), Qt::LeftButton);
  EXPECT_EQ(quit.count(), 1);
}

// ---- Tray -------------------------------------------------------------------------------------------

TEST(MenuBarExtra, WithoutATrayThereIsNoIconAndClosingTheWindowQuits) {
  PanelFixture f;
  QWidget window;
  // The last argument false stands for no tray: no icon is made, and closing the last window still
  // quits.
  MenuBarExtra extra(*f.state, &window, false);
  EXPECT_EQ(extra.icon(), nullptr);
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
  // Turning the setting on does not create an icon without a tray.
  f.state->services().setMenuBarEnabled(true);
  EXPECT_EQ(extra.icon(), nullptr);
}

TEST(MenuBarExtra, FollowsTheSettingAndTheLowSpaceThreshold) {
  PanelFixture f;
  QWidget window;
  window.show();
  // With a tray and the setting in force, an icon exists and closing the window no longer quits.
  MenuBarExtra extra(*f.state, &window, true);
  ASSERT_NE(extra.icon(), nullptr);
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  EXPECT_EQ(extra.icon()->property("sfSymbol").toString(), QStringLiteral("internaldrive"));
  EXPECT_EQ(extra.icon()->toolTip(), QStringLiteral("Tolvex: 120 GB free"));

  // A 200 GB threshold is above the 120 GB free, so the symbol warns at once.
  f.state->services().setLowSpaceGB(200);
  EXPECT_EQ(extra.icon()->property("sfSymbol").toString(), QStringLiteral("exclamationmark.triangle.fill"));
  // A threshold of 0 never warns.
  f.state->services().setLowSpaceGB(0);
  EXPECT_EQ(extra.icon()->property("sfSymbol").toString(), QStringLiteral("internaldrive"));

  // Turning the setting off removes the icon and restores quitting on close; turning it back on
  // reverses both.
  f.state->services().setMenuBarEnabled(false);
  EXPECT_EQ(extra.icon(), nullptr);
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
  f.state->services().setMenuBarEnabled(true);
  ASSERT_NE(extra.icon(), nullptr);
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
}

// The window reads the volume again after each deletion; the tray's words follow that reading as
// soon as it is in rather than at the next tick, minutes later.
TEST(MenuBarExtra, TheToolTipFollowsTheWindowsNewestReading) {
  PanelFixture f;
  QWidget window;
  window.show();
  MenuBarExtra extra(*f.state, &window, true);
  ASSERT_NE(extra.icon(), nullptr);
  EXPECT_EQ(extra.icon()->toolTip(), QStringLiteral("Tolvex: 120 GB free"));
  (*f.volume)->available = 154'630'000'000;
  // An explicit refresh, as the window makes after a deletion; the tooltip changes once the
  // reading is in.
  f.state->refreshVolume();
  waitForVolume(*f.state);
  EXPECT_EQ(f.state->volume()->available, 154'630'000'000);
  // 154'630'000'000 bytes shows with two decimals.
  EXPECT_EQ(extra.icon()->toolTip(), QStringLiteral("Tolvex: 154.63 GB free"));
  // Below the threshold by the same reading: the icon warns at once too.
  (*f.volume)->available = 5 * kGB;
  f.state->refreshVolume();
  waitForVolume(*f.state);
  // 5 GB is below the threshold in force, so the symbol switches together with the tooltip.
  EXPECT_EQ(extra.icon()->property("sfSymbol").toString(), QStringLiteral("exclamationmark.triangle.fill"));
}

TEST(MenuBarExtra, TurnedOffWhileTheWindowIsClosedTheWindowComesBack) {
  PanelFixture f;
  QWidget window;
  // The window is never shown, so the only way in is the tray.
  MenuBarExtra extra(*f.state, &window, true);
  EXPECT_FALSE(window.isVisible());
  // With the icon gone, the hidden window is shown.
  f.state->services().setMenuBarEnabled(false);
  EXPECT_TRUE(window.isVisible());
}

TEST(MenuBarExtra, QuickCleanWithTheWindowClosedOpensItScanning) {
  PanelFixture f;
  // A real main window this time, closed below so that Quick Clean has to bring it back.
  MainWindow window(*f.state);
  window.show();
  MenuBarExtra extra(*f.state, &window, true);
  window.close();
  ASSERT_FALSE(window.isVisible());
  // Opening the panel by hand, as clicking the icon would.
  extra.togglePanel();
  ASSERT_NE(extra.panel(), nullptr);
  ASSERT_TRUE(extra.panel()->isVisible());
  // The panel is a top-level window of its own, not a child of the closed main window.
  EXPECT_TRUE(extra.panel()->isWindow());
  auto gate = f.junk.holdCall(1);
  QTest::mouseClick(menuBarFind<QPushButton>(extra.panel(), names::menuBarQuickClean), Qt::LeftButton);
  // The press shows the main window and hides the panel before the held search completes.
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(extra.panel()->isVisible());
  EXPECT_EQ(f.state->section(), AppSection::quickClean);
  EXPECT_EQ(f.state->quickCleanPhase(), QuickCleanPhase::scanning);
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return f.state->quickCleanPhase() == QuickCleanPhase::review; }));
}

TEST(MenuBarExtra, ActivationTogglesThePanel) {
  PanelFixture f;
  QWidget window;
  MenuBarExtra extra(*f.state, &window, true);
  // The first toggle shows the panel.
  extra.togglePanel();
  ASSERT_TRUE(extra.panel() && extra.panel()->isVisible());
  // The second toggle hides the same panel rather than destroying it, since panel() is still used
  // afterwards.
  extra.togglePanel();
  EXPECT_FALSE(extra.panel()->isVisible());
}
