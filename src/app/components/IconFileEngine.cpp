/*
 * An icon engine that serves drawings, size by size, from a shared IconSlot and never waits on a
 * file. A paint or pixmap request turns its size into device pixels. A size already drawn is
 * returned, and that use lets IconLoader re-check the file from time to time. A missing size is
 * asked of IconLoader, and the place it was to be painted is recorded so that place is repainted
 * when the drawing comes. Once the slot is marked nothing, every size draws the fallback.
 */
#include "app/components/IconFileEngine.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

#include "app/components/IconLoader.h"

namespace tolvex {

namespace {

// The widget `painter` paints on, or null (an image, a pixmap, a printer).
QWidget* paintedWidget(const QPainter* painter) {
  QPaintDevice* device = painter->device();
  return device && device->devType() == QInternal::Widget ? static_cast<QWidget*>(device) : nullptr;
}

}  // namespace

QPixmap IconFileEngine::pixmapOf(int pixels, const QPainter* painter, const QRect& rect) {
  // A size below 1 becomes 1.
  pixels = std::max(pixels, 1);
  if (slot_->nothing) return slot_->fallback.pixmap(QSize(pixels, pixels));
  auto it = slot_->drawn.constFind(pixels);
  if (it == slot_->drawn.constEnd()) {
    waitFor(pixels, painter, rect);
    IconLoader::instance().ask(slot_, pixels);
    // A null pixmap: paint draws nothing, and callers of pixmap get a null one until the drawing
    // comes.
    return {};
  }
  IconLoader::instance().compareLater(slot_);
  return it->pixmap;
}

void IconFileEngine::waitFor(int pixels, const QPainter* painter, const QRect& rect) {
  QWidget* widget = painter ? paintedWidget(painter) : nullptr;
  if (!widget) {
    // With no widget to repaint, the slot is flagged so that the loader updates every visible
    // window instead.
    slot_->waitedUnseen = true;
    return;
  }
  // Where the painter's transformations put the icon in the widget, a pixel wider for rounding.
  const QRegion place(painter->combinedTransform().mapRect(rect).adjusted(-1, -1, 1, 1));
  std::vector<IconSlot::Waiting>& waiting = slot_->waiting[pixels];
  // Entries whose widget is gone are dropped before matching.
  std::erase_if(waiting, [](const IconSlot::Waiting& w) { return !w.widget; });
  for (IconSlot::Waiting& w : waiting)
    if (w.widget == widget) {
      // The same widget merges the new place into its region, so one update covers them all.
      w.region += place;
      return;
    }
  waiting.push_back({widget, place});
}

void IconFileEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) {
  // A painter with no device counts as ratio 1.
  const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const int side = std::min(rect.width(), rect.height());
  const QRect square(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, side, side);
  // Device pixels, rounded up but forgiving float error: a 16-pixel side at ratio 1.5 asks for 24,
  // and 16.004 still gives 16, not 17.
  QPixmap drawn = pixmapOf(static_cast<int>(std::ceil(side * dpr - 0.01)), painter, square);
  if (drawn.isNull()) return;
  painter->drawPixmap(square, drawn);
}

QPixmap IconFileEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  return scaledPixmap(size, mode, state, 1.0);
}

QPixmap IconFileEngine::scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) {
  scale = scale > 0 ? scale : 1.0;
  const int pixels = static_cast<int>(std::ceil(std::min(size.width(), size.height()) * scale - 0.01));
  QPixmap drawn = pixmapOf(pixels, nullptr, {});
  // The scale is set on the pixmap so it draws at its logical size.
  drawn.setDevicePixelRatio(scale);
  return drawn;
}

QSize IconFileEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
  const int side = std::min(size.width(), size.height());
  // Always a square of the smaller side.
  return {side, side};
}

}  // namespace tolvex
