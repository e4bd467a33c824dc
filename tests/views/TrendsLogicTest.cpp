// The Trends screen's pure parts: the forecast summary, the used-space chart's points, projection,
// domain and ticks, and the folder changes card's root, baseline, rows and content.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <cmath>
#include <ctime>
#include <limits>

#include "app/theme/Theme.h"
#include "support/TempHome.h"
#include "views/MemTree.h"
#include "views/analysis/ExplorerNavigation.h"
#include "views/analysis/logic/ChangesComparison.h"
#include "views/analysis/logic/ForecastSummary.h"
#include "views/analysis/logic/SpaceChartScale.h"

using namespace tolvex;
using namespace tolvex::spacechart;

namespace {

// Seconds in a day: every date in this file is a count of seconds, held as a double.
constexpr double kTrendsLogicDay = 86'400;
// Decimal units, since the formatters read 2'500'000'000 bytes as "2.5 GB", not in powers of 1024.
constexpr int64_t kTrendsLogicMB = 1'000'000;
// One decimal gigabyte, the unit most expected sizes and rates below are written in.
constexpr int64_t kTrendsLogicGB = 1'000'000'000;
// Noon UTC, 15 January 2027: the same calendar day in every time zone from UTC−11 to UTC+11.
constexpr double kTrendsLogicNow = 1'800'000'000 - 1'800'000'000 % 86'400 + 43'200;

// The true minus sign (U+2212) that the formatters put before a negative change, in place of an
// ASCII hyphen.
const QString kTrendsLogicMinus = QStringLiteral("\u2212");

// Builds `count` samples one hour apart, starting 200 days before now by default, with each
// sample's `used` set to its own index so thinned output can be read back as indices.
std::vector<SpaceSample> hourly(size_t count, double start = kTrendsLogicNow - 200 * kTrendsLogicDay) {
  std::vector<SpaceSample> out;
  for (size_t i = 0; i < count; ++i)
    out.push_back({start + 3600.0 * static_cast<double>(i), static_cast<int64_t>(i), 0});
  return out;
}

// Reads the indices back out of `used`, so a thinned vector can be compared with a list of
// integers.
std::vector<int64_t> keptIndices(const std::vector<SpaceSample>& kept) {
  std::vector<int64_t> out;
  for (const SpaceSample& s : kept) out.push_back(s.used);  // `used` holds the sample's index
  return out;
}

// Local dates are read in UTC for the life of the object (the process's zone is restored after).
class ScopedUtc {
 public:
  // Remembers both the value and whether TZ was set at all, because an unset TZ and an empty one
  // are not the same zone; tzset makes the C library re-read TZ at once.
  ScopedUtc() : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", "UTC");
    tzset();
  }
  // Restores the exact earlier state, unsetting TZ if it was unset, then calls tzset again so
  // later tests see the process's zone.
  ~ScopedUtc() {
    if (had_)
      qputenv("TZ", saved_);
    else
      qunsetenv("TZ");
    tzset();
  }

 private:
  // The previous TZ value; it only matters when `had_` is true.
  QByteArray saved_;
  // Whether TZ existed before, which picks restore over unset in the destructor.
  bool had_;
};

}  // namespace

// ---- Forecast summary -----------------------------------------------------------------------

TEST(ForecastSummary, NoForecastGivesNoSummary) { EXPECT_FALSE(ForecastSummary::make(std::nullopt, kTrendsLogicNow)); }

