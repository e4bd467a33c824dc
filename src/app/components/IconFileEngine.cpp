#include "app/components/IconFileEngine.h"

#include <QBuffer>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "app/components/IconLoader.h"

namespace tolvex {

namespace {

// An icon's image larger than this is no icon: decoding it would take longer than it is worth.
constexpr qint64 kMostIconPixels = 2048 * 2048;

void renderSvg(QPainter& painter, const QByteArray& bytes, int pixels, bool& ok) {
  QSvgRenderer renderer(bytes);
  ok = renderer.isValid();
  if (!ok) return;
  // The renderer sizes an icon's text from the painter's font in points; the application's font is
  // set in pixels (its point size reads -1), which would draw every letter at a negative size.
  QFont base = painter.font();
  base.setPointSizeF(10);
  painter.setFont(base);
  QSizeF drawn = renderer.defaultSize().isEmpty() ? QSizeF(pixels, pixels) : QSizeF(renderer.defaultSize());
  drawn.scale(pixels, pixels, Qt::KeepAspectRatio);
  renderer.render(&painter, QRectF(QPointF((pixels - drawn.width()) / 2, (pixels - drawn.height()) / 2), drawn));
}

}  // namespace

QImage IconFileEngine::render(const QByteArray& bytes, const QString& fileName, int pixels) {
  pixels = std::max(pixels, 1);
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ||
      fileName.endsWith(QLatin1String(".svgz"), Qt::CaseInsensitive)) {
    bool ok = false;
    renderSvg(painter, bytes, pixels, ok);
    return ok ? image : QImage();
  }
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (size.isValid() && qint64(size.width()) * size.height() > kMostIconPixels) return {};
  QImage source = reader.read();
  if (source.isNull()) return {};
  // Palette and one-bit images are scaled in their own format, which dithers what lies between two
  // colours (a checkerboard where a colour meets transparency): scale full colour instead.
  if (source.format() != QImage::Format_ARGB32_Premultiplied)
    source.convertTo(QImage::Format_ARGB32_Premultiplied);
  const QImage scaled = source.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  painter.drawImage((pixels - scaled.width()) / 2, (pixels - scaled.height()) / 2, scaled);
  return image;
}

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
