#pragma once
// How the columns of a table share its width.
#include <cstddef>
#include <vector>

namespace tolvex {

// Column widths for `available` pixels: each column gets its ideal width while they all fit; when
// they do not, the column `stretch` (the one that elides best, the name) gives up room first, down to
// its minimum, and what is still missing is taken from the other columns in proportion to what they
// have above their minimums. The column `stretch` also takes whatever room is left over. When even
// the minimums don't fit, the column `stretch` goes on giving, down to `stretchFloor`, before the
// table has to scroll sideways: a name elides well, a cut date or badge does not.
std::vector<int> fitColumns(int available, const std::vector<int>& minimum, const std::vector<int>& ideal,
                            size_t stretch, int stretchFloor = -1);

}  // namespace tolvex
