#include "views/cleanup/ScanButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/ObjectNames.h"
#include "app/components/FocusRing.h"
#include "app/components/Shadow.h"
#include "app/theme/Anim.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"

namespace tolvex {

ScanButton::ScanButton(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QLatin1String(names::idleScanButton));
  //: The big round button (verb); short.
  setText(tr("Scan"));
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(kSide, kSide);
  setCursor(Qt::PointingHandCursor);
  Symbols::tag(this, QStringLiteral("wand.and.stars"));
  frames_.setInterval(kFrameMs);
  connect(&frames_, &QTimer::timeout, this, &ScanButton::nextFrame);
}

QRectF ScanButton::circleRect() const {
  const QPointF c = QRectF(rect()).center();
  return {c.x() - kCircle / 2.0, c.y() - kCircle / 2.0, static_cast<qreal>(kCircle), static_cast<qreal>(kCircle)};
}

bool ScanButton::hitButton(const QPoint& pos) const {
  const QPointF d = QPointF(pos) - circleRect().center();
  return std::hypot(d.x(), d.y()) <= kCircle / 2.0 * scale();
}

void ScanButton::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  // Each showing begins at rest.
  frames_.stop();
  phaseMs_ = 0;
  pulse_ = 0;
  shown_ = true;
  watchWindow();
  updateBreathing();
}

void ScanButton::hideEvent(QHideEvent* event) {
  // Also sent when the window is minimised, while the button still counts as visible.
  shown_ = false;
  pause();
  QAbstractButton::hideEvent(event);
}

void ScanButton::pause() {
  if (!frames_.isActive()) return;
  phaseMs_ = (phaseMs_ + clock_.elapsed()) % kBreathMs;
  frames_.stop();
}

void ScanButton::watchWindow() {
  QWindow* handle = window()->windowHandle();
  if (handle == watched_) return;
  if (watched_) {
    watched_->removeEventFilter(this);
    disconnect(watched_, nullptr, this, nullptr);
  }
  watched_ = handle;
  if (!handle) return;
  handle->installEventFilter(this);
  connect(handle, &QWindow::visibilityChanged, this, &ScanButton::updateBreathing);
}

bool ScanButton::event(QEvent* event) {
  const bool done = QAbstractButton::event(event);
  // Passed down to every widget of a window that becomes active or stops being so.
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) updateBreathing();
  return done;
}

bool ScanButton::eventFilter(QObject* watched, QEvent* event) {
  // The window system tells an uncovered or covered window by exposure; its state is set by then.
  if (watched == watched_ && event->type() == QEvent::Expose) updateBreathing();
  return QAbstractButton::eventFilter(watched, event);
}

void ScanButton::updateBreathing() {
  const int half = Anim::duration(kBreathMs / 2);
  if (half == 0) {
    frames_.stop();
    if (pulse_ != 1) {
      pulse_ = 1;
      update();
    }
    return;
  }
  const QWindow* handle = watched_;
  // Breathing is for the window in use: behind another one it holds its breath.
  const bool seen = shown_ && isVisible() && isActiveWindow() && handle && handle->isExposed() &&
                    handle->visibility() != QWindow::Minimized && handle->visibility() != QWindow::Hidden;
  if (!seen) {
    pause();
  } else if (!frames_.isActive()) {
    clock_.start();
    frames_.start();
  }
}

void ScanButton::nextFrame() {
  const qint64 at = (phaseMs_ + clock_.elapsed()) % kBreathMs;
  const qreal before = pulse_;
  // The cosine eases each half of the breath in and out.
  pulse_ = (1 - std::cos(2 * M_PI * static_cast<qreal>(at) / kBreathMs)) / 2;
  update(breathRect(std::max(before, pulse_)));
}

QRect ScanButton::breathRect(qreal pulse) const {
  const QPointF c = circleRect().center();
  const qreal reach = kCircle / 2.0 * (1.0 + (kWidest - 1) * pulse) + 18 + 16 * pulse + 2;
  return QRectF(c.x() - reach, c.y() - reach, 2 * reach, 2 * reach).toAlignedRect().intersected(rect());
}

