/*
 * Checks that the int64 saturating helpers clamp at the ends of the range instead of wrapping, for
 * sums, differences, magnitudes and a sum over projected values.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/Saturating.h"

using namespace tolvex;

TEST(Saturating, SumsAndDifferencesStopAtTheEndsOfTheRange) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t a, b, sum, difference;
  };
  // Each row is checked as a sum and as a difference; for example, 0 - kMin would be kMax + 1, so
  // it clamps to kMax.
  const Case cases[] = {
      {5, 3, 8, 2},
      {kMax, 1, kMax, kMax - 1},
      {kMax, kMax, kMax, 0},
      {kMin, -1, kMin, kMin + 1},
      {kMin, 1, kMin + 1, kMin},
      {kMax, -1, kMax - 1, kMax},
      {-5, kMax, kMax - 5, kMin},
      {0, kMin, kMin, kMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(saturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
  }
  // No positive int64 equals -kMin, so its magnitude stops at kMax.
  EXPECT_EQ(saturatingMagnitude(kMin), kMax);
  EXPECT_EQ(saturatingMagnitude(-7), 7);
  const int64_t sizes[] = {kMax - 2, 1, 5, -3};
  EXPECT_EQ(saturatingSum(sizes, [](int64_t size) { return size; }), kMax - 3);  // stays at the top, then falls by 3
}
