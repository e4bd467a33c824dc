/*
 * Lays two widgets out in one box layout and flips the layout between left-to-right and
 * top-to-bottom as the width allows. arrange() runs on each resize and each layout request. It
 * compares the current width with both parts' least widths plus the spacing, and changes the
 * direction and the parts' alignments only when the answer changes.
 */
#include "app/components/BesideOrUnder.h"

#include <QBoxLayout>
#include <QEvent>
#include <algorithm>

namespace tolvex {

BesideOrUnder::BesideOrUnder(Part first, Part second, int spacing, QWidget* parent)
    : QWidget(parent), parts_{first, second}, row_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(spacing);
  for (const Part& part : parts_) {
    part.widget->setParent(this);
    // The layout starts left to right, so each part gets its side-by-side alignment here.
    row_->addWidget(part.widget, part.stretch, part.beside);
  }
}

bool BesideOrUnder::beside() const { return row_->direction() == QBoxLayout::LeftToRight; }

QSize BesideOrUnder::minimumSizeHint() const {
  // The width is that of the wider part, because the parts can always stack. The height comes from
  // the layout in its current direction.
  return {std::max(leastWidth(0), leastWidth(1)), row_->minimumSize().height()};
}

void BesideOrUnder::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

bool BesideOrUnder::event(QEvent* event) {
  // A layout request follows a change in a child's size hints, which can change the width the two
  // parts need side by side.
  if (event->type() == QEvent::LayoutRequest) arrange();
  return QWidget::event(event);
}

int BesideOrUnder::leastWidth(int part) const { return row_->itemAt(part)->minimumSize().width(); }

void BesideOrUnder::arrange() {
  // For example, parts needing 300 and 200 with spacing 16 stay side by side from 516 pixels wide.
  const bool fits = width() >= leastWidth(0) + row_->spacing() + leastWidth(1);
  // Nothing to change when the direction already matches, so repeated resizes don't relayout.
  if (fits == beside()) return;
  row_->setDirection(fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  for (const Part& part : parts_) row_->setAlignment(part.widget, fits ? part.beside : part.under);
  // Stacking changes the least height, so the parent layout must ask again.
  updateGeometry();
}

}  // namespace tolvex
