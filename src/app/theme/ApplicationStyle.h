#pragma once
// The application's style: Fusion, with the outline of a check box drawn so that it shows against
// the ground in light and dark. Fusion outlines a box in the window colour darkened, which on a dark
// window is all but black on black; the outline here is the secondary text colour, well over the 3:1
// a control's outline needs against the window and the base colours.
#include <QProxyStyle>

namespace tolvex {

class ApplicationStyle : public QProxyStyle {
  Q_OBJECT
 public:
  ApplicationStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

  // Makes this the application's style, unless it already is.
  static void install();
};

}  // namespace tolvex
