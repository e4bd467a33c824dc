/*
 * Checks forecastSpace, which keeps used-space samples inside a window of days before a given now,
 * fits a least-squares line through them and returns the growth per day, the span of the kept
 * samples and, where growth is fast enough, the days until the available bytes run out. A helper
 * builds evenly growing series at chosen ages, and each test varies one input: the sample count
 * and span, the growth rate, the available bytes or the window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "system/SpaceForecast.h"

using namespace tolvex;

namespace {

// A fixed now keeps the results independent of the clock, and every age below is counted back from
// it.
constexpr double kToday = 1'700'000'000;  // seconds since 1970
constexpr double kOneDay = 86'400;

// Samples at the given days before now, with used bytes growing by `perDay` from `base`, counted
// from the oldest sample.
std::vector<SpaceSample> series(const std::vector<double>& daysBeforeNow, double perDay,
                                int64_t base = 100'000'000'000) {
  // The oldest sample gets x = 0 and so exactly `base`; for ages {0, 2, 0.5, 1.5} the oldest is 2,
  // so the newest sample gets x = 2, which is base + 60,000,000 at 30,000,000 a day.
  double oldest = *std::max_element(daysBeforeNow.begin(), daysBeforeNow.end());
  std::vector<SpaceSample> out;
  for (double daysAgo : daysBeforeNow) {
    double x = oldest - daysAgo;
    out.push_back({kToday - daysAgo * kOneDay, base + static_cast<int64_t>(perDay * x), 500'000'000'000});
  }
  return out;
}

}  // namespace

TEST(SpaceForecast, NeedsFourSamplesOverTwoDays) {
  struct Case {
    const char* name;
    std::vector<double> daysBeforeNow;
    bool forecast;
  };
  // Both limits hold at their edge: a span of exactly 2 days passes while one second less fails,
  // and four samples at one instant have a zero span.
  const Case cases[] = {
      {"three samples over ten days", {10, 5, 0}, false},
      {"four samples over 1.9 days", {1.9, 1, 0.5, 0}, false},
      {"four samples one second short of 2 days", {2 - 1 / kOneDay, 1, 0.5, 0}, false},
      {"four samples over exactly 2 days", {2, 1, 0.5, 0}, true},
      {"four samples all at one time", {3, 3, 3, 3}, false},
      {"five samples over 20 days", {20, 15, 10, 5, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(forecastSpace(series(c.daysBeforeNow, 30'000'000), 1'000'000'000, kToday, 30).has_value(), c.forecast);
  }
}

TEST(SpaceForecast, FitsTheGrowthPerDayAndTheDaysLeft) {
  // Four samples over two days, rising by 30,000,000 bytes a day, given out of order.
  auto samples = series({0, 2, 0.5, 1.5}, 30'000'000);
  // 900,000,000 bytes available at 30,000,000 a day leaves 30 days.
  auto forecast = forecastSpace(samples, 900'000'000, kToday, 30);
  ASSERT_TRUE(forecast);
  EXPECT_DOUBLE_EQ(forecast->bytesPerDay, 30'000'000);
  EXPECT_DOUBLE_EQ(forecast->spanDays, 2);
  ASSERT_TRUE(forecast->daysLeft);
  EXPECT_DOUBLE_EQ(*forecast->daysLeft, 30);

  // Noisy samples: the least-squares slope, not the end points.
  std::vector<SpaceSample> noisy = {{kToday - 3 * kOneDay, 1'000'000'000, 0},
                                    {kToday - 2 * kOneDay, 1'100'000'000, 0},
                                    {kToday - 1 * kOneDay, 1'100'000'000, 0},
                                    {kToday, 1'300'000'000, 0}};
  // With nothing available, the days left are zero rather than absent.
  forecast = forecastSpace(noisy, 0, kToday, 30);
  ASSERT_TRUE(forecast);
  EXPECT_DOUBLE_EQ(forecast->bytesPerDay, 90'000'000);  // Sxy 450,000,000 / Sxx 5
  EXPECT_DOUBLE_EQ(forecast->spanDays, 3);
  EXPECT_EQ(forecast->daysLeft, 0.0);
}

TEST(SpaceForecast, GivesDaysLeftOnlyFromTwentyMillionBytesADay) {
  struct Case {
    double perDay;
    int64_t available;
    std::optional<double> daysLeft;
  };
  const Case cases[] = {
      {20'000'000, 1'000'000'000, 50},
      {19'999'999, 1'000'000'000, std::nullopt},
      {0, 1'000'000'000, std::nullopt},
      {-50'000'000, 1'000'000'000, std::nullopt},
      {25'000'000, 0, 0},
      {25'000'000, -4'000'000'000, 0},  // below zero counts as nothing left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perDay);
    // The samples span three days; at the threshold, 1,000,000,000 / 20,000,000 gives 50 days, and
    // zero or negative available bytes give 0.
    auto forecast = forecastSpace(series({3, 2, 1, 0}, c.perDay), c.available, kToday, 30);
    ASSERT_TRUE(forecast);
    EXPECT_DOUBLE_EQ(forecast->bytesPerDay, c.perDay);
    EXPECT_EQ(forecast->daysLeft, c.daysLeft);
  }
}

TEST(SpaceForecast, UsesOnlyTheWindow) {
  auto recent = series({1.5, 1, 0}, 30'000'000);  // three samples: not enough alone
  struct Case {
    double ageSeconds;
    bool forecast;
  };
  // A sample exactly 30 days old is still inside the window, one a second older is not, and a
  // sample dated after now is kept.
  const Case cases[] = {{30 * kOneDay, true}, {30 * kOneDay + 1, false}, {45 * kOneDay, false}, {-10 * kOneDay, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ageSeconds);
    auto samples = recent;
    samples.push_back({kToday - c.ageSeconds, 90'000'000'000, 500'000'000'000});
    auto forecast = forecastSpace(samples, 1'000'000'000, kToday, 30);
    EXPECT_EQ(forecast.has_value(), c.forecast);
  }
  // A shorter window drops samples the default keeps.
  EXPECT_FALSE(forecastSpace(series({10, 5, 2, 0}, 30'000'000), 0, kToday, 7));
  // A 7-day window keeps only the samples 5, 2 and 0 days old, which is three; a 10-day window
  // also keeps the one exactly 10 days old, which makes four.
  EXPECT_TRUE(forecastSpace(series({10, 5, 2, 0}, 30'000'000), 0, kToday, 10));
}
