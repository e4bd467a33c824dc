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
// line's box (a "_" at small sizes) keep a little room above and below `rect` rather than being cut
// off; a line aligned to the top or the bottom stays where it is.
void paintCellText(QPainter* painter, const QRect& rect, const QString& text, const QFont& font, const QColor& color,
                   Qt::Alignment alignment = Qt::AlignLeft, Qt::TextElideMode elide = Qt::ElideRight);

}  // namespace tolvex
