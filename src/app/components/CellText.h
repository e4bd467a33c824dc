#pragma once
// The one line of text a painted table or list draws in a cell: in the cell's font and colour, elided
// where it does not fit, centred vertically unless asked otherwise.
#include <Qt>

class QColor;
class QFont;
class QPainter;
class QRect;
class QString;

namespace tolvex {

// `text` on one line in `rect`, elided with `elide` when it is wider. Glyphs that reach past the
// line's box are cut off at `rect`, or, with `glyphRoom`, that many pixels above and below it: a line
// set in a box of its font's height (a "_" at small sizes reaches below it) keeps its glyphs whole.
// The room is added on the sides the line is not aligned to, so it never moves the line.
void paintCellText(QPainter* painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color,
                   Qt::Alignment alignment = Qt::AlignLeft, Qt::TextElideMode elide = Qt::ElideRight,
                   int glyphRoom = 0);

}  // namespace tolvex
