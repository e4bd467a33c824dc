// The Overview on a scanned fixture home: the prompt without a scan, the header and tiles, the
// composition card's legend, hover and clicks, the largest folder opening the Explorer, the
// recommendations loading and acting, and the trend teaser with 0, 1 and several earlier scans.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "app/ObjectNames.h"
#include "app/components/ElidedLabel.h"
#include "app/components/EmptyNote.h"
#include "app/components/PageHeader.h"
#include "app/components/RowButton.h"
#include "app/components/SegmentedBar.h"
#include "app/components/SizeCell.h"
#include "app/components/StatTile.h"
#include "app/components/SymbolView.h"
#include "app/screen/StaleScanBanner.h"
#include "model/Formatting.h"
#include "shell/SectionRouter.h"
#include "views/OverviewFixture.h"
#include "views/analysis/BiggestFoldersCard.h"
#include "views/analysis/CompositionCard.h"
#include "views/analysis/CompositionDonut.h"
#include "views/analysis/RecommendationsCard.h"
#include "views/analysis/TrendTeaser.h"
#include "views/analysis/logic/OverviewStats.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Seconds in a day. These tests move the fixture's clock forward by this amount and date snapshots
// with it.
constexpr double kOverviewViewDay = 86'400;

// Sends synthetic hover events straight to the widget, at its local point (4, 4). The real cursor
// position is not involved, so hover handling is driven the same way on every machine.
void enter(QWidget* widget) {
  QEnterEvent event(QPointF(4, 4), QPointF(4, 4), widget->mapToGlobal(QPointF(4, 4)));
  QApplication::sendEvent(widget, &event);
}
void leave(QWidget* widget) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(widget, &event);
}
// A move with no button held, as the donut's hover tracking sees it. The point is in the widget's
// own coordinates.
void moveMouse(QWidget* widget, QPointF at) {
  QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// Legend rows carry their StorageBucket as an int "bucket" property. Returns null when the card
// has no row for that bucket.
RowButton* rowFor(CompositionCard* card, StorageBucket bucket) {
  for (RowButton* row : card->rows())
    if (row->property("bucket").toInt() == static_cast<int>(bucket)) return row;
  return nullptr;
}

std::vector<QString> tileTitles(const OverviewScreen& o) {
  std::vector<QString> out;
  for (StatTile* tile : o.find<QWidget>(names::overviewStats)->findChildren<StatTile*>()) out.push_back(tile->title());
  return out;
}

// Writes a snapshot whose per-folder total at the root equals its overall total.
ScanSnapshot snapshotOf(const std::string& root, double date, int64_t total) {
  ScanSnapshot s;
  // The suffix is date mod 90 + 10, which is always two digits (10–99). The id therefore keeps a
  // fixed length while differing between the tested dates.
  s.id = "3F2504E0-4F89-41D3-9A0C-0000000000" + std::to_string(static_cast<int>(date) % 90 + 10);
  s.date = date;
  s.root = root;
  s.total = total;
  s.folders[root] = total;
  return s;
}

}  // namespace

TEST(OverviewView, WithoutAScanOnlyThePromptIsShown) {
  OverviewScreen o;
  o.start();
  // The volume is read at start even without a scan.
  ASSERT_TRUE(o.state->volume().has_value());
  o.show();
  ASSERT_NE(o.find<QWidget>(names::overviewPrompt), nullptr);
  EXPECT_EQ(o.find<QWidget>(names::overviewContent), nullptr);
  EXPECT_EQ(o.find<QWidget>(names::statTile), nullptr);
}

