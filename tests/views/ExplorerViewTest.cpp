/*
 * Drives the Explorer screen through real widget events in a shown window and checks what it
 * lists, draws and asks for against a small scanned tree. Most tests build an ExplorerViewShown.
 * Its ScannedTree supplies the AppState the view reads, and its FakeServices records the paths the
 * view hands on to open or reveal. The helpers turn a FileNode into a point on its painted row
 * through the table's model, so clicks and right-clicks land on the right node whatever the
 * current sort. Each change made through the view, its table or the shared AppState is followed by
 * settle() before rows, labels, the explorer stack, plans or pixels are read back.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

#include "app/ObjectNames.h"
#include "app/components/ElidedLabel.h"
#include "app/components/RiskBadge.h"
#include "app/components/SegmentedBar.h"
#include "app/components/SelectionBar.h"
#include "app/components/SizeCell.h"
#include "app/theme/Theme.h"
#include "model/Formatting.h"
#include "model/SafetyVerdict.h"
#include "platform/AtomicFile.h"
#include "shell/MainWindow.h"
#include "shell/SectionRouter.h"
#include "support/qt/DesktopFont.h"
#include "support/qt/Gallery.h"
#include "views/ExplorerFixture.h"
#include "views/analysis/Breadcrumbs.h"
#include "views/analysis/ExplorerView.h"
#include "views/analysis/MapSidePanel.h"
#include "views/analysis/NodeContextMenu.h"
#include "views/analysis/NodeTable.h"
#include "views/analysis/QuickLook.h"
#include "views/analysis/SunburstView.h"
#include "views/analysis/logic/NodeLists.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Returns the row names in the order the table currently shows them, so one expectation can
// compare a whole sorted order.
std::vector<std::string> rowNames(const NodeTable* table) {
  std::vector<std::string> out;
  for (const FileNode* n : table->rows()) out.push_back(n->name);
  return out;
}

// rowOf finds the node's current row by serial, so the point follows the node after any re-sort.
// Column 0, the name cell, is the default.
QPoint explorerViewRowPoint(NodeTable* table, const FileNode* node, int column = 0) {
  const int row = table->nodeModel()->rowOf(node->serial);
  return table->visualRect(table->nodeModel()->index(row, column)).center();
}

// A plain click replaces the selection, while passing Qt::ControlModifier adds the row to it, as
// the selection tests do.
void clickRow(NodeTable* table, const FileNode* node, Qt::KeyboardModifiers mods = {}) {
  QTest::mouseClick(table->viewport(), Qt::LeftButton, mods, explorerViewRowPoint(table, node));
}

// What the pointer sends for a double-click: a click, then the second press as a double-click.
void doubleClickRow(NodeTable* table, const FileNode* node) {
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, explorerViewRowPoint(table, node));
  // Both events target the same point, so the second press lands on the row that the first click
  // selected.
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, explorerViewRowPoint(table, node));
}

// Opens the context menu the way a right-click does, and returns it (none when no menu came up).
NodeContextMenu* rightClick(NodeTable* table, const QPoint& pos) {
  // Builds a mouse-reason event from the viewport point and its global twin and sends it
  // synchronously, so any menu already exists when sendEvent returns.
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, table->viewport()->mapToGlobal(pos));
  QApplication::sendEvent(table->viewport(), &event);
  // Menus are looked up as children of the table. When several are found, the last one is
  // returned.
  auto menus = table->findChildren<NodeContextMenu*>();
  return menus.isEmpty() ? nullptr : menus.last();
}

QStringList actionTexts(const QMenu* menu) {
  QStringList out;
  // Separators become an em dash, so a menu's layout reads as one list with its dividers in place.
  for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("—") : a->text());
  return out;
}

int separators(const Breadcrumbs* crumbs) {
  int n = 0;
  // Only separators that are not hidden are counted. One crumb shows none, and three crumbs show
  // two.
  for (auto* w : crumbs->findChildren<QWidget*>(QLatin1String(names::breadcrumbSeparator))) n += !w->isHidden();
  return n;
}

// Looks an action up by object name. A null result is how the tests check that a command is
// absent.
QAction* action(const QMenu* menu, const char* name) { return menu->findChild<QAction*>(QLatin1String(name)); }

// The screen for a scanned tree, shown at a usual size.
struct ExplorerViewShown {
  // Declared before the view. Members are built in declaration order, so the tree and its state
  // exist when the view is built from *s.state, and they are destroyed after the view.
  ScannedTree s;
  // Lives as long as the view. Tests read its opened and revealed lists to see which paths the
  // view passed on.
  FakeServices services;
  ExplorerView view{*s.state};
  ExplorerViewShown() {
    view.resize(1100, 760);
    view.show();
    // As after every state change below, settle() runs before anything is read back from the view.
    settle();
  }
  NodeTable* table() { return view.table(); }
  // The findChild result is used unchecked, so the named label must exist.
  QString label(const char* name) { return view.findChild<QLabel*>(QLatin1String(name))->text(); }
  QString title() { return view.findChild<ElidedLabel*>(QLatin1String(names::explorerTitle))->text(); }
  // The stack holds the root first, followed by each folder opened below it.
  std::vector<FileNode*> stack() { return s.state->explorerStack(); }
};

}  // namespace

TEST(ExplorerView, ModeIsReadStrictly) {
  EXPECT_EQ(explorerModeFromRaw(QStringLiteral("map")), ExplorerMode::map);
  EXPECT_EQ(explorerModeFromRaw(QStringLiteral("list")), ExplorerMode::list);
  // Parsing is exact. Empty text, a different case, a trailing space and an unknown word all give
  // list, not map.
  for (const char* other : {"", "Map", "map ", "pie"})
    EXPECT_EQ(explorerModeFromRaw(QString::fromLatin1(other)), ExplorerMode::list) << other;
  // rawValue writes the same lowercase word that explorerModeFromRaw accepts, so a stored mode
  // reads back unchanged.
  EXPECT_EQ(rawValue(ExplorerMode::map), QStringLiteral("map"));
}

TEST(ExplorerView, WithoutAScanShowsOnlyThePrompt) {
  AppFixture f;
  AppState state(f.environment());
  // Waiting for restoration to finish means the view is built against the final state, which here
  // has no scan.
  waitOrFail([&] { return !state.isRestoringScan(); }, "the saved scan is restored");
  ExplorerView view(state);
  view.resize(900, 600);
  view.show();
  settle();
  auto* prompt = view.findChild<QWidget*>(QLatin1String(names::explorerPrompt));
  ASSERT_TRUE(prompt);
  EXPECT_TRUE(prompt->isVisible());
  EXPECT_FALSE(view.findChild<QWidget*>(QLatin1String(names::explorerContent))->isVisible());
  QStringList texts;
  for (auto* l : prompt->findChildren<QLabel*>()) texts << l->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("Folder explorer")));
  EXPECT_TRUE(texts.contains(QStringLiteral(
      "Browse folder by folder sorted by size, like a file manager that shows what everything really takes up.")));
}

TEST(ExplorerView, ListsTheFolderLargestFirstUnderItsHeader) {
  ExplorerViewShown x;
  FileNode* root = x.s.state->scan()->root;
  EXPECT_EQ(x.title(), QStringLiteral("scan"));  // the scan target's title at the root
  // Size and file count in the header come from the root node itself, formatted as SizeCell
  // formats sizes.
  EXPECT_EQ(x.label(names::explorerSize), SizeCell::text(get(root->size)));
  EXPECT_EQ(x.label(names::explorerFiles), QStringLiteral("%1 files").arg(get(root->fileCount)));
  // The default order is by size, largest first.
  EXPECT_EQ(rowNames(x.table()), (std::vector<std::string>{"media", "big.bin", "docs"}));
  // media 4 MiB and its folders, big.bin 4 MiB, docs 3.6 MiB and its folders.
  const auto& rows = x.table()->rows();
  // Checks each neighbouring pair. EXPECT_GE admits equal sizes, so ties may sit in either order.
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GE(get(rows[i - 1]->size), get(rows[i]->size));

  auto* model = x.table()->nodeModel();
  QStringList headers;
  for (int c = 0; c < model->columnCount(); ++c)
    headers << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  // Seven columns. The indexes used below are 2 for "%", 3 for "Files" and 6 for "Risk".
  EXPECT_EQ(headers, (QStringList{"Name", "Size", "%", "Files", "Category", "Modified", "Risk"}));
  const int bigRow = model->rowOf(x.s.node("big.bin")->serial);
  // A file's Files cell shows an em dash rather than a count.
  EXPECT_EQ(model->data(model->index(bigRow, 3), Qt::DisplayRole).toString(), QStringLiteral("\u2014"));
  EXPECT_EQ(model->data(model->index(bigRow, 2), Qt::DisplayRole).toString(),
            QString::fromStdString(percentText(4 << 20, get(root->size))));
  const int docsRow = model->rowOf(x.s.node("docs")->serial);
  // docs lists one folder and one file, yet counts 3, so the count includes files nested below it.
  EXPECT_EQ(model->data(model->index(docsRow, 3), Qt::DisplayRole).toString(), QStringLiteral("3"));
  // The Risk cell's tooltip is the reason of the verdict that AppState gives for the same path.
  EXPECT_EQ(model->data(model->index(docsRow, 6), Qt::ToolTipRole).toString(),
            QString::fromStdString(x.s.state->verdictFor(x.s.tree.path("docs")).reason));
  // Shares are taken against the root's full size rather than the sum of the listed rows, so the
  // small files also weigh in.
  EXPECT_EQ(model->fractionTotal(), get(root->size));

  auto* segments = x.view.findChild<SegmentedBar*>(QLatin1String(names::explorerSegments));
  ASSERT_TRUE(segments && segments->isVisible());
  // There is one segment per listed row, in row order, over the same total as the percentages.
  ASSERT_EQ(segments->segments().size(), 3u);
  EXPECT_EQ(segments->segments()[0].title, QString::fromStdString(rows[0]->name));
  EXPECT_EQ(segments->total(), get(root->size));

  auto* small = x.view.findChild<QLabel*>(QLatin1String(names::explorerSmallFiles));
  EXPECT_TRUE(small->isVisible());
  // At the root the line counts 2 small files and shows their size taken from smallFilesSize.
  EXPECT_EQ(small->text(), QStringLiteral("Also: 2 small files directly in this folder · %1")
                               .arg(SizeCell::text(get(root->smallFilesSize))));

  // Inside a folder: its name, no small-files line.
  x.view.open(x.s.node("docs"));
  settle();
  EXPECT_EQ(x.title(), QStringLiteral("docs"));
  EXPECT_EQ(rowNames(x.table()), (std::vector<std::string>{"old", "report.pdf"}));
  EXPECT_FALSE(small->isVisible());
}

TEST(ExplorerView, WalksDownAndBackUpByRowsCrumbsAndKeys) {
  ExplorerViewShown x;
  FileNode* root = x.s.state->scan()->root;
  FileNode* docs = x.s.node("docs");
  FileNode* old = x.s.node("docs/old");
  Breadcrumbs* crumbs = x.view.breadcrumbs();
  // At the root the back button is off, there is a single crumb, and no separator shows.
  EXPECT_FALSE(crumbs->backButton()->isEnabled());
  ASSERT_EQ(crumbs->crumbs().size(), 1u);
  EXPECT_EQ(crumbs->crumbs()[0]->text(), QStringLiteral("~/scan"));
  EXPECT_EQ(separators(crumbs), 0);
  // The window is made active so that the view's shortcuts receive the key clicks sent to it.
  QApplication::setActiveWindow(&x.view);
  QTest::keyClick(&x.view, Qt::Key_BracketLeft, Qt::ControlModifier);  // nothing above the root
  EXPECT_EQ(x.stack(), std::vector<FileNode*>{root});

  // A double-click on a folder opens it and clears the selection.
  clickRow(x.table(), x.s.node("big.bin"));
  ASSERT_EQ(x.view.selectedNodes().size(), 1u);
  doubleClickRow(x.table(), docs);
  settle();
  EXPECT_EQ(x.stack(), (std::vector<FileNode*>{root, docs}));
  EXPECT_TRUE(x.table()->selection().empty());
  // Return on a selected folder opens it too.
  clickRow(x.table(), old);
  QTest::keyClick(x.table(), Qt::Key_Return);
  settle();
  EXPECT_EQ(x.stack(), (std::vector<FileNode*>{root, docs, old}));
  ASSERT_EQ(crumbs->crumbs().size(), 3u);
  EXPECT_EQ(crumbs->crumbs()[2]->text(), QStringLiteral("old"));
  EXPECT_TRUE(crumbs->crumbs()[2]->isCurrent());
  EXPECT_EQ(separators(crumbs), 2);
  EXPECT_TRUE(crumbs->backButton()->isEnabled());

  // A file is revealed, not opened.
  clickRow(x.table(), x.s.node("docs/old/archive.zip"));
  // On a file, Return asks the services to reveal its path and leaves the stack as it is.
  QTest::keyClick(x.table(), Qt::Key_Return);
  ASSERT_EQ(x.services.revealed.size(), 1u);
  EXPECT_EQ(x.services.revealed[0], x.s.tree.path("docs/old/archive.zip"));
  // The crumbs' reveal button reveals the current folder, docs/old, not the selected file.
  crumbs->revealButton()->click();
  EXPECT_EQ(x.services.revealed.back(), x.s.tree.path("docs/old"));

  // Ctrl+[ goes back one folder; the first crumb returns to the root in one step.
  QTest::keyClick(&x.view, Qt::Key_BracketLeft, Qt::ControlModifier);
  settle();
  EXPECT_EQ(x.stack(), (std::vector<FileNode*>{root, docs}));
  x.view.open(old);
  settle();
  QTest::mouseClick(crumbs->crumbs()[2], Qt::LeftButton);  // the last crumb changes nothing
  EXPECT_EQ(x.stack().size(), 3u);
  QTest::mouseClick(crumbs->crumbs()[0], Qt::LeftButton);
  settle();
  EXPECT_EQ(x.stack(), std::vector<FileNode*>{root});
  EXPECT_EQ(rowNames(x.table()).front(), "media");

  // A package is revealed on double-click.
  x.view.open(x.s.node("media"));
  settle();
  // Tool.app is revealed like a file, and the stack stays at root and media.
  doubleClickRow(x.table(), x.s.node("media/Tool.app"));
  EXPECT_EQ(x.services.revealed.back(), x.s.tree.path("media/Tool.app"));
  EXPECT_EQ(x.stack().size(), 2u);
  x.view.goUp();
  x.view.goUp();  // at the root: nothing
  EXPECT_EQ(x.stack(), std::vector<FileNode*>{root});
}

TEST(ExplorerView, HeaderClicksSortByOneKeyAfterAnother) {
  ExplorerViewShown x;
  QHeaderView* header = x.table()->horizontalHeader();
  // Clicks the middle of a section inside the header's viewport, where the header handles the sort
  // click.
  auto clickHeader = [&](int column) {
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    settle();
  };
  // The first click on Name sorts ascending: big.bin, docs, media.
  clickHeader(0);
  EXPECT_EQ(rowNames(x.table()), (std::vector<std::string>{"big.bin", "docs", "media"}));
  EXPECT_EQ(header->sortIndicatorSection(), 0);
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
  // A second click on the same column flips the direction.
  clickHeader(0);
  EXPECT_EQ(rowNames(x.table()), (std::vector<std::string>{"media", "docs", "big.bin"}));
  EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
  clickHeader(6);  // "Risk" does not sort
  EXPECT_EQ(rowNames(x.table()), (std::vector<std::string>{"media", "docs", "big.bin"}));
  EXPECT_EQ(header->sortIndicatorSection(), 0);
  clickHeader(2);  // "%" sorts by size, largest first
  // The order now holds two keys, with size descending first. Header clicks add keys one after
  // another instead of replacing the order.
  EXPECT_EQ(x.table()->sortOrder().front(), (NodeComparator{NodeKey::size, false}));
  EXPECT_EQ(x.table()->sortOrder().size(), 2u);
  EXPECT_EQ(header->sortIndicatorSection(), 2);
  const auto& rows = x.table()->rows();
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GE(get(rows[i - 1]->size), get(rows[i]->size));
}

TEST(ExplorerView, SelectionIsASetOfNodesThatOutlivesResetsAndFolders) {
  ExplorerViewShown x;
  FileNode* big = x.s.node("big.bin");
  FileNode* media = x.s.node("media");
  clickRow(x.table(), big);
  // Ctrl-click adds media to big.bin's selection.
  clickRow(x.table(), media, Qt::ControlModifier);
  settle();
  SelectionBar* bar = x.view.selectionBar();
  ASSERT_TRUE(bar->isVisible());
  // The bar shows the count, the summed size of both nodes and a Delete… action. The secondary
  // button stays hidden.
  EXPECT_EQ(bar->findChild<QLabel*>(QLatin1String(names::selectionBarCount))->text(), QStringLiteral("2 selected"));
  EXPECT_EQ(bar->findChild<QLabel*>(QLatin1String(names::selectionBarSize))->text(),
            SizeCell::text(get(big->size) + get(media->size)));
  EXPECT_EQ(bar->findChild<QPushButton*>(QLatin1String(names::selectionBarAction))->text(), QStringLiteral("Delete…"));
  EXPECT_FALSE(bar->findChild<QPushButton*>(QLatin1String(names::selectionBarSecondary))->isVisible());

  // A new sort resets the model; the same nodes stay selected, in row order.
  x.table()->clickHeader(0);
  // An ascending name sort puts big.bin before media. The descending sort below reverses them.
  EXPECT_EQ(x.view.selectedNodes(), (std::vector<FileNode*>{big, media}));
  // The selection model's rows are restored as well, not only the set of nodes.
  EXPECT_EQ(x.table()->selectionModel()->selectedRows().size(), 2);
  x.table()->clickHeader(0);
  EXPECT_EQ(x.view.selectedNodes(), (std::vector<FileNode*>{media, big}));

  // Elsewhere the selection matches no row and counts nowhere; back in the folder it is there again.
  FileNode* docs = x.s.node("docs");
  // Setting the stack through AppState moves the view into docs, just as open() would.
  x.s.state->setExplorerStack({x.s.state->scan()->root, docs});
  settle();
  // The selection is kept but matches no row here, so the bar hides.
  EXPECT_TRUE(x.view.selectedNodes().empty());
  EXPECT_FALSE(bar->isVisible());
  x.s.state->setExplorerStack({x.s.state->scan()->root});
  settle();
  EXPECT_EQ(x.view.selectedNodes().size(), 2u);
  EXPECT_TRUE(bar->isVisible());

  // Deselect empties both the node selection and the table's selected rows, and the bar hides
  // again.
  QTest::mouseClick(bar->findChild<QPushButton*>(QLatin1String(names::selectionBarDeselect)), Qt::LeftButton);
  settle();
  EXPECT_TRUE(x.view.selectedNodes().empty());
  EXPECT_TRUE(x.table()->selectionModel()->selectedRows().isEmpty());
  EXPECT_FALSE(bar->isVisible());
}

TEST(ExplorerView, SpaceTogglesThePreviewOfTheFirstSelectedRow) {
  ExplorerViewShown x;
  // Without a selection the key goes on to the window.
  struct Catcher : QObject {
    int spaces = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      // Counts Space presses reaching the view. Returning false lets each event continue
      // unchanged.
      if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) ++spaces;
      return false;
    }
  } catcher;
  // Installed on the view, so it sees only the keys that the table passes up to its parent.
  x.view.installEventFilter(&catcher);
  x.table()->setFocus();
  QTest::keyClick(x.table(), Qt::Key_Space);
  // With no selected row, the table does not take Space and the view receives it.
  EXPECT_EQ(catcher.spaces, 1);
  EXPECT_FALSE(x.view.quickLook()->preview());

  clickRow(x.table(), x.s.node("big.bin"));
  // With a row selected, the table takes Space itself: the count stays at 1 and a preview opens.
  QTest::keyClick(x.table(), Qt::Key_Space);
  EXPECT_EQ(catcher.spaces, 1);
  ASSERT_TRUE(x.view.quickLook()->preview());
  EXPECT_EQ(x.view.quickLook()->preview()->path, x.s.tree.path("big.bin"));
  EXPECT_FALSE(x.view.quickLook()->preview()->isDirectory);
  QuickLookPanel* panel = x.view.quickLook()->panel();
  ASSERT_TRUE(panel && panel->isVisible());
  // The panel's content loads later, so waitUntil polls for it before the title is read.
  ASSERT_TRUE(waitUntil([&] { return panel->isLoaded(); }));
  EXPECT_EQ(panel->findChild<ElidedLabel*>(QLatin1String(names::quickLookTitle))->text(), QStringLiteral("big.bin"));
  // A second Space closes the preview and hides the panel.
  QTest::keyClick(x.table(), Qt::Key_Space);
  EXPECT_FALSE(x.view.quickLook()->preview());
  EXPECT_FALSE(panel->isVisible());

  // A folder previews as a folder; closing the panel clears the preview.
  clickRow(x.table(), x.s.node("docs"));
  QTest::keyClick(x.table(), Qt::Key_Space);
  ASSERT_TRUE(x.view.quickLook()->preview());
  EXPECT_TRUE(x.view.quickLook()->preview()->isDirectory);
  // Closing the panel directly clears the preview as well.
  panel->close();
  EXPECT_FALSE(x.view.quickLook()->preview());
}

TEST(ExplorerView, ContextMenuCommandsActOnTheFirstRowOrOnAll) {
  ExplorerViewShown x;
  FileNode* docs = x.s.node("docs");
  FileNode* big = x.s.node("big.bin");
  FileNode* media = x.s.node("media");
  // Right-click on an empty area: no menu.
  EXPECT_FALSE(rightClick(x.table(), QPoint(20, x.table()->viewport()->height() - 5)));

  // On a row outside the selection: that row alone, selection untouched.
  clickRow(x.table(), big);
  // docs is outside the selection, so the menu acts on docs alone and big.bin stays selected.
  NodeContextMenu* menu = rightClick(x.table(), explorerViewRowPoint(x.table(), docs));
  ASSERT_TRUE(menu);
  EXPECT_EQ(x.view.selectedNodes(), std::vector<FileNode*>{big});
  EXPECT_EQ(actionTexts(menu), (QStringList{"Show in Files", "Open", "Open in Explorer", "Copy Path", "—",
                                            "Exclude from Scans", "—", "Delete…"}));
  action(menu, names::nodeMenuCopyPath)->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(x.s.tree.path("docs")));
  // Exclusions are not de-duplicated. Two triggers append the path twice, joined by a newline, and
  // excludedPaths counts 2.
  action(menu, names::nodeMenuExclude)->trigger();
  action(menu, names::nodeMenuExclude)->trigger();
  EXPECT_EQ(x.s.state->excludedRaw(), QString::fromStdString(x.s.tree.path("docs") + "\n" + x.s.tree.path("docs")));
  EXPECT_EQ(x.s.state->excludedPaths().size(), 2u);
  ASSERT_TRUE(x.s.state->toast());
  // An exclusion raises a toast that names the folder.
  EXPECT_TRUE(x.s.state->toast()->message.endsWith(QStringLiteral("docs” is excluded from scans")));
  action(menu, names::nodeMenuOpen)->trigger();
  EXPECT_EQ(x.services.opened, std::vector<std::string>{x.s.tree.path("docs")});
  action(menu, names::nodeMenuReveal)->trigger();
  EXPECT_EQ(x.services.revealed, std::vector<std::string>{x.s.tree.path("docs")});
  // Moving to another section first shows that Open in Explorer also switches back to the Explorer
  // section and sets the stack to root, docs.
  x.s.state->setSection(AppSection::overview);
  action(menu, names::nodeMenuOpenInExplorer)->trigger();
  EXPECT_EQ(x.s.state->section(), AppSection::explorer);
  EXPECT_EQ(x.stack(), (std::vector<FileNode*>{x.s.state->scan()->root, docs}));
  menu->close();
  x.s.state->setExplorerStack({x.s.state->scan()->root});
  settle();

  // On a selected row: the whole selection, in row order; the single-item commands take the first.
  clickRow(x.table(), media);
  // The Ctrl-clicks build the selection media, big.bin, docs, which is also its row order.
  clickRow(x.table(), big, Qt::ControlModifier);
  clickRow(x.table(), docs, Qt::ControlModifier);
  // big.bin is inside the selection, so the menu acts on all three selected nodes.
  menu = rightClick(x.table(), explorerViewRowPoint(x.table(), big));
  ASSERT_TRUE(menu);
  EXPECT_EQ(action(menu, names::nodeMenuDelete)->text(), QStringLiteral("Delete 3 Items…"));
  EXPECT_TRUE(action(menu, names::nodeMenuOpenInExplorer));  // the first row, media, is a folder
  EXPECT_FALSE(action(menu, names::nodeMenuQuickLook));
  action(menu, names::nodeMenuDelete)->trigger();
  ASSERT_TRUE(x.s.state->plan());
  EXPECT_EQ(x.s.state->plan()->title, QStringLiteral("Delete Items"));
  std::vector<std::string> planned;
  for (const PlanItem& item : x.s.state->plan()->items) planned.push_back(item.name);
  EXPECT_EQ(planned, (std::vector<std::string>{"media", "big.bin", "docs"}));
  menu->close();
  // Dismissing the plan leaves none, so later steps start from a clean state.
  x.s.state->dismissPlan();

  // A file offers Quick Look (into the screen's preview) but no Open in Explorer.
  x.table()->clearNodeSelection();
  menu = rightClick(x.table(), explorerViewRowPoint(x.table(), big));
  ASSERT_TRUE(menu);
  EXPECT_FALSE(action(menu, names::nodeMenuOpenInExplorer));
  ASSERT_TRUE(action(menu, names::nodeMenuQuickLook));
  action(menu, names::nodeMenuQuickLook)->trigger();
  ASSERT_TRUE(x.view.quickLook()->preview());
  EXPECT_EQ(x.view.quickLook()->preview()->path, x.s.tree.path("big.bin"));
  menu->close();
  // Clears the preview so the fixture ends with the panel closed.
  x.view.quickLook()->setPreview(std::nullopt);
}

// In the smallest window and a large one: dates show whole, the badges keep clear of the table's
// edge, and every header label has its own room inside its column.
TEST(ExplorerView, DatesBadgesAndHeadersFitTheirColumnsAtBothWindowSizes) {
  ScannedTree s;
  // The section is set before the window is built, so its router shows the Explorer screen.
  s.state->setSection(AppSection::explorer);
  MainWindow window(*s.state);
  window.show();
  const QFontMetrics dateMetrics(Theme::monospacedDigitFont(TextStyle::callout));
  // Formats one fixed date at noon, taken as the widest month text. Each row's own date is checked
  // below as well.
  const QString widestMonth =
      shortDateText(static_cast<double>(QDateTime(QDate(2000, 5, 28), QTime(12, 0)).toSecsSinceEpoch()));
  for (QSize size : tolvex::test::kGallerySizes) {
    // Labels any failure with the window width it happened at.
    SCOPED_TRACE(size.width());
    window.resize(size);
    settle();
    auto* view = qobject_cast<ExplorerView*>(window.router()->currentScreen());
    ASSERT_TRUE(view);
    NodeTable* table = view->table();
    QHeaderView* header = table->horizontalHeader();
    // No horizontal scroll bar means that all the columns together fit the viewport.
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    const int modified = 5, risk = 6;
    ASSERT_EQ(table->model()->headerData(modified, Qt::Horizontal).toString(), QStringLiteral("Modified"));
    // The Modified column must leave at least 16 pixels beyond the date text, measured in the
    // monospaced-digit callout font used for cells.
    EXPECT_LE(dateMetrics.horizontalAdvance(widestMonth) + 16, header->sectionSize(modified));
    for (int row = 0; row < table->model()->rowCount(); ++row)
      EXPECT_LE(dateMetrics.horizontalAdvance(table->nodeModel()->text(row, NodeColumn::modified)) + 16,
                header->sectionSize(modified));
    // The badge starts 6 pixels into the Risk section and is measured at the size used for
    // Risk::protected_. Its right edge plus 8 pixels must stay within the viewport.
    const int badgeRight =
        header->sectionViewportPosition(risk) + 6 + RiskBadge::sizeFor(Risk::protected_, false).width();
    EXPECT_LE(badgeRight + 8, table->viewport()->width());
    const QFontMetrics headerMetrics(header->font());
    for (int i = 0; i < header->count(); ++i) {
      // Rebuilds the option the header paints section i with, including the sort arrow on the
      // sorted section, so subElementRect returns the label rectangle the style really uses.
      QStyleOptionHeader option;
      option.initFrom(header);
      option.rect = QRect(header->sectionViewportPosition(i), 0, header->sectionSize(i), header->height());
      option.section = i;
      option.sortIndicator =
          header->sortIndicatorSection() == i ? QStyleOptionHeader::SortDown : QStyleOptionHeader::None;
      const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
      const QString text = table->model()->headerData(i, Qt::Horizontal).toString();
      // The label must start at least 8 pixels in and end at least 6 pixels before the section's
      // right edge, and the text must fit inside it.
      EXPECT_GE(label.left(), option.rect.left() + 8) << text.toStdString();
      EXPECT_LE(label.right(), option.rect.right() - 6) << text.toStdString();
      EXPECT_LE(headerMetrics.horizontalAdvance(text), label.width()) << text.toStdString();
    }
  }
  // Waits for background work so that none is still running when the window and tree are destroyed
  // at the end of the test.
  s.state->waitForBackgroundWork();
}

// Tab and Shift+Tab go from control to control (the table is one stop, its rows are the arrows'
// business), and the control with the keyboard focus looks different from the others.
TEST(ExplorerView, TabWalksTheControlsAndTheFocusedOneShows) {
  ExplorerViewShown x;
  QApplication::setActiveWindow(&x.view);
  x.view.open(x.s.node("docs"));
  settle();
  Breadcrumbs* crumbs = x.view.breadcrumbs();
  ASSERT_EQ(crumbs->crumbs().size(), 2u);
  QWidget* list = x.view.findChild<QWidget*>(QLatin1String(names::explorerModeList));
  QWidget* map = x.view.findChild<QWidget*>(QLatin1String(names::explorerModeMap));
  // The mode picker is one stop, on its chosen segment (the arrows switch segments).
  const std::vector<QWidget*> chain{
      crumbs->backButton(), crumbs->crumbs()[0], crumbs->crumbs()[1], crumbs->revealButton(), list, x.table()};
  crumbs->backButton()->setFocus(Qt::TabFocusReason);
  // visited starts with the back button, the first stop in the chain.
  std::vector<QWidget*> visited{QApplication::focusWidget()};
  // Tab is pressed chain.size() times, visiting seven widgets. The first six must equal the chain,
  // and the seventh must not be the table.
  for (size_t i = 1; i < chain.size() + 1; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(std::vector<QWidget*>(visited.begin(), visited.begin() + static_cast<long>(chain.size())), chain);
  EXPECT_NE(visited.back(), x.table()) << "Tab leaves the table";
  x.table()->setFocus(Qt::TabFocusReason);
  // Backtab from the table lands on the list segment, the chosen mode, and not on map.
  QTest::keyClick(x.table(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), list);

  // Arrows move within the table.
  x.table()->setFocus(Qt::TabFocusReason);
  // Focusing the table gives it a valid current row for the arrow keys to move.
  ASSERT_TRUE(x.table()->currentIndex().isValid());
  const int row = x.table()->currentIndex().row();
  QTest::keyClick(x.table(), Qt::Key_Down);
  // Down moves exactly one row, and focus stays in the table.
  EXPECT_EQ(x.table()->currentIndex().row(), row + 1);
  EXPECT_EQ(QApplication::focusWidget(), x.table());

  // Each control is drawn differently while it has the keyboard focus (the selection bar's buttons too).
  std::vector<QWidget*> controls = chain;
  controls.push_back(map);
  // Selecting the first row shows the selection bar, so its two buttons can join the controls
  // checked.
  x.table()->setSelection({x.table()->rows().front()->serial});
  settle();
  SelectionBar* bar = x.view.selectionBar();
  ASSERT_TRUE(bar->isVisible());
  controls.push_back(bar->findChild<QWidget*>(QLatin1String(names::selectionBarDeselect)));
  controls.push_back(bar->findChild<QWidget*>(QLatin1String(names::selectionBarAction)));
  for (QWidget* control : controls) {
    SCOPED_TRACE(control->objectName().toStdString());
    // Focus first goes to another control, list or map, so the before image shows the control
    // unfocused.
    QWidget* other = control == list ? map : list;
    other->setFocus(Qt::TabFocusReason);
    // The table paints its rows in its viewport, so that is the surface grabbed.
    QWidget* surface = control == x.table() ? x.table()->viewport() : control;
    const QImage before = surface->grab().toImage();
    control->setFocus(Qt::TabFocusReason);
    EXPECT_NE(surface->grab().toImage(), before);
  }

  // A crumb takes Space like a click.
  crumbs->crumbs()[0]->setFocus(Qt::TabFocusReason);
  // Space on the first crumb goes back to the root, just as a click does.
  QTest::keyClick(crumbs->crumbs()[0], Qt::Key_Space);
  settle();
  EXPECT_EQ(x.stack(), std::vector<FileNode*>{x.s.state->scan()->root});
}

// Opened from the menu the preview takes the keyboard, so Escape or Space close it there.
TEST(ExplorerView, QuickLookFromTheMenuTakesTheKeyboardAndClosesOnEscapeOrSpace) {
  ExplorerViewShown x;
  QApplication::setActiveWindow(&x.view);
  // The same steps run once for each closing key.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Space}) {
    SCOPED_TRACE(key);
    x.table()->clearNodeSelection();
    NodeContextMenu* menu = rightClick(x.table(), explorerViewRowPoint(x.table(), x.s.node("big.bin")));
    ASSERT_TRUE(menu);
    action(menu, names::nodeMenuQuickLook)->trigger();
    menu->close();
    QuickLookPanel* panel = x.view.quickLook()->panel();
    ASSERT_TRUE(panel && panel->isVisible());
    // The panel takes activation, and the focus widget must be the panel or one of its children.
    ASSERT_TRUE(waitUntil([&] { return panel->isActiveWindow(); }));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && (focus == panel || panel->isAncestorOf(focus)));
    QTest::keyClick(focus, key);
    EXPECT_FALSE(x.view.quickLook()->preview());
    EXPECT_FALSE(panel->isVisible());
  }
  // Showing text, the keys reach the read-only text first (which would take Space as "page down").
  const std::string notes = x.s.tree.file("notes.txt", 0);
  // writeFileAtomically returns 0 on success, and the test stops otherwise.
  ASSERT_EQ(writeFileAtomically(notes, "first line\nsecond line\n"), 0);
  // false, as in the other file previews in these tests.
  x.view.quickLook()->present(PreviewTarget{notes, false});
  QuickLookPanel* panel = x.view.quickLook()->panel();
  ASSERT_TRUE(waitUntil([&] { return panel->isLoaded(); }));
  auto* text = panel->findChild<QWidget*>(QLatin1String(names::quickLookText));
  ASSERT_TRUE(text && text->isVisible());
  // Focus is put on the text widget so that it receives Space before the panel does.
  text->setFocus();
  QTest::keyClick(text, Qt::Key_Space);
  EXPECT_FALSE(x.view.quickLook()->preview());
}

// Opened by the space bar, the preview leaves the keyboard with the table: Escape there closes it as
// Space does. It closes when its file is deleted. Delete acts on the current row while none is
// selected.
TEST(ExplorerView, ThePreviewClosesOnEscapeOrWhenItsFileGoesAndDeleteActsOnTheCurrentRow) {
  ExplorerViewShown x;
  QApplication::setActiveWindow(&x.view);
  x.table()->setFocus();
  FileNode* big = x.s.node("big.bin");
  clickRow(x.table(), big);
  // Space opens the preview while focus stays in the table, where Escape then closes it.
  QTest::keyClick(x.table(), Qt::Key_Space);
  ASSERT_TRUE(x.view.quickLook()->preview());
  QTest::keyClick(x.table(), Qt::Key_Escape);
  EXPECT_FALSE(x.view.quickLook()->preview());
  EXPECT_FALSE(x.view.quickLook()->panel()->isVisible());

  QTest::keyClick(x.table(), Qt::Key_Space);
  ASSERT_TRUE(x.view.quickLook()->preview());
  // Builds a one-item trash plan for big.bin and confirms it. The preview closes once the file is
  // gone, which is polled for.
  x.s.state->requestDeletion(
      {PlanItem{big->path(), big->name, get(big->size), Removal::trash, x.s.state->verdictFor(big->path())}},
      QStringLiteral("Delete Items"));
  x.s.state->confirmDeletion(*x.s.state->plan(), true);
  EXPECT_TRUE(waitUntil([&] { return !x.view.quickLook()->preview(); })) << "the preview of a deleted file closes";
  EXPECT_FALSE(x.view.quickLook()->panel()->isVisible());
  settle();

  x.table()->clearNodeSelection();
  FileNode* docs = x.s.node("docs");
  const QModelIndex row = x.table()->nodeModel()->index(x.table()->nodeModel()->rowOf(docs->serial), 0);
  // NoUpdate makes docs the current row without selecting it, so the selection stays empty.
  x.table()->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
  ASSERT_TRUE(x.table()->selectedNodes().empty());
  // With nothing selected, Delete plans only the current row.
  QTest::keyClick(x.table(), Qt::Key_Delete);
  ASSERT_TRUE(x.s.state->plan());
  ASSERT_EQ(x.s.state->plan()->items.size(), 1u);
  EXPECT_EQ(x.s.state->plan()->items[0].path, docs->path());
  x.s.state->dismissPlan();
}

// At a 15-point desktop font the share column is as wide as its widest text needs.
TEST(ExplorerView, TheShareColumnFitsItsWidestTextAtALargeFont) {
  // Constructed first, so whatever it sets is in place before the view is built and laid out.
  DesktopFont desktop(20);
  ExplorerViewShown x;
  const int percent = 2;
  ASSERT_EQ(x.table()->model()->headerData(percent, Qt::Horizontal).toString(), QStringLiteral("%"));
  const QFontMetrics metrics(Theme::monospacedDigitFont(TextStyle::callout));
  const int width = x.table()->horizontalHeader()->sectionSize(percent);
  // Three sample ratios: a tiny share, a whole, and a share just below whole. Every row's own cell
  // is added next.
  QStringList texts{QString::fromStdString(percentText(1, 100'000)), QString::fromStdString(percentText(1, 1)),
                    QString::fromStdString(percentText(999, 1000))};
  for (int row = 0; row < x.table()->model()->rowCount(); ++row) texts << x.table()->nodeModel()->text(row, NodeColumn::percent);
  // The cell keeps 2 pixels before its text and 6 after it.
  for (const QString& text : texts) EXPECT_LE(metrics.horizontalAdvance(text) + 8, width) << text.toStdString();
}

TEST(ExplorerView, MapHoverDimsAndDescribesClicksOpenAndTheCentreGoesUp) {
  ExplorerViewShown x;
  FileNode* root = x.s.state->scan()->root;
  // Clicking the map segment stores "map" in the settings under keys::explorerMode.
  QTest::mouseClick(x.view.findChild<QWidget*>(QLatin1String(names::explorerModeMap)), Qt::LeftButton);
  settle();
  EXPECT_EQ(x.s.state->settings().stringValue(keys::explorerMode), QStringLiteral("map"));
  SunburstView* map = x.view.map();
  ASSERT_TRUE(map->isVisible());
  // The segmented bar is hidden in map mode.
  EXPECT_FALSE(x.view.findChild<QWidget*>(QLatin1String(names::explorerSegments))->isVisible());
  EXPECT_EQ(map->root(), root);
  const auto geometry = map->mapGeometry();
  // When no arc matches, the lambda records a failure and returns a default Arc so the test can
  // continue.
  auto arcFor = [&](const FileNode* n) {
    for (const auto& a : map->arcs())
      if (a.node == n) return a;
    ADD_FAILURE() << "no arc for " << n->name;
    return sunburst::Arc{};
  };
  MapSidePanel* panel = x.view.sidePanel();
  EXPECT_TRUE(panel->findChild<QLabel*>(QLatin1String(names::mapLargestTitle)));
  // Before any hover, the panel lists the three largest entries and shows a hint.
  EXPECT_EQ(panel->findChildren<QWidget*>(QLatin1String(names::mapLargestRow)).size(), 3);
  EXPECT_TRUE(panel->findChild<QLabel*>(QLatin1String(names::mapHint)));

  // Hovering a file: the panel shows it, its arc keeps its colour, the others fade.
  FileNode* big = x.s.node("big.bin");
  FileNode* docs = x.s.node("docs");
  // pointIn gives a point inside the node's arc for the current geometry.
  const QPoint onBig = SunburstView::pointIn(arcFor(big), geometry).toPoint();
  const QPoint onDocs = SunburstView::pointIn(arcFor(docs), geometry).toPoint();
  // Taken before hovering, as the baseline for the colour checks.
  QImage before = map->grab().toImage();
  QTest::mouseMove(map, onBig);
  EXPECT_EQ(map->hovered(), big);
  EXPECT_EQ(x.view.mapFocus(), big);
  auto* name = panel->findChild<QWidget*>(QLatin1String(names::mapFocusName));
  ASSERT_TRUE(name);
  EXPECT_EQ(static_cast<ElidedLabel*>(name)->text(), QStringLiteral("big.bin"));
  EXPECT_EQ(panel->findChild<QLabel*>(QLatin1String(names::mapFocusSize))->text(), SizeCell::text(get(big->size)));
  // The hint is removed while a node is in focus.
  EXPECT_FALSE(panel->findChild<QLabel*>(QLatin1String(names::mapHint)));
  QImage after = map->grab().toImage();
  // The hovered arc keeps its pixel. docs is drawn in its own colour before the hover and differs
  // after it, because it fades.
  EXPECT_EQ(after.pixelColor(onBig), before.pixelColor(onBig));
  EXPECT_EQ(before.pixelColor(onDocs), arcFor(docs).color());
  EXPECT_NE(after.pixelColor(onDocs), before.pixelColor(onDocs));

  // The centre disc and leaving the map hover nothing.
  QSignalSpy hovers(map, &SunburstView::hoverChanged);
  QTest::mouseMove(map, onBig + QPoint(1, 0));
  EXPECT_EQ(hovers.count(), 0);  // same arc: no new report
  // Moving to the centre reports one change, to no node, and the panel goes back to the largest
  // list.
  QTest::mouseMove(map, geometry.centre.toPoint());
  EXPECT_EQ(hovers.count(), 1);
  EXPECT_EQ(x.view.mapFocus(), nullptr);
  EXPECT_TRUE(panel->findChild<QLabel*>(QLatin1String(names::mapLargestTitle)));
  QTest::mouseMove(map, onBig);
  // Sending Leave directly clears both the map's hover and the view's focus.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(map, &leave);
  EXPECT_EQ(x.view.mapFocus(), nullptr);
  EXPECT_EQ(map->hovered(), nullptr);

  // A file's arc does nothing when clicked; a folder's opens it; the centre goes up, not past the root.
  QTest::mouseClick(map, Qt::LeftButton, {}, onBig);
  EXPECT_EQ(x.stack(), std::vector<FileNode*>{root});
  // The pointer moves onto docs before pressing, as a real pointer would.
  QTest::mouseMove(map, onDocs);
  QTest::mouseClick(map, Qt::LeftButton, {}, onDocs);
  settle();
  EXPECT_EQ(x.stack(), (std::vector<FileNode*>{root, docs}));
  // Opening a folder clears the focus and re-roots the map at docs.
  EXPECT_EQ(x.view.mapFocus(), nullptr);
  EXPECT_EQ(map->root(), docs);
  EXPECT_EQ(x.title(), QStringLiteral("docs"));
  // The centre is read from the new geometry, because the map was re-rooted.
  QTest::mouseClick(map, Qt::LeftButton, {}, map->mapGeometry().centre.toPoint());
  settle();
  EXPECT_EQ(x.stack(), std::vector<FileNode*>{root});
  // A centre click at the root leaves the stack unchanged.
  QTest::mouseClick(map, Qt::LeftButton, {}, map->mapGeometry().centre.toPoint());
  EXPECT_EQ(x.stack(), std::vector<FileNode*>{root});

  // The mode is remembered for the next Explorer.
  ExplorerView again(*x.s.state);
  // A new view built from the same state reads the stored mode.
  EXPECT_EQ(again.mode(), ExplorerMode::map);
}

TEST(ExplorerView, TheSelectionBarStaysInMapModeAndDeletesThroughThePlan) {
  ExplorerViewShown x;
  FileNode* root = x.s.state->scan()->root;
  FileNode* docs = x.s.node("docs");
  FileNode* old = x.s.node("docs/old");
  FileNode* notes = x.s.node("docs/old/notes.txt");
  FileNode* big = x.s.node("big.bin");
  // The sizes are captured before deletion, because confirming it changes them.
  const int64_t rootSize = get(root->size), docsSize = get(docs->size), bigSize = get(big->size);
  clickRow(x.table(), big);
  clickRow(x.table(), docs, Qt::ControlModifier);
  // The Delete key on the table asks for the same sheet as the bar and the menu.
  QTest::keyClick(x.table(), Qt::Key_Delete);
  ASSERT_TRUE(x.s.state->plan());
  const DeletionPlan byKey = *x.s.state->plan();
  x.s.state->dismissPlan();
  // Switching to map keeps both the selection and the bar.
  x.view.setMode(ExplorerMode::map);
  settle();
  SelectionBar* bar = x.view.selectionBar();
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->findChild<QLabel*>(QLatin1String(names::selectionBarCount))->text(), QStringLiteral("2 selected"));
  QTest::mouseClick(bar->findChild<QPushButton*>(QLatin1String(names::selectionBarAction)), Qt::LeftButton);
  ASSERT_TRUE(x.s.state->plan());
  const DeletionPlan plan = *x.s.state->plan();
  EXPECT_EQ(byKey.title, plan.title);
  EXPECT_EQ(byKey.items, plan.items);
  EXPECT_EQ(plan.title, QStringLiteral("Delete Items"));
  ASSERT_EQ(plan.items.size(), 2u);
  EXPECT_EQ(plan.items[0].path, x.s.tree.path("big.bin"));  // row order: big.bin is the larger
  EXPECT_EQ(plan.items[1].path, x.s.tree.path("docs"));
  EXPECT_EQ(plan.items[1].name, "docs");
  EXPECT_EQ(plan.items[1].size, docsSize);
  EXPECT_EQ(plan.items[1].removal, Removal::trash);
  EXPECT_EQ(plan.items[1].verdict, x.s.state->verdictFor(x.s.tree.path("docs")));
  // Asking for a plan leaves the selection unchanged.
  EXPECT_EQ(x.view.selectedNodes().size(), 2u);  // asking changes nothing

  // The revision is captured first. Deletion counts as finished once the revision rises above it.
  const int64_t revision = x.s.state->revision();
  x.s.state->confirmDeletion(plan, true);
  ASSERT_TRUE(waitUntil([&] { return x.s.state->revision() > revision; }));
  settle();
  EXPECT_TRUE(docs->deleted);
  EXPECT_TRUE(notes->isGone());  // the files inside went with their folder
  // The root shrinks by both deleted sizes: rootSize minus docsSize minus bigSize.
  EXPECT_EQ(get(root->size), rootSize - docsSize - bigSize);
  EXPECT_EQ(rowNames(x.table()), std::vector<std::string>{"media"});
  EXPECT_EQ(x.label(names::explorerSize), SizeCell::text(get(root->size)));
  // No arc may still refer to a node that is gone.
  for (const auto& arc : x.view.map()->arcs()) {
    EXPECT_FALSE(arc.node->isGone()) << arc.node->name;
  }
  EXPECT_FALSE(bar->isVisible());
  // The Explorer's stack never points into a deleted folder.
  EXPECT_EQ(x.stack(), std::vector<FileNode*>{root});
  // old is not marked deleted itself, yet isGone is true because it went with docs.
  EXPECT_FALSE(old->deleted);
  EXPECT_TRUE(old->isGone());
}

// A deletion rebuilds what the Explorer shows, not the screen: the sort order, the rows still there
// in the selection, the preview and the map focus stay. The Overview is rebuilt whole.
TEST(ExplorerView, ADeletionKeepsTheScreenWithItsOrderSelectionPreviewAndMapFocus) {
  ScannedTree s;
  FakeServices services;
  s.state->setSection(AppSection::explorer);
  SectionRouter router(*s.state);
  router.resize(1100, 760);
  // Calls QWidget's show directly, not any show that SectionRouter declares.
  router.QWidget::show();
  settle();
  auto* view = qobject_cast<ExplorerView*>(router.currentScreen());
  ASSERT_TRUE(view);
  FileNode* big = s.node("big.bin");
  FileNode* docs = s.node("docs");
  FileNode* media = s.node("media");
  // Deletes a single node through a one-item trash plan, then waits for the revision to rise.
  auto remove = [&](FileNode* node) {
    s.state->requestDeletion(
        {PlanItem{node->path(), node->name, get(node->size), Removal::trash, s.state->verdictFor(node->path())}},
        QStringLiteral("Delete Items"));
    const int64_t revision = s.state->revision();
    s.state->confirmDeletion(*s.state->plan(), true);
    // A failed ASSERT inside the lambda only leaves the lambda, so the test continues.
    ASSERT_TRUE(waitUntil([&] { return s.state->revision() > revision; }));
    settle();
  };

  // Sorts by name once and saves that order to compare after each deletion.
  view->table()->clickHeader(0);  // by name
  const SortOrder byName = view->table()->sortOrder();
  view->table()->setSelection({big->serial, media->serial});
  view->quickLook()->setPreview(PreviewTarget{big->path(), false});
  view->setMode(ExplorerMode::map);
  // Emitting hoverChanged sets the map focus without moving a pointer.
  emit view->map()->hoverChanged(media);
  settle();
  // docs is neither selected, previewed nor focused, so everything shown should survive its
  // deletion.
  remove(docs);
  EXPECT_EQ(router.currentScreen(), view);
  EXPECT_EQ(view->table()->sortOrder(), byName);
  EXPECT_EQ(view->selectedNodes(), (std::vector<FileNode*>{big, media}));
  ASSERT_TRUE(view->quickLook()->preview());
  EXPECT_EQ(view->quickLook()->preview()->path, big->path());
  EXPECT_TRUE(view->quickLook()->panel()->isVisible());
  EXPECT_EQ(view->mapFocus(), media);
  view->setMode(ExplorerMode::list);
  settle();
  // With docs gone, the name order leaves big.bin before media.
  EXPECT_EQ(rowNames(view->table()), (std::vector<std::string>{"big.bin", "media"}));
  EXPECT_EQ(view->table()->selectionModel()->selectedRows().size(), 2);

  // Deleting the focused node takes the focus with it; the selection keeps the row that is left.
  view->setMode(ExplorerMode::map);
  emit view->map()->hoverChanged(media);
  // media is both the focused and a selected node.
  remove(media);
  EXPECT_EQ(router.currentScreen(), view);
  EXPECT_EQ(view->mapFocus(), nullptr);
  EXPECT_EQ(view->selectedNodes(), std::vector<FileNode*>{big});
  view->quickLook()->setPreview(std::nullopt);

  s.state->setSection(AppSection::overview);
  settle();
  // QPointer goes null if that screen is destroyed, so the comparison below never uses a stale
  // address.
  QPointer<QWidget> overview = router.currentScreen();
  remove(big);
  ASSERT_TRUE(router.currentScreen());
  // After a deletion the router shows a different Overview object, built anew.
  EXPECT_NE(router.currentScreen(), overview.data());
}

TEST(ExplorerView, AFolderOfAHundredThousandEntriesOpensSortsAndSelects) {
  constexpr int kEntries = 100'000;
  AppFixture f;
  auto env = f.environment();
  // Replaces the filesystem walk with a fake that builds root → many → 100,000 files without
  // reading disk.
  env.walk = [](Scanner&, const std::string& root, const std::set<std::string>&, const Scanner::Progress&) {
    ScanResult r;
    r.tree = std::make_shared<FileTree>();
    r.root = r.tree->make(root, nullptr, true, false, FileKind::other, StorageBucket::other);
    r.rootPath = root;
    FileNode* many = r.tree->make("many", r.root, true, false, FileKind::other, StorageBucket::other);
    for (int i = 0; i < kEntries; ++i) {
      FileNode* file =
          r.tree->make("file" + std::to_string(i), many, false, false, FileKind::other, StorageBucket::other);
      // For example, i = 0 gives 524,288 and i = 1 gives 524,288 + 7,919 × 4,096 = 32,960,512. i ×
      // 7,919 stays at most 791,912,081, within int, and the largest size is 410,120,192.
      const int64_t size = int64_t(524288) + (i * 7919) % 100'000 * 4096;
      set(file->size, size);
      set(file->fileCount, 1);
      // The folder's size and count are summed from its files.
      add(many->size, size);
      add(many->fileCount, 1);
      r.files.push_back(file);
    }
    set(r.root->size, get(many->size));
    set(r.root->fileCount, kEntries);
    return std::optional<ScanResult>(std::move(r));
  };
  AppState state(env);
  waitOrFail([&] { return !state.isRestoringScan(); }, "the saved scan is restored");
  state.startScan(ScanTarget::folder(f.home / "many-root"));
  // A wait limit of 20000 is passed, larger than the other waits in these tests.
  ASSERT_TRUE(waitUntil([&] { return state.scan().has_value(); }, 20000));
  ExplorerView view(state);
  view.resize(1100, 760);
  view.show();
  settle();
  // children[0] is many, the root's only child.
  view.open(state.scan()->root->children[0]);
  settle();
  NodeTable* table = view.table();
  ASSERT_EQ(table->model()->rowCount(), kEntries);
  // Only the first 200 neighbouring pairs are checked.
  for (int i = 1; i < 200; ++i) ASSERT_GE(get(table->rows()[i - 1]->size), get(table->rows()[i]->size));
  table->scrollToBottom();
  settle();
  // After scrolling to the bottom, the row at the viewport's bottom edge is the last one.
  EXPECT_EQ(table->rowAt(table->viewport()->height() - 2), kEntries - 1);
  // Rows are painted rather than built as widgets, so the child count stays small even with
  // 100,000 rows.
  EXPECT_LT(table->findChildren<QWidget*>().size(), 40);  // rows are painted, not widgets

  table->selectAll();
  settle();
  EXPECT_EQ(view.selectionBar()->findChild<QLabel*>(QLatin1String(names::selectionBarCount))->text(),
            QStringLiteral("100,000 selected"));
  table->clickHeader(0);
  // Names sort in natural order, with digits compared by value: file9 comes before file10, whereas
  // plain string order would put file10 right after file1.
  EXPECT_EQ(table->rows()[9]->name, "file9");
  EXPECT_EQ(table->rows()[10]->name, "file10");
  // Selecting all survives the re-sort with 100,000 selected rows.
  EXPECT_EQ(table->selectionModel()->selectedRows().size(), kEntries);
  view.setMode(ExplorerMode::map);
  settle();
  EXPECT_TRUE(view.map()->arcs().empty());  // every entry is far below the cut-off
  // Waits for background work before the state is destroyed.
  state.waitForBackgroundWork();
}
