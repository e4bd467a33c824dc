#pragma once
// The layer behind a window's content: the window colour with two soft glows, indigo at the top left
// and accent at the bottom right. Use it as the container of a page.
#include <QPixmap>
#include <QWidget>

namespace tolvex {

class AmbientBackground : public QWidget {
  Q_OBJECT
 public:
  explicit AmbientBackground(QWidget* parent = nullptr);

  static void paint(QPainter* painter, const QRectF& rect, const QPalette& palette);
  // Off: the widget paints nothing and lets the background of a page it is placed on show through.
  void setPainted(bool painted);

 private:
  bool painted_ = true;
  // The page as last painted: a widget animating above it (the Scan button's breath, the map's
  // frames) repaints the part of the page under it each frame, and laying these pixels costs far
  // less than filling the two glows' gradients again. Let go while hidden.
  QPixmap picture_;
  QString pictureKey_;  // the colours it was painted in

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

}  // namespace tolvex
