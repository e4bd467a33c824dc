/*
 * Draws a label's text on one line, or wrapped over at most maxLines_ lines, with what does not
 * fit cut off by an ellipsis, and gives accessibility tools the whole text. The paint and every
 * size query go through layoutLines. It turns line breaks into spaces, then either elides one line
 * or calls wrapLines. A height is the line count times the line spacing, plus any ink that falls
 * below the font's descent. The line count is the lines used, or all maxLines_ when lines are
 * reserved. Setters that change the size call updateGeometry, and a font change does too.
 */
#include "app/components/ElidedLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace tolvex {

namespace {

// An elided label reads as the whole of its text, not the part that fits.
class ElidedLabelInterface : public QAccessibleWidget {
 public:
  explicit ElidedLabelInterface(ElidedLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    const QString set = QAccessibleWidget::text(t);
    // Only an empty name falls back to the label's full text, so an accessible name set on the
    // widget still wins.
    if (t == QAccessible::Name && set.isEmpty()) return static_cast<const ElidedLabel*>(widget())->text();
    return set;
  }
};

QAccessibleInterface* elidedLabelAccessibleFactory(const QString&, QObject* object) {
  if (auto* label = qobject_cast<ElidedLabel*>(object)) return new ElidedLabelInterface(label);
  return nullptr;
}

void installElidedLabelAccessibleFactory() {
  // The static initialiser runs the installation once per process, however many labels are built.
  static const bool installed = [] {
    QAccessible::installFactory(&elidedLabelAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QFrame(parent), text_(text) {
  installElidedLabelAccessibleFactory();
  // The vertical policy is fixed, so the height comes from sizeHint or, for multi-line labels,
  // heightForWidth.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
  // Setting the same text returns without a relayout or a repaint.
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode) {
  mode_ = mode;
  update();
}

void ElidedLabel::setMaxLines(int lines) {
  // Counts below 1 become 1, so 0 or -3 give a single elided line.
  maxLines_ = std::max(lines, 1);
  QSizePolicy policy = sizePolicy();
  // Only multi-line labels report height-for-width, since a one-line label's height does not
  // depend on its width.
  policy.setHeightForWidth(maxLines_ > 1);
  setSizePolicy(policy);
  updateGeometry();
  update();
}

void ElidedLabel::setReserveLines(bool reserve) {
  reserve_ = reserve;
  // Reserving lines changes only the height, so there is nothing to repaint here.
  updateGeometry();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

QStringList ElidedLabel::layoutLines(int width) const {
  const QFontMetrics fm(font());
  // A zero or negative width is raised to 1 pixel, so elision and wrapping always get a positive
  // width.
  width = std::max(width, 1);
  // Texts from the file system may hold line breaks; they are shown as spaces.
  QString text = text_;
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (maxLines_ == 1) return {fm.elidedText(text, mode_, width)};

  QStringList lines = wrapLines(text, font(), width, maxLines_);
  // wrapLines gives an empty list for empty text; one empty line keeps every caller's count at
  // least 1.
  if (lines.isEmpty()) lines << QString();
  return lines;
}

QStringList ElidedLabel::wrapLines(const QString& text, const QFont& font, int width, int maxLines) {
  QStringList lines;
  // Empty text or a width of 0 or less yields no lines.
  if (text.isEmpty() || width <= 0) return lines;
  QTextLayout layout(text, font);
  QTextOption option;
  // Lines break at word boundaries, or inside a word that is wider than the line.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    // The last allowed line takes all the remaining text, whitespace collapsed, and elides it at
    // the right. With maxLines 3, the third line holds everything from its start on; with maxLines
    // 1, the whole text is elided.
    if (lines.size() == maxLines - 1) {
      lines << QFontMetrics(font).elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
      break;
    }
    // Earlier lines drop the spaces left at their wrap points.
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

int ElidedLabel::inkBelowLines(const QFont& font) {
  const QFontMetrics fm(font);
  int lowest = 0;
  for (QChar c : QStringLiteral("_gjpqy,;"))
    lowest = std::max(lowest, fm.boundingRect(c).bottom() + 1);  // rows below the baseline
  // Only ink beyond the descent is added. If the lowest ink is 5 rows down and the descent is 4,
  // heights grow by 1 so that row is not clipped.
  return std::max(0, lowest - fm.descent());
}

QString ElidedLabel::displayedText() const { return layoutLines(contentsRect().width()).join(QLatin1Char('\n')); }

QSize ElidedLabel::sizeHint() const {
  const QFontMetrics fm(font());
  // Without reserving, the lines are counted at the current width, at least 1.
  const int lines = reserve_ ? maxLines_ : std::max<int>(1, static_cast<int>(layoutLines(std::max(width(), 1)).size()));
  // A multi-line label asks for at most 320 pixels, so a long text wraps instead of widening the
  // layout.
  const int w = maxLines_ == 1 ? fm.horizontalAdvance(text_) : std::min(fm.horizontalAdvance(text_), 320);
  const QMargins m = contentsMargins();
  return {w + m.left() + m.right() + 1, lines * fm.lineSpacing() + inkBelowLines(font()) + m.top() + m.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const {
  const QFontMetrics fm(font());
  const QMargins m = contentsMargins();
  // At least one line, or every reserved line; the width is just an ellipsis.
  const int lines = reserve_ ? maxLines_ : 1;
  return {fm.horizontalAdvance(QStringLiteral("…")) + m.left() + m.right(),
          lines * fm.lineSpacing() + inkBelowLines(font()) + m.top() + m.bottom()};
}

int ElidedLabel::heightForWidth(int width) const {
  const QFontMetrics fm(font());
  const QMargins m = contentsMargins();
  // Lines are counted at the contents width, that is the width minus the side margins.
  const int used = static_cast<int>(layoutLines(width - m.left() - m.right()).size());
  const int lines = reserve_ ? maxLines_ : std::max(used, 1);
  return lines * fm.lineSpacing() + inkBelowLines(font()) + m.top() + m.bottom();
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  const QRect r = contentsRect();
  const QFontMetrics fm(font());
  const QStringList lines = layoutLines(r.width());
  const int block = static_cast<int>(lines.size()) * fm.lineSpacing() + inkBelowLines(font());
  int y = r.top();
  if (alignment_ & Qt::AlignVCenter) y = r.top() + (r.height() - block) / 2;
  if (alignment_ & Qt::AlignBottom) y = r.bottom() - block + 1;
  // For multi-line or reserved labels, the block never starts above the top. When it is taller
  // than the rect, the first line stays visible and the lower lines run past the bottom.
  if (reserve_ || maxLines_ > 1) y = std::max(y, r.top());
  const Qt::Alignment horizontal = alignment_ & Qt::AlignHorizontal_Mask;
  for (const QString& line : lines) {
    painter.drawText(QRect(r.left(), y, r.width(), fm.lineSpacing()),
                     static_cast<int>(horizontal | Qt::AlignVCenter | Qt::TextDontClip), line);
    y += fm.lineSpacing();
  }
}

void ElidedLabel::changeEvent(QEvent* event) {
  // A new font changes the metrics every size query uses.
  if (event->type() == QEvent::FontChange) updateGeometry();
  QFrame::changeEvent(event);
}

}  // namespace tolvex
