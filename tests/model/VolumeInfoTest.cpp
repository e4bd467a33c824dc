#include <gtest/gtest.h>

#include <limits>

#include "model/VolumeInfo.h"

using namespace tolvex;

TEST(VolumeInfo, UsedAndPurgeableNeverWrap) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  EXPECT_EQ((VolumeInfo{"Disk", 1000, 250, 400}).used(), 750);
  EXPECT_EQ((VolumeInfo{"Disk", 1000, 250, 400}).purgeable(), 150);
  EXPECT_EQ((VolumeInfo{"Disk", kMax, -10, 0}).used(), kMax);
  EXPECT_EQ((VolumeInfo{"Disk", kMin, 10, 0}).used(), kMin);
  EXPECT_EQ((VolumeInfo{"Disk", 1000, kMin, 0}).purgeable(), 0);  // a bad reading, not a huge figure
  EXPECT_EQ((VolumeInfo{"Disk", 1000, 400, 250}).purgeable(), 0);
}

TEST(VolumeInfo, PurgeableIsTheImportantUsageSpaceBeyondTheAvailableNeverBelowZero) {
  struct Case {
    int64_t available, important, expected;
  };
  const Case cases[] = {
      {400'000'000'000, 400'000'000'000, 0},  // this platform reports no purgeable space
      {400'000'000'000, 412'500'000'000, 12'500'000'000},
      {400'000'000'000, 300'000'000'000, 0},  // below the available: zero, not a negative size
      {INT64_MIN, INT64_MAX, 0},              // overflowing difference: nothing, not garbage
      {-5, INT64_MAX, 0},
  };
  for (const Case& c : cases) {
    VolumeInfo volume{"Disk", 1'000'000'000'000, c.available, c.important};
    EXPECT_EQ(volume.purgeable(), c.expected) << c.available << " " << c.important;
  }
}