// Each case sits at a boundary of days left: below 1 day, just under and at 14, just under and at
// 60, and just under and at 730. The title rounds days (13.9 reads "14 days") while symbol and
// tint follow the unrounded value (13.9 is still danger).
TEST(ForecastSummary, EachRangeOfDaysLeftHasItsTitleDetailSymbolAndTint) {
  // The "runs out around" date is a local calendar date, so it is pinned to UTC; noon plus 0.4 day
  // is 21:36 and is still Jan 15.
  ScopedUtc utc;
  const QString triangle = QStringLiteral("exclamationmark.triangle.fill");
  const QString calendar = QStringLiteral("calendar.badge.clock");
  const QString seal = QStringLiteral("checkmark.seal.fill");
  struct Case {
    double bytesPerDay;
    double spanDays;
    std::optional<double> daysLeft;
    QString title;
    QString detail;
    QString symbol;
    ThemeColor tint;
  };
  // Both arguments are rounded for display: 1'234'567'890.9 reads "1.23 GB", a span of 2.5 days
  // reads "3" and 2.4 reads "2", and 1234.5 reads "1,235" with a group separator.
  const QString grows = QStringLiteral("Used space grows by %1 a day (last %2 days). ");
  // Builds the detail for a finite forecast from the growth sentence plus the run-out date; the
  // text for 730 days or more is written out in its own case because it gives no date.
  auto runsOut = [&](const char* rate, const char* days, const char* date) {
    return grows.arg(QLatin1String(rate), QLatin1String(days)) +
           QStringLiteral("At that pace free space runs out around %1. Purgeable space isn’t counted.")
               .arg(QLatin1String(date));
  };
  // Worked dates from Jan 15 at noon: 59.9 days lands on Mar 16 at 09:36, and 729 days crosses the
  // leap year 2028 to land on Jan 13, 2029. A rate with no days left reads "not filling up"
  // whether it is negative or positive.
  const Case cases[] = {
      // Shrinking: the change reads with the minus sign.
      {-2'500'000'000.7, 12.4, std::nullopt, "Your disk isn’t filling up",
       "Used space changed by " + kTrendsLogicMinus + "2.5 GB a day over the last 12 days.", seal, Theme::success()},
      {5'000'000, 2.5, std::nullopt, "Your disk isn’t filling up",
       "Used space changed by +5 MB a day over the last 3 days.", seal, Theme::success()},
      {3 * kTrendsLogicGB, 2.4, 0.4, "Your disk is about to fill up", runsOut("3 GB", "2", "Jan 15, 2027"), triangle,
       Theme::danger()},
      {3 * kTrendsLogicGB, 7, 1, "Full in about 1 day", runsOut("3 GB", "7", "Jan 16, 2027"), triangle,
       Theme::danger()},
      {1'234'567'890.9, 30, 13.9, "Full in about 14 days", runsOut("1.23 GB", "30", "Jan 29, 2027"), triangle,
       Theme::danger()},
      {kTrendsLogicGB, 30, 14, "Full in about 14 days", runsOut("1 GB", "30", "Jan 29, 2027"), calendar,
       Theme::warning()},
      {kTrendsLogicGB, 30, 59.9, "Full in about 60 days", runsOut("1 GB", "30", "Mar 16, 2027"), calendar,
       Theme::warning()},
      {kTrendsLogicGB, 30, 60, "Full in about 2 months", runsOut("1 GB", "30", "Mar 16, 2027"), calendar,
       Theme::success()},
      {kTrendsLogicGB, 30, 729, "Full in about 24 months", runsOut("1 GB", "30", "Jan 13, 2029"), calendar,
       Theme::success()},
      {25'000'000, 1234.5, 730, "Full in more than 2 years",
       grows.arg(QStringLiteral("25 MB"), QStringLiteral("1,235")) + "At that pace there is room for years.", calendar,
       Theme::success()},
  };
  for (const Case& c : cases) {
    // The trace shows days left as -1 when the forecast has none.
    SCOPED_TRACE(c.title.toStdString() + " " + std::to_string(c.daysLeft.value_or(-1)));
    // `now` is passed in rather than read from the clock, so every date in the detail is fixed.
    const auto summary = ForecastSummary::make(SpaceForecast{c.bytesPerDay, c.spanDays, c.daysLeft}, kTrendsLogicNow);
    // Every forecast, filling up or not, yields a summary; only a missing forecast yields none.
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->title, c.title);
    EXPECT_EQ(summary->detail, c.detail);
    EXPECT_EQ(summary->symbol, c.symbol);
    EXPECT_EQ(summary->tint, c.tint);
  }
}

// ---- Thinning, projection, domain ---------------------------------------------------------------

