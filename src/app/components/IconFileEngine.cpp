#include "app/components/IconFileEngine.h"

#include <QPainter>
#include <cmath>

#include "app/components/IconLoader.h"

namespace tolvex {

QPixmap IconFileEngine::pixmapOf(int pixels) {
  pixels = std::max(pixels, 1);
  if (slot_->nothing) return slot_->fallback.pixmap(QSize(pixels, pixels));
  auto it = slot_->drawn.constFind(pixels);
  if (it == slot_->drawn.constEnd()) {
    IconLoader::instance().ask(slot_, pixels);
    return {};
  }
  IconLoader::instance().compareLater(slot_);
  return it->pixmap;
}

void IconFileEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) {
  const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const int side = std::min(rect.width(), rect.height());
  QPixmap drawn = pixmapOf(static_cast<int>(std::ceil(side * dpr - 0.01)));
  if (drawn.isNull()) return;
  const QRect square(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, side, side);
  painter->drawPixmap(square, drawn);
}

QPixmap IconFileEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  return scaledPixmap(size, mode, state, 1.0);
}

QPixmap IconFileEngine::scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) {
  scale = scale > 0 ? scale : 1.0;
  QPixmap drawn = pixmapOf(static_cast<int>(std::ceil(std::min(size.width(), size.height()) * scale - 0.01)));
  drawn.setDevicePixelRatio(scale);
  return drawn;
}

QSize IconFileEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
  const int side = std::min(size.width(), size.height());
  return {side, side};
}

}  // namespace tolvex