TEST(OverviewView, HeaderAndTilesFollowTheScanAndTheVolume) {
  OverviewScreen o;
  o.start();
  o.scan(ScanTarget::home());
  *o.fixture.now = o.state->scan()->finishedAt + 7200;
  // The clock is set 7200 s past the scan's end before the view is built, so the scanned label
  // reads "2 hours ago".
  o.show();
  auto* header = o.find<PageHeader>(names::overviewHeader);
  ASSERT_NE(header, nullptr);
  const ScanResult& scan = *o.state->scan();
  EXPECT_EQ(header->title(), "Overview");
  // The subtitle's wording of the time is OverviewStats' (a fast scan is "in less than 0.1 s").
  EXPECT_EQ(header->subtitle(), overviewSubtitle(QStringLiteral("Home folder"), scan.totalFiles, scan.duration));
  EXPECT_TRUE(header->subtitle().startsWith(QString::fromUtf8("Home folder · %1 files in ")
                                                .arg(QLocale().toString(static_cast<qlonglong>(scan.totalFiles)))));
  auto* scanned = o.find<SymbolLabel>(names::overviewScanned);
  EXPECT_EQ(scanned->text(), "Scanned 2 hours ago");
  EXPECT_EQ(scanned->symbol(), "clock");
  EXPECT_EQ(scanned->toolTip(), "Tolvex keeps the last scan between sessions. Rescan to see the latest sizes.");
  // The fixture volume reports nothing purgeable, so there are three tiles and no Purgeable one.
  EXPECT_EQ(tileTitles(o), (std::vector<QString>{"Used", "Free", "Scanned"}));
  auto* scannedTile = o.find<QWidget>(names::overviewStats)->findChildren<StatTile*>().back();
  EXPECT_EQ(scannedTile->value(), QString::fromStdString(formatBytes(get(scan.root->size))));
  EXPECT_EQ(scannedTile->caption(),
            QStringLiteral("%1 folders").arg(QLocale().toString(static_cast<qlonglong>(scan.totalDirectories))));
  // 1 TB with 400 GB available.
  EXPECT_EQ(o.find<QWidget>(names::overviewStats)->findChildren<StatTile*>().front()->caption(),
            QString::fromUtf8("of 1 TB · 60%"));
  // The scan is only two hours old and full disk access is granted, so neither banner shows yet.
  EXPECT_EQ(o.find<StaleScanBanner>(names::staleScanBanner), nullptr);
  EXPECT_TRUE(o.find<QWidget>(names::fullDiskAccessBanner)->isHidden());

  // A day later the stale banner appears above the tiles; its Rescan scans the target again.
  *o.fixture.now = o.fixture.now->load() + kOverviewViewDay;
  // Moving the clock does not notify anything on its own. The changed signal makes the view
  // rebuild against the new time.
  emit o.state->changed();
  settle();
  auto* banner = o.find<StaleScanBanner>(names::staleScanBanner);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(o.find<QLabel>(names::staleScanTitle)->text().startsWith("This scan is from "));
  QTest::mouseClick(banner->rescanButton(), Qt::LeftButton);
  // The click starts the rescan before it returns. The wait then lets the scan finish so the
  // fixture tears down idle.
  EXPECT_TRUE(o.state->isScanning());
  EXPECT_TRUE(waitUntil([&] { return !o.state->isScanning(); }, 20000));
}

TEST(OverviewView, TheHeaderKeepsTheTargetOfTheScanOnScreenWhenALaterScanIsGated) {
  OverviewScreen o;
  o.start();
  o.scan(ScanTarget::home());
  o.show();
  *o.fixture.access = false;
  o.state->startScan(ScanTarget::wholeDisk());  // stops at the access onboarding
  settle();
  // The state already holds the new target, but the header still describes the last finished scan.
  EXPECT_EQ(o.state->scanTarget(), ScanTarget::wholeDisk());
  EXPECT_TRUE(o.find<PageHeader>(names::overviewHeader)->subtitle().startsWith(QString::fromUtf8("Home folder · ")));
  EXPECT_TRUE(o.view->composition()->composition().otherSize == 0);  // still the home folder's figures
  // The gated whole-disk scan needs full disk access, which has just been withdrawn, so the access
  // banner shows.
  EXPECT_FALSE(o.find<QWidget>(names::fullDiskAccessBanner)->isHidden());
  EXPECT_EQ(o.find<QWidget>(names::overviewStats)->findChildren<StatTile*>().size(),
            3);  // nothing purgeable on this volume
}

