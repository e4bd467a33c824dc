#pragma once

#include <string_view>

namespace tolvex {

// Whether a file name carries the mark a file manager or a download adds to a copy: "a (1).flac",
// "a copy.txt", "a copy 2.txt", "Copy of a.txt", "a - Copy.txt", "a - Copy (2).txt", "a (copy).txt",
// "a (another copy).txt", "a (3rd copy).txt". Among identical files of one date, the unmarked name is
// the one the user made first and the one to keep.
bool hasCopyMark(std::string_view name);

}  // namespace tolvex
