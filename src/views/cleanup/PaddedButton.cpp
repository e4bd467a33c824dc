/*
 * Sizes a push button from its text plus fixed padding and frame, never below the style's own
 * hint, and keeps it from becoming an auto-default button.
 */
#include "views/cleanup/PaddedButton.h"

#include <QFontMetrics>
#include <algorithm>

namespace tolvex {

PaddedButton::PaddedButton(const QString& text, const char* objectName, QWidget* parent) : QPushButton(text, parent) {
  setObjectName(QLatin1String(objectName));
  setAutoDefault(false);
}

QSize PaddedButton::sizeHint() const {
  const QSize styled = QPushButton::sizeHint();
  const QFontMetrics fm(font());
  int text = fm.horizontalAdvance(this->text());
  if (!icon().isNull()) text += iconSize().width() + 6;
  // The frame's width on each side besides the padding.
  constexpr int kFrame = 2;
  // Example: 80 px of text with no icon gives 80 + 2 × (14 + 2) = 112 px wide, unless the style
  // already asks for more.
  return {std::max(styled.width(), text + 2 * (kPadH + kFrame)), std::max(styled.height(), fm.height() + 2 * kPadV)};
}

}  // namespace tolvex
