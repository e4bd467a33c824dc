#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "app/ObjectNames.h"
#include "app/components/PageHeader.h"
#include "app/components/SelectionBar.h"
#include "app/components/SymbolView.h"
#include "shell/ConfirmDeletionDialog.h"
#include "shell/SectionRouter.h"
#include "support/TreeBuilder.h"
#include "views/DeveloperFixture.h"
#include "views/ExplorerFixture.h"
#include "views/cleanup/DevItemTable.h"
#include "views/cleanup/DeveloperView.h"
#include "views/cleanup/VirtualDisksCard.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

std::vector<std::string> rowPaths(const DevItemTable* table) {
  std::vector<std::string> out;
  for (const DevItem& row : table->rows()) out.push_back(row.path);
  return out;
}

const DevItem* rowOf(const DevItemTable* table, const std::string& path) {
  for (const DevItem& row : table->rows())
    if (row.path == path) return &row;
  return nullptr;
}

int rowIndex(const DevItemTable* table, const std::string& path) {
  const auto& rows = table->rows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].path == path) return static_cast<int>(i);
  return -1;
}

QPoint rowPoint(DevItemTable* table, const std::string& path) {
  return table->visualRect(table->itemModel()->index(rowIndex(table, path), 0)).center();
}

// The menu a right-click at `pos` opens, if it opens one.
QMenu* rightClick(DevItemTable* table, const QPoint& pos) {
  const auto before = table->findChildren<QMenu*>(QLatin1String(names::developerMenu));
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, table->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(table->viewport(), &event);
  for (QMenu* menu : table->findChildren<QMenu*>(QLatin1String(names::developerMenu)))
    if (!before.contains(menu)) return menu;
  return nullptr;
}

void closeMenu(QMenu* menu) {
  menu->close();
  settle();
}

QString barText(SelectionBar* bar, const char* name) { return bar->findChild<QLabel*>(QLatin1String(name))->text(); }

bool showsLoadingFace(const DeveloperView& view) {
  const auto* face = view.findChild<QWidget*>(QLatin1String(names::developerLoading));
  return face && face->isVisible();
}

// The screen as the window shows it, once its rows are found.
struct ShownScreen {
  DeveloperView view;
  explicit ShownScreen(AppState& state) : view(state) {
    view.resize(1100, 900);
    view.show();
    waitOrFail([&] { return !showsLoadingFace(view); }, "the rows are found");
    settle();
  }
  DevItemTable* table() const { return view.table(); }
};

// A scanned home with its findings loaded whose first search for artefacts waits at the gate.
struct HeldSearch {
  DeveloperHome home;
  HeldSearch() {
    home.scan();
    home.loadJunk();
    home.artifactSearches->holdFirst = true;
  }
  void waitForTheHeldSearch() {
    WatchedSearches& searches = *home.artifactSearches;
    waitOrFail([&] { return searches.gate.someoneWaiting() || searches.onUiThread; }, "the search waits at the gate");
    if (searches.onUiThread) throw std::runtime_error("the tree was walked on the UI thread");
  }
};

}  // namespace

