/*
 * Presents a row of checkable text buttons as one exclusive choice, drawn as segments on a shared
 * rounded track. Each SegmentButton sizes itself to its text and paints a raised background only
 * while checked. The picker makes its buttons auto-exclusive, so checking one unchecks its
 * siblings. It turns each click into activated with the button's position. currentIndex reads the
 * checked state back from the buttons instead of keeping its own copy.
 */
#include "app/components/SegmentedPicker.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "app/components/FocusRing.h"
#include "app/theme/Theme.h"

namespace tolvex {

namespace {

class SegmentButton : public QAbstractButton {
 public:
  SegmentButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setCheckable(true);
    setFont(Theme::font(TextStyle::callout));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
  }
  // The text gets 28 pixels of horizontal room (14 on each side) and 8 of vertical room. The
  // minimum matches it, so a layout never squeezes a label.
  QSize sizeHint() const override {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + 28, fm.height() + 8};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    if (isChecked()) {
      QPainterPath shape;
      // The half-pixel inset places the 1-pixel outline on pixel centres, so the antialiased edge
      // is not smeared across two pixels.
      shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
      // Dark palettes get a translucent fill in the text colour, and light palettes get plain
      // white.
      painter.fillPath(shape, Theme::isDark(pal) ? Theme::primary(pal, 0.18) : QColor(Qt::white));
      painter.setPen(QPen(Theme::primary(pal, 0.08), 1));
      painter.drawPath(shape);
    }
    painter.setFont(font());
    painter.setPen(isChecked() ? Theme::primary(pal) : Theme::secondary(pal));
    painter.drawText(rect(), Qt::AlignCenter, text());
    if (showsFocusRing(this)) paintFocusRing(&painter, QRectF(rect()), 5, pal);
  }
};

}  // namespace

SegmentedPicker::SegmentedPicker(const QStringList& titles, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  for (const QString& title : titles) {
    auto* segment = new SegmentButton(title, this);
    // Auto-exclusivity applies among sibling buttons with the same parent, and every button here
    // is a child of this picker.
    segment->setAutoExclusive(true);
    const int index = static_cast<int>(segments_.size());
    // The position is captured at creation, so activated reports the button's place in titles.
    connect(segment, &QAbstractButton::clicked, this, [this, index] { emit activated(index); });
    segments_.push_back(segment);
    layout->addWidget(segment);
  }
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int SegmentedPicker::currentIndex() const {
  for (size_t i = 0; i < segments_.size(); ++i)
    if (segments_[i]->isChecked()) return static_cast<int>(i);
  // Returns -1 until a click or setCurrentIndex checks a button, because none starts checked.
  return -1;
}

void SegmentedPicker::setCurrentIndex(int index) {
  // Out-of-range indices are ignored. setChecked does not emit clicked, so setting the index from
  // code never emits activated.
  if (index < 0 || index >= count()) return;
  segments_[static_cast<size_t>(index)]->setChecked(true);
}

void SegmentedPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 7, 7);
  painter.fillPath(shape, Theme::primary(palette(), 0.07));
}

}  // namespace tolvex
