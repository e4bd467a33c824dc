// The Trends screen on an application state whose trend store is loaded from files written before
// it starts: no samples, a few, 120 days of hourly samples; scan snapshots against a real scan.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <fstream>

#include "app/ObjectNames.h"
#include "app/components/SymbolTile.h"
#include "shell/SectionRouter.h"
#include "support/qt/AppFixture.h"
#include "views/ExplorerFixture.h"
#include "views/analysis/ChangeRow.h"
#include "views/analysis/ChangesCard.h"
#include "views/analysis/ForecastCard.h"
#include "views/analysis/SpaceChart.h"
#include "views/analysis/TrendsView.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Seconds in a day; dates are seconds held as doubles.
constexpr double kTrendsViewDay = 86'400;
constexpr int64_t kTrendsViewMB = 1'000'000;
constexpr int64_t kTrendsViewGB = 1'000'000'000;
// The disk size used by both the volume and every sample's total.
constexpr int64_t kDisk = 1000 * kTrendsViewGB;

// Writes n as the last group of a well-formed id, zero-padded to 12 decimal digits.
std::string uuid(int n) {
  char text[40];
  std::snprintf(text, sizeof text, "3F2504E0-4F89-41D3-9A0C-%012d", n);
  return text;
}

// Truncates, so each write replaces the file's contents.
void trendsViewWriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Hourly samples over `days` up to `now`, used space growing by `perDay` to `lastUsed`.
std::vector<SpaceSample> hourlySamples(double now, int days, int64_t lastUsed, int64_t perDay) {
  std::vector<SpaceSample> out;
  // 24 samples a day; 120 days gives 2880.
  const int count = days * 24;
  // Counts down so the samples come out oldest first and end exactly at `now`.
  for (int i = count - 1; i >= 0; --i) {
    const double hoursAgo = i;
    // perDay × hoursAgo / 24: at 1 GB a day, the sample 48 hours back holds lastUsed − 2 GB.
    out.push_back({now - hoursAgo * 3600, lastUsed - static_cast<int64_t>(perDay * hoursAgo / 24), kDisk});
  }
  return out;
}

// Finds a descendant by object name; the result is null when there is none.
template <typename T>
T* find(QWidget* root, const char* name) {
  return root->findChild<T*>(QLatin1String(name));
}

// An application state started on trend files written beforehand, and its Trends screen.
struct TrendsScreen {
  // Supplies the clock, home and app folder that the state reads.
  AppFixture fixture;
  FakeServices services;
  // 1000 GB disk with 400 GB available; tests may change or reset it before start().
  std::optional<VolumeInfo> volume = VolumeInfo{"Disk", kDisk, 400 * kTrendsViewGB, 400 * kTrendsViewGB};
  std::unique_ptr<AppState> state;
  std::unique_ptr<TrendsView> view;
  std::shared_ptr<Gate> gate;  // when set, a scan's walk waits at it and finds nothing

  // The fixture's clock, so sample dates line up with what the state takes as now.
  double now() const { return fixture.now->load(); }
  // Must run before start() so the state loads the samples from space.json.
  void writeSamples(const std::vector<SpaceSample>& samples) {
    trendsViewWriteText(fixture.appFolder + "/space.json", *encodeSamples(samples));
  }
  // Like writeSamples, but for scans.json; also to be called before start().
  void writeSnapshots(const std::vector<ScanSnapshot>& snapshots) {
    trendsViewWriteText(fixture.appFolder + "/scans.json", *encodeSnapshots(snapshots));
  }

