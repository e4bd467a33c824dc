// The ring round the row the keys act on, alike in the painted tables and the cleanup lists: a key
// shows it where the current row is, a click takes it away.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringListModel>
#include <QTest>

#include "app/components/PaintedTable.h"
#include "views/cleanup/CleanupList.h"

using namespace tolvex;

namespace {

class RingTable : public PaintedTable {
 public:
  RingTable() : PaintedTable({.rowHeight = 28, .focusRing = true}, nullptr) {}

 protected:
  ColumnWidths columnWidths() const override { return {{100}, {300}, 0}; }
};

QImage viewportShot(QAbstractItemView* view) { return view->viewport()->grab().toImage(); }

}  // namespace

TEST(CurrentRowRing, AKeyShowsItAndAClickTakesItAway) {
  RingTable table;
  CleanupList list;
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(&table), static_cast<QAbstractItemView*>(&list)}) {
    SCOPED_TRACE(view->metaObject()->className());
    auto* model = new QStringListModel({"one", "two", "three"}, view);
    view->setModel(model);
    view->resize(400, 200);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());

    const QPoint second = view->visualRect(model->index(1, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    ASSERT_EQ(view->currentIndex().row(), 1);
    const QImage clicked = viewportShot(view);

    QTest::keyClick(view, Qt::Key_Shift);  // a key that moves nothing
    const QImage keyed = viewportShot(view);
    EXPECT_NE(keyed, clicked);
    // The ring lies on the current row and nowhere else.
    const QRect row = view->visualRect(model->index(1, 0));
    for (int y = 0; y < keyed.height(); ++y) {
      if (y >= row.top() - 1 && y <= row.bottom() + 1) continue;
      ASSERT_EQ(QByteArray(reinterpret_cast<const char*>(keyed.constScanLine(y)), keyed.bytesPerLine()),
                QByteArray(reinterpret_cast<const char*>(clicked.constScanLine(y)), clicked.bytesPerLine()))
          << "line " << y;
    }

    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(viewportShot(view), clicked);
    view->hide();
  }
}
