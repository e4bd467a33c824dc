/*
 * Tests the applications screen over a Mac-like fixture: the list with its filters and sorting,
 * the inspector for the selected application, clearing a selection the search hides, the context
 * menu and Delete key, uninstalling through a plan with undo, and a refresh that keeps the old
 * rows. Each test builds an ApplicationsViewShown, whose AppsScreen base creates and starts the
 * state before the view is made and shown. loaded() must run before reading the list, since
 * showing the view starts the measuring in the background. settle() is called after each action so
 * the view has redrawn before anything is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <sys/stat.h>

#include "app/ObjectNames.h"
#include "app/components/EmptyNote.h"
#include "app/UiText.h"
#include "app/components/SegmentedBar.h"
#include "app/components/SymbolView.h"
#include "support/qt/FakeEngines.h"
#include "views/AppsScreenFixture.h"
#include "views/cleanup/AppDetailPane.h"
#include "views/cleanup/ApplicationsView.h"
#include "views/cleanup/RecordTable.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// lstat does not follow links, so a link whose target is gone still counts as present.
bool applicationsViewExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Names in the view's listed order, which is after the search, the filters and the sort.
std::vector<std::string> appNames(const ApplicationsView& view) {
  std::vector<std::string> out;
  for (const InstalledApp& app : view.listed()) out.push_back(app.name);
  return out;
}

// The screen over the fixture applications, shown and loaded.
struct ApplicationsViewShown : AppsScreen {
  // As a member of the derived struct, the view is destroyed before the AppsScreen base and its
  // state, which it reads.
  std::unique_ptr<ApplicationsView> view;
  explicit ApplicationsViewShown(std::function<std::vector<InstalledApp>()> inventory = {})
      : AppsScreen(std::move(inventory)) {
    // The view takes the state by reference; showing it is what starts the measuring, as the first
    // test checks right after construction.
    view = std::make_unique<ApplicationsView>(*state);
    view->resize(1100, 700);
    view->show();
  }
  void loaded() {
    // Also requires a non-empty list, so a state that is not loading only because it never started
    // does not pass.
    waitOrFail([&] { return !state->appsLoading() && !state->apps().empty(); }, "the applications are measured");
    settle();
  }
  template <typename T>
  T* find(const char* name) const {
    // Searches every descendant by object name; the result is null when no child has that name or
    // it is of another type.
    return view->findChild<T*>(QLatin1String(name));
  }
  void select(const std::string& path) {
    // Replaces the whole table selection with this one path, then settles so the inspector is
    // rebuilt for it.
    view->table()->setSelection({path});
    settle();
  }
};

}  // namespace

TEST(ApplicationsView, ListsTheAppsWithTheirSizesAndFilters) {
  ApplicationsViewShown s;
  EXPECT_TRUE(s.state->appsLoading());  // shown: measured
  s.loaded();
  // Exactly one inventory call, so showing the view measured the applications once.
  EXPECT_EQ(*s.inventoryCalls, 1);
  // Apple's applications are hidden at first; the most bytes in all come first.
  EXPECT_EQ(appNames(*s.view), (std::vector<std::string>{"Editor", "Viewer", "Loose"}));
  const QString summary = s.find<QLabel>(names::appsSummary)->text();
  EXPECT_TRUE(summary.startsWith(QStringLiteral("3 apps \u00B7 "))) << summary.toStdString();
  EXPECT_FALSE(s.view->emptyNote()->isVisible());
  RecordTable* table = s.view->table();
  const InstalledApp* editor = findApp(s.state->apps(), s.editor);
  ASSERT_TRUE(editor);
  ASSERT_EQ(editor->related.size(), 3u);
  EXPECT_EQ(table->cellText(0, ApplicationsView::dataColumn), bytesText(editor->dataSize()));
  // Row 1 is Viewer, which has no data: the data cell shows an em dash and the last-used cell
  // shows "Never / unknown".
  EXPECT_EQ(table->cellText(1, ApplicationsView::dataColumn), QStringLiteral("\u2014"));
  EXPECT_EQ(table->cellText(1, ApplicationsView::lastUsedColumn), QStringLiteral("Never / unknown"));

  // The first click shows system apps and brings Safari in (4 rows); the second hides it again (3
  // rows).
  s.find<QCheckBox>(names::appsHideSystemApps)->click();
  settle();
  EXPECT_EQ(appNames(*s.view).size(), 4u);
  s.find<QCheckBox>(names::appsHideSystemApps)->click();
  settle();
  EXPECT_EQ(appNames(*s.view).size(), 3u);

  // A fragment of the identifier finds an application whose name does not hold it, in any case.
  QTest::keyClicks(s.find<QLineEdit>(names::appsSearch), QStringLiteral("EXAMPLE.view"));
  settle();
  EXPECT_EQ(appNames(*s.view), std::vector<std::string>{"Viewer"});
  // A single match uses the singular form "1 app".
  EXPECT_EQ(s.find<QLabel>(names::appsSummary)->text().left(7), QStringLiteral("1 app \u00B7"));
  s.find<QLineEdit>(names::appsSearch)->clear();
  QTest::keyClicks(s.find<QLineEdit>(names::appsSearch), QStringLiteral("nothing"));
  settle();
  EXPECT_TRUE(appNames(*s.view).empty());
  // With nothing listed, the total is zero and the empty note names the search that hides
  // everything.
  EXPECT_EQ(s.find<QLabel>(names::appsSummary)->text(), QStringLiteral("0 apps \u00B7 Zero KB"));
  // None listed: the list says which filter leaves them out.
  EXPECT_TRUE(s.view->emptyNote()->isVisible());
  EXPECT_EQ(s.view->emptyNote()->title(), QStringLiteral("No application matches"));
  EXPECT_TRUE(s.view->emptyNote()->message().contains(QStringLiteral("the search “nothing”")));

  // Coming back to the screen with a list measures nothing again.
  ApplicationsView again(*s.state);
  again.show();
  settle();
  EXPECT_FALSE(s.state->appsLoading());
  EXPECT_EQ(*s.inventoryCalls, 1);
}

TEST(ApplicationsView, HeaderClicksSortByEachColumn) {
  ApplicationsViewShown s;
  s.loaded();
  RecordTable* table = s.view->table();
  // Emits the header signal directly instead of clicking the header with the mouse.
  auto clickHeader = [&](int column) {
    emit table->headerClicked(column);
    settle();
  };
  // The first click sorts ascending by name and the second click on the same column reverses it,
  // which the header's indicator reflects.
  clickHeader(ApplicationsView::appColumn);
  EXPECT_EQ(appNames(*s.view), (std::vector<std::string>{"Editor", "Loose", "Viewer"}));
  clickHeader(ApplicationsView::appColumn);
  EXPECT_EQ(appNames(*s.view), (std::vector<std::string>{"Viewer", "Loose", "Editor"}));
  EXPECT_EQ(table->horizontalHeader()->sortIndicatorSection(), ApplicationsView::appColumn);
  EXPECT_EQ(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
  // Ascending by data puts Editor last, since only Editor has any data.
  clickHeader(ApplicationsView::dataColumn);
  EXPECT_EQ(appNames(*s.view).back(), "Editor");
  // Ascending by identifier puts Viewer last: Loose has none, and com.example.Editor sorts before
  // com.example.Viewer.
  clickHeader(ApplicationsView::bundleColumn);
  EXPECT_EQ(appNames(*s.view).back(), "Viewer");
  EXPECT_EQ(table->horizontalHeader()->sortIndicatorSection(), ApplicationsView::bundleColumn);
}

TEST(ApplicationsView, InspectorShowsTheSelectedAppAndItsData) {
  ApplicationsViewShown s;
  s.loaded();
  // With no selection the inspector column stays hidden.
  EXPECT_FALSE(s.view->inspectorColumn()->isVisible());
  s.select(s.editor);
  ASSERT_TRUE(s.view->inspectorColumn()->isVisible());
  AppInspector* inspector = s.view->inspector();
  ASSERT_TRUE(inspector);
  EXPECT_EQ(inspector->findChild<QLabel*>(QLatin1String(names::appInspectorName))->text(), QStringLiteral("Editor"));
  EXPECT_EQ(inspector->findChild<QLabel*>(QLatin1String(names::appInspectorBundleID))->text(),
            QStringLiteral("com.example.Editor"));
  const InstalledApp* editor = findApp(s.state->apps(), s.editor);
  EXPECT_EQ(inspector->findChild<QLabel*>(QLatin1String(names::appInspectorDataLegend))->text(),
            QStringLiteral("Data ") + bytesText(editor->dataSize()));
  EXPECT_EQ(inspector->findChild<QLabel*>(QLatin1String(names::appInspectorAppLegend))->text(),
            QStringLiteral("App ") + bytesText(editor->appSize));
  auto* bar = inspector->findChild<SegmentedBar*>();
  ASSERT_TRUE(bar);
  // Two segments, the bundle first and then the data, and together they make the total size.
  ASSERT_EQ(bar->segments().size(), 2u);
  EXPECT_EQ(bar->segments()[0].value, editor->appSize);
  EXPECT_EQ(bar->segments()[1].value, editor->dataSize());
  EXPECT_EQ(bar->total(), editor->totalSize());
  // Related items in the inventory's order (largest first), each revealed by its own button.
  std::vector<QString> rows;
  // Each related row carries its path as a property; the expected order Caches (64 KiB),
  // Application Support (16 KiB), Preferences (8 KiB) is largest first.
  for (QWidget* row : inspector->findChildren<QWidget*>(QLatin1String(names::appRelatedRow)))
    rows.push_back(row->property("path").toString());
  EXPECT_EQ(rows, (std::vector<QString>{QString::fromStdString(s.editorCache), QString::fromStdString(s.editorSupport),
                                        QString::fromStdString(s.editorPrefs)}));
  // The second reveal button belongs to the Application Support row, so only that path is recorded
  // by the fake services.
  inspector->findChildren<QToolButton*>(QLatin1String(names::appRelatedReveal)).at(1)->click();
  EXPECT_EQ(s.services.revealed, std::vector<std::string>{s.editorSupport});
  auto* uninstall = inspector->findChild<QPushButton*>(QLatin1String(names::appInspectorUninstall));
  ASSERT_TRUE(uninstall);
  EXPECT_TRUE(uninstall->isEnabled());
  EXPECT_FALSE(inspector->findChild<QLabel*>(QLatin1String(names::appInspectorQuitNote)));

  // Running: the button is disabled with the note; once quit, enabled again.
  s.setRunning({"com.example.Editor"});
  // A change to the running list alone does not rebuild the inspector, so the application is
  // selected again.
  s.select(s.editor);  // selecting reads the running applications afresh
  inspector = s.view->inspector();
  EXPECT_FALSE(inspector->findChild<QPushButton*>(QLatin1String(names::appInspectorUninstall))->isEnabled());
  EXPECT_EQ(inspector->findChild<QLabel*>(QLatin1String(names::appInspectorQuitNote))->text(),
            QStringLiteral("Quit the app to uninstall it."));
  // The running application's name cell explains its dot; the other columns and rows give no help.
  RecordTableModel* model = s.view->table()->recordModel();
  // Returns ids.size() when the identifier is absent, which would be an invalid row.
  const auto rowOf = [&](const std::string& id) {
    const auto& ids = model->ids();
    return static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
  };
  // Only the name cell of the running row has a tooltip.
  EXPECT_EQ(model->index(rowOf(s.editor), 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Running"));
  EXPECT_EQ(model->index(rowOf(s.editor), 1).data(Qt::ToolTipRole).toString(), QString());
  EXPECT_EQ(model->index(rowOf(s.viewer), 0).data(Qt::ToolTipRole).toString(), QString());
  s.setRunning({});
  s.select(s.editor);
  inspector = s.view->inspector();
  EXPECT_TRUE(inspector->findChild<QPushButton*>(QLatin1String(names::appInspectorUninstall))->isEnabled());
  EXPECT_FALSE(inspector->findChild<QLabel*>(QLatin1String(names::appInspectorQuitNote)));

  // An application with no data.
  s.select(s.viewer);
  inspector = s.view->inspector();
  EXPECT_EQ(inspector->findChild<QLabel*>(QLatin1String(names::appInspectorNoData))->text(),
            QStringLiteral("No data found outside the app."));
  EXPECT_EQ(inspector->findChild<QLabel*>(QLatin1String(names::appInspectorDataLegend))->text(),
            QStringLiteral("Data Zero KB"));

  // Apple's: the lock and no button. A selection hidden by the filters keeps its inspector.
  s.select(s.safari);
  inspector = s.view->inspector();
  ASSERT_TRUE(inspector);
  EXPECT_EQ(inspector->app().path, s.safari);
  EXPECT_FALSE(inspector->findChild<QPushButton*>(QLatin1String(names::appInspectorUninstall)));
  auto* lock = inspector->findChild<SymbolLabel*>(QLatin1String(names::appInspectorAppleLock));
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->symbol(), QStringLiteral("lock.fill"));
  EXPECT_EQ(lock->text(), QStringLiteral("Apple app: Tolvex doesn\u2019t uninstall it."));
  // One related row for each related item, even for an Apple application.
  EXPECT_EQ(static_cast<size_t>(inspector->findChildren<QWidget*>(QLatin1String(names::appRelatedRow)).size()),
            inspector->app().related.size());
}

// A selected application hidden by the search stays in the inspector, and the user can still end
// that selection: Escape in the table, or a click below its rows, closes the column.
TEST(ApplicationsView, ASelectionHiddenByTheSearchCanBeCleared) {
  struct Case {
    const char* how;
    // A way of ending the selection, run against the table.
    std::function<void(RecordTable*)> clear;
  };
  const Case cases[] = {
      {"Escape", [](RecordTable* t) { QTest::keyClick(t, Qt::Key_Escape); }},
      {"a click below the rows",
       [](RecordTable* t) {
         // 5 px above the viewport's bottom edge, below the single row the search leaves.
         QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(20, t->viewport()->height() - 5));
       }},
  };
  // A new fixture for each case, so the first case's clearing cannot carry over into the second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ApplicationsViewShown s;
    s.loaded();
    s.select(s.editor);
    // The search leaves only Viewer listed while Editor stays selected and keeps its inspector.
    QTest::keyClicks(s.find<QLineEdit>(names::appsSearch), QStringLiteral("Viewer"));
    settle();
    ASSERT_EQ(appNames(*s.view), std::vector<std::string>{"Viewer"});
    ASSERT_TRUE(s.view->inspectorColumn()->isVisible());
    ASSERT_TRUE(s.view->inspector());
    EXPECT_EQ(s.view->inspector()->app().path, s.editor);
    c.clear(s.view->table());
    settle();
    EXPECT_TRUE(s.view->table()->selection().empty());
    EXPECT_FALSE(s.view->inspectorColumn()->isVisible());
    // The view's own selection must be cleared as well as the table's.
    EXPECT_EQ(s.view->selection(), std::nullopt);
  }
}

TEST(ApplicationsView, ContextMenuOffersUninstallExceptForApple) {
  ApplicationsViewShown s;
  s.loaded();
  // Turns the system-app filter off, so Safari is listed for the menu and the Delete key.
  s.find<QCheckBox>(names::appsHideSystemApps)->click();
  settle();
  s.setRunning({"com.example.Viewer"});
  auto actions = [&](const std::set<std::string>& paths) {
    // The menu is owned here and freed when the lambda returns; each action gives its text and
    // whether it is enabled.
    std::unique_ptr<QMenu> menu(s.view->buildContextMenu(paths));
    std::vector<std::pair<QString, bool>> out;
    for (QAction* action : menu->actions()) out.emplace_back(action->text(), action->isEnabled());
    return out;
  };
  using Actions = std::vector<std::pair<QString, bool>>;
  EXPECT_EQ(actions({s.safari}),
            (Actions{{QStringLiteral("Show in Files"), true}, {QStringLiteral("Uninstall\u2026"), false}}));
  EXPECT_EQ(actions({s.viewer}),
            (Actions{{QStringLiteral("Show in Files"), true}, {QStringLiteral("Uninstall\u2026"), true}}));
  // An unknown path or an empty set gives a menu with no actions at all.
  EXPECT_TRUE(actions({"/nowhere.app"}).empty());
  EXPECT_TRUE(actions({}).empty());
  std::unique_ptr<QMenu> menu(s.view->buildContextMenu({s.viewer}));
  // Action 1 is "Uninstall…", which only sets a plan to confirm; action 0 reveals the path.
  menu->actions().at(1)->trigger();
  ASSERT_TRUE(s.state->plan());
  EXPECT_EQ(s.state->plan()->title, QStringLiteral("Uninstall Viewer"));
  menu->actions().at(0)->trigger();
  EXPECT_EQ(s.services.revealed, std::vector<std::string>{s.viewer});

  // The Delete key on the table asks for what "Uninstall…" asks for, where the menu allows it.
  for (const auto& [path, planned] : {std::pair{s.safari, false}, std::pair{s.viewer, true}}) {
    SCOPED_TRACE(path);
    // Clears any plan left from before, so has_value reflects only this key press.
    s.state->dismissPlan();
    s.select(path);
    QTest::keyClick(s.view->table(), Qt::Key_Delete);
    EXPECT_EQ(s.state->plan().has_value(), planned);
    if (planned) {
      EXPECT_EQ(s.state->plan()->title, QStringLiteral("Uninstall Viewer"));
    }
  }
}

TEST(ApplicationsView, UninstallGoesToTheTrashThroughThePlanAndCanBeUndone) {
  ApplicationsViewShown s;
  s.loaded();
  s.select(s.editor);
  s.view->inspector()->findChild<QPushButton*>(QLatin1String(names::appInspectorUninstall))->click();
  ASSERT_TRUE(s.state->plan());
  EXPECT_EQ(s.state->plan()->title, QStringLiteral("Uninstall Editor"));
  // Four items: the bundle first, then the three related items, each named by its Library location
  // and the identifier.
  ASSERT_EQ(s.state->plan()->items.size(), 4u);
  EXPECT_EQ(s.state->plan()->items[0].path, s.editor);
  EXPECT_EQ(s.state->plan()->items[1].name, "Caches \u00B7 com.example.Editor");
  // The plan alone removes nothing; files go only after confirmDeletion.
  EXPECT_TRUE(applicationsViewExists(s.editor));  // nothing before the confirmation

  s.state->confirmDeletion(*s.state->plan(), true);
  // The toast with something to undo shows that the deletion has finished.
  ASSERT_TRUE(waitUntil([&] { return s.state->toast() && !s.state->toast()->undoable.empty(); }));
  settle();
  for (const std::string& path : {s.editor, s.editorCache, s.editorSupport, s.editorPrefs})
    EXPECT_FALSE(applicationsViewExists(path)) << path;
  EXPECT_EQ(appNames(*s.view), (std::vector<std::string>{"Viewer", "Loose"}));
  // One history entry for each item trashed.
  EXPECT_EQ(s.state->history().entries().size(), 4u);
  // The selection still names the application: the column stays open and says so.
  EXPECT_TRUE(s.view->inspectorColumn()->isVisible());
  EXPECT_TRUE(s.find<QLabel>(names::appsSelectAnApp)->isVisible());
  // The selection still names the removed application: the column shows the prompt, and no
  // inspector is visible.
  EXPECT_FALSE(s.view->inspector() && s.view->inspector()->isVisible());
  // No row shows it, yet a click below the rows clears it, and the column closes.
  RecordTable* table = s.view->table();
  // Clicks 30 px below the bottom of the last remaining row, where no row is.
  const QRect lastRow = table->visualRect(table->model()->index(table->model()->rowCount() - 1, 0));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(20, lastRow.bottom() + 30));
  settle();
  EXPECT_TRUE(table->selection().empty());
  EXPECT_FALSE(s.view->inspectorColumn()->isVisible());

  // Undoing the toast's items brings back all four paths.
  s.state->undoDeletion(s.state->toast()->undoable);
  for (const std::string& path : {s.editor, s.editorCache, s.editorSupport, s.editorPrefs})
    EXPECT_TRUE(applicationsViewExists(path)) << path;
}

TEST(ApplicationsView, RefreshKeepsTheRowsAndWaitsForTheNewList) {
  Scripted<std::vector<InstalledApp>> inventory;
  InstalledApp one;
  one.path = "/Applications/One.app";
  one.name = "One";
  inventory.answer({one});
  // first and second hold the first two inventory calls; each returns the answer set at the time
  // it is opened, so the test can check the screen while a call is held.
  auto first = inventory.holdCall(1), second = inventory.holdCall(2);
  ApplicationsViewShown s([inventory] { return inventory.take(); });
  // Nothing listed yet: the progress indicator.
  settle();
  // Before the first call returns there are no rows: the loading indicator shows and refresh is
  // disabled.
  EXPECT_TRUE(s.find<QWidget>(names::appsLoading)->isVisible());
  EXPECT_FALSE(s.find<QPushButton>(names::appsRefresh)->isEnabled());
  first->open();
  ASSERT_TRUE(waitUntil([&] { return !s.state->appsLoading(); }));
  settle();
  EXPECT_TRUE(s.view->table()->isVisible());
  EXPECT_TRUE(s.find<QPushButton>(names::appsRefresh)->isEnabled());

  s.find<QPushButton>(names::appsRefresh)->click();
  settle();
  // During a refresh the old rows stay listed while the button is disabled.
  EXPECT_FALSE(s.find<QPushButton>(names::appsRefresh)->isEnabled());
  EXPECT_TRUE(s.view->table()->isVisible());
  EXPECT_EQ(appNames(*s.view), std::vector<std::string>{"One"});
  InstalledApp two = one;
  two.path = "/Applications/Two.app";
  two.name = "Two";
  // The new answer is set before the second call is opened, so that call returns two applications.
  inventory.answer({one, two});
  second->open();
  ASSERT_TRUE(waitUntil([&] { return !s.state->appsLoading(); }));
  settle();
  EXPECT_EQ(appNames(*s.view).size(), 2u);
  EXPECT_TRUE(s.find<QPushButton>(names::appsRefresh)->isEnabled());
}
