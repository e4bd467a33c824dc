#pragma once
// Keeping a window on its screen: within the screen's available area (the desktop's panels left
// out), its frame included once the window system has told it.
#include <QSize>

class QWidget;

namespace tolvex {

// The room a window's contents have on its screen: the available area less the window's frame. An
// empty size when no screen is known.
QSize availableRoom(const QWidget* window);

// Makes a top-level window fit that room: no larger than it (nor its minimum, so the desktop can
// keep it there; its content scrolls instead), and, once shown, moved in where it reaches past an
// edge.
void fitWindowToScreen(QWidget* window);

}  // namespace tolvex
