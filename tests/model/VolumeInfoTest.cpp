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
