// Every screen walked by the keyboard alone over a home with data for each: each control Tab stops
// at says what it is to a screen reader and, where it has one, its state, and a button there takes
// Return; the painted rows of the lists and tables are exposed as named cells; the menu key opens
// each list's context menu with a mnemonic of its own on every entry. With TOLVEX_KEYBOARD_WALK set
// to a file name, the walk is written there, screen by screen, as a screen reader would find it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMetaEnum>
#include <QRadioButton>
#include <QTest>
#include <set>

#include "app/ObjectNames.h"
#include "app/components/MenuMnemonics.h"
#include "shell/SectionRouter.h"
#include "views/analysis/TypesView.h"
#include "views/EveryScreen.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

QString walkStates(const QAccessible::State& s) {
  QStringList out;
  if (s.checkable) out << (s.checkStateMixed ? "partly checked" : s.checked ? "checked" : "not checked");
  if (s.expandable) out << (s.expanded ? "expanded" : "collapsed");
  if (s.selected) out << "selected";
  if (s.disabled) out << "disabled";
  return out.join(QLatin1String(", "));
}

QString walkLine(QAccessibleInterface* iface) {
  const QString states = walkStates(iface->state());
  QString line = QStringLiteral("%1 \"%2\"")
                     .arg(QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role())),
                          iface->text(QAccessible::Name));
  if (!iface->text(QAccessible::Value).isEmpty()) line += QStringLiteral(" = ") + iface->text(QAccessible::Value);
  return states.isEmpty() ? line : line + QStringLiteral(" [") + states + QLatin1Char(']');
}

// What a screen reader finds of the rows of `view`: each of the first rows read as one line of its
// cells. Faults (a row of only unnamed cells, a check box with no state) go to `faults`.
QStringList walkRows(QAbstractItemView* view, QStringList& faults) {
  QStringList out;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
  QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
  const int rows = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
  if (rows == 0) return out;
  if (!table) {
    faults << QStringLiteral("%1: rows without cells").arg(view->objectName());
    return out;
  }
  for (int row = 0; row < std::min(rows, 4); ++row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
      if (QAccessibleInterface* cell = table->cellAt(row, column); cell && !cell->text(QAccessible::Name).isEmpty())
        cells << walkLine(cell);
    if (cells.isEmpty()) faults << QStringLiteral("%1: row %2 has no named cell").arg(view->objectName()).arg(row);
    const QModelIndex first = view->model()->index(row, 0, view->rootIndex());
    if ((first.flags() & Qt::ItemIsUserCheckable) && first.data(Qt::CheckStateRole).isValid() &&
        !table->cellAt(row, 0)->state().checkable)
      faults << QStringLiteral("%1: row %2 hides its check box").arg(view->objectName()).arg(row);
    out << QStringLiteral("    row %1: ").arg(row) + cells.join(QLatin1String(" | "));
  }
  return out;
}

// Tab from the first control of the window round to it again: every stop, as a screen reader reads it.
QStringList walkTabs(QStringList& faults) {
  QStringList out;
  std::set<QWidget*> seen;
  for (int press = 0; press < 120; ++press) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || seen.contains(focus)) break;
    seen.insert(focus);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(focus);
    const QString what = QStringLiteral("%1 (%2)").arg(focus->objectName(), focus->metaObject()->className());
    if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty()) faults << what + QStringLiteral(": no name");
    if (auto* button = qobject_cast<QAbstractButton*>(focus); button && button->isCheckable() && iface) {
      if (!iface->state().checkable || iface->state().checked != button->isChecked())
        faults << what + QStringLiteral(": its state is not told");
    }
    // Return is the focused button's (as Space is), before any shortcut of the window on that key.
    if (qobject_cast<QAbstractButton*>(focus) && !qobject_cast<QCheckBox*>(focus) &&
        !qobject_cast<QRadioButton*>(focus)) {
      QKeyEvent probe(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
      probe.ignore();
      QCoreApplication::sendEvent(focus, &probe);
      if (!probe.isAccepted()) faults << what + QStringLiteral(": Return does not reach it");
    }
    out << QStringLiteral("  Tab: ") + (iface ? walkLine(iface) : what);
    if (auto* view = qobject_cast<QAbstractItemView*>(focus)) out << walkRows(view, faults);
    QTest::keyClick(focus, Qt::Key_Tab);
    QCoreApplication::processEvents();
  }
  return out;
}

