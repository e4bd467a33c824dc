#pragma once
// What the painted tables and the cleanup lists share about the row the keys act on. A ring round
// the current row while the view has the keyboard, after a Tab or a key moved it: a click takes the
// ring away until the next key. The ring follows the view's keys, clicks and focus by itself (it
// watches the view's events); the view paints it over its rows at the end of its paintEvent.
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QPaintEvent;
class QWidget;

namespace tolvex {

class CurrentRowRing : public QObject {
 public:
  // `place` turns the current index's visual rectangle into the ring's, drawn with corners of `radius`.
  CurrentRowRing(QAbstractItemView* view, std::function<QRectF(const QRect& current)> place, qreal radius);

  // The ring, where it shows and `event` repaints it.
  void paint(const QPaintEvent* event) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractItemView* view_;
  QPointer<QWidget> viewport_;  // the view's, kept to be reached while the view itself is torn down
  std::function<QRectF(const QRect&)> place_;
  qreal radius_;
  bool movedByKeys_ = false;  // the current row was last moved from the keyboard
};

// The Delete key without modifiers (the keypad's counts as the same key): both kinds of view ask
// their host for the reviewed deletion with it.
bool isPlainDelete(const QKeyEvent* event);

}  // namespace tolvex
