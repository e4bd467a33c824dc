#pragma once
// Sums and differences of byte counts that stop at the ends of the 64-bit range instead of wrapping:
// sizes come from files anyone could have edited and from the file system's own figures, and a total
// past the range is still "very large", never negative.
#include <cstdint>
#include <limits>

namespace tolvex {

inline int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

inline int64_t saturatingSub(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// |value|, with the one value that has no positive counterpart taken to the largest.
inline int64_t saturatingMagnitude(int64_t value) {
  if (value == std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::max();
  return value < 0 ? -value : value;
}

// The sum of `size(x)` over `items`, saturating.
template <typename Items, typename Size>
int64_t saturatingSum(const Items& items, Size size) {
  int64_t total = 0;
  for (const auto& item : items) total = saturatingAdd(total, size(item));
  return total;
}

}  // namespace tolvex