  // The volume is copied at start, so changing `volume` afterwards does not reach the state.
  void start() {
    AppEnvironment env = fixture.environment();
    auto shown = volume;
    env.readVolume = [shown] { return shown; };
    // With a gate, every walk blocks until the gate opens and then returns no result.
    if (gate) {
      auto g = gate;
      env.walk = [g](Scanner&, const std::string&, const std::set<std::string>&, const Scanner::Progress&) {
        g->wait();
        return std::optional<ScanResult>();
      };
    }
    state = startedState(env);
  }
  // settle() lets pending events run so the card reflects the loaded state.
  void show(QSize size = {1040, 680}) {
    view = std::make_unique<TrendsView>(*state);
    view->resize(size);
    view->show();
    settle();
  }
  // The gate must open before the wait, or a walk blocked on it would keep waitForBackgroundWork
  // from returning.
  ~TrendsScreen() {
    view.reset();
    if (gate) gate->open();
    if (state) state->waitForBackgroundWork();
  }

  ForecastCard* forecast() const { return view->forecastCard(); }
  ChangesCard* changes() const { return view->changesCard(); }
  bool summaryShown() const { return !find<QWidget>(forecast(), names::forecastSummary)->isHidden(); }
  bool learningShown() const { return !find<QWidget>(forecast(), names::forecastLearning)->isHidden(); }
  bool chartShown() const { return !forecast()->chart()->isHidden(); }
  QString summaryTitle() const { return find<QLabel>(forecast(), names::forecastTitle)->text(); }
  QString summarySymbol() const {
    return find<SymbolTile>(find<QWidget>(forecast(), names::forecastSummary), names::symbolTile)->symbol();
  }
  // The progress bar runs to 1000 steps.
  int learnedSteps() const { return find<QProgressBar>(forecast(), names::forecastLearningProgress)->value(); }
};

}  // namespace

// ---- Forecast card -----------------------------------------------------------------------------

TEST(TrendsView, WithoutSamplesTheCardIsLearningAndHasNoChart) {
  TrendsScreen t;
  t.start();
  t.show();
  // With no samples the learning view shows at zero progress and the chart stays hidden.
  EXPECT_TRUE(t.learningShown());
  EXPECT_FALSE(t.summaryShown());
  EXPECT_EQ(t.learnedSteps(), 0);
  EXPECT_FALSE(t.chartShown());
  EXPECT_EQ(find<QLabel>(t.view.get(), names::pageHeaderTitle)->text(), QStringLiteral("Trends"));
}

TEST(TrendsView, AFewSamplesShowTheLearningProgressAndTheChartWithoutProjection) {
  struct Case {
    std::vector<double> ages;  // days before now
    int steps;                 // of 1000
    bool chart;
  };
  // Progress is the oldest sample's age over two days, out of 1000, capped: 0.5 day gives 250 and
  // 1 day gives 500. A chart needs two samples, and a forecast needs more than these give.
  const Case cases[] = {
      {{0.5}, 250, false},             // one sample: no chart yet
      {{1, 0.5, 0}, 500, true},        // a day: half way
      {{2.5, 2, 1.5}, 1000, true},     // full from two days on, still too few samples to forecast
      {{3, 2.5, 2, 1.6}, 1000, true},  // four samples, but spanning less than two days
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    // A fresh screen per case, because the samples are loaded only at start.
    TrendsScreen t;
    std::vector<SpaceSample> samples;
    // A flat 600 GB, so none of these cases projects.
    for (double age : c.ages) samples.push_back({t.now() - age * kTrendsViewDay, 600 * kTrendsViewGB, kDisk});
    t.writeSamples(samples);
    t.start();
    t.show();
    EXPECT_TRUE(t.learningShown());
    EXPECT_EQ(t.learnedSteps(), c.steps);
    EXPECT_EQ(t.chartShown(), c.chart);
    if (c.chart) {
      EXPECT_TRUE(t.forecast()->chart()->projection().empty());
      EXPECT_FALSE(t.forecast()->chart()->showsFullRule());
    }
  }
}