QImage ScanButton::renderGlow(qreal pulse, qreal dpr) const {
  QImage image(QSize(kSide, kSide) * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF c = circleRect().center();
  const qreal side = kCircle * (1.0 + (kWidest - 1) * pulse);
  const QRectF circle(c.x() - side / 2, c.y() - side / 2, side, side);
  QColor glow = Theme::indigo();
  glow.setAlphaF(0.55f);
  paintRoundedShadow(&painter, circle, side / 2, 18 + 16 * pulse, glow, QPointF(0, 0));
  return image;
}

// The glow between rest and the widest breath: the two blurred once, mixed in proportion. They are
// added in an image of their own, so that the mix is linear (laid one over the other, the middle of
// a breath would dim).
void ScanButton::paintGlow(QPainter* painter) {
  const qreal dpr = devicePixelRatioF();
  const QRgb colour = Theme::indigo().rgba();
  if (glows_[0].isNull() || colour != glowColour_ || dpr != glowRatio_) {
    glows_[0] = renderGlow(0, dpr);
    glows_[1] = renderGlow(1, dpr);
    glowColour_ = colour;
    glowRatio_ = dpr;
  }
  if (pulse_ <= 0 || pulse_ >= 1) {
    painter->drawImage(QPointF(0, 0), glows_[pulse_ >= 1 ? 1 : 0]);
    return;
  }
  if (blend_.size() != glows_[0].size()) {
    blend_ = QImage(glows_[0].size(), QImage::Format_ARGB32_Premultiplied);
    blend_.setDevicePixelRatio(dpr);
  }
  blend_.fill(Qt::transparent);
  {
    QPainter mix(&blend_);
    mix.setOpacity(1 - pulse_);
    mix.drawImage(QPointF(0, 0), glows_[0]);
    mix.setCompositionMode(QPainter::CompositionMode_Plus);
    mix.setOpacity(pulse_);
    mix.drawImage(QPointF(0, 0), glows_[1]);
  }
  painter->drawImage(QPointF(0, 0), blend_);
}

// The circle with its symbol and title at the widest breath, drawn once: each frame lays it down at
// its scale, which costs a fraction of drawing the gradient, the symbol and the text anew.
QPixmap ScanButton::renderFace(qreal dpr) const {
  const int pixels = static_cast<int>(std::ceil(kCircle * kWidest * dpr));
  const qreal side = pixels / dpr;  // a whole number of pixels, a little over the widest circle
  QPixmap face(pixels, pixels);
  face.setDevicePixelRatio(dpr);
  face.fill(Qt::transparent);
  QPainter painter(&face);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF circle(0, 0, side, side);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Theme::brandGradient(circle, layoutDirection()));
  painter.drawEllipse(circle);
  // The symbol above the title, 6 apart, centred as one block.
  painter.translate(circle.center());
  painter.scale(side / kCircle, side / kCircle);
  const QFont titleFont = Theme::font(TextStyle::title2, QFont::Bold);
  const QFontMetricsF fm(titleFont);
  constexpr qreal kSymbol = 34;
  const qreal block = kSymbol + 6 + fm.height();
  const QRectF symbol(-kSymbol / 2, -block / 2, kSymbol, kSymbol);
  Symbols::paint(&painter, symbol, QStringLiteral("wand.and.stars"), QColor(Qt::white));
  painter.setPen(Qt::white);
  painter.setFont(titleFont);
  painter.drawText(QRectF(-kCircle / 2.0, symbol.bottom() + 6, kCircle, fm.height()), Qt::AlignCenter, text());
  return face;
}

void ScanButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF base = circleRect();
  const QPointF c = base.center();
  const qreal s = scale();
  const QRectF circle(c.x() - base.width() * s / 2, c.y() - base.height() * s / 2, base.width() * s, base.height() * s);
  paintGlow(&painter);
  // What the face depends on besides the pixel ratio: the colours of the gradient, the title and
  // its font, the direction the gradient runs.
  const qreal dpr = devicePixelRatioF();
  const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                          .arg(Theme::indigo().rgba())
                          .arg(Theme::accent().rgba())
                          .arg(text(), Theme::font(TextStyle::title2, QFont::Bold).key())
                          .arg(layoutDirection());
  if (face_.isNull() || face_.devicePixelRatio() != dpr || faceKey_ != key) {
    face_ = renderFace(dpr);
    faceKey_ = key;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(circle, face_, QRectF());
  if (isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawEllipse(circle);
  }
  if (showsFocusRing(this)) paintFocusRing(&painter, circle, circle.width() / 2, palette());
}

}  // namespace tolvex