TEST(OverviewView, LegendHoverHighlightsACategoryAndAClickOpensItsFiles) {
  OverviewScreen o;
  o.start();
  o.scan(ScanTarget::home());
  FileFilter earlier;
  earlier.query = "report";
  earlier.minSize = 5;
  earlier.modifiedOlderThanDays = 30;
  // A filter with other fields set is installed before the click. This shows that a legend click
  // replaces the whole filter rather than only setting its bucket.
  o.state->setLargeFilter(earlier);
  o.show();
  CompositionCard* card = o.view->composition();
  const auto breakdown = o.state->bucketBreakdown();
  ASSERT_EQ(card->rows().size(), breakdown.size());
  EXPECT_EQ(o.find<QWidget>(names::compositionOtherRow), nullptr);  // a home scan has no unseen slice
  EXPECT_EQ(card->bar()->total(), card->composition().total);
  for (size_t i = 0; i < breakdown.size(); ++i)
    EXPECT_EQ(card->rows()[i]->property("bucket").toInt(), static_cast<int>(breakdown[i].first));

  auto* value = o.find<QLabel>(names::compositionCentreValue);
  auto* caption = o.find<QLabel>(names::compositionCentreCaption);
  EXPECT_EQ(caption->text(), "Total");
  RowButton* video = rowFor(card, StorageBucket::video);
  RowButton* trash = rowFor(card, StorageBucket::trash);
  ASSERT_TRUE(video && trash);
  const QImage before = card->donut()->grab().toImage();
  enter(video);
  EXPECT_EQ(card->selected(), StorageBucket::video);
  EXPECT_EQ(caption->text(), "Video");
  // 3 MiB is 3,145,728 bytes, shown in decimal units as "3.1 MB".
  EXPECT_EQ(value->text(), "3.1 MB");
  EXPECT_EQ(video->findChild<QLabel*>(QLatin1String(names::compositionRowPercent))->text(),
            card->composition().percent(3 * OverviewScreen::kMiB));
  // The other sectors are dimmed: the middle of the largest one is paler than before.
  const size_t largest = 0;
  ASSERT_NE(card->donut()->sectors()[largest].bucket, StorageBucket::video);
  const QPoint at = card->donut()->sectorMiddle(largest).toPoint();
  // Sector 0 is not video here, so the pixel changing at its middle shows that unselected sectors
  // are repainted dimmed.
  EXPECT_NE(card->donut()->grab().toImage().pixel(at), before.pixel(at));

  // Straight to the next row: its enter may come before the first row's leave.
  enter(trash);
  leave(video);
  // The stale leave of the video row must not clear the selection that the trash row has since
  // taken.
  EXPECT_EQ(card->selected(), StorageBucket::trash);
  leave(trash);
  EXPECT_EQ(card->selected(), std::nullopt);
  EXPECT_EQ(caption->text(), "Total");

  QTest::mouseClick(trash, Qt::LeftButton);
  FileFilter expected;
  expected.bucket = StorageBucket::trash;
  // The new filter equals a default one with only the bucket set, so the earlier query, size and
  // age limits are gone. The section also switches to the large-files list.
  EXPECT_EQ(o.state->largeFilter(), expected);
  EXPECT_EQ(o.state->section(), AppSection::large);
}

