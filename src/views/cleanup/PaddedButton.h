#pragma once
// A plain push button of Quick Clean's stages with the room round its text that the stage's call to
// action has (14 × 6, as a small capsule button): the style's own hint leaves the text a few pixels
// from the frame, which beside a capsule reads as a button without padding. Not an auto-default
// button.
#include <QPushButton>

namespace tolvex {

class PaddedButton : public QPushButton {
  Q_OBJECT
 public:
  PaddedButton(const QString& text, const char* objectName, QWidget* parent = nullptr);

  static constexpr int kPadH = 14;
  static constexpr int kPadV = 6;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace tolvex
