#include "app/components/CurrentRowRing.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "app/components/FocusRing.h"

namespace tolvex {

CurrentRowRing::CurrentRowRing(QAbstractItemView* view, std::function<QRectF(const QRect&)> place, qreal radius)
    : QObject(view), view_(view), viewport_(view->viewport()), place_(std::move(place)), radius_(radius) {
  // Keys and the focus come to the view, clicks to its viewport. Keys are seen before the view's
  // and the screens' own handling, which may take a key without passing it on.
  view->installEventFilter(this);
  view->viewport()->installEventFilter(this);
}

bool CurrentRowRing::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (watched == view_) movedByKeys_ = true;
      if (viewport_) viewport_->update();
      break;
    case QEvent::MouseButtonPress:
      if (watched == viewport_) movedByKeys_ = false;
      break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // The ring spans the whole row, beyond the cell the view repaints itself. A view that is being
      // destroyed loses the focus too, when it is no longer a view: only the viewport is asked.
      if (watched == view_ && viewport_) viewport_->update();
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
