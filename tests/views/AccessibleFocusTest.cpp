// Once the keyboard has left a list or a table, a screen reader finds none of its rows focused: on
// every screen, each list and table is given the focus on a row, then the focus leaves it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QItemSelectionModel>

#include "views/EveryScreen.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Every interface under `iface` that reads as focused, as "role name (widget class)".
void collectFocused(QAccessibleInterface* iface, QStringList& found, int depth = 0) {
  if (!iface || depth > 40) return;
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* child = iface->child(i);
    if (!child) continue;
    if (child->state().focused) {
      QObject* owner = child->object() ? child->object() : iface->object();
      const QString kind = QString::fromLatin1(owner ? owner->metaObject()->className() : "?");
      found << QStringLiteral("%1 \"%2\" (%3)")
                   .arg(static_cast<int>(child->role()))
                   .arg(child->text(QAccessible::Name), kind);
    }
    collectFocused(child, found, depth + 1);
  }
}

}  // namespace

TEST(AccessibleFocus, NoRowOfAListOrTableTheFocusLeftReadsAsFocused) {
  EveryScreenFixture every(false);
  for (AppSection section : kAllSections) {
    SCOPED_TRACE(rawValue(section).toStdString());
    every.showLoaded(section);
    int visited = 0;
    for (QAbstractItemView* view : every.window->findChildren<QAbstractItemView*>()) {
      if (!view->isVisible() || !view->model() || view->model()->rowCount(view->rootIndex()) == 0) continue;
      view->setFocus(Qt::TabFocusReason);
      if (!view->currentIndex().isValid())
        view->selectionModel()->setCurrentIndex(view->model()->index(0, 0, view->rootIndex()),
                                                QItemSelectionModel::NoUpdate);
      QApplication::processEvents();
      ASSERT_TRUE(view->hasFocus());
      ++visited;
    }
    EXPECT_GT(visited, 0) << "the sidebar's list at least";
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QApplication::processEvents();
    QStringList focused;
    collectFocused(QAccessible::queryAccessibleInterface(every.window.get()), focused);
    EXPECT_TRUE(focused.isEmpty()) << focused.join(QLatin1String("; ")).toStdString();
  }
}