// The menu the menu key opens on the current row of `view`: the window sends the view a keyboard
// menu event at the place the view gives for its cursor, as here.
QMenu* keyboardMenu(QAbstractItemView* view) {
  const QPoint pos = view->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, pos, view->mapToGlobal(pos));
  QCoreApplication::sendEvent(view, &event);
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The first menu the rows of `view` offer from the keyboard; Right opens a row that folds (a rule of
// Junk) so that the rows inside are tried too.
QMenu* firstRowMenu(QAbstractItemView* view) {
  for (int row = 0; row < std::min(view->model()->rowCount(view->rootIndex()), 12); ++row) {
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (QMenu* menu = keyboardMenu(view)) return menu;
    QTest::keyClick(view, Qt::Key_Right);
    QCoreApplication::processEvents();
  }
  return nullptr;
}

void writeWalk(const QStringList& lines) {
  const QString path = qEnvironmentVariable("TOLVEX_KEYBOARD_WALK");
  if (path.isEmpty()) return;
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(lines.join(QLatin1Char('\n')).toUtf8());
}

}  // namespace

TEST(KeyboardWalk, EveryStopOfEveryScreenIsNamedWithItsStateAndRowsShowTheirCells) {
  EveryScreenFixture f(false);
  QApplication::setActiveWindow(f.window.get());
  QStringList walk;
  for (AppSection section : kAllSections) {
    f.showLoaded(section);
    f.window->activateWindow();
    QWidget* sidebar = f.window->findChild<QWidget*>(QLatin1String(names::sidebarList));
    if (sidebar) sidebar->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QStringList faults;
    walk << QStringLiteral("== ") + rawValue(section);
    walk << walkTabs(faults);
    EXPECT_TRUE(faults.isEmpty()) << rawValue(section).toStdString() << ":\n" << faults.join("\n").toStdString();
  }
  writeWalk(walk);
}

TEST(KeyboardWalk, EveryContextMenuGivesEachEntryAMnemonicOfItsOwn) {
  EveryScreenFixture f(false);
  QApplication::setActiveWindow(f.window.get());
  std::set<QString> screensWithMenus;
  for (AppSection section : kAllSections) {
    f.showLoaded(section);
    QWidget* screen = f.window->router()->currentScreen();
    for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>()) {
      if (!view->isVisible() || !view->model() || !view->selectionModel()) continue;
      QMenu* menu = firstRowMenu(view);
      if (!menu) continue;
      screensWithMenus.insert(rawValue(section));
      std::set<QChar> keys;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QChar key = mnemonicOf(action->text());
        EXPECT_FALSE(key.isNull()) << rawValue(section).toStdString() << ": " << action->text().toStdString();
        EXPECT_TRUE(key.isNull() || keys.insert(key).second)
            << rawValue(section).toStdString() << ": " << action->text().toStdString();
      }
      menu->close();
      QCoreApplication::processEvents();
    }
  }
  // The lists of files and of findings that have rows here all have one (By Type shows the table of
  // Large & Old once a kind is chosen).
  for (AppSection section : {AppSection::explorer, AppSection::large, AppSection::junk, AppSection::developer,
                             AppSection::apps, AppSection::loginItems})
    EXPECT_TRUE(screensWithMenus.contains(rawValue(section))) << rawValue(section).toStdString();
}

// Tab goes down the By Type page: its tiles in the order they stand, then the filter bar.
TEST(KeyboardWalk, ByTypeReachesItsTilesInTheirOrderBeforeTheFilterBar) {
  EveryScreenFixture f(false);
  QApplication::setActiveWindow(f.window.get());
  f.showLoaded(AppSection::types);
  auto* types = qobject_cast<TypesView*>(f.window->router()->currentScreen());
  ASSERT_NE(types, nullptr);
  f.window->findChild<QWidget*>(QLatin1String(names::sidebarList))->setFocus(Qt::TabFocusReason);
  const std::vector<KindTile*> tiles = types->tiles();
  std::vector<QWidget*> reached;
  for (int press = 0; press < 60 && reached.size() < tiles.size() + 1; ++press) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<KindTile*>(focus) || types->filterBar()->isAncestorOf(focus)) reached.push_back(focus);
  }
  std::vector<QWidget*> expected(tiles.begin(), tiles.end());
  ASSERT_FALSE(expected.empty());
  expected.push_back(reached.back());
  EXPECT_EQ(reached, expected);
  EXPECT_TRUE(types->filterBar()->isAncestorOf(reached.back()));
}
