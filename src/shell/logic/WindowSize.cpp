/*
 * Per axis, an extent of zero or less in `available` counts as no known screen and keeps the
 * wanted size.
 */
#include "shell/logic/WindowSize.h"

#include <algorithm>

namespace tolvex {

QSize openingSize(QSize wanted, QSize minimum, QSize available) {
  // Wanted 1400, minimum 900, room 800 gives 900: the minimum wins over the screen.
  auto fit = [](int want, int least, int room) { return std::max(least, room > 0 ? std::min(want, room) : want); };
  return {fit(wanted.width(), minimum.width(), available.width()),
          fit(wanted.height(), minimum.height(), available.height())};
}

QSize minimumWindowSize(QSize designed, QSize available) {
  auto fit = [](int want, int room) { return room > 0 ? std::min(want, room) : want; };
  return {fit(designed.width(), available.width()), fit(designed.height(), available.height())};
}

}  // namespace tolvex