TEST(DeveloperView, FirstVisitWithoutAScanSearchesJunkOnceAndListsItsDeveloperItems) {
  DeveloperHome home;
  ASSERT_FALSE(home.state->scan());
  {
    std::unique_ptr<QWidget> routed(SectionRouter::makeScreen(AppSection::developer, *home.state));
    EXPECT_TRUE(qobject_cast<DeveloperView*>(routed.get()));
  }
  ShownScreen screen(*home.state);
  EXPECT_TRUE(screen.view.hint()->isVisible());
  EXPECT_EQ(screen.view.hint()->symbol(), QStringLiteral("info.circle"));
  EXPECT_FALSE(screen.view.disksCard()->isVisible());
  EXPECT_EQ(screen.view.header()->title(), QStringLiteral("Developer"));
  ASSERT_TRUE(waitUntil([&] { return !home.state->junkLoading(); }, 20000));
  settle();
  EXPECT_EQ(*home.junkSearches, 1);

  // Only the developer group's items, although there is still no scan.
  std::vector<std::string> paths = rowPaths(screen.table());
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{home.path(".gradle/caches/venv"),
                                             home.path("Library/Developer/Xcode/Archives/2024-01-01"),
                                             home.path("Library/Developer/Xcode/DerivedData/App-abc")}));
  const DevItem* archive = rowOf(screen.table(), home.path("Library/Developer/Xcode/Archives/2024-01-01"));
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->title, "Xcode \u00B7 Archives \u00B7 2024-01-01");
  EXPECT_EQ(archive->removal, Removal::trash);
  EXPECT_TRUE(screen.view.hint()->isVisible());

  // A later visit with the findings loaded does not search again.
  ShownScreen again(*home.state);
  settle();
  EXPECT_EQ(*home.junkSearches, 1);
  EXPECT_EQ(again.table()->rows().size(), 3u);
}

TEST(DeveloperView, AScannedHomeListsEachArtefactOnceLargestFirstAndSortsByTitle) {
  DeveloperHome home;
  home.scan();
  home.loadJunk();
  ShownScreen screen(*home.state);
  EXPECT_FALSE(screen.view.hint()->isVisible());
  EXPECT_EQ(*home.junkSearches, 1);  // the findings were loaded: no search of its own

  // The .venv just below the threshold is left out; the cache entry named "venv" is listed once.
  const std::vector<std::string> paths = rowPaths(screen.table());
  EXPECT_EQ(paths.size(), 6u);
  EXPECT_EQ(std::count(paths.begin(), paths.end(), home.path(".gradle/caches/venv")), 1);
  EXPECT_FALSE(rowOf(screen.table(), home.path("code/api/.venv")));
  const DevItem* modules = rowOf(screen.table(), home.path("code/web/node_modules"));
  ASSERT_TRUE(modules);
  EXPECT_EQ(modules->title, "web / node_modules");
  EXPECT_EQ(modules->removal, Removal::permanent);
  EXPECT_EQ(paths.front(), home.path("code/ios/DerivedData"));  // 30 MiB, the largest
  const auto& rows = screen.table()->rows();
  EXPECT_TRUE(
      std::is_sorted(rows.begin(), rows.end(), [](const DevItem& a, const DevItem& b) { return a.size > b.size; }));
  EXPECT_EQ(screen.table()->horizontalHeader()->sortIndicatorSection(), DevItemModel::size);

  // "Item" sorts by the title, not by the path.
  screen.table()->clickHeader(DevItemModel::item);
  std::vector<std::string> titles;
  for (const DevItem& row : screen.table()->rows()) titles.push_back(row.title);
  EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end()));
  EXPECT_EQ(titles.front(), "Xcode \u00B7 Archives \u00B7 2024-01-01");
  EXPECT_EQ(screen.table()->horizontalHeader()->sortIndicatorSection(), DevItemModel::item);
  EXPECT_EQ(screen.table()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST(DeveloperView, SelectionBarAndDeleteHandTheRowsToTheReviewedDeletion) {
  DeveloperHome home;
  home.scan();
  home.loadJunk();
  ShownScreen screen(*home.state);
  SelectionBar* bar = screen.view.selectionBar();
  EXPECT_FALSE(bar->isVisible());

  // A click selects one row; Ctrl-clicks add two more.
  const std::string modules = home.path("code/web/node_modules");
  const std::string cache = home.path("Library/Developer/Xcode/DerivedData/App-abc");
  const std::string archive = home.path("Library/Developer/Xcode/Archives/2024-01-01");
  QTest::mouseClick(screen.table()->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(screen.table(), modules));
  settle();
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->values().count, 1);
  EXPECT_EQ(bar->values().size, rowOf(screen.table(), modules)->size);
  EXPECT_EQ(bar->values().actionTitle, QString::fromUtf8("Delete\u2026"));
  EXPECT_FALSE(bar->values().secondaryTitle);
  for (const std::string& path : {cache, archive})
    QTest::mouseClick(screen.table()->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(screen.table(), path));
  settle();
  EXPECT_EQ(barText(bar, names::selectionBarCount), QStringLiteral("3 selected"));

  QTest::mouseClick(bar->findChild<QPushButton*>(QLatin1String(names::selectionBarAction)), Qt::LeftButton);
  ASSERT_TRUE(home.state->plan());
  const DeletionPlan& plan = *home.state->plan();
  EXPECT_EQ(plan.title, QStringLiteral("Clean Developer Artifacts"));
  std::vector<std::string> expected;  // the table's order
  for (const DevItem& row : screen.table()->rows())
    if (row.path == modules || row.path == cache || row.path == archive) expected.push_back(row.path);
  ASSERT_EQ(plan.items.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const PlanItem& planned = plan.items[i];
    EXPECT_EQ(planned.path, expected[i]);
    const DevItem* row = rowOf(screen.table(), planned.path);
    EXPECT_EQ(planned.name, row->title);
    EXPECT_EQ(planned.size, row->size);
    EXPECT_EQ(planned.removal, planned.path == archive ? Removal::trash : Removal::permanent);
    EXPECT_EQ(planned.verdict.risk, home.state->verdictFor(planned.path).risk);
  }
  EXPECT_EQ(screen.table()->selection(), (std::set<std::string>{modules, cache, archive}));

  home.state->dismissPlan();
  QTest::mouseClick(bar->findChild<QPushButton*>(QLatin1String(names::selectionBarDeselect)), Qt::LeftButton);
  settle();
  EXPECT_TRUE(screen.table()->selection().empty());
  EXPECT_FALSE(bar->isVisible());
}

