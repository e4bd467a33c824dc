/*
 * Shares a table's width among its columns, taking width first from the stretch column, then
 * proportionally from the rest, and finally below the minimum from the stretch column alone.
 */
#include "app/components/ColumnFit.h"

#include <algorithm>

namespace tolvex {

std::vector<int> fitColumns(int available, const std::vector<int>& minimum, const std::vector<int>& ideal,
                            size_t stretch, int stretchFloor) {
  // `minimum` is read at the same indices as `ideal`.
  const size_t n = ideal.size();
  std::vector<int> widths(ideal);
  if (n == 0) return widths;
  long idealSum = 0, slack = 0;
  for (size_t i = 0; i < n; ++i) {
    idealSum += ideal[i];
    // Slack is the total width the columns can give before any reaches its minimum.
    slack += std::max(ideal[i] - minimum[i], 0);
  }
  if (idealSum > available && stretch < n) {
    // The stretch column first.
    const long give = std::min<long>(idealSum - available, std::max(ideal[stretch] - minimum[stretch], 0));
    widths[stretch] -= static_cast<int>(give);
    idealSum -= give;
    slack -= give;
  }
  if (idealSum > available && slack > 0) {
    const long shortfall = std::min<long>(idealSum - available, slack);
    long taken = 0;
    for (size_t i = 0; i < n; ++i) {
      const long room = std::max(widths[i] - minimum[i], 0);
      // Integer shares round down. A shortfall of 30 from a slack of 60 takes 20 from a column
      // with 40 of room.
      const long cut = shortfall * room / slack;
      widths[i] -= static_cast<int>(cut);
      taken += cut;
    }
    // Rounding leftovers come off the columns that still have room, one pixel each, first to last.
    while (taken < shortfall) {
      bool any = false;
      for (size_t i = 0; i < n && taken < shortfall; ++i) {
        if (widths[i] > minimum[i]) {
          --widths[i];
          ++taken;
          any = true;
        }
      }
      // Stops when every column is at its minimum.
      if (!any) break;
    }
  } else if (idealSum < available && stretch < n) {
    // Only the stretch column grows into spare width.
    widths[stretch] += static_cast<int>(available - idealSum);
  }
  if (stretch < n && stretchFloor >= 0) {
    long sum = 0;
    for (int w : widths) sum += w;
    // Positive only while the columns still overflow; the stretch column then gives, but not below
    // `stretchFloor`.
    const long give = std::min<long>(sum - available, widths[stretch] - stretchFloor);
    if (give > 0) widths[stretch] -= static_cast<int>(give);
  }
  return widths;
}

}  // namespace tolvex