TEST(OverviewView, HoveringADonutSectorHighlightsItsCategory) {
  OverviewScreen o;
  // The home folder stands in as the data volume, so a whole-disk scan leaves used space it did
  // not see and adds the grey slice.
  o.start(true);
  o.scan(ScanTarget::wholeDisk());
  o.show();
  CompositionCard* card = o.view->composition();
  ASSERT_GT(card->composition().otherSize, 0);
  ASSERT_NE(o.find<QWidget>(names::compositionOtherRow), nullptr);
  // On a whole-disk scan the bar spans the volume's total.
  EXPECT_EQ(card->bar()->total(), o.state->volume()->total);
  EXPECT_EQ(card->bar()->segments().back().id, "macos");
  CompositionDonut* donut = card->donut();
  const auto& sectors = donut->sectors();
  // There is one sector per category row, plus the grey one last.
  ASSERT_EQ(sectors.size(), card->composition().rows.size() + 1);
  ASSERT_EQ(sectors.back().bucket, std::nullopt);
  // The unseen slice is most of this disk; a category sector is hovered, then the grey one.
  const size_t category = 0;
  moveMouse(donut, donut->sectorMiddle(category));
  EXPECT_EQ(card->selected(), sectors[category].bucket);
  // The grey sector has no bucket, so hovering it clears the selection instead of choosing a
  // category.
  moveMouse(donut, donut->sectorMiddle(sectors.size() - 1));
  EXPECT_EQ(card->selected(), std::nullopt);
  EXPECT_EQ(o.find<QLabel>(names::compositionCentreCaption)->text(), "Total");
  moveMouse(donut, donut->sectorMiddle(category));
  // Leaving the donut while a category is hovered clears the selection.
  leave(donut);
  EXPECT_EQ(card->selected(), std::nullopt);
}

TEST(OverviewView, ANewRevisionClearsTheHighlight) {
  OverviewScreen o;
  o.start();
  o.scan(ScanTarget::home());
  o.show();
  enter(rowFor(o.view->composition(), StorageBucket::video));
  ASSERT_EQ(o.view->composition()->selected(), StorageBucket::video);
  // Pruning a file creates a new revision. The composition card is rebuilt from it, and the hover
  // state does not carry over.
  o.state->pruneDeleted({o.home.path("Documents/report.pdf")});
  settle();
  ASSERT_NE(o.view->composition(), nullptr);
  EXPECT_EQ(o.view->composition()->selected(), std::nullopt);
  EXPECT_EQ(o.find<QLabel>(names::compositionCentreCaption)->text(), "Total");
}

TEST(OverviewView, ALargestFolderOpensTheExplorerAtItsChain) {
  OverviewScreen o;
  o.start();
  o.scan(ScanTarget::home());
  o.show();
  const auto& rows = o.view->biggestFolders()->rows();
  // Only the editor's Data folder clears the 200 MiB bar. Library is a direct child of the scan
  // root; Containers and com.example.Editor each hold all of the next folder down, so they are
  // replaced down to Data. The 60 MiB cache stays below the bar.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(o.view->biggestFolders()->emptyNote()->isVisible());
  EXPECT_EQ(rows[0]->text(), "Data");
  EXPECT_EQ(rows[0]->findChild<ElidedLabel*>(QLatin1String(names::biggestFolderPath))->text(),
            "~/Library/Containers/com.example.Editor/Data");
  // The size is shown once, beside the name: the bar below carries no text of its own.
  auto* bar = rows[0]->findChild<SizeCell*>();
  ASSERT_NE(bar, nullptr);
  // The size cell hides its labels, so the only visible copy of the size text is the one beside
  // the name. The loop counts exactly that one.
  EXPECT_TRUE(bar->labelsHidden());
  int sizeTexts = 0;
  for (QLabel* label : rows[0]->findChildren<QLabel*>())
    if (label->isVisible() && label->text() == bar->text()) ++sizeTexts;
  EXPECT_EQ(sizeTexts, 1);
  QTest::mouseClick(rows[0], Qt::LeftButton);
  EXPECT_EQ(o.state->section(), AppSection::explorer);
  std::vector<std::string> chain;
  for (FileNode* n : o.state->explorerStack()) chain.push_back(n->path());
  // The Explorer stack is the full chain from the scan root down to the clicked folder, five
  // levels.
  EXPECT_EQ(chain, (std::vector<std::string>{o.home.path(""), o.home.path("Library"), o.home.path("Library/Containers"),
                                             o.home.path("Library/Containers/com.example.Editor"),
                                             o.home.path("Library/Containers/com.example.Editor/Data")}));
}