TEST(DeveloperView, AConfirmedDeletionRemovesTheRowsAndTheirPathsCountForNothing) {
  DeveloperHome home;
  home.scan();
  home.loadJunk();
  ShownScreen screen(*home.state);
  const std::string modules = home.path("code/web/node_modules");
  const std::string cache = home.path("Library/Developer/Xcode/DerivedData/App-abc");
  screen.table()->setSelection({modules, cache});
  settle();
  screen.view.cleanArtifacts();
  ASSERT_TRUE(home.state->plan());

  auto* sheet = new ConfirmDeletionDialog(*home.state, *home.state->plan(), &screen.view);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->open();
  settle();
  if (auto* tick = sheet->findChild<QCheckBox*>(QLatin1String(names::confirmReviewToggle)); tick && tick->isVisible())
    tick->click();
  sheet->findChild<QPushButton*>(QLatin1String(names::confirmDelete))->click();
  ASSERT_TRUE(waitUntil([&] { return !rowOf(screen.table(), modules) && !rowOf(screen.table(), cache); }, 20000));
  EXPECT_FALSE(pathExists(modules));
  EXPECT_FALSE(pathExists(cache));
  EXPECT_TRUE(pathExists(home.path("code/web/package.json")));  // beside it, untouched
  // The paths stay selected but match no row: the bar shows nothing.
  EXPECT_EQ(screen.table()->selection(), (std::set<std::string>{modules, cache}));
  EXPECT_FALSE(screen.view.selectionBar()->isVisible());
  EXPECT_EQ(screen.table()->rows().size(), 4u);
}

