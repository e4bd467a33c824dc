#include "app/components/FlowLayout.h"

#include <QWidget>
#include <algorithm>

namespace tolvex {

FlowLayout::FlowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const { return index >= 0 && index < items_.size() ? items_[index] : nullptr; }

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const { return place(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  // The widest item: narrower than that, an item would be cut whatever the lines.
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  // All on one line.
  int width = 0;
  int height = 0;
  int shown = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    width += item->sizeHint().width() + (shown++ > 0 ? horizontalSpacing_ : 0);
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  // The lines the items take at this width become the widget's least height, so that a layout
  // around it that does not ask heights for widths (a fixed-height bar) still makes room for them.
  const int needed = place(rect, true);
  if (QWidget* widget = parentWidget(); widget && widget->layout() == this && widget->minimumHeight() != needed)
    widget->setMinimumHeight(needed);
}

int FlowLayout::place(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  int y = area.y();
  int lineHeight = 0;
  QList<QLayoutItem*> line;  // the items of the line being filled
  int lineWidth = 0;
  auto finishLine = [&] {
    const int shift = centred_ ? std::max(0, (area.width() - lineWidth) / 2) : 0;
    int x = area.x() + shift;
    for (QLayoutItem* item : line) {
      const QSize hint = item->sizeHint();
      if (apply) item->setGeometry(QRect(QPoint(x, y + (lineHeight - hint.height()) / 2), hint));
      x += hint.width() + horizontalSpacing_;
    }
  };
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    if (!line.isEmpty() && lineWidth + horizontalSpacing_ + hint.width() > area.width()) {
      finishLine();
      y += lineHeight + verticalSpacing_;
      line.clear();
      lineWidth = 0;
      lineHeight = 0;
    }
    lineWidth += (line.isEmpty() ? 0 : horizontalSpacing_) + hint.width();
    lineHeight = std::max(lineHeight, hint.height());
    line.append(item);
  }
  finishLine();
  const QMargins m = contentsMargins();
  return y + lineHeight - rect.y() + m.bottom();
}

}  // namespace tolvex
