#pragma once
// The size the main window opens at, without widgets.
#include <QSize>

namespace tolvex {

// `wanted` (the size the window had, or its first size) made to fit the screen's free area
// `available`, and no smaller than the window's `minimum`: on a screen smaller than the minimum,
// the minimum wins, as the window cannot be made smaller than that.
QSize openingSize(QSize wanted, QSize minimum, QSize available);

// The smallest the window may be made: `designed` where the screen's free area `available` holds it,
// and never more than that area (a 1280×720 screen, or 1366×768 at 125 %, is smaller than the
// design); `designed` when no screen is known.
QSize minimumWindowSize(QSize designed, QSize available);

}  // namespace tolvex