TEST(DeveloperView, ShowInFinderRevealsOneRowOfTheSetItActsOn) {
  DeveloperHome home;
  home.scan();
  ShownScreen screen(*home.state);
  FakeServices services;
  DevItemTable* table = screen.table();
  const std::string modules = home.path("code/web/node_modules");
  const std::string derived = home.path("code/ios/DerivedData");
  const std::string pycache = home.path("code/tool/__pycache__");
  table->setSelection({modules, pycache});
  settle();

  // On a selected row the menu acts on the selection: the first of it in row order.
  QMenu* menu = rightClick(table, rowPoint(table, pycache));
  ASSERT_TRUE(menu);
  QAction* show = menu->findChild<QAction*>(QLatin1String(names::developerMenuReveal));
  ASSERT_TRUE(show);
  EXPECT_EQ(show->text(), QStringLiteral("Show in Files"));
  show->trigger();
  EXPECT_EQ(services.revealed, (std::vector<std::string>{table->selectedRows().front().path}));
  closeMenu(menu);

  // On a row outside the selection: that row alone, and the selection stays.
  services.revealed.clear();
  menu = rightClick(table, rowPoint(table, derived));
  menu->findChild<QAction*>(QLatin1String(names::developerMenuReveal))->trigger();
  EXPECT_EQ(services.revealed, (std::vector<std::string>{derived}));
  EXPECT_EQ(table->selection(), (std::set<std::string>{modules, pycache}));
  closeMenu(menu);

  // A double-click does the same; below the rows nothing is offered.
  services.revealed.clear();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(table, derived));
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(table, derived));
  EXPECT_EQ(services.revealed, (std::vector<std::string>{derived}));
  EXPECT_FALSE(rightClick(table, QPoint(10, table->viewport()->height() - 2)));

  // A row whose folder has gone from the disk shows nothing.
  services.revealed.clear();
  std::filesystem::remove_all(derived);
  table->setSelection({derived});
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_TRUE(services.revealed.empty());
}

TEST(DeveloperView, ShowsItsLoadingFaceWhileTheRowsAreFoundOffTheUiThread) {
  HeldSearch held;
  DeveloperView view(*held.home.state);
  view.resize(1100, 900);
  view.show();
  settle();
  // The screen is up while the search waits: its loading face stands in the list's place.
  held.waitForTheHeldSearch();
  EXPECT_TRUE(showsLoadingFace(view));
  EXPECT_FALSE(view.table()->isVisible());
  EXPECT_FALSE(view.hint()->isVisible());  // there is a scan

  held.home.artifactSearches->gate.open();
  waitOrFail([&] { return !showsLoadingFace(view); }, "the rows are found");
  EXPECT_TRUE(view.table()->isVisible());
  EXPECT_EQ(view.table()->rows().size(), 6u);
  EXPECT_EQ(view.table()->rows().front().path, held.home.path("code/ios/DerivedData"));
  EXPECT_FALSE(held.home.artifactSearches->onUiThread);
  EXPECT_EQ(held.home.artifactSearches->count, 1);
}

