/*
 * Draws a card's translucent rounded fill and stroke. Its shadow is drawn by a separate CardShadow
 * widget in the card's parent, so it can reach past the card's edges. Card::event calls syncShadow
 * after reparenting, moves, resizes, show and hide, and z-order changes. That keeps the shadow's
 * parent, geometry, visibility and stacking in step with the card. CardShadow paints through the
 * card's static paintShadow in the rectangle left after removing shadowMargins.
 */
#include "app/components/Card.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/ObjectNames.h"
#include "app/components/Shadow.h"
#include "app/theme/Theme.h"

namespace tolvex {
namespace {
constexpr qreal kShadowBlur = 10;
constexpr qreal kShadowOffsetY = 4;
constexpr qreal kShadowOpacity = 0.06;
}  // namespace

Card::Card(int padding, QWidget* parent) : QFrame(parent), body_(new QVBoxLayout(this)) {
  setObjectName(QLatin1String(names::card));
  setAttribute(Qt::WA_TranslucentBackground);
  body_->setContentsMargins(padding, padding, padding, padding);
  body_->setSpacing(0);
  syncShadow();
}

// The shadow belongs to the parent, so the card deletes it itself. The QPointer is null if the
// parent has already done so.
Card::~Card() { delete shadow_.data(); }

QMargins Card::shadowMargins() {
  const int blur = static_cast<int>(kShadowBlur);
  // Blur 10 and offset 4 give 10 left and right, 6 above and 14 below, because the shadow is
  // shifted down.
  return {blur, blur - static_cast<int>(kShadowOffsetY), blur, blur + static_cast<int>(kShadowOffsetY)};
}

void Card::paintBackground(QPainter* painter, const QRectF& rect, const QPalette& palette) {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(rect, kRadius, kRadius);
  painter->fillPath(shape, Theme::withOpacity(palette.color(QPalette::Window), 0.55));
  // Stroked inside the border: a 1-pixel line centred half a pixel in.
  painter->setPen(QPen(Theme::primary(palette, 0.07), 1.0));
  painter->setBrush(Qt::NoBrush);
  // A 1-pixel pen centred half a pixel inside the edge stays within `rect`, and the radius shrinks
  // by the same half pixel.
  painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);
  painter->restore();
}

void Card::paintShadow(QPainter* painter, const QRectF& rect) {
  // The alpha is 255 × 0.06, truncated to 15.
  paintRoundedShadow(painter, rect, kRadius, kShadowBlur, QColor(0, 0, 0, static_cast<int>(255 * kShadowOpacity)),
                     QPointF(0, kShadowOffsetY));
}

void Card::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintBackground(&painter, QRectF(rect()), palette());
}

bool Card::event(QEvent* event) {
  // The base handles the event first, so the geometry and the parent are already current.
  const bool result = QFrame::event(event);
  switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:  // sent even while the parent is not visible yet
    case QEvent::HideToParent:
    case QEvent::ZOrderChange: syncShadow(); break;
    default: break;
  }
  return result;
}

void Card::syncShadow() {
  QWidget* parent = parentWidget();
  // After a reparent, the old shadow is deleted from the old parent, and a new one is made in the
  // new parent below.
  if (shadow_ && shadow_->parentWidget() != parent) delete shadow_.data();
  if (!parent) return;
  if (!shadow_) {
    shadow_ = new CardShadow(this, parent);
  }
  shadow_->setGeometry(geometry().marginsAdded(shadowMargins()));
  // No shadow for a hidden card or one that has become a top-level window.
  shadow_->setVisible(!isHidden() && !isWindow());
  // Repeated on every sync, because raising the card or another sibling could put the shadow above
  // the card.
  shadow_->stackUnder(this);
}

CardShadow::CardShadow(Card* card, QWidget* parent) : QWidget(parent), card_(card) {
  setObjectName(QLatin1String(names::cardShadow));
  // Clicks on the shadow go to the widgets under it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
}

void CardShadow::paintEvent(QPaintEvent*) {
  // Paints nothing once its card has been destroyed.
  if (!card_) return;
  QPainter painter(this);
  const QMargins m = Card::shadowMargins();
  // Taking the margins off again gives the card's rectangle in the shadow's own coordinates.
  Card::paintShadow(&painter, QRectF(rect().marginsRemoved(m)));
}

}  // namespace tolvex
