/*
 * Sizes and paints the rows of the deletion confirmation list. Each row is one of two kinds,
 * chosen by IsHeaderRole. A header row shows a risk badge and a title. An item row shows an icon;
 * a column with the name, up to two wrapped reason lines, the display path and any note lines; and
 * a trailing size. sizeHint and paint compute heights from the same fonts, constants and
 * textWidth, so a row's height matches what is drawn. Heights depend on the viewport's width,
 * because the reason wraps. The first row gets the row inset above it and the last row below it,
 * so the list's content is inset at both ends.
 */
#include "shell/ConfirmDeletionDelegate.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/components/ElidedLabel.h"
#include "app/components/FileIcon.h"
#include "app/components/RiskBadge.h"
#include "app/theme/Theme.h"
#include "shell/ConfirmDeletionModel.h"

namespace tolvex {

namespace {

QFont nameFont() { return Theme::font(TextStyle::body); }
QFont reasonFont() { return Theme::font(TextStyle::caption); }
QFont pathFont() { return Theme::font(TextStyle::caption2); }
QFont sizeFont() { return Theme::monospacedDigitFont(TextStyle::body); }
QFont headerFont() { return Theme::font(TextStyle::callout); }

// Vertical gap between the name, the reason block, the path and each note line.
constexpr int kLineSpacing = 2;
// Space above a header that is not the first row, which separates it from the group before it.
constexpr int kHeaderTop = 10;
constexpr int kHeaderBottom = 4;
// The reason is wrapped to at most this many lines, both when a row is measured and when it is
// painted.
constexpr int kMaxReasonLines = 2;

// The lines under the path, in their order: where a link led, and that the item goes to the Trash
// where the setting would have it deleted permanently.
QStringList noteLines(const QModelIndex& index) {
  // Empty roles are skipped, so an item with neither a link location nor a fate note gets no extra
  // lines; the order is link first, then fate.
  QStringList lines;
  for (int role : {ConfirmDeletionModel::LinkedLocationRole, ConfirmDeletionModel::FateRole})
    if (QString line = index.data(role).toString(); !line.isEmpty()) lines << line;
  return lines;
}

// A group's header row: its risk badge and title, in `row` (the row without its side insets).
void paintReviewHeader(QPainter* painter, const QRect& row, const QModelIndex& index, Risk risk,
                       const QPalette& palette) {
  using D = ConfirmDeletionDelegate;
  // The first row's header gets only the list's inset above it, since no group comes before it.
  const int top = index.row() == 0 ? D::kRowInset : kHeaderTop;
  // The left edge is kPadH - 4, which sets the badge 4 px further left than an item row's icon.
  const QRect content = row.adjusted(D::kPadH - 4, top, -D::kPadH, -kHeaderBottom);
  const QSize badge = RiskBadge::sizeFor(risk, false);
  RiskBadge::paint(painter, QRect(content.left(), content.top(), badge.width(), content.height()), risk, false,
                   palette);
  painter->setFont(headerFont());
  painter->setPen(Theme::secondary(palette));
  // The title starts 8 px after the badge and takes the rest of the width.
  const QRect textRect(content.left() + badge.width() + 8, content.top(), content.width() - badge.width() - 8,
                       content.height());
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
}

}  // namespace

ConfirmDeletionDelegate::ConfirmDeletionDelegate(QListView* view) : QStyledItemDelegate(view), view_(view) {}

int ConfirmDeletionDelegate::textWidth(const QModelIndex& index) const {
  // Uses the viewport's width, not the option's rect, so sizeHint, which has no rect to go by, and
  // paint get the same value.
  const int viewport = view_->viewport()->width();
  const int sizeWidth =
      QFontMetrics(sizeFont()).horizontalAdvance(index.data(ConfirmDeletionModel::SizeTextRole).toString());
  // For example, a 400 px viewport and a size text 50 px wide leave 400 - 12 - 20 - 20 - 20 - 50 =
  // 278 px for the text column.
  return viewport - 2 * kRowInset - 2 * kPadH - kIconSize - 2 * kSpacing - sizeWidth;
}

QSize ConfirmDeletionDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const int width = view_->viewport()->width();
  if (index.data(ConfirmDeletionModel::IsHeaderRole).toBool()) {
    const int badge =
        RiskBadge::sizeFor(static_cast<Risk>(index.data(ConfirmDeletionModel::RiskRole).toInt()), false).height();
    const int text = QFontMetrics(headerFont()).height();
    const int top = index.row() == 0 ? kRowInset : kHeaderTop;
    // For example, a header that is not the first row, with an 18 px badge and 16 px text, is 10 +
    // 18 + 4 = 32 px tall.
    return {width, top + std::max(badge, text) + kHeaderBottom};
  }
  const QString reason = index.data(ConfirmDeletionModel::ReasonRole).toString();
  const int reasonLines =
      static_cast<int>(ElidedLabel::wrapLines(reason, reasonFont(), textWidth(index), kMaxReasonLines).size());
  int height = QFontMetrics(nameFont()).height();
  // An empty reason wraps to no lines and adds neither spacing nor height.
  if (reasonLines > 0) height += kLineSpacing + reasonLines * QFontMetrics(reasonFont()).height();
  // The path line plus one line for each note, each preceded by the line spacing.
  height += static_cast<int>(1 + noteLines(index).size()) * (kLineSpacing + QFontMetrics(pathFont()).height());
  const bool last = index.row() == index.model()->rowCount() - 1;
  // For example, a 16 px name, one 14 px reason line, a 13 px path and no notes give 16 + (2 + 14)
  // + (2 + 13) = 47. max(47, 20) + 12 = 59, and the last row gets 6 more, making 65.
  return {width, std::max(height, kIconSize) + 2 * kPadV + (last ? kRowInset : 0)};
}

void ConfirmDeletionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QPalette& palette = option.palette;
  // Only the sides are inset here; vertically, headers take their inset through top, and the last
  // row loses its bottom below.
  QRect r = option.rect.adjusted(kRowInset, 0, -kRowInset, 0);
  const auto risk = static_cast<Risk>(index.data(ConfirmDeletionModel::RiskRole).toInt());

  if (index.data(ConfirmDeletionModel::IsHeaderRole).toBool()) {
    paintReviewHeader(painter, r, index, risk, palette);
    painter->restore();
    return;
  }

  const bool last = index.row() == index.model()->rowCount() - 1;
  // Takes back the extra kRowInset that sizeHint added to the last row, so its stripe does not
  // reach the list's edge.
  if (last) r.setBottom(r.bottom() - kRowInset);
  if (index.data(ConfirmDeletionModel::StripeRole).toBool()) {
    QPainterPath background;
    background.addRoundedRect(QRectF(r), 6, 6);
    // The stripe is a rounded 6 px fill in the alternate base colour over the whole inset row.
    painter->fillPath(background, palette.color(QPalette::AlternateBase));
  }
  // A row left out of the deletion is dimmed in its icon, and its name and size turn secondary: its
  // texts stay readable, the path above all, which is what the user checks here.
  const qreal opacity = index.data(ConfirmDeletionModel::OpacityRole).toReal();
  const bool dimmed = opacity < 1;

  const QRect content = r.adjusted(kPadH, kPadV, -kPadH, -kPadV);
  // The opacity applies to the icon alone and is set back to 1 straight after it.
  painter->setOpacity(opacity);
  // The icon is centred on the content's middle and shifted down by one pixel.
  FileIcon::paint(painter, QRect(content.left(), content.center().y() - kIconSize / 2 + 1, kIconSize, kIconSize),
                  index.data(ConfirmDeletionModel::PathRole).toString().toUtf8().toStdString());
  painter->setOpacity(1);

  // The size, trailing.
  const QString size = index.data(ConfirmDeletionModel::SizeTextRole).toString();
  const QFontMetrics sizeMetrics(sizeFont());
  const int sizeWidth = sizeMetrics.horizontalAdvance(size);
  painter->setFont(sizeFont());
  // Protected items' sizes are secondary too, whether dimmed or not.
  painter->setPen(risk == Risk::protected_ || dimmed ? Theme::secondary(palette) : Theme::primary(palette));
  painter->drawText(QRect(content.right() - sizeWidth, content.top(), sizeWidth + 1, content.height()),
                    Qt::AlignRight | Qt::AlignVCenter, size);

  // The column of name, reason and path, vertically centred.
  const int x = content.left() + kIconSize + kSpacing;
  // Clamped at 0, so a viewport too narrow for the column gives empty rects rather than negative
  // widths.
  const int width = std::max(0, textWidth(index));
  const QFontMetrics nameMetrics(nameFont()), reasonMetrics(reasonFont()), pathMetrics(pathFont());
  const QStringList reason = ElidedLabel::wrapLines(index.data(ConfirmDeletionModel::ReasonRole).toString(),
                                                    reasonFont(), width, kMaxReasonLines);
  const QStringList notes = noteLines(index);
  // The same total as in sizeHint, so the block is centred in the content; when the icon's minimum
  // height makes a row taller, the text sits in its middle.
  int height = nameMetrics.height() + static_cast<int>(1 + notes.size()) * (kLineSpacing + pathMetrics.height());
  if (!reason.isEmpty()) height += kLineSpacing + static_cast<int>(reason.size()) * reasonMetrics.height();
  int y = content.top() + (content.height() - height) / 2;

  // Each line is laid out in a box of its font's height; glyphs that reach below it (an underscore, a
  // descender in some fonts) are drawn whole rather than cut at the box.
  constexpr int kLineFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine;
  painter->setFont(nameFont());
  painter->setPen(dimmed ? Theme::secondary(palette) : Theme::primary(palette));
  painter->drawText(QRect(x, y, width, nameMetrics.height()), kLineFlags,
                    nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, width));
  y += nameMetrics.height() + kLineSpacing;
  if (!reason.isEmpty()) {
    painter->setFont(reasonFont());
    painter->setPen(Theme::secondary(palette));
    for (const QString& line : reason) {
      painter->drawText(QRect(x, y, width, reasonMetrics.height()), kLineFlags, line);
      y += reasonMetrics.height();
    }
    y += kLineSpacing;
  }
  painter->setFont(pathFont());
  painter->setPen(Theme::secondary(palette));
  painter->drawText(
      QRect(x, y, width, pathMetrics.height()), kLineFlags,
      pathMetrics.elidedText(index.data(ConfirmDeletionModel::DisplayPathRole).toString(), Qt::ElideMiddle, width));
  // Where it really lies, so that the review tick is given knowing it, and where it goes.
  for (const QString& note : notes) {
    // The advance past the path line or the previous note comes before each note, because the
    // path's own advance was not added above.
    y += pathMetrics.height() + kLineSpacing;
    painter->drawText(QRect(x, y, width, pathMetrics.height()), kLineFlags,
                      pathMetrics.elidedText(note, Qt::ElideMiddle, width));
  }
  // Restores the font, pen, opacity and render hint for the next row.
  painter->restore();
}

}  // namespace tolvex
