// The figures of the System Data screen: purgeable space, the measured sum, the bar scale, the
// snapshot titles and the deletion message.
#include <gtest/gtest.h>

#include "views/analysis/logic/NodeLists.h"
#include "views/cleanup/logic/SystemDataContent.h"

namespace tolvex {
namespace {

// The id is built from the size, for example "p5".
SystemDataPart part(int64_t size) {
  SystemDataPart p;
  p.id = "p" + std::to_string(size);
  p.size = size;
  return p;
}

TEST(SystemDataContent, MeasuredSumAndBarScale) {
  // An empty list measures 0 bytes and scales bars to 1.
  EXPECT_EQ(measuredBytes({}), 0);
  EXPECT_EQ(systemDataBarScale({}), 1);
  EXPECT_EQ(measuredBytes({part(3'000'000'000), part(1'200'000'000), part(5)}), 4'200'000'005);
  // The scale is the largest part's size.
  EXPECT_EQ(systemDataBarScale({part(3'000'000'000), part(1'200'000'000)}), 3'000'000'000);
  EXPECT_EQ(systemDataBarScale({part(0)}), 1);                              // raised to 1: no division by zero
  EXPECT_EQ(measuredBytes({part(INT64_MAX), part(INT64_MAX)}), INT64_MAX);  // saturates, never wraps negative
  // A negative total is raised to 0: −10 + 4 = −6 shows as 0.
  EXPECT_EQ(measuredBytes({part(-10), part(4)}), 0);
}

TEST(SystemDataContent, BarsAreThousandthsOfTheScale) {
  struct Case {
    int64_t size, scale;
    int expected;
  };
  // Bars are size·1000/scale, rounded down and capped to 0..1000. 1/3e9 gives 0, 20/10 is capped
  // at 1000, and INT64_MAX/2 gives 499 without the product overflowing.
  const Case cases[] = {{3'000'000'000, 3'000'000'000, 1000},
                        {1'500'000'000, 3'000'000'000, 500},
                        {1, 3'000'000'000, 0},
                        {0, 1, 0},
                        {-4, 10, 0},
                        {20, 10, 1000},
                        {INT64_MAX, INT64_MAX, 1000},
                        {INT64_MAX / 2, INT64_MAX, 499}};
  for (const Case& c : cases) EXPECT_EQ(barPermille(c.size, c.scale), c.expected) << c.size << "/" << c.scale;
}

TEST(SystemDataContent, TilesShowBytesAndAPlainSnapshotCount) {
  // Purgeable is 23.4 GB − 20 GB = 3.4 GB.
  const VolumeInfo volume{"Disk", 1'000'000'000'000, 20'000'000'000, 23'400'000'000};
  const SystemDataTiles tiles = systemDataTiles(volume, 1234, {part(2'000'000'000), part(500'000'000)});
  // Measured is 2 GB + 0.5 GB; the snapshot count has no digit grouping.
  EXPECT_EQ(tiles, (SystemDataTiles{"3.4 GB", "1234", "2.5 GB"}));
  EXPECT_EQ(systemDataTiles(volume, 0, {}).measured, "Zero KB");
  // No purgeable space (as on Linux): the tile says nothing rather than "Zero KB".
  const VolumeInfo linuxVolume{"Disk", 1'000'000'000'000, 20'000'000'000, 20'000'000'000};
  // Equal last two figures leave no purgeable space.
  EXPECT_EQ(systemDataTiles(linuxVolume, 0, {}).purgeable, std::nullopt);
}

TEST(SystemDataContent, ASnapshotIsListedByItsDateOrElseByItsName) {
  const double date = 1'704'449'410;  // 2024-01-05
  // A snapshot with a date is titled by its formatted date.
  EXPECT_EQ(snapshotRowTitle({"com.apple.TimeMachine.2024-01-05-101010.local", date}), shortDateTimeText(date));
  EXPECT_EQ(snapshotRowTitle({"com.apple.TimeMachine.odd.local", std::nullopt}), "com.apple.TimeMachine.odd.local");
  EXPECT_EQ(snapshotRowTitle({"com.apple.os.update-ABC", 12.0}), "com.apple.os.update-ABC");  // no real date
}

TEST(SystemDataContent, ADeletionMessageIsNoneOnSuccessAndNeverEmptyOnFailure) {
  // No error text means the deletion succeeded, so there is no message.
  EXPECT_EQ(snapshotDeletionMessage(std::nullopt), std::nullopt);
  EXPECT_EQ(snapshotDeletionMessage(std::string("Cancelled.")), QString("Cancelled."));
  // An empty error text falls back to a fixed message.
  EXPECT_EQ(snapshotDeletionMessage(std::string()), QString("Couldn't delete the snapshot."));
}

}  // namespace
}  // namespace tolvex