TEST(OverviewView, LargestFoldersSayWhyTheyAreEmptyAfterAFolderScan) {
  OverviewScreen o;
  o.start();
  // The app container's own Data folder is one level in: too shallow to be listed.
  o.scan(ScanTarget::folder(o.home.path("Library/Containers/com.example.Editor")));
  // Data is the largest folder but sits directly under the scanned folder, so the empty note
  // explains the depth rule.
  o.show();
  BiggestFoldersCard* card = o.view->biggestFolders();
  EXPECT_TRUE(card->rows().empty());
  ASSERT_TRUE(card->emptyNote()->isVisible());
  // The threshold is 200 MiB = 209,715,200 bytes, which decimal formatting shows as 209.7 MB.
  EXPECT_EQ(card->emptyNote()->title(), QStringLiteral("No folder over 209.7 MB to list"));
  EXPECT_TRUE(card->emptyNote()->message().contains(QStringLiteral("at least 2 levels inside what was scanned")))
      << card->emptyNote()->message().toStdString();
  EXPECT_TRUE(card->emptyNote()->message().contains(QStringLiteral("Open Explorer")));
}

TEST(OverviewView, RecommendationsLoadTheJunkOnceAndTheirActionsLeadOn) {
  OverviewScreen o;
  // The gate holds every junk search until it is opened, so the loading state can be checked while
  // the search is still running.
  o.junkGate = std::make_shared<Gate>();
  o.start();
  o.scan(ScanTarget::home());
  ASSERT_TRUE(o.state->junk().empty());
  o.show();
  RecommendationsCard* card = o.view->recommendations();
  // Showing the view starts the junk search, which now waits at the gate. The spinner is visible
  // and the empty text is hidden.
  EXPECT_TRUE(o.state->junkLoading());
  EXPECT_FALSE(o.find<QWidget>(names::recommendationsSpinner)->isHidden());
  EXPECT_TRUE(o.find<QWidget>(names::recommendationsEmpty)->isHidden());
  o.junkGate->open();
  o.waitForJunk();
  EXPECT_TRUE(o.find<QWidget>(names::recommendationsSpinner)->isHidden());
  ASSERT_FALSE(card->rows().empty());
  RowButton* junk = nullptr;
  for (RowButton* row : card->rows())
    if (row->property("recommendation").toString() == "junk") junk = row;
  ASSERT_NE(junk, nullptr);
  EXPECT_TRUE(o.find<QWidget>(names::recommendationsEmpty)->isHidden());

  // Showing the Overview again while findings exist starts no second search.
  o.view = std::make_unique<OverviewView>(*o.state);
  o.view->show();
  settle();
  // A new view over a state that already has findings leaves junkLoading false, so no second
  // search has started.
  EXPECT_FALSE(o.state->junkLoading());
  card = o.view->recommendations();
  junk = nullptr;
  for (RowButton* row : card->rows())
    if (row->property("recommendation").toString() == "junk") junk = row;
  ASSERT_NE(junk, nullptr);
  QTest::mouseClick(junk, Qt::LeftButton);
  EXPECT_EQ(o.state->section(), AppSection::quickClean);
  // The junk row's action opens Quick Clean. The wait lets that screen's own scan phase end before
  // the fixture tears down.
  EXPECT_TRUE(waitUntil([&] { return o.state->quickCleanPhase() != QuickCleanPhase::scanning; }, 20000));
}

TEST(OverviewView, WithNothingToSuggestTheCardSaysSo) {
  OverviewScreen o;
  // The cache file is removed before the state starts and scans. The waited-for recommendations
  // then come back empty, and the card shows its empty text.
  std::remove(o.home.path("Library/Caches/com.example.editor/cache.db").c_str());
  o.start();
  o.scan(ScanTarget::home());
  o.show();
  o.waitForJunk();
  EXPECT_TRUE(o.view->recommendations()->rows().empty());
  EXPECT_FALSE(o.find<QWidget>(names::recommendationsEmpty)->isHidden());
  EXPECT_EQ(o.find<QLabel>(names::recommendationsEmpty)->text(), "Nothing urgent. Nice work!");
}

