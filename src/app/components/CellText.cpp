#include "app/components/CellText.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace tolvex {

namespace {

// How far a line's glyphs may reach past its box before they are cut off.
constexpr int kGlyphRoom = 2;

}  // namespace

void paintCellText(QPainter* painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color,
                   Qt::Alignment alignment, Qt::TextElideMode elide) {
  painter->setFont(font);
  painter->setPen(color);
  const QString shown = QFontMetrics(font).elidedText(text, elide, std::max(rect.width(), 0));
  if (!(alignment & Qt::AlignVertical_Mask)) alignment |= Qt::AlignVCenter;
  // The room is added only on the sides the line is not aligned to, so it never moves.
  const int above = alignment.testFlag(Qt::AlignTop) ? 0 : kGlyphRoom;
  const int below = alignment.testFlag(Qt::AlignBottom) ? 0 : kGlyphRoom;
  painter->drawText(rect.adjusted(0, -above, 0, below), static_cast<int>(alignment) | Qt::TextSingleLine, shown);
}

}  // namespace tolvex
