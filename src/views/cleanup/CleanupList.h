#pragma once
// The list under a cleanup screen's header: painted rows on the page itself (no frame, no row
// selection of its own, a slim scroll bar inside the list), and the check box its rows draw. Rows
// are painted by the screen's delegate; the screen keeps its own selection.
#include <QListView>
#include <QPersistentModelIndex>
#include <QRect>

class QFont;
class QPainter;
class QString;

namespace tolvex {

class CurrentRowRing;

class CleanupList : public QListView {
  Q_OBJECT
 public:
  explicit CleanupList(QWidget* parent = nullptr);

  // Rows keep this much room at each side, so they line up with the page header's text.
  static constexpr int kInset = 20;
  // A row's rectangle without that room.
  static QRect contentRect(const QRect& row) { return row.adjusted(kInset, 0, -kInset, 0); }

  // The square of a check box centred vertically in `row`, starting at `left`.
  static QRect checkBoxRect(const QRect& row, int left);
  static int checkBoxSide();
  // The room a one-line text needs to be drawn whole (a little more than its advance, so eliding
  // never cuts a text that fits).
  static int textWidth(const QFont& font, const QString& text);
  // A check box in the style of the application's check boxes, at `opacity`: ticked, empty, or
  // partly ticked (a group of which some are ticked), as the screen reader tells it. A disabled one is
  // drawn faded as well: the style's own disabled box differs from an enabled one only in its tick.
  static void paintCheckBox(QPainter* painter, const QRect& box, Qt::CheckState state, double opacity,
                            const QWidget* widget, bool enabled = true);
  static void paintCheckBox(QPainter* painter, const QRect& box, bool checked, double opacity, const QWidget* widget,
                            bool enabled = true) {
    paintCheckBox(painter, box, checked ? Qt::Checked : Qt::Unchecked, opacity, widget, enabled);
  }
  static constexpr double kDisabledOpacity = 0.4;

 signals:
  // The Delete key: the screen asks for the reviewed deletion of what is ticked, as its button does.
  void deleteRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Where the keys act: the ring round the current row, as the painted tables draw it.
  void paintEvent(QPaintEvent* event) override;

  // Clicks on the parts of a row (a check box, a chevron) act as a button's: a press and a release
  // on the same part of the same row make a click, given to `partClicked`. `partAt` tells the part of
  // the row at `index` under `point`, 0 for none.
  virtual int partAt(const QModelIndex& /*index*/, const QPoint& /*point*/) const { return 0; }
  virtual void partClicked(const QPoint& /*point*/) {}
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // A quick second click on a part is a second click, not an "open".
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  CurrentRowRing* ring_;
  QPersistentModelIndex pressed_;
  int pressedPart_ = 0;
};

}  // namespace tolvex