TEST(TrendsView, OneHundredTwentyDaysGiveAForecastTheChartAndItsProjection) {
  struct Case {
    int64_t available;
    int64_t perDay;
    QString title;
    QString symbol;
    ThemeColor tint;
    bool rule;
  };
  // 400 GB left at 1 GB a day is about 400 days, read as 13 months. 5 GB left at that rate is 5
  // days, which is danger and draws the full rule. A shrinking disk gives no projection.
  const Case cases[] = {
      {400 * kTrendsViewGB, 1 * kTrendsViewGB, QStringLiteral("Full in about 13 months"),
       QStringLiteral("calendar.badge.clock"), Theme::success(), false},
      {5 * kTrendsViewGB, 1 * kTrendsViewGB, QStringLiteral("Full in about 5 days"),
       QStringLiteral("exclamationmark.triangle.fill"), Theme::danger(), true},
      {400 * kTrendsViewGB, -1 * kTrendsViewGB, QStringLiteral("Your disk isn’t filling up"),
       QStringLiteral("checkmark.seal.fill"), Theme::success(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    TrendsScreen t;
    // Set before start() so readVolume returns this case's volume.
    t.volume = VolumeInfo{"Disk", kDisk, c.available, c.available};
    // The last sample uses kDisk − available, so the history agrees with the volume.
    const auto samples = hourlySamples(t.now(), 120, kDisk - c.available, c.perDay);
    t.writeSamples(samples);
    t.start();
    ASSERT_EQ(t.state->trends().samples().size(), 2880u);
    t.show();
    EXPECT_TRUE(t.summaryShown());
    EXPECT_FALSE(t.learningShown());
    EXPECT_EQ(t.summaryTitle(), c.title);
    EXPECT_EQ(t.summarySymbol(), c.symbol);
    EXPECT_EQ(find<SymbolTile>(find<QWidget>(t.forecast(), names::forecastSummary), names::symbolTile)->tint(), c.tint);
    ASSERT_TRUE(t.chartShown());
    SpaceChart* chart = t.forecast()->chart();
    // Thinning at stride 19 keeps 152 samples plus the newest.
    EXPECT_EQ(chart->points().size(), 153u);  // every 19th of 2,880 and the newest
    EXPECT_EQ(chart->projection().size(), c.perDay > 0 ? 2u : 0u);
    EXPECT_EQ(chart->showsFullRule(), c.rule);
    if (c.rule) {
      // When the projection reaches the disk, the domain tops out at 1.03 × the disk.
      EXPECT_DOUBLE_EQ(chart->scale().upper, 1.03 * kDisk);
    }
    EXPECT_FALSE(chart->valueLabels().isEmpty());
    // 120 days with ticks 30 days apart gives at least three date labels.
    EXPECT_GE(chart->dateLabels().size(), 3);
  }
}

TEST(TrendsView, WithoutVolumeInformationThereIsNoForecastAndNoChart) {
  TrendsScreen t;
  // Without volume information there is no forecast, even with a full 120 days of history.
  t.volume.reset();
  t.writeSamples(hourlySamples(t.now(), 120, 600 * kTrendsViewGB, kTrendsViewGB));
  t.start();
  t.show();
  EXPECT_TRUE(t.learningShown());
  // Learning is complete, but the card stays in its learning state.
  EXPECT_EQ(t.learnedSteps(), 1000);
  EXPECT_FALSE(t.chartShown());
}

TEST(TrendsView, NewSamplesInTheStoreRedrawTheCard) {
  TrendsScreen t;
  t.start();
  t.show();
  ASSERT_FALSE(t.chartShown());
  // Samples added to the store after the screen is shown.
  t.state->trends().recordSample(t.volume, t.now() - 3 * 3600);
  t.state->trends().recordSample(t.volume, t.now());
  // Waited on rather than checked at once, as the redraw need not happen in the same call.
  EXPECT_TRUE(waitUntil([&] { return t.chartShown(); }));
  EXPECT_EQ(t.forecast()->chart()->points().size(), 2u);
}

// ---- Folder changes card -----------------------------------------------------------------------

TEST(TrendsView, WithoutSnapshotsTheChangesCardOffersAWholeDiskScanDisabledWhileScanning) {
  TrendsScreen t;
  // Scans block at the gate, so the button can be seen while a scan runs.
  t.gate = std::make_shared<Gate>();
  t.start();
  t.show();
  auto* text = find<QLabel>(t.changes(), names::changesFirstText);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), QStringLiteral("Tolvex remembers each scan. After the second one you’ll see exactly which "
                                         "folders grew in between."));
  auto* scan = find<QPushButton>(t.changes(), names::changesScanDisk);
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->text(), QStringLiteral("Scan Entire Disk"));
  EXPECT_TRUE(scan->isEnabled());
  // A folder scan, not a whole-disk one, still disables the whole-disk button.
  t.state->startScan(ScanTarget::folder(t.fixture.home.home()));  // another target first
  // Once the walk is waiting at the gate, the scan is underway.
  ASSERT_TRUE(waitUntil([&] { return t.gate->someoneWaiting(); }));
  settle();
  EXPECT_FALSE(scan->isEnabled());
  // The walk returns no result and scanning ends.
  t.gate->open();
  ASSERT_TRUE(waitUntil([&] { return !t.state->isScanning(); }));
  settle();
  // Looked up again instead of reusing the earlier pointer.
  scan = find<QPushButton>(t.changes(), names::changesScanDisk);
  ASSERT_TRUE(scan && scan->isEnabled());
  // With nothing scanning, the click starts a whole-disk scan.
  QTest::mouseClick(scan, Qt::LeftButton);
  EXPECT_EQ(t.state->scanTarget(), ScanTarget::wholeDisk());
  EXPECT_TRUE(t.state->isScanning());
}

