#include "app/components/CurrentRowRing.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "app/components/FocusRing.h"

namespace tolvex {

CurrentRowRing::CurrentRowRing(QAbstractItemView* view, std::function<QRectF(const QRect&)> place, qreal radius)
    : QObject(view), view_(view), place_(std::move(place)), radius_(radius) {
  // Keys and the focus come to the view, clicks to its viewport. Keys are seen before the view's
  // and the screens' own handling, which may take a key without passing it on.
  view->installEventFilter(this);
  view->viewport()->installEventFilter(this);
}

bool CurrentRowRing::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (watched == view_) movedByKeys_ = true;
      view_->viewport()->update();
      break;
    case QEvent::MouseButtonPress:
      if (watched == view_->viewport()) movedByKeys_ = false;
      break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // The ring spans the whole row, beyond the cell the view repaints itself.
      if (watched == view_) view_->viewport()->update();
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

void CurrentRowRing::paint(const QPaintEvent* event) const {
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid() || !view_->hasFocus() || !(movedByKeys_ || showsFocusRing(view_))) return;
  const QRectF ring = place_(view_->visualRect(current));
  if (!ring.toAlignedRect().intersects(event->rect())) return;
  QPainter painter(view_->viewport());
  paintFocusRing(&painter, ring, radius_, view_->palette());
}

bool isPlainDelete(const QKeyEvent* event) {
  return event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace tolvex
