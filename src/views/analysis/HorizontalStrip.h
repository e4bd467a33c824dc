#pragma once
// A row of items that scrolls sideways without scroll bars (the kind tiles, the kind chips). Its
// height is that of its content; the mouse wheel scrolls it sideways, so items past the edge can
// be reached without a bar.
#include <QPointer>
#include <QScrollArea>

class QHBoxLayout;

namespace tolvex {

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