TEST(TrendsView, OneSnapshotTellsWhenTheFirstMeasurementWasSaved) {
  TrendsScreen t;
  ScanSnapshot only;
  only.id = uuid(1);
  only.date = t.now() - 3 * kTrendsViewDay;
  only.root = "/data";
  only.total = 5 * kTrendsViewGB;
  only.folders = {{"/data", 5 * kTrendsViewGB}};
  t.writeSnapshots({only});
  t.start();
  t.show();
  // Three days gives "3 days ago" where the logic test's nine days gave "last week".
  EXPECT_EQ(
      find<QLabel>(t.changes(), names::changesFirstText)->text(),
      QStringLiteral("First measurement saved 3 days ago. Scan again another day and Tolvex will show exactly which "
                     "folders grew."));
  // With one snapshot there is no whole-disk button.
  EXPECT_FALSE(find<QPushButton>(t.changes(), names::changesScanDisk));
}

namespace {

// A real scan of a small tree (one folder excluded) and two earlier snapshots of the same root in
// which three folders were much larger.
struct ComparedScan : TrendsScreen {
  // A real folder under the fixture's home, scanned in the constructor.
  TreeBuilder tree{fixture.home / "scan"};
  std::string root = tree.base();

  // The order matters: the files exist, the snapshots are written, the state starts and loads
  // them, the exclusion is set, and only then does the scan run.
  ComparedScan() {
    // docs holds 20 MiB on disk against 200 MB earlier; media did not exist before.
    tree.allocatedFile("docs/big.bin", 20 << 20);
    tree.allocatedFile("media/movie.mov", 3 << 20);
    tree.allocatedFile("skip/kept.bin", 1 << 20);
    // Builds an earlier snapshot scaled by `scale`: 900 MB in total, with docs at 200, gone at
    // 300, skip at 250 and bucket "1" at 700 MB, each × scale.
    auto earlier = [&](int n, double daysAgo, int64_t scale) {
      ScanSnapshot s;
      s.id = uuid(n);
      s.date = now() - daysAgo * kTrendsViewDay;
      s.root = root;
      s.total = 900 * kTrendsViewMB * scale;
      s.folders = {{root, 900 * kTrendsViewMB * scale},
                   {root + "/docs", 200 * kTrendsViewMB * scale},
                   {root + "/gone", 300 * kTrendsViewMB * scale},
                   {root + "/skip", 250 * kTrendsViewMB * scale}};
      s.buckets = {{"1", 700 * kTrendsViewMB * scale}};
      return s;
    };
    // uuid(2), five days ago at double size (1.8 GB), and uuid(1), two days ago at 900 MB.
    writeSnapshots({earlier(2, 5, 2), earlier(1, 2, 1)});
    start();
    // skip stays on disk but is left out of the scan, which the navigation test relies on.
    state->setExcludedRaw(QString::fromStdString(tree.path("skip")));
    state->startScan(ScanTarget::folder(root));
    // Waits up to 20 seconds for the scan to produce a result.
    waitOrFail([&] { return state->scan().has_value(); }, "a scan is there", 20000);
    state->setSection(AppSection::trends);
    show({1500, 950});
  }

