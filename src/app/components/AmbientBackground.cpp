/*
 * Paints the window colour with two Gaussian-blurred glows and keeps the result as a pixmap. The
 * static paint() draws the picture into any painter. paintEvent calls it only when the size, the
 * device pixel ratio or the three colours have changed since the last build, and otherwise lays
 * the kept pixmap. hideEvent drops the pixmap. setPainted(false) makes paintEvent draw nothing at
 * all.
 */
#include "app/components/AmbientBackground.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "app/ObjectNames.h"
#include "app/theme/Theme.h"

namespace tolvex {
namespace {

// A disc of `radius` blurred by a Gaussian of `sigma`, drawn as a radial gradient: the coverage at
// distance r is about Φ((radius − r) / sigma).
void paintGlow(QPainter* painter, const QPointF& centre, qreal radius, qreal sigma, const QColor& color,
               qreal opacity) {
  // Past three sigmas beyond the disc's edge the coverage is below about 0.0014, so the gradient
  // can end there; the first glow gives 260 + 3 × 120 = 620.
  const qreal outer = radius + 3 * sigma;
  QRadialGradient g(centre, outer);
  constexpr int kStops = 24;
  for (int i = 0; i <= kStops; ++i) {
    const qreal t = static_cast<qreal>(i) / kStops;
    const qreal r = t * outer;
    // 0.5 · erfc(x / (σ√2)) equals Φ(−x / σ). At r = radius the coverage is 0.5, and at the centre
    // it is close to 1.
    const qreal coverage = 0.5 * std::erfc((r - radius) / (sigma * std::sqrt(2.0)));
    g.setColorAt(t, Theme::withOpacity(color, opacity * coverage));
  }
  // With the default pad spread, the square's corners beyond the gradient's circle take the colour
  // at 1.0. This stop makes that colour exactly transparent, so the corners are not tinted.
  g.setColorAt(1.0, Theme::withOpacity(color, 0));
  painter->fillRect(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), g);
}

}  // namespace

AmbientBackground::AmbientBackground(QWidget* parent) : QWidget(parent) {
  setObjectName(QLatin1String(names::ambientBackground));
  setAutoFillBackground(false);
}

void AmbientBackground::setPainted(bool painted) {
  painted_ = painted;
  update();
}

void AmbientBackground::paint(QPainter* painter, const QRectF& rect, const QPalette& palette) {
  painter->save();
  // The glows' squares reach well past `rect`, and the clip keeps them inside it.
  painter->setClipRect(rect);
  painter->fillRect(rect, palette.color(QPalette::Window));
  const QPointF c = rect.center();
  constexpr qreal kBlur = 120;
  paintGlow(painter, c + QPointF(-260, -220), 260, kBlur, Theme::indigo(), 0.16);
  paintGlow(painter, c + QPointF(300, 240), 230, kBlur, Theme::accent(), 0.14);
  painter->restore();
}

void AmbientBackground::paintEvent(QPaintEvent*) {
  if (!painted_) return;
  const qreal dpr = devicePixelRatioF();
  const QSize pixels = size() * dpr;
  // What the picture depends on besides the size: the window colour and the two glows' colours.
  const QString key = palette().color(QPalette::Window).name(QColor::HexArgb) + Theme::indigo().name(QColor::HexArgb) +
                      Theme::accent().name(QColor::HexArgb);
  // Rebuilt only when the device size, the ratio or the colour key changes; otherwise the kept
  // pixels are reused.
  if (picture_.size() != pixels || picture_.devicePixelRatio() != dpr || pictureKey_ != key) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter below works in logical pixels, so paint() takes rect()
    // unscaled.
    image.setDevicePixelRatio(dpr);
    pictureKey_ = key;
    QPainter onImage(&image);
    paint(&onImage, QRectF(rect()), palette());
    onImage.end();
    picture_ = QPixmap::fromImage(std::move(image));
  }
  QPainter painter(this);  // clipped to the part to repaint
  // Source replaces the pixels under the pixmap instead of blending over what was drawn there
  // before.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawPixmap(0, 0, picture_);
}

void AmbientBackground::hideEvent(QHideEvent* event) {
  // Freed while hidden. The next paintEvent finds the size differs and builds the pixmap again.
  picture_ = QPixmap();
  QWidget::hideEvent(event);
}

}  // namespace tolvex
