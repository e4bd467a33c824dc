// What the keyboard reaches in the main window beyond the screens: Choose Folder… and its shortcut,
// a mnemonic for every menu item, Ctrl+Z after a deletion and on History, Return on a focused button; and the
// window's minimum on a small screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "app/ObjectNames.h"
#include "app/services/UiServices.h"
#include "model/SafetyVerdict.h"
#include "platform/Paths.h"
#include "app/components/WindowFit.h"
#include "shell/MainWindow.h"
#include "views/cleanup/HistoryTable.h"
#include "views/cleanup/HistoryView.h"
#include "shell/logic/WindowSize.h"
#include "support/TreeBuilder.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Counts the folder choosers opened for the life of the object (each one cancelled).
struct ChooserCount {
  UiServices saved = UiServices::shared();
  int opened = 0;
  ChooserCount() {
    UiServices::shared().chooseFolder = [this](QWidget*, const QString&, const std::string&,
                                               UiServices::PathCallback done) {
      ++opened;
      done(std::nullopt);
    };
  }
  ~ChooserCount() { UiServices::shared() = saved; }
};

struct WindowShown {
  AppFixture f;
  AppState state{f.environment()};
  MainWindow window{state};
  WindowShown() {
    window.show();
    QApplication::setActiveWindow(&window);
    waitOrFail([&] { return !state.isRestoringScan(); }, "the start-up has finished");
  }
  ~WindowShown() { state.waitForBackgroundWork(); }
};

}  // namespace

TEST(KeyboardReach, ChooseFolderIsInTheScanMenuWithAShortcut) {
  WindowShown w;
  ChooserCount chooser;
  QAction* item = w.window.findChild<QAction*>(QLatin1String(names::scanFolderAction));
  ASSERT_TRUE(item);
  EXPECT_TRUE(w.window.findChild<QMenu*>(QLatin1String(names::scanMenuBar))->actions().contains(item));
  item->trigger();
  EXPECT_EQ(chooser.opened, 1);
  QTest::keyClick(&w.window, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(chooser.opened, 2);
}

// Alt and a letter reach every item, the letter unique in its menu (the menu bar, the scan button's).
TEST(KeyboardReach, EveryMenuItemHasAMnemonicOfItsOwn) {
  WindowShown w;
  std::vector<QMenu*> menus;
  for (QAction* a : w.window.menuBar()->actions())
    if (a->menu()) menus.push_back(a->menu());
  menus.push_back(w.window.findChild<QToolButton*>(QLatin1String(names::scanButton))->menu());
  ASSERT_EQ(menus.size(), 3u);
  for (QMenu* menu : menus) {
    QSet<QChar> keys;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      SCOPED_TRACE(a->text().toStdString());
      const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
      ASSERT_FALSE(mnemonic.isEmpty());
      const QChar key = a->text()[a->text().indexOf(QLatin1Char('&')) + 1].toLower();
      EXPECT_TRUE(key.isLetter());
      EXPECT_FALSE(keys.contains(key));
      keys.insert(key);
    }
  }
}

// Ctrl+Z puts back what the last deletion sent to the Trash while its toast offers Undo.
TEST(KeyboardReach, ControlZUndoesTheLastDeletionWhileItsToastCan) {
  WindowShown w;
  TreeBuilder tree(w.f.home / "stuff");
  const std::string file = tree.file("notes.txt", 100);
  QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);  // nothing to undo: nothing happens
  EXPECT_FALSE(w.state.toast());
  w.state.requestDeletion(
      {PlanItem{file, lastPathComponent(file), 100, Removal::trash, SafetyVerdict{Risk::safe, "a test file"}}},
      QStringLiteral("Delete Items"));
  ASSERT_TRUE(w.state.plan());
  w.state.confirmDeletion(*w.state.plan(), true);
  ASSERT_TRUE(waitUntil([&] { return w.state.toast() && !w.state.toast()->undoable.empty(); }));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(file)));
  // The sheet has closed: the keys are the window's again.
  ASSERT_TRUE(waitUntil([&] { return !QApplication::activeModalWidget(); }));
  QApplication::setActiveWindow(&w.window);
  QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(QString::fromStdString(file)); }));
}