TEST(SpaceChartScale, ThinningKeepsEveryStepthSampleAndTheNewest) {
  // An inclusive range from `from` to `to`, used to write the expected kept indices.
  auto range = [](int64_t from, int64_t to, int64_t step) {
    std::vector<int64_t> out;
    for (int64_t i = from; i <= to; i += step) out.push_back(i);
    return out;
  };
  // `count` hourly samples go in, and `kept` lists the indices expected to survive thinning.
  struct Case {
    size_t count;
    std::vector<int64_t> kept;
  };
  // For 300 samples the stride is 2: indices 0 to 298 make 150 values, and the newest, 299, is
  // added after them.
  std::vector<int64_t> of300 = range(0, 298, 2);
  of300.push_back(299);
  // For 1000 samples the stride is 6, ending on 996, so 999 is appended as the newest.
  std::vector<int64_t> of1000 = range(0, 996, 6);
  of1000.push_back(999);
  // Up to 299 samples every one is kept (stride 1); the strides then go 2 at 300, 6 at 1000 and 19
  // at 2880.
  const Case cases[] = {
      {0, {}},
      {1, {0}},
      {149, range(0, 148, 1)},
      {299, range(0, 298, 1)},
      {300, of300},  // 150 plus the newest
      {1000, of1000},
      {2880,
       [&] {  // 120 days of hourly samples: step 19, the stride ends on 2869
         // 2869 is 19 × 151, so the stride gives 152 values, and 153 with the newest.
         auto v = range(0, 2869, 19);
         v.push_back(2879);
         return v;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // The thinned output is checked in order, not just as a set.
    EXPECT_EQ(keptIndices(thinnedSamples(hourly(c.count))), c.kept);
  }
  // The size is checked on its own as well: 150 stride values plus the newest.
  EXPECT_EQ(thinnedSamples(hourly(300)).size(), 151u);
}

TEST(SpaceChartScale, TheNewestIsNotAddedTwiceWhenTheStrideEndsOnItsDate) {
  // With 302 samples the stride is 2 and ends on index 300; giving index 301 the same date shows
  // the newest is matched by date, not by index.
  auto samples = hourly(302);
  samples[301].date = samples[300].date;  // the stride (step 2) ends on index 300, dated like the final one
  // Since the stride already holds a sample with the newest date, the real last sample is not
  // appended.
  EXPECT_EQ(keptIndices(thinnedSamples(samples)).back(), 300);
  // One more than 150 only because 0 to 300 in steps of 2 is 151 values.
  EXPECT_EQ(thinnedSamples(samples).size(), 151u);
}

// Cases without a last point, without a forecast, or without days left give no projection.
// Otherwise the projection has two points: one a second after the last sample at the same value,
// and one at max(14 days, 1.5 × span), cut back to the fill-up day.
TEST(SpaceChartScale, ProjectionLooksAheadAtMostToTheFillUpDayAndNeverAboveTheDisk) {
  // The newest sample: now, with 400 GB used, on a disk of 1000 GB.
  const Point last{kTrendsLogicNow, 400.0 * kTrendsLogicGB};
  const int64_t total = 1000 * kTrendsLogicGB;
  struct Case {
    std::optional<Point> last;
    std::optional<SpaceForecast> forecast;
    std::vector<Point> expected;
  };
  // Worked ends: 1 GB/day over 14 days gives 414 GB, and 2 GB/day over 30 days gives 460 GB. In
  // the last case the 30-day horizon is cut to the 6 days left, where 400 + 6 × 100 GB meets the
  // 1000 GB disk.
  const Case cases[] = {
      {std::nullopt, SpaceForecast{1e9, 5, 100.0}, {}},
      {last, std::nullopt, {}},
      {last, SpaceForecast{1e9, 5, std::nullopt}, {}},
      // 1.5 × 5 days is below 14: two weeks ahead.
      {last,
       SpaceForecast{1e9, 5, 100.0},
       {{kTrendsLogicNow + 1, 400.0 * kTrendsLogicGB},
        {kTrendsLogicNow + 14 * kTrendsLogicDay, 414.0 * kTrendsLogicGB}}},
      // 1.5 × 20 days = 30 days ahead.
      {last,
       SpaceForecast{2e9, 20, 300.0},
       {{kTrendsLogicNow + 1, 400.0 * kTrendsLogicGB},
        {kTrendsLogicNow + 30 * kTrendsLogicDay, 460.0 * kTrendsLogicGB}}},
      // Never past the fill-up day; the end is held at the disk size.
      {last,
       SpaceForecast{100e9, 20, 6.0},
       {{kTrendsLogicNow + 1, 400.0 * kTrendsLogicGB},
        {kTrendsLogicNow + 6 * kTrendsLogicDay, 1000.0 * kTrendsLogicGB}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.size());
    // Points are compared exactly, so the end date and value must match to the byte.
    EXPECT_EQ(projection(c.last, total, c.forecast), c.expected);
  }
}

// The padding is 35% of the value range, or 350 MB when the range is zero, and the lower edge is
// cut at zero. When a projection ends at the disk size, the upper edge becomes 1.03 × the disk and
// `reachesFull` is set.
TEST(SpaceChartScale, DomainPadsTheValuesAndReachesTheDiskSizeOnlyWithAFullProjection) {
  const int64_t total = 1000 * kTrendsLogicGB;
  const std::vector<Point> flat{{kTrendsLogicNow - kTrendsLogicDay, 500.0 * kTrendsLogicGB},
                                {kTrendsLogicNow, 500.0 * kTrendsLogicGB}};
  struct Case {
    const char* name;
    std::vector<Point> points;
    std::vector<Point> projected;
    int64_t total;
    Scale expected;
  };
  // Worked domains: 100–300 GB pads by 70 GB to 30–370 GB. A projection to 998 GB widens the range
  // to 498 GB, pads by 174.3 GB, and stays below full. A projection to 1000 GB pads the lower edge
  // by 175 GB but caps the upper edge at 1030 GB.
  const Case cases[] = {
      {"flat history: 350 MB each side",
       flat,
       {},
       total,
       {500.0 * kTrendsLogicGB - 350e6, 500.0 * kTrendsLogicGB + 350e6, false}},
      {"near zero: cut at zero",
       {{kTrendsLogicNow, 0.1 * kTrendsLogicGB}, {kTrendsLogicNow + 1, 0.1 * kTrendsLogicGB}},
       {},
       total,
       {0, 0.45 * kTrendsLogicGB, false}},
      {"wide range: 35 % of it",
       {{kTrendsLogicNow, 100.0 * kTrendsLogicGB}, {kTrendsLogicNow + 1, 300.0 * kTrendsLogicGB}},
       {},
       total,
       {30.0 * kTrendsLogicGB, 370.0 * kTrendsLogicGB, false}},
      {"projection below 99.9 %",
       flat,
       {{kTrendsLogicNow + 1, 500.0 * kTrendsLogicGB},
        {kTrendsLogicNow + 14 * kTrendsLogicDay, 998.0 * kTrendsLogicGB}},
       total,
       {500.0 * kTrendsLogicGB - 174.3 * kTrendsLogicGB, 998.0 * kTrendsLogicGB + 174.3 * kTrendsLogicGB, false}},
      {"projection at the disk size",
       flat,
       {{kTrendsLogicNow + 1, 500.0 * kTrendsLogicGB},
        {kTrendsLogicNow + 6 * kTrendsLogicDay, 1000.0 * kTrendsLogicGB}},
       total,
       {500.0 * kTrendsLogicGB - 175.0 * kTrendsLogicGB, 1030.0 * kTrendsLogicGB, true}},
      {"no values", {}, {}, total, {0, 1 + 0.35e9, false}},
      // A zero disk size: a projection ends at 0 and "reaches" it; the domain still spans the samples.
      {"zero disk size",
       {{kTrendsLogicNow, 0}, {kTrendsLogicNow + 1, 0}},
       {{kTrendsLogicNow + 2, 0}, {kTrendsLogicNow + 3, 0}},
       0,
       {0, 0.35e9, true}},
      {"no projection, zero disk size: no rule",
       flat,
       {},
       0,
       {500.0 * kTrendsLogicGB - 350e6, 500.0 * kTrendsLogicGB + 350e6, false}},
  };
  // The tolerance is 1 kB, well below any padding checked here.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Scale s = scale(c.points, c.projected, c.total);
    EXPECT_NEAR(s.lower, c.expected.lower, 1e3);
    EXPECT_NEAR(s.upper, c.expected.upper, 1e3);
    EXPECT_EQ(s.reachesFull, c.expected.reachesFull);
    // The upper edge stays above the lower edge in every case, including empty input and a zero
    // disk size.
    EXPECT_GT(s.upper, s.lower);
  }
}

// Samples at 900–950 GB on a 100 GB disk: 1.03 × the disk (103 GB) would sit below the samples,
// and the domain must still come out with upper above lower.
TEST(SpaceChartScale, SamplesFarAboveTheDiskSizeStillGetAValidDomain) {
  const std::vector<Point> points{{kTrendsLogicNow, 900.0 * kTrendsLogicGB},
                                  {kTrendsLogicNow + 1, 950.0 * kTrendsLogicGB}};
  // One day left, so the projection ends at the disk size and the full rule applies.
  const auto projected = projection(points.back(), 100 * kTrendsLogicGB, SpaceForecast{1e9, 3, 1.0});
  const Scale s = scale(points, projected, 100 * kTrendsLogicGB);
  EXPECT_TRUE(s.reachesFull);
  EXPECT_GT(s.upper, s.lower);
}

// ---- Ticks and labels ---------------------------------------------------------------------------

TEST(SpaceChartScale, ValueTicksAreRoundStepsInsideTheDomain) {
  // A domain and the ticks and labels expected inside it.
  struct Case {
    double lower, upper;
    std::vector<double> ticks;
    QStringList labels;
  };
  // Ticks are round steps that fall inside the domain: 200 bytes over 0–1000, 0.2 GB over a 0.7 GB
  // window, 100 GB over 30–370 GB. Sizes under 1 KB read "1 KB" and zero reads "Zero KB"; an empty
  // or inverted domain gives no ticks.
  const Case cases[] = {
      {0, 1000, {0, 200, 400, 600, 800, 1000}, {"Zero KB", "1 KB", "1 KB", "1 KB", "1 KB", "1 KB"}},
      {499.65e9, 500.35e9, {499.8e9, 500e9, 500.2e9}, {"499.8 GB", "500 GB", "500.2 GB"}},
      {30e9, 370e9, {100e9, 200e9, 300e9}, {"100 GB", "200 GB", "300 GB"}},
      {0,
       1.03e12,
       {0, 0.2e12, 0.4e12, 0.6e12, 0.8e12, 1e12},
       {"Zero KB", "200 GB", "400 GB", "600 GB", "800 GB", "1 TB"}},
      {5, 5, {}, {}},
      {6, 5, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upper);
    const auto ticks = valueTicks(c.lower, c.upper);
    // The count is checked first so the loop below can index both vectors.
    ASSERT_EQ(ticks.size(), c.ticks.size());
    QStringList labels;
    for (size_t i = 0; i < ticks.size(); ++i) {
      // A relative tolerance, plus 1e-9 so the zero tick still has some room.
      EXPECT_NEAR(ticks[i], c.ticks[i], c.ticks[i] * 1e-9 + 1e-9);
      labels << valueLabel(ticks[i]);
    }
    EXPECT_EQ(labels, c.labels);
  }
  // A negative value reads as zero.
  EXPECT_EQ(valueLabel(-3e9), QStringLiteral("Zero KB"));
  // NaN gives an empty label.
  EXPECT_EQ(valueLabel(std::nan("")), QString());
}

// Ticks are placed at local midnights a whole number of days apart; the zone is passed in, here
// UTC, so the labels are fixed.
TEST(SpaceChartScale, DateTicksFallOnMidnightsADayCountApart) {
  const QTimeZone utc = QTimeZone::utc();
  // Noon minus 12 hours.
  const double midnight = kTrendsLogicNow - 43'200;  // 15 January 2027, 00:00 UTC
  struct Case {
    double start, end;
    std::vector<double> ticks;
    QStringList labels;
  };
  // Worked spacings: 4 days gives every midnight, both ends included. 10 days from noon gives
  // every second midnight from Jan 16. 120 days starts on Sep 17 at noon, so ticks run 30 days
  // apart from the first midnight, Sep 18.
  const Case cases[] = {
      // Three hours inside one day: no midnight, the start stands alone.
      {kTrendsLogicNow, kTrendsLogicNow + 3 * 3600, {kTrendsLogicNow}, {"Jan 15"}},
      {midnight,
       midnight + 4 * kTrendsLogicDay,
       {midnight, midnight + kTrendsLogicDay, midnight + 2 * kTrendsLogicDay, midnight + 3 * kTrendsLogicDay,
        midnight + 4 * kTrendsLogicDay},
       {"Jan 15", "Jan 16", "Jan 17", "Jan 18", "Jan 19"}},
      // Ten days: every second day from the first midnight.
      {kTrendsLogicNow,
       kTrendsLogicNow + 10 * kTrendsLogicDay,
       {midnight + kTrendsLogicDay, midnight + 3 * kTrendsLogicDay, midnight + 5 * kTrendsLogicDay,
        midnight + 7 * kTrendsLogicDay, midnight + 9 * kTrendsLogicDay},
       {"Jan 16", "Jan 18", "Jan 20", "Jan 22", "Jan 24"}},
      // 120 days: a month apart.
      {kTrendsLogicNow - 120 * kTrendsLogicDay, kTrendsLogicNow, {}, {"Sep 18", "Oct 18", "Nov 17", "Dec 17"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.labels.join(' ').toStdString());
    const auto ticks = dateTicks(c.start, c.end, utc);
    // An empty expected list means only the labels are checked.
    if (!c.ticks.empty()) {
      EXPECT_EQ(ticks, c.ticks);
    }
    QStringList labels;
    for (double t : ticks) labels << dateLabel(t, utc);
    EXPECT_EQ(labels, c.labels);
  }
}

// ---- Folder changes -----------------------------------------------------------------------------

namespace {

// Builds a snapshot whose folder map always holds the root at `total`. Because of emplace, a root
// already in `folders` keeps its own size instead.
ScanSnapshot snapshot(const std::string& id, double date, const std::string& root, int64_t total = 0,
                      std::map<std::string, int64_t> folders = {}, std::map<std::string, int64_t> buckets = {}) {
  ScanSnapshot s;
  s.id = id;
  s.date = date;
  s.root = root;
  s.total = total;
  s.folders = std::move(folders);
  // emplace does not overwrite, so a caller-supplied root entry wins.
  s.folders.emplace(root, total);
  s.buckets = std::move(buckets);
  return s;
}

}  // namespace

TEST(ChangesComparison, RootIsTheScansFoldedPathElseTheNewestSnapshots) {
  // B and C share the newest date, with B first in store order.
  const std::vector<ScanSnapshot> stored{snapshot("A", kTrendsLogicNow - 10, "/a"),
                                         snapshot("B", kTrendsLogicNow, "/b"), snapshot("C", kTrendsLogicNow, "/c"),
                                         snapshot("D", kTrendsLogicNow - 5, "/d")};
  struct Case {
    std::optional<std::string> scanRoot;
    std::vector<ScanSnapshot> stored;
    std::optional<std::string> root;
  };
  // The system-data prefix is folded only as a whole path component ("/System/Volumes/Database"
  // stays as it is). A scan root wins even when no snapshots exist. Without one, the root comes
  // from the newest snapshot, else none.
  const Case cases[] = {
      {"/System/Volumes/Data", stored, "/"},
      {"/System/Volumes/Data/Users/ann", stored, "/Users/ann"},
      {"/System/Volumes/Database", stored, "/System/Volumes/Database"},
      {"/home/ann", {}, "/home/ann"},
      {std::nullopt, stored, "/b"},  // newest date; the first of equal dates in store order
      {std::nullopt, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scanRoot.value_or("(none)"));
    EXPECT_EQ(changesRoot(c.scanRoot, c.stored), c.root);
  }
}

TEST(ChangesComparison, BaselineIsTheChosenEarlierScanElseTheOneBeforeTheLatest) {
  // The list is newest first; L is the latest and E1, E2 are the earlier scans.
  const std::vector<ScanSnapshot> newestFirst{snapshot("L", kTrendsLogicNow, "/r"),
                                              snapshot("E1", kTrendsLogicNow - kTrendsLogicDay, "/r"),
                                              snapshot("E2", kTrendsLogicNow - 2 * kTrendsLogicDay, "/r")};
  struct Case {
    std::optional<std::string> chosen;
    std::string baseline;
  };
  // An unknown id, or the latest's own id, falls back to E1, the scan just before the latest.
  const Case cases[] = {{std::nullopt, "E1"}, {"E2", "E2"}, {"E1", "E1"}, {"pruned", "E1"}, {"L", "E1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.value_or("(none)"));
    const auto comparison = ChangesComparison::make(newestFirst, c.chosen);
    ASSERT_TRUE(comparison);
    EXPECT_EQ(comparison->latest.id, "L");
    // The latest is never in `earlier`, so two of three remain.
    EXPECT_EQ(comparison->earlier.size(), 2u);
    EXPECT_EQ(comparison->baseline.id, c.baseline);
  }
  // A single snapshot has nothing to compare with, so there is no comparison.
  EXPECT_FALSE(ChangesComparison::make({snapshot("L", kTrendsLogicNow, "/r")}, std::nullopt));
}

TEST(ChangesComparison, RowsNameTheFolderTagItAndScaleItsBar) {
  struct Case {
    FolderChange change;
    int64_t largest;
    ChangeRowContent row;
  };
  // Builds the expected row; the arrow symbol follows `grew`.
  auto content = [](QString id, QString title, bool isNew, bool isRemoved, QString path, QString delta, QString size,
                    bool grew, double share) {
    return ChangeRowContent{
        id,   title, isNew, isRemoved,
        path, delta, size,  grew ? QStringLiteral("arrow.up.right") : QStringLiteral("arrow.down.right"),
        grew, share};
  };
  // A path under this home is shown with "~" in place of the home folder.
  const std::string kHome = "/home/me";  // shown as "~"
  // The bar share is |delta| / largest: 250 MB of 2 GB is 0.125 and 400 MB is 0.2. Before 0 marks
  // a folder new and after 0 marks it removed, unless it is a remainder. A remainder gets "#rest"
  // on its id, an "Other items in" title and no size. The system-data prefix is dropped from the
  // shown path but kept in the id.
  const Case cases[] = {
      {{"/home/me/Movies", 1 * kTrendsLogicGB, 3 * kTrendsLogicGB, false},
       2 * kTrendsLogicGB,
       content("/home/me/Movies", "Movies", false, false, "~/Movies", "+2 GB", "3 GB", true, 1.0)},
      {{"/data/Movies", 1 * kTrendsLogicGB, 3 * kTrendsLogicGB, false},
       2 * kTrendsLogicGB,
       content("/data/Movies", "Movies", false, false, "/data/Movies", "+2 GB", "3 GB", true, 1.0)},
      {{"/data/Cache", 500 * kTrendsLogicMB, 250 * kTrendsLogicMB, false},
       2 * kTrendsLogicGB,
       content("/data/Cache", "Cache", false, false, "/data/Cache", kTrendsLogicMinus + "250 MB", "250 MB", false,
               0.125)},
      {{"/data/New", 0, 400 * kTrendsLogicMB, false},
       2 * kTrendsLogicGB,
       content("/data/New", "New", true, false, "/data/New", "+400 MB", "400 MB", true, 0.2)},
      {{"/data/Gone", 300 * kTrendsLogicMB, 0, false},
       2 * kTrendsLogicGB,
       content("/data/Gone", "Gone", false, true, "/data/Gone", kTrendsLogicMinus + "300 MB", "Zero KB", false, 0.15)},
      // A remainder: before is 0 but it is not new; no size of its own.
      {{"/data/Library", 0, 150 * kTrendsLogicMB, true},
       2 * kTrendsLogicGB,
       content("/data/Library#rest", "Other items in Library", false, false, "/data/Library", "+150 MB", "", true,
               0.075)},
      {{"/data/Library", 0, -150 * kTrendsLogicMB, true},
       2 * kTrendsLogicGB,
       content("/data/Library#rest", "Other items in Library", false, false, "/data/Library",
               kTrendsLogicMinus + "150 MB", "", false, 0.075)},
      {{"/", 1 * kTrendsLogicGB, 2 * kTrendsLogicGB, false},
       1 * kTrendsLogicGB,
       content("/", "/", false, false, "/", "+1 GB", "2 GB", true, 1.0)},
      {{"/System/Volumes/Data/x", 1 * kTrendsLogicGB, 2 * kTrendsLogicGB, false},
       1 * kTrendsLogicGB,
       content("/System/Volumes/Data/x", "x", false, false, "/x", "+1 GB", "2 GB", true, 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change.path);
    // Rows are compared as a whole, every field at once.
    EXPECT_EQ(changeRowContent(c.change, c.largest, kHome), c.row);
  }
}

TEST(ChangesComparison, LargestChangeAndBarWidths) {
  // With no changes the largest is 1, not 0.
  EXPECT_EQ(largestChange({}), 1);
  // Magnitudes are compared, remainders included: +5, −8 and −3 give 8.
  EXPECT_EQ(largestChange({{"/a", 0, 5, false}, {"/b", 10, 2, false}, {"/c", 0, -3, true}}), 8);
  // A change from max to min overflows int64, and the expected result is the largest int64.
  EXPECT_EQ(largestChange({{"/a", std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(), false}}),
            std::numeric_limits<int64_t>::max());
  // The width is share × the full width.
  EXPECT_DOUBLE_EQ(changeBarWidth(1.0, 110), 110);
  EXPECT_DOUBLE_EQ(changeBarWidth(0.5, 110), 55);
  // Any share gives at least 3 points of width, so 0.001 × 110 is raised to 3.
  EXPECT_DOUBLE_EQ(changeBarWidth(0.001, 110), 3);  // a tiny change still shows
  // NaN also gets the minimum width.
  EXPECT_DOUBLE_EQ(changeBarWidth(std::nan(""), 110), 3);
}

TEST(ChangesComparison, CardContentForNoneOneAndSeveralSnapshots) {
  // The store keeps only well-formed ids.
  const std::string kE2 = "3F2504E0-4F89-41D3-9A0C-000000000002", kE1 = "3F2504E0-4F89-41D3-9A0C-000000000001";
  const std::string kL = "3F2504E0-4F89-41D3-9A0C-00000000000A", kL2 = "3F2504E0-4F89-41D3-9A0C-00000000000B";
  const std::string kX = "3F2504E0-4F89-41D3-9A0C-00000000000C";
  // Baseline labels like "Jan 12, 2027 at …" are local times, so they are read in UTC.
  ScopedUtc utc;
  // A fresh folder for the store, so it starts with no snapshots.
  test::TempDir dir;
  TrendStore trends(dir.path());
  const std::string root = "/r";
  // Every call rebuilds the card from the store as it stands, with a fixed now and home.
  auto content = [&](std::optional<std::string> baseline = std::nullopt) {
    return changesCardContent(root, trends, baseline, kTrendsLogicNow, "/home/me");
  };
  // With no snapshots the card asks for a first scan.
  EXPECT_EQ(content().face, ChangesCardContent::Face::noSnapshot);
  EXPECT_EQ(content().firstText,
            QStringLiteral("Tolvex remembers each scan. After the second one you’ll see exactly which "
                           "folders grew in between."));

  // Nine days before now is described as "last week".
  trends.recordSnapshot(snapshot(kE2, kTrendsLogicNow - 9 * kTrendsLogicDay, root, 10 * kTrendsLogicGB));
  EXPECT_EQ(content().face, ChangesCardContent::Face::oneSnapshot);
  EXPECT_EQ(content().firstText, QStringLiteral("First measurement saved last week. Scan again another day and Tolvex "
                                                "will show exactly which folders grew."));
  // Another root's snapshot does not count for this one.
  trends.recordSnapshot(snapshot(kX, kTrendsLogicNow - kTrendsLogicDay, "/other", 1));
  EXPECT_EQ(content().face, ChangesCardContent::Face::oneSnapshot);

  // Eight categories changed by at least 50 MB; folders: more than 14 qualify.
  std::map<std::string, int64_t> before, after, bucketsBefore, bucketsAfter;
  // Folder f(i) grows by (i + 1) × 100 MB, so f19 grows by 2 GB and f0 by 100 MB. Fourteen rows,
  // largest first, run from f19 down to f6.
  for (int i = 0; i < 20; ++i) {
    const std::string path = root + "/f" + std::to_string(i);
    before[path] = 1 * kTrendsLogicGB;
    after[path] = 1 * kTrendsLogicGB + (i + 1) * 100 * kTrendsLogicMB;
  }
  // Odd keys grow and even keys shrink by (key + 1) × 50 MB, so the magnitudes run from 50 to 400
  // MB. The six largest are keys 7 down to 2, and key 7 (+400 MB) is expected to lead as app data.
  for (int b = 0; b < 8; ++b) {
    bucketsBefore[std::to_string(b)] = 1 * kTrendsLogicGB;
    bucketsAfter[std::to_string(b)] = 1 * kTrendsLogicGB + (b % 2 ? 1 : -1) * (b + 1) * 50 * kTrendsLogicMB;
  }
  // E1 is three days old at 10 GB.
  trends.recordSnapshot(
      snapshot(kE1, kTrendsLogicNow - 3 * kTrendsLogicDay, root, 10 * kTrendsLogicGB, before, bucketsBefore));
  // L is half an hour old at 31 GB, which gives the +21 GB total.
  trends.recordSnapshot(
      snapshot(kL, kTrendsLogicNow - 1800, root, 10 * kTrendsLogicGB + 21 * kTrendsLogicGB, after, bucketsAfter));

  const ChangesCardContent c = content();
  EXPECT_EQ(c.face, ChangesCardContent::Face::comparison);
  // With no choice, the baseline is E1, the scan just before the latest.
  EXPECT_EQ(c.baselineID, kE1);
  EXPECT_EQ(c.sinceText, QStringLiteral("Since 3 days ago"));
  // Only earlier scans are offered, newest first; the latest and the other root's snapshot are not
  // listed.
  ASSERT_EQ(c.baselines.size(), 2u);
  EXPECT_EQ(c.baselines[0].first, kE1);
  EXPECT_EQ(c.baselines[1].first, kE2);
  EXPECT_TRUE(c.baselines[0].second.startsWith(QStringLiteral("Jan 12, 2027 at ")));
  EXPECT_EQ(c.totalText, QStringLiteral("+21 GB"));
  EXPECT_TRUE(c.totalGrew);
  EXPECT_EQ(c.fromToText, QStringLiteral("from 10 GB to 31 GB scanned"));
  ASSERT_EQ(c.chips.size(), 6u);  // of 8, the 6 largest, largest first
  EXPECT_EQ(c.chips.front().bucket, StorageBucket::appData);
  EXPECT_EQ(c.chips.front().delta, 400 * kTrendsLogicMB);
  EXPECT_EQ(c.chips.back().bucket, StorageBucket::images);
  ASSERT_EQ(c.rows.size(), 14u);
  EXPECT_EQ(c.rows.front().title, QStringLiteral("f19"));
  EXPECT_EQ(c.rows.front().deltaText, QStringLiteral("+2 GB"));
  EXPECT_EQ(c.rows.back().title, QStringLiteral("f6"));

  // The older baseline: the same total both times reads "+" and zero, not grown.
  const ChangesCardContent older = content(kE2);
  EXPECT_EQ(older.baselineID, kE2);
  EXPECT_EQ(older.sinceText, QStringLiteral("Since last week"));
  EXPECT_EQ(older.totalText, QStringLiteral("+21 GB"));
  // kL2 comes 30 minutes after L, and its 10 GB equals E2's total.
  trends.recordSnapshot(snapshot(kL2, kTrendsLogicNow, root, 10 * kTrendsLogicGB));  // within the hour: replaces L
  const ChangesCardContent same = content(kE2);
  // A zero change still carries "+", and totalGrew stays false.
  EXPECT_EQ(same.totalText, QStringLiteral("+Zero KB"));
  EXPECT_FALSE(same.totalGrew);
  // Neither E2 nor the new latest has buckets, so there are no category chips.
  EXPECT_TRUE(same.chips.empty());
}

// ---- Finding a changed folder in the loaded tree --------------------------------------------------

TEST(ExplorerNavigation, APathIsFoundNameByNameBelowTheRootPassingOverDeletedNodes) {
  // The root node can be named differently from the path snapshots use for it, as in the last
  // case.
  struct Case {
    std::string rootName;  // the scan root node's name (its path)
    std::string rootPath;  // as the snapshots write it
    std::string path;
    std::string found;  // the node's path; empty for none
  };
  // A trailing slash is ignored. A deleted node, a path deeper than the tree, a shared text
  // prefix, or another tree are all not found. A snapshot path of "/" is matched under a root node
  // named "/System/Volumes/Data".
  const Case cases[] = {
      {"/scan", "/scan", "/scan", "/scan"},
      {"/scan", "/scan", "/scan/a/b", "/scan/a/b"},
      {"/scan", "/scan", "/scan/a/b/", "/scan/a/b"},
      {"/scan", "/scan", "/scan/a/gone", ""},      // deleted since the scan
      {"/scan", "/scan", "/scan/a/b/deeper", ""},  // below the loaded tree
      {"/scan", "/scan", "/scanner/a", ""},        // a text prefix is not a folder prefix
      {"/scan", "/scan", "/other", ""},
      {"/", "/", "/a/b", "/a/b"},  // a scan of the whole disk
      {"/System/Volumes/Data", "/", "/a/b", "/System/Volumes/Data/a/b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new in-memory tree for each case, so the deleted flag does not carry over.
    test::MemTree t(c.rootName);
    FileNode* a = t.folder(t.root, "a");
    t.folder(a, "b");
    // Marked deleted, so the lookup must pass over it.
    FileNode* gone = t.folder(a, "gone");
    gone->deleted = true;
    // A file sits beside the folders but is never a target here.
    t.file(a, "file.bin", 1 << 20);
    FileNode* node = nodeAtPath(t.root, c.rootPath, c.path);
    // Not found is compared as an empty path.
    EXPECT_EQ(node ? node->path() : std::string(), c.found);
  }
}