TEST(OverviewView, TheTeaserComparesWithThePreviousScanOfTheSameRoot) {
  struct Case {
    std::vector<double> earlierDaysAgo;  // snapshots of the home folder written before the start
    bool shown;
  } cases[] = {{{}, false}, {{3}, true}, {{3, 10, 20}, true}};
  for (const Case& c : cases) {
    OverviewScreen o;
    const double now = o.fixture.now->load();
    std::vector<ScanSnapshot> earlier;
    for (double days : c.earlierDaysAgo)
      earlier.push_back(snapshotOf(o.home.path(""), now - days * kOverviewViewDay, 1000));
    // This "/" snapshot is the newest earlier one. It would be the comparison point if roots were
    // mixed, but only home-folder snapshots are compared.
    earlier.push_back(snapshotOf("/", now - kOverviewViewDay, 5));  // another root never counts
    o.writeSnapshots(earlier);
    o.start();
    o.scan(ScanTarget::home());
    o.show();
    TrendTeaser* teaser = o.view->teaser();
    // With no earlier home snapshot the teaser stays hidden. With one or three it shows, and it
    // compares with the most recent earlier one, three days old, not the 10- or 20-day ones.
    EXPECT_EQ(!teaser->isHidden(), c.shown) << c.earlierDaysAgo.size();
    if (!c.shown) continue;
    // Entry 0 is the snapshot this scan added. Its total minus the earlier 1000 is the delta
    // shown.
    const int64_t total = o.state->trends().snapshotsForRoot(o.home.path(""))[0].total;
    EXPECT_EQ(teaser->text(),
              QStringLiteral("Since the scan 3 days ago: +%1").arg(QString::fromStdString(formatBytes(total - 1000))));
    QTest::mouseClick(o.find<QWidget>(names::trendTeaserButton), Qt::LeftButton);
    EXPECT_EQ(o.state->section(), AppSection::trends);
  }
}

TEST(OverviewView, TheRouterShowsTheOverviewAndRebuildsItOnANewRevision) {
  OverviewScreen o;
  o.start();
  o.scan(ScanTarget::home());
  o.state->setSection(AppSection::overview);
  SectionRouter router(*o.state);
  router.resize(1040, 680);
  // The cast reaches QWidget::show through a QWidget reference, whatever show the router itself
  // declares.
  static_cast<QWidget&>(router).show();
  settle();
  QPointer<OverviewView> first = router.findChild<OverviewView*>();
  ASSERT_TRUE(first);
  // Pruning a file creates a new revision, and the router replaces the Overview it is showing.
  o.state->pruneDeleted({o.home.path("Movies/clip.mov")});
  settle();
  // The old view is deleted later. Flushing deferred deletes lets the QPointer turn null before it
  // is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first);
  EXPECT_NE(router.findChild<OverviewView*>(), nullptr);
}

TEST(OverviewView, FitsTheNarrowestWindowWithoutScrollingSideways) {
  OverviewScreen o;
  o.start(true);
  o.scan(ScanTarget::wholeDisk());
  o.show({800, 680});  // a 1040-wide window less the sidebar
  auto* scroll = o.find<QScrollArea>(names::overviewScroll);
  ASSERT_NE(scroll, nullptr);
  ASSERT_NE(o.find<QWidget>(names::compositionOtherRow), nullptr);
  // The content's minimum width fits inside the viewport, so there is no horizontal scroll bar at
  // this width.
  EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width());
  // The content is stretched to exactly the viewport's width, neither narrower nor wider.
  EXPECT_EQ(scroll->widget()->width(), scroll->viewport()->width());
}
