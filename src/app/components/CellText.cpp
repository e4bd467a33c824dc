/*
 * Draws one elided line of cell text, growing the drawing box by the glyph room on the sides it is
 * not aligned to.
 */
#include "app/components/CellText.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace tolvex {

void paintCellText(QPainter* painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color,
                   Qt::Alignment alignment, Qt::TextElideMode elide, int glyphRoom) {
  painter->setFont(font);
  painter->setPen(color);
  // A negative cell width is treated as zero.
  const QString shown = QFontMetrics(font).elidedText(text, elide, std::max(rect.width(), 0));
  if (!(alignment & Qt::AlignVertical_Mask)) alignment |= Qt::AlignVCenter;
  // With AlignVCenter and a room of 2, the box grows 2 above and 2 below, so the centre stays put.
  // With AlignTop, it grows only below.
  const int above = alignment.testFlag(Qt::AlignTop) ? 0 : glyphRoom;
  const int below = alignment.testFlag(Qt::AlignBottom) ? 0 : glyphRoom;
  painter->drawText(rect.adjusted(0, -above, 0, below), static_cast<int>(alignment) | Qt::TextSingleLine, shown);
}

}  // namespace tolvex