  // Finds a row by its title, or null when no row has it.
  ChangeRow* row(const QString& title) const {
    for (ChangeRow* r : changes()->rows())
      if (r->content().title == title) return r;
    return nullptr;
  }
  QString text(const char* name) const { return find<QLabel>(changes(), name)->text(); }
};

}  // namespace

TEST(TrendsView, TheComparisonShowsTotalsCategoriesAndTheFoldersThatChanged) {
  ComparedScan t;
  ASSERT_TRUE(t.state->scan());
  // The two written snapshots and the one the new scan recorded.
  ASSERT_EQ(t.state->trends().snapshotsForRoot(t.root).size(), 3u);
  const ChangesCardContent& content = t.changes()->content();
  ASSERT_EQ(content.face, ChangesCardContent::Face::comparison);
  // The default baseline is the scan just before the latest.
  EXPECT_EQ(content.baselineID, uuid(1));  // the scan before the latest
  EXPECT_EQ(find<QToolButton>(t.changes(), names::changesBaselineMenu)->text(), QStringLiteral("Since 2 days ago"));
  auto* total = find<QLabel>(t.changes(), names::changesTotal);
  // About 24 MiB scanned against 900 MB earlier, so the total reads negative.
  EXPECT_TRUE(total->text().startsWith(QStringLiteral("\u2212")));
  // A shrinking total is tinted as success.
  EXPECT_EQ(total->palette().color(QPalette::WindowText), Theme::success(total->palette()));  // it shrank
  EXPECT_TRUE(t.text(names::changesFromTo).startsWith(QStringLiteral("from 900 MB to ")));
  // Only bucket "1" existed earlier, so one chip is shown.
  EXPECT_EQ(t.changes()->findChildren<QWidget*>(QLatin1String(names::changesChip)).size(), 1);

  QStringList titles;
  for (ChangeRow* r : t.changes()->rows()) titles << r->content().title;
  EXPECT_EQ(titles, (QStringList{"gone", "skip", "docs", "Other items in scan"}));
  ChangeRow* gone = t.row("gone");
  // gone is absent from the new scan, so it is tagged removed, not new.
  EXPECT_TRUE(find<QWidget>(gone, names::changeRowRemovedTag));
  EXPECT_FALSE(find<QWidget>(gone, names::changeRowNewTag));
  auto* goneDelta = find<QLabel>(gone, names::changeRowDelta);
  // The minus sign, and like the total, a shrink is tinted as success.
  EXPECT_EQ(goneDelta->text(), QStringLiteral("\u2212300 MB"));
  EXPECT_EQ(goneDelta->palette().color(QPalette::WindowText), Theme::success(goneDelta->palette()));
  EXPECT_EQ(find<QLabel>(gone, names::changeRowSize)->text(), QStringLiteral("Zero KB"));
  EXPECT_EQ(find<QLabel>(t.row("docs"), names::changeRowSize)->text().isEmpty(), false);
  ChangeRow* rest = t.row("Other items in scan");
  EXPECT_FALSE(find<QWidget>(rest, names::changeRowRemovedTag));
  // The remainder row shows no size of its own.
  EXPECT_TRUE(find<QLabel>(rest, names::changeRowSize)->text().isEmpty());
  EXPECT_EQ(gone->toolTip(), QStringLiteral("Show in Explorer"));
}

