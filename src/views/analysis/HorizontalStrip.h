#pragma once
// A row of items that scrolls sideways without scroll bars (By Type's kind tiles). Its
// height is that of its content; the mouse wheel scrolls it sideways, so items past the edge can
// be reached without a bar.
#include <QPointer>
#include <QScrollArea>
#include <vector>

class QHBoxLayout;

namespace tolvex {

// Where a strip scrolled to `current` should scroll so that the item `kept` (its left and right
// edges in `edges`, in the order shown) lies whole in a viewport `viewport` wide: at the start when
// the item fits there; else where it is, when the item is in view and the strip starts on an item's
// edge; else at the left edge of the first item from which the kept one shows whole, so the strip
// never starts on half an item (short of its end, where the scroll bar stops it).
int stripOffsetShowing(const std::vector<std::pair<int, int>>& edges, size_t kept, int viewport, int current);

class HorizontalStrip : public QScrollArea {
  Q_OBJECT
 public:
  explicit HorizontalStrip(int spacing, QWidget* parent = nullptr);
  QHBoxLayout* row() const { return row_; }
  // Scrolls the item into view once the strip is laid out, and again whenever the strip's width
  // changes, so a narrower window never hides it past the edge.
  void keepInView(QWidget* item);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void bringKeptItemIntoView();

  QHBoxLayout* row_;
  QPointer<QWidget> kept_;
};

}  // namespace tolvex
