#include "views/analysis/HorizontalStrip.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>

namespace tolvex {

int stripOffsetShowing(const std::vector<std::pair<int, int>>& edges, size_t kept, int viewport, int current) {
  if (kept >= edges.size()) return current;
  const auto [left, right] = edges[kept];
  if (right <= viewport) return 0;
  const bool onAnEdge = std::any_of(edges.begin(), edges.end(), [&](const auto& e) { return e.first == current; });
  if (onAnEdge && left >= current && right <= current + viewport) return current;
  for (const auto& [itemLeft, itemRight] : edges)
    if (itemLeft >= right - viewport) return std::min(itemLeft, left);
  return left;
}

HorizontalStrip::HorizontalStrip(int spacing, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(true);
  // The items take the focus; the strip itself would be a Tab stop that shows nothing.
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The content shows what lies behind it.
  viewport()->setAutoFillBackground(false);
  auto* content = new QWidget(this);
  content->setAutoFillBackground(false);
  row_ = new QHBoxLayout(content);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(spacing);
  row_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setWidget(content);
  // Items added or removed later change the strip's height: the layout around it is told.
  content->installEventFilter(this);
}

bool HorizontalStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

QSize HorizontalStrip::sizeHint() const {
  const QSize content = widget()->sizeHint();
  return {content.width(), content.height()};
}

QSize HorizontalStrip::minimumSizeHint() const { return {0, widget()->sizeHint().height()}; }

void HorizontalStrip::keepInView(QWidget* item) {
  kept_ = item;
  bringKeptItemIntoView();
}

void HorizontalStrip::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  bringKeptItemIntoView();
}

void HorizontalStrip::bringKeptItemIntoView() {
  if (!kept_) return;
  // Later, once the row has placed the item at its new spot.
  QTimer::singleShot(0, this, [this] {
    if (!kept_) return;
    std::vector<std::pair<int, int>> edges;
    size_t kept = SIZE_MAX;  // none, while the kept item is out of the row
    for (int i = 0; i < row_->count(); ++i) {
      const QWidget* item = row_->itemAt(i)->widget();
      if (!item) continue;
      if (item == kept_) kept = edges.size();
      edges.emplace_back(item->x(), item->x() + item->width());
    }
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(stripOffsetShowing(edges, kept, viewport()->width(), bar->value()));
  });
}

void HorizontalStrip::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const int step = delta.x() != 0 ? delta.x() : delta.y();
  QScrollBar* bar = horizontalScrollBar();
  if (step == 0 || bar->maximum() == 0) {
    event->ignore();
    return;
  }
  bar->setValue(bar->value() - step / 2);
  event->accept();
}

}  // namespace tolvex
