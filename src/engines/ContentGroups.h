#pragma once
// Files of one length split by their contents, all read side by side, each once, from the start: the
// files that still match are compared chunk by chunk, so a file leaves as soon as it differs from
// every other, and the digest of each set of identical files is computed once, from one of them.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Fd.h"

namespace tolvex {

// Identical files: the SHA-256 of their content (64 lowercase hex digits) and their places in the
// list given, in its order.
struct ContentGroup {
  std::string digest;
  std::vector<size_t> members;
};

// At most this many files are read side by side (one descriptor and one buffer each).
inline constexpr size_t kMaxFilesSideBySide = 32;

// The groups of two or more identical files among `paths` (at most kMaxFilesSideBySide), in the
// order of their first members. A file that is not a regular file, or cannot be read to its end,
// joins no group. Files of different lengths are never identical, so any may be given.
std::vector<ContentGroup> groupByContent(const std::vector<std::string>& paths);

// A regular file opened for reading (see openForReading); empty when it is anything else.
Fd openRegularFile(const std::string& path);

}  // namespace tolvex
