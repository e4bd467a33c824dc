#include "app/theme/ApplicationStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include "app/theme/Theme.h"

namespace tolvex {

ApplicationStyle::ApplicationStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (element != PE_IndicatorCheckBox || (option->state & State_On)) return;
  // Over Fusion's own outline, where Fusion draws it (half a pixel in, one pixel less wide and high),
  // unless the keyboard focus ring is there.
  if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setBrush(Qt::NoBrush);
  painter->setPen(QPen(Theme::secondary(option->palette), 1));
  painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
  painter->restore();
}

void ApplicationStyle::install() {
  if (!qobject_cast<ApplicationStyle*>(QApplication::style())) QApplication::setStyle(new ApplicationStyle);
}

}  // namespace tolvex
