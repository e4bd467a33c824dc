#include "app/components/WindowFit.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tolvex {

QSize availableRoom(const QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return {};
  const QRect area = screen->availableGeometry();
  const QWindow* handle = window->windowHandle();
  const QMargins frame = handle ? handle->frameMargins() : QMargins();
  return {std::max(0, area.width() - frame.left() - frame.right()),
          std::max(0, area.height() - frame.top() - frame.bottom())};
}

void fitWindowToScreen(QWidget* window) {
  const QSize room = availableRoom(window);
  if (room.isEmpty()) return;
  if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
    window->setMinimumSize(window->minimumSize().boundedTo(room));
  const QSize size = window->size().boundedTo(room);
  if (size != window->size()) window->resize(size);
  if (!window->isVisible()) return;
  // The frame's outer edge inside the area: the far edges first, so a window as large as the area
  // ends at its top left corner.
  const QRect area = window->screen()->availableGeometry();
  const QRect outer = window->frameGeometry();
  QPoint at = outer.topLeft();
  at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
  at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
  if (at != outer.topLeft()) window->move(at);
}

}  // namespace tolvex
