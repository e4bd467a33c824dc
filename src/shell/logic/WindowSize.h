#pragma once
// The size the main window opens at, without widgets.
#include <QSize>

namespace tolvex {

// `wanted` (the size the window had, or its first size) made to fit the screen's free area
// `available`, and no smaller than the window's `minimum`: on a screen smaller than the minimum,
// the minimum wins, as the window cannot be made smaller than that.
QSize openingSize(QSize wanted, QSize minimum, QSize available);

}  // namespace tolvex
