/*
 * A QListView set up to draw its rows straight on the page: no frame, no background, no selection
 * of its own, no editing, per-pixel scrolling, a thin scroll bar and custom context menus. After
 * the items it paints a ring round the current row. Static helpers give the check box's geometry
 * and painting for the screens' delegates. Mouse handling turns a press and a release on the same
 * part of the same row into `partClicked`, and the plain Delete key emits `deleteRequested`.
 */
#include "views/cleanup/CleanupList.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <cmath>

#include "app/components/AccessibleCheckList.h"
#include "app/components/CurrentRowRing.h"
#include "app/components/ScrollStyle.h"
#include "app/theme/Theme.h"

namespace tolvex {

CleanupList::CleanupList(QWidget* parent) : QListView(parent) {
  exposeMixedChecks(this);  // a row is focused only while the list has the focus
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(false);
  setResizeMode(QListView::Adjust);
  setMouseTracking(true);
  setContextMenuPolicy(Qt::CustomContextMenu);
  verticalScrollBar()->setSingleStep(12);
  styleThinScrollBar(this);
  // The ring is the row shrunk by kInset − 8 = 12 px at each side and 1 px at top and bottom, with
  // 6 px corners.
  ring_ = new CurrentRowRing(
      this, [](const QRect& row) { return QRectF(row.adjusted(kInset - 8, 1, -(kInset - 8), -1)); }, 6);
}

int CleanupList::textWidth(const QFont& font, const QString& text) {
  // The advance is rounded up and 2 px added, so eliding never cuts a text that fits.
  return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 2;
}

int CleanupList::checkBoxSide() { return 14; }

QRect CleanupList::checkBoxRect(const QRect& row, int left) {
  const int side = checkBoxSide();
  // The box is centred on the row, then moved down one pixel.
  return {left, row.center().y() - side / 2 + 1, side, side};
}

void CleanupList::paintCheckBox(QPainter* painter, const QRect& box, Qt::CheckState state, double opacity,
                                const QWidget* widget, bool enabled) {
  QStyleOptionButton option;
  option.rect = box;
  // Checked maps to On, partly checked to NoChange, and anything else to Off.
  const QStyle::State tick = state == Qt::Checked            ? QStyle::State_On
                             : state == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                             : QStyle::State_Off;
  option.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) | tick;
  if (widget) option.palette = widget->palette();
  if (!enabled) option.palette.setCurrentColorGroup(QPalette::Disabled);
  painter->save();
  // The given opacity multiplies the painter's current one, and a disabled box is faded further by
  // kDisabledOpacity.
  painter->setOpacity(painter->opacity() * opacity * (enabled ? 1.0 : kDisabledOpacity));
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter, widget);
  painter->restore();
}

void CleanupList::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  // Drawn after the items, so the ring lies over them.
  ring_->paint(event);
}

void CleanupList::keyPressEvent(QKeyEvent* event) {
  if (isPlainDelete(event)) {
    emit deleteRequested();
    event->accept();
    return;
  }
  QListView::keyPressEvent(event);
}

void CleanupList::mousePressEvent(QMouseEvent* event) {
  QListView::mousePressEvent(event);
  const QPoint point = event->position().toPoint();
  const QModelIndex index = indexAt(point);
  // A press off any part stores part 0 and no row, so its release can never make a click.
  pressedPart_ = index.isValid() ? partAt(index, point) : 0;
  pressed_ = pressedPart_ ? QPersistentModelIndex(index) : QPersistentModelIndex();
}

void CleanupList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  const QModelIndex index = indexAt(point);
  // The persistent index turns invalid if the row is removed between press and release. Only a
  // left release counts, on the same row and the same part.
  const bool same = pressed_.isValid() && index == pressed_ && partAt(index, point) == pressedPart_;
  pressed_ = QPersistentModelIndex();
  if (same) partClicked(point);
}

// Handled as a press, so the second release of a quick double click on a part makes a second
// click.
void CleanupList::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CleanupList::changeEvent(QEvent* event) {
  QListView::changeEvent(event);
  // The scroll bar's style is applied again, so it follows the new palette.
  if (event->type() == QEvent::PaletteChange) styleThinScrollBar(this);
}

}  // namespace tolvex