// A new scan or new findings published while the rows are found make the rows being found stale:
// the screen never shows them, and shows those of what it has now.
TEST(DeveloperView, RowsFoundFromAReplacedScanOrReplacedFindingsNeverShow) {
  struct Case {
    const char* what;
    std::string added;  // the artefact only the newer scan or findings have
    std::function<void(DeveloperHome&)> replace;
  };
  const std::vector<Case> cases{
      {"new findings", "Library/Developer/Xcode/DerivedData/Other-def",
       [](DeveloperHome& home) {
         home.tree.allocatedFile("Library/Developer/Xcode/DerivedData/Other-def/Build/b.o", 4 * kMiB);
         home.loadJunk();
       }},
      {"a new scan", "code/cli/node_modules", [](DeveloperHome& home) {
         home.tree.allocatedFile("code/cli/node_modules/left-pad/index.js", 22 * kMiB);
         home.scan();
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeldSearch held;
    DeveloperView view(*held.home.state);
    std::vector<std::vector<std::string>> shown;  // the rows of every reset of the table
    QObject::connect(view.table()->itemModel(), &QAbstractItemModel::modelReset,
                     [&] { shown.push_back(rowPaths(view.table())); });
    view.resize(1100, 900);
    view.show();
    held.waitForTheHeldSearch();
    c.replace(held.home);
    // The search of what is on screen now has run past the held one; the held one ends last.
    held.home.artifactSearches->gate.open();
    const std::string added = held.home.path(c.added);
    waitOrFail([&] { return !showsLoadingFace(view) && rowOf(view.table(), added); }, "the new rows show");
    held.home.state->waitForBackgroundWork();
    settle();
    EXPECT_FALSE(showsLoadingFace(view));
    EXPECT_EQ(view.table()->rows().size(), 7u);
    ASSERT_FALSE(shown.empty());
    for (const auto& rows : shown)
      EXPECT_EQ(std::count(rows.begin(), rows.end(), added), 1) << "a stale list was shown";
    EXPECT_EQ(held.home.artifactSearches->count, 2);
  }
}

TEST(DeveloperView, ClosedBeforeItsRowsAreFoundLeavesThemToTheNextVisit) {
  HeldSearch held;
  AppState& state = *held.home.state;
  state.waitForBackgroundWork();  // what the scan set off (its archive write) no longer holds its tree
  QCoreApplication::processEvents();
  const long treeHolders = state.scan()->tree.use_count();
  {
    DeveloperView view(state);
    view.show();
    held.waitForTheHeldSearch();
  }  // closed while its rows are being found
  held.home.artifactSearches->gate.open();
  waitOrFail([&] { return !state.developerArtifactsLoading(); }, "the search has published");
  // Nothing is left holding the copy of the scan the search read (a later archive write may hold its
  // own for a while).
  waitOrFail([&] { return state.scan()->tree.use_count() <= treeHolders; }, "the scan's copy is let go of");
  EXPECT_EQ(state.developerArtifacts().size(), 6u);

  // The next visit shows them at once, without searching again.
  DeveloperView again(state);
  again.show();
  EXPECT_FALSE(showsLoadingFace(again));
  EXPECT_EQ(again.table()->rows().size(), 6u);
  EXPECT_EQ(held.home.artifactSearches->count, 1);
}

// The store finds the developer artefacts once for the Developer screen and the Overview's cards.
TEST(DeveloperArtifacts, OneSearchServesTheScreenAndTheRecommendations) {
  for (const bool recommendationsFirst : {true, false}) {
    SCOPED_TRACE(recommendationsFirst ? "recommendations asked first" : "the screen's rows asked first");
    DeveloperHome home;
    home.scan();
    home.loadJunk();
    AppState& state = *home.state;
    if (recommendationsFirst) state.loadRecommendations();
    state.loadDeveloperArtifacts();
    state.loadRecommendations();
    waitOrFail([&] { return !state.developerArtifactsLoading() && !state.recommendationsLoading(); }, "both are in");
    EXPECT_EQ(home.artifactSearches->count, 1);
    EXPECT_EQ(state.developerArtifacts(),
              findDeveloperArtifacts(&*state.scan(), state.junk(), home.fixture.home.home()));
  }
}

// Found from findings replaced meanwhile, with nobody asking again: the store drops that list and
// publishes the one of the findings on screen.
TEST(DeveloperArtifacts, AListFoundFromReplacedFindingsIsFoundAgain) {
  HeldSearch held;
  AppState& state = *held.home.state;
  int published = 0;
  QObject::connect(&state, &AppState::developerArtifactsChanged, [&] {
    if (!state.developerArtifactsLoading()) ++published;
  });
  state.loadDeveloperArtifacts();
  held.waitForTheHeldSearch();
  held.home.tree.allocatedFile("Library/Developer/Xcode/DerivedData/Other-def/Build/b.o", 4 * kMiB);
  held.home.loadJunk();
  held.home.artifactSearches->gate.open();
  waitOrFail([&] { return !state.developerArtifactsLoading(); }, "the search has published");
  EXPECT_EQ(published, 1);
  EXPECT_EQ(held.home.artifactSearches->count, 2);
  const std::string added = held.home.path("Library/Developer/Xcode/DerivedData/Other-def");
  EXPECT_TRUE(std::any_of(state.developerArtifacts().begin(), state.developerArtifacts().end(),
                          [&](const DevItem& item) { return item.path == added; }));
}