// Once the toast is gone, Ctrl+Z on the History screen restores the newest item still in the Trash,
// as its Restore button would, one item a press; elsewhere it does nothing.
TEST(KeyboardReach, ControlZOnHistoryRestoresTheNewestRestorableItem) {
  WindowShown w;
  TreeBuilder tree(w.f.home / "stuff");
  const std::string older = tree.file("older.txt", 100), newer = tree.file("newer.txt", 100),
                    gone = tree.file("gone.txt", 100);
  auto remove = [&](const std::string& path, Removal removal) {
    bool done = false;
    w.state.runDeletion({DeletionRequest::make(path, 100, removal)}, false,
                        [&](const DeletionReport&) { done = true; });
    waitOrFail([&] { return done; }, "the deletion run ends");
  };
  remove(older, Removal::trash);
  remove(newer, Removal::trash);
  remove(gone, Removal::permanent);  // the newest entry, and nothing to restore
  if (w.state.toast()) w.state.clearToast(w.state.toast()->id);
  ASSERT_FALSE(w.state.toast());
  auto exists = [](const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); };

  QApplication::setActiveWindow(&w.window);
  QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);  // not on History: nothing happens
  QCoreApplication::processEvents();
  EXPECT_FALSE(exists(older) || exists(newer));

  w.state.setSection(AppSection::history);
  ASSERT_TRUE(waitUntil([&] { return w.window.findChild<HistoryView*>() != nullptr; }));
  auto* history = w.window.findChild<HistoryView*>();
  QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(exists(newer));
  EXPECT_FALSE(exists(older));
  // The restored row is the current one and says so.
  const QModelIndex current = history->table()->currentIndex();
  ASSERT_TRUE(current.isValid());
  EXPECT_EQ(history->table()->historyModel()->entry(current.row())->originalPath, newer);
  EXPECT_EQ(current.siblingAtColumn(static_cast<int>(HistoryColumn::method)).data().toString(), "Restored");
  QTest::keyClick(&w.window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(exists(older));
  for (const HistoryEntry& entry : w.state.history().entries())
    EXPECT_EQ(entry.restored, entry.originalPath != gone) << entry.originalPath;
}

// Return clicks the focused button, as Space does, outside a dialog; in a dialog it stays the
// default button's.
TEST(KeyboardReach, ReturnClicksTheFocusedButtonOutsideADialog) {
  QWidget page;
  auto* button = new QPushButton(QStringLiteral("Go"), &page);
  QDialog dialog;
  auto* inDialog = new QPushButton(QStringLiteral("Other"), &dialog);
  inDialog->setAutoDefault(false);
  // A dialog without a default button leaves Return to the focused button (see the views' tests).
  auto* defaultButton = new QPushButton(QStringLiteral("OK"), &dialog);
  defaultButton->setDefault(true);
  QSignalSpy pageClicks(button, &QPushButton::clicked), dialogClicks(inDialog, &QPushButton::clicked);
  auto press = [](QWidget* window, QPushButton* b, Qt::Key key) {
    window->show();
    QApplication::setActiveWindow(window);
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, key);
  };
  {
    WindowShown w;
    press(&page, button, Qt::Key_Return);
    press(&page, button, Qt::Key_Enter);
    EXPECT_EQ(pageClicks.count(), 2);
    press(&dialog, inDialog, Qt::Key_Return);
    EXPECT_EQ(dialogClicks.count(), 0);
  }
  press(&page, button, Qt::Key_Return);  // the main window took its key handling with it
  EXPECT_EQ(pageClicks.count(), 2);
}

// The designed minimum where the screen holds it, never more than the screen's free area.
TEST(WindowSize, TheMinimumFitsTheScreen) {
  const QSize designed(1040, 680);
  const struct {
    QSize available, minimum;
  } cases[] = {
      {{1920, 1050}, {1040, 680}},  // a large screen
      {{1280, 690}, {1040, 680}},   // 1280×720 less a panel
      {{1280, 660}, {1040, 660}},   // less two panels
      {{1092, 590}, {1040, 590}},   // 1366×768 at 125 %, less a panel
      {{800, 600}, {800, 600}},     // smaller than the design both ways
      {{0, 0}, {1040, 680}},        // no screen known
  };
  for (const auto& c : cases)
    EXPECT_EQ(minimumWindowSize(designed, c.available), c.minimum)
        << c.available.width() << "x" << c.available.height();
}

// The window takes its minimum on the screen it is on, and its screens' layouts let it be made that
// small. (Run again by ctest on a 1280×720 screen.)
TEST(WindowSize, TheWindowCanBeMadeAsSmallAsItsScreenAllows) {
  WindowShown w;
  const QSize available = w.window.screen()->availableGeometry().size();
  const QSize minimum = w.window.minimumSize();
  EXPECT_EQ(minimum, minimumWindowSize(MainWindow::kDesignedMinimum, availableRoom(&w.window)));
  EXPECT_LE(minimum.width(), available.width());
  EXPECT_LE(minimum.height(), available.height());
  w.window.resize(minimum);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.window.size(), minimum);
}