TEST(TrendsView, AChangedFolderOpensInTheExplorerOrFallsBackToTheFileManager) {
  ComparedScan t;
  struct Case {
    const char* title;
    std::string explorerFolder;  // empty: the Explorer is not opened
    std::vector<std::string> revealed;
  };
  // docs is in the tree; the remainder opens its own folder. gone is in neither the tree nor on
  // disk, so nothing opens. skip is missing from the tree but exists on disk, so it is revealed in
  // the file manager.
  const Case cases[] = {
      {"docs", t.tree.path("docs"), {}},
      {"Other items in scan", t.root, {}},  // a remainder opens its folder
      {"gone", "", {}},                     // not in the tree, not on disk: nothing
      {"skip", "", {t.tree.path("skip")}},  // not in the tree, but on disk: revealed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The section, the Explorer stack and the revealed list are reset before each click, so each
    // case starts the same way.
    t.state->setSection(AppSection::trends);
    t.state->setExplorerStack({t.state->scan()->root});
    t.services.revealed.clear();
    settle();
    ChangeRow* row = t.row(QString::fromUtf8(c.title));
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton);
    // No Explorer: the screen stays on Trends with the stack untouched.
    if (c.explorerFolder.empty()) {
      EXPECT_EQ(t.state->section(), AppSection::trends);
      EXPECT_EQ(t.state->explorerStack().size(), 1u);
    } else {
      EXPECT_EQ(t.state->section(), AppSection::explorer);
      ASSERT_FALSE(t.state->explorerStack().empty());
      EXPECT_EQ(t.state->explorerStack().front(), t.state->scan()->root);
      // The stack starts at the scan root and ends at the clicked folder.
      EXPECT_EQ(t.state->explorerStack().back()->path(), c.explorerFolder);
    }
    EXPECT_EQ(t.services.revealed, c.revealed);
  }
}

TEST(TrendsView, TheBaselineMenuChoosesAnEarlierScanAndAPrunedChoiceFallsBack) {
  ComparedScan t;
  auto* menuButton = find<QToolButton>(t.changes(), names::changesBaselineMenu);
  ASSERT_TRUE(menuButton && menuButton->menu());
  EXPECT_EQ(menuButton->toolTip(), QStringLiteral("Choose the earlier scan to compare with"));
  const auto actions = menuButton->menu()->actions();
  // Two earlier scans, newest first, so actions[1] is uuid(2), from five days ago.
  ASSERT_EQ(actions.size(), 2);  // the two earlier scans, newest first
  actions[1]->trigger();
  settle();
  EXPECT_EQ(t.changes()->baselineID(), uuid(2));
  EXPECT_EQ(t.changes()->content().baselineID, uuid(2));
  EXPECT_EQ(find<QToolButton>(t.changes(), names::changesBaselineMenu)->text(), QStringLiteral("Since 5 days ago"));
  // uuid(2) was made at double size, 1.8 GB.
  EXPECT_TRUE(t.text(names::changesFromTo).startsWith(QStringLiteral("from 1.8 GB to ")));

  // An id the store does not hold is kept as the choice, but the content falls back to the scan
  // just before the latest.
  t.changes()->chooseBaseline("0A0A0A0A-0000-4000-8000-000000000000");  // no such snapshot (pruned)
  EXPECT_EQ(t.changes()->baselineID(), "0A0A0A0A-0000-4000-8000-000000000000");
  EXPECT_EQ(t.changes()->content().baselineID, uuid(1));
}

TEST(TrendsView, TheRouterShowsTheTrendsScreenForItsSection) {
  TrendsScreen t;
  t.start();
  t.state->setSection(AppSection::trends);
  SectionRouter router(*t.state);
  // The router builds a TrendsView for the trends section.
  EXPECT_TRUE(qobject_cast<TrendsView*>(router.currentScreen()));
}
