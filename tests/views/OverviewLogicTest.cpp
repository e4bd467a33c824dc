// The Overview's pure parts: the header texts and statistic tiles, the composition model (its
// "The system and other" slice, bar total, centre text and donut sectors with their hit test), the
// largest-folder picks, and the trend teaser over the root's snapshots.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/HandTree.h"
#include "views/analysis/logic/BiggestFolders.h"
#include "views/analysis/logic/Composition.h"
#include "views/analysis/logic/OverviewStats.h"
#include "views/analysis/logic/TrendTeaserModel.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Sizes in the logic tests are decimal gigabytes, so the formatted figures come out round: 350 *
// kGB is shown as "350 GB".
constexpr int64_t kGB = 1'000'000'000;
constexpr int64_t kMiB = 1 << 20;
// A fixed clock for the relative-time texts. Each test passes it as `now`, so "2 hours ago" and "3
// days ago" do not depend on when the test runs.
constexpr double kOverviewLogicNow = 1'800'000'000;
// The trend teaser writes a drop with the typographic minus sign U+2212, not with an ASCII hyphen.
// The expected texts are built with this constant for that reason.
const QString kMinus = QStringLiteral("\u2212");

ScanResult scanOfSize(int64_t rootSize, int64_t directories = 48'210, int64_t unreadable = 0) {
  // The tree is static, so every call hands out the same root node and overwrites its size. A
  // ScanResult is only valid until the next call, so each test must finish with one scan before it
  // builds another.
  static HandTree tree("/scan");  // the node outlives the result
  ScanResult scan;
  scan.root = tree.root();
  scan.root->size = rootSize;
  scan.totalDirectories = directories;
  scan.unreadableDirectories = unreadable;
  return scan;
}

std::vector<QString> titles(const std::vector<OverviewStat>& stats) {
  std::vector<QString> out;
  for (const OverviewStat& s : stats) out.push_back(s.title);
  return out;
}

}  // namespace

// ---- Header and tiles ----------------------------------------------------------------------------

TEST(OverviewStats, SubtitleGroupsTheFilesAndShowsOneDecimalOfSecondsOrLessThanATenth) {
  struct Case {
    int64_t files;
    double duration;
    const char* expected;
  } cases[] = {
      {1'234'567, 42.3, "Entire disk · 1,234,567 files in 42.3 s"},
      {5'247, 0.04, "Entire disk · 5,247 files in less than 0.1 s"},
      {0, 0.0, "Entire disk · 0 files in less than 0.1 s"},
      {7, 0.05, "Entire disk · 7 files in 0.1 s"},
      {12, 125.37, "Entire disk · 12 files in 125.4 s"},
      {5, std::nan(""), "Entire disk · 5 files"},
      {5, -1.0, "Entire disk · 5 files"},
  };
  // The duration is rounded to one decimal. A time that rounds to 0.0 becomes "less than 0.1 s":
  // 0.04 gives that text, while 0.05 rounds up to "0.1 s". A NaN or negative duration drops the
  // time part entirely.
  for (const Case& c : cases)
    EXPECT_EQ(overviewSubtitle(QStringLiteral("Entire disk"), c.files, c.duration), QString::fromUtf8(c.expected));
  // 7200 seconds before the given now gives the "Scanned 2 hours ago" text.
  EXPECT_EQ(scannedText(kOverviewLogicNow - 7200, kOverviewLogicNow), QStringLiteral("Scanned 2 hours ago"));
}

TEST(OverviewStats, VolumeTilesComeFirstAndNegativeFiguresShowAsZero) {
  const ScanResult scan = scanOfSize(300 * kGB);
  // Used is total minus available: 500 − 150 = 350 GB, which is 70% of 500. Purgeable is the third
  // figure minus available: 180 − 150 = 30 GB. Scanned is the root's size, and its caption is the
  // directory count.
  std::vector<OverviewStat> tiles = overviewStats(VolumeInfo{"Disk", 500 * kGB, 150 * kGB, 180 * kGB}, scan);
  ASSERT_EQ(titles(tiles), (std::vector<QString>{"Used", "Free", "Purgeable", "Scanned"}));
  EXPECT_EQ(tiles[0].value, "350 GB");
  EXPECT_EQ(tiles[0].caption, QString::fromUtf8("of 500 GB · 70%"));
  EXPECT_EQ(tiles[0].symbol, "internaldrive.fill");
  EXPECT_EQ(tiles[1].value, "150 GB");
  EXPECT_EQ(tiles[1].caption, "Available right now");
  EXPECT_EQ(tiles[2].value, "30 GB");
  EXPECT_EQ(tiles[2].symbol, "icloud.and.arrow.down.fill");
  EXPECT_EQ(tiles[3].value, "300 GB");
  EXPECT_EQ(tiles[3].caption, "48,210 folders");

  // Important-usage space below the available space, and more available than total.
  tiles = overviewStats(VolumeInfo{"Disk", 100 * kGB, 120 * kGB, 90 * kGB}, scan);
  // Available (120) exceeds total (100), so Used would be −20 GB and is clamped to "Zero KB".
  // Purgeable would be 90 − 120 < 0, so its tile is left out.
  EXPECT_EQ(tiles[0].value, "Zero KB");
  EXPECT_EQ(titles(tiles), (std::vector<QString>{"Used", "Free", "Scanned"})) << "nothing purgeable: no tile for it";
}

// Blocks kept back for the administrator are neither used nor free: "Used" is what `df` shows, as a
// share of what the user can fill, and a whole-disk bar ends where the user's space ends.
TEST(OverviewStats, UsedLeavesOutWhatTheFileSystemKeepsBack) {
  // The fifth figure is the space the file system keeps back. Total and available are the same
  // kind of figures as in the test above.
  const VolumeInfo volume{"Disk", 270 * kGB, 52 * kGB, 52 * kGB, 13 * kGB};
  const std::vector<OverviewStat> tiles = overviewStats(volume, scanOfSize(100 * kGB));
  // 270 − 52 available − 13 kept back = 205 GB used.
  EXPECT_EQ(tiles[0].value, "205 GB");
  // The percentage is of the fillable space: 205 / (270 − 13) = 205 / 257 ≈ 79.8%, shown as 80%.
  // The "of" figure is still the full 270 GB.
  EXPECT_EQ(tiles[0].caption, QString::fromUtf8("of 270 GB · 80%"));
  EXPECT_EQ(tiles[1].value, "52 GB");
  const Composition whole = Composition::make({{StorageBucket::video, 100 * kGB}}, volume, ScanTarget::wholeDisk(),
                                              100 * kGB);
  // The unseen slice is used minus scanned: 205 − 100 = 105 GB.
  EXPECT_EQ(whole.otherSize, 105 * kGB);
  // The bar total is 270 − 13 = 257 GB. That is 100 scanned + 105 other + 52 available.
  EXPECT_EQ(whole.barTotal, 257 * kGB) << "what is left of the bar is what is available";
}

TEST(OverviewStats, WithoutVolumeOnlyTheScannedTileAndUnreadableFoldersCaptionIt) {
  // With no volume only the Scanned tile remains, and its −5 size is clamped to zero. A nonzero
  // unreadable count (3) replaces the folder count (10) in the caption.
  const std::vector<OverviewStat> tiles = overviewStats(std::nullopt, scanOfSize(-5, 10, 3));
  ASSERT_EQ(titles(tiles), (std::vector<QString>{"Scanned"}));
  EXPECT_EQ(tiles[0].value, "Zero KB");
  EXPECT_EQ(tiles[0].caption, "3 folders without access");
  EXPECT_EQ(tiles[0].symbol, "magnifyingglass");
}

// ---- Composition ---------------------------------------------------------------------------------

TEST(Composition, WholeDiskScanAddsTheUsedSpaceItCouldNotSee) {
  // Used here is 500 − 150 = 350 GB. The breakdown adds up to 300 GB.
  const VolumeInfo volume{"Disk", 500 * kGB, 150 * kGB, 150 * kGB};
  const std::vector<std::pair<StorageBucket, int64_t>> breakdown{{StorageBucket::video, 200 * kGB},
                                                                 {StorageBucket::documents, 100 * kGB}};
  struct Case {
    std::optional<VolumeInfo> volume;
    std::optional<ScanTarget> target;
    int64_t scanned;
    int64_t other, total, barTotal;
  } cases[] = {
      {volume, ScanTarget::wholeDisk(), 300 * kGB, 50 * kGB, 350 * kGB, 500 * kGB},
      {volume, ScanTarget::home(), 300 * kGB, 0, 300 * kGB, 300 * kGB},
      {volume, ScanTarget::folder("/data"), 300 * kGB, 0, 300 * kGB, 300 * kGB},
      {volume, ScanTarget::wholeDisk(), 400 * kGB, 0, 300 * kGB, 500 * kGB},  // more scanned than used
      {std::nullopt, ScanTarget::wholeDisk(), 300 * kGB, 0, 300 * kGB, 300 * kGB},
      {volume, std::nullopt, 300 * kGB, 0, 300 * kGB, 300 * kGB},
  };
  // Case by case: a whole-disk scan of 300 GB adds 350 − 300 = 50 GB of other and stretches the
  // bar to the 500 GB volume. Home and folder targets, a missing volume or a missing target add
  // nothing, so the bar equals the 300 GB breakdown. Scanning 400 GB (more than used) clamps other
  // to 0, but the whole-disk bar still spans 500 GB.
  for (const Case& c : cases) {
    const Composition comp = Composition::make(breakdown, c.volume, c.target, c.scanned);
    EXPECT_EQ(comp.otherSize, c.other);
    EXPECT_EQ(comp.total, c.total);
    EXPECT_EQ(comp.barTotal, c.barTotal);
    const std::vector<Segment> segments = comp.segments();
    // Segments follow the breakdown order, then the "macos" segment for the unseen slice, which is
    // appended only when that slice is positive.
    ASSERT_EQ(segments.size(), c.other > 0 ? 3u : 2u);
    EXPECT_EQ(segments[0].id, "Video");
    EXPECT_EQ(segments[0].value, 200 * kGB);
    if (c.other > 0) {
      EXPECT_EQ(segments[2].id, "macos");
      EXPECT_EQ(segments[2].title, "The system and other");
      EXPECT_EQ(segments[2].value, c.other);
    }
  }
}

TEST(Composition, CentreAndPercentagesAreOfTheTotalWithTheOtherSlice) {
  const Composition comp =
      Composition::make({{StorageBucket::video, 200 * kGB}, {StorageBucket::documents, 100 * kGB}},
                        VolumeInfo{"Disk", 500 * kGB, 100 * kGB, 100 * kGB}, ScanTarget::wholeDisk(), 300 * kGB);
  // Used is 500 − 100 = 400 GB, and scanned is 300, so other is 100. The total is the 300 GB
  // breakdown plus 100 GB = 400 GB.
  EXPECT_EQ(comp.total, 400 * kGB);
  EXPECT_EQ(comp.percent(200 * kGB), "50%");  // of 400 GB, not of the 500 GB volume
  EXPECT_EQ(comp.centre(std::nullopt), (CompositionCentre{"400 GB", "Total"}));
  EXPECT_EQ(comp.centre(StorageBucket::video), (CompositionCentre{"200 GB", "Video"}));
  // Trash has no row in this breakdown. The centre then keeps the overall 400 GB value but still
  // captions it with the bucket's name.
  EXPECT_EQ(comp.centre(StorageBucket::trash), (CompositionCentre{"400 GB", "Trash"}));
}

TEST(Composition, SectorsGoRoundOnceInOrderAndTheHitTestFindsEach) {
  // Volume used is 200 − 100 = 100, and the scan covers 80, so other is 20 and the total is 100.
  // The spans are then −180 (video), −90 (documents), −18 (audio) and −72 (other), in degrees.
  const Composition comp =
      Composition::make({{StorageBucket::video, 50}, {StorageBucket::documents, 25}, {StorageBucket::audio, 5}},
                        VolumeInfo{"Disk", 200, 100, 100}, ScanTarget::wholeDisk(), 80);
  const std::vector<DonutSector> sectors = comp.sectors();
  ASSERT_EQ(sectors.size(), 4u);
  EXPECT_EQ(sectors[0].bucket, StorageBucket::video);
  EXPECT_EQ(sectors[3].bucket, std::nullopt);  // "The system and other" last
  // Angles follow Qt's convention: 90 is twelve o'clock, and negative spans run clockwise. So
  // sectors chain from the top, each starting where the previous one ends.
  EXPECT_DOUBLE_EQ(sectors[0].startAngle, 90);
  double sum = 0;
  for (size_t i = 0; i < sectors.size(); ++i) {
    sum += sectors[i].spanAngle;
    if (i > 0) {
      EXPECT_DOUBLE_EQ(sectors[i].startAngle, sectors[i - 1].startAngle + sectors[i - 1].spanAngle);
    }
  }
  // The spans together make exactly one clockwise turn.
  EXPECT_NEAR(sum, -360, 1e-9);

  const QPointF centre(100, 100);
  // The hole's radius is ratio × outer = 62. A point hits only if its distance from the centre
  // lies between 62 and 100.
  constexpr double outer = 100, ratio = 0.62;
  for (size_t i = 0; i < sectors.size(); ++i) {
    const double angle = (sectors[i].startAngle + sectors[i].spanAngle / 2) * std::numbers::pi / 180;
    // A point at radius 81, midway across the ring, on each sector's middle angle. Its y is
    // negated because screen y grows downwards while the angles grow upwards.
    const QPointF p = centre + QPointF(81 * std::cos(angle), -81 * std::sin(angle));
    EXPECT_EQ(sectorAt(sectors, centre, outer, ratio, p), i) << i;
  }
  // Offset (2, −85) from the centre gives radius ≈ 85, at an angle just clockwise of twelve
  // o'clock. That falls inside video's 90 → −90 span.
  EXPECT_EQ(sectorAt(sectors, centre, outer, ratio, QPointF(102, 15)), 0u);  // just right of twelve o'clock: video
  EXPECT_EQ(sectorAt(sectors, centre, outer, ratio, QPointF(100, 100)), std::nullopt);  // the hole
  // The offset is (0, −55), so the distance is 55, inside the 62 hole.
  EXPECT_EQ(sectorAt(sectors, centre, outer, ratio, QPointF(100, 45)), std::nullopt);   // still the hole (r 55 < 62)
  EXPECT_EQ(sectorAt(sectors, centre, outer, ratio, QPointF(199, 199)), std::nullopt);  // outside the ring
  // A default Composition has nothing to draw, so it yields no sectors at all.
  EXPECT_TRUE(Composition{}.sectors().empty());
}

// ---- Largest folders -------------------------------------------------------------------------------

namespace {

// The size a folder must exceed to be listed. The overview fixture's notes put it at 200 MiB.
constexpr int64_t kLimit = BiggestFolders::kMinimumSize;

// Collects the picked folders' full paths in the order the picker returns them, which is the order
// the tests compare.
std::vector<std::string> picked(const HandTree& tree) {
  std::vector<std::string> out;
  for (FileNode* n : BiggestFolders::folders(tree.root())) out.push_back(n->path());
  return out;
}

}  // namespace

TEST(BiggestFolders, OnlyFoldersBelowTheRootsChildrenAndAboveTheThreshold) {
  HandTree tree("/r");
  tree.folder("", 100 * kGB);
  tree.folder("a", 50 * kGB);  // depth 1: never listed
  tree.folder("b", 40 * kGB);
  // The threshold is strict: a folder of exactly kLimit is not listed, and the walk does not go
  // into it. So its equally large child is never reached either.
  tree.folder("a/exact", kLimit);  // not listed, not entered
  tree.folder("a/exact/inner", kLimit);
  tree.folder("a/over", kLimit + 1);
  // Neither root child is listed. Only a/over, at depth 2 and above the limit, qualifies.
  EXPECT_EQ(picked(tree), (std::vector<std::string>{"/r/a/over"}));

  HandTree shallow("/r");
  shallow.folder("", 10 * kGB);
  shallow.folder("a", 5 * kGB);
  shallow.folder("b", 5 * kGB);
  EXPECT_TRUE(picked(shallow).empty());
  // Here every folder is either the root or one of its children, so nothing is deep enough to be
  // listed. A null root gives an empty list.
  EXPECT_TRUE(BiggestFolders::folders(nullptr).empty());
}

TEST(BiggestFolders, ASubfolderHoldingMostOfAListedFolderTakesItsPlace) {
  // Both Containers sizes lie on the same side of the check in this first tree. The second loop
  // below shows where they diverge.
  for (int64_t containers : {30 * kGB, 27 * kGB}) {
    HandTree tree("/");
    tree.folder("", 400 * kGB);
    tree.folder("Users", 300 * kGB);
    tree.folder("Users/me", 100 * kGB);
    tree.folder("Users/me/Library", 40 * kGB);
    tree.folder("Users/me/Library/Containers", containers);
    tree.folder("Users/me/Movies", 5 * kGB);
    tree.folder("Users/other", 50 * kGB);
    // me (100) is listed; other (50) too; Library (40 > 70 % of 100? no) is dropped, so Containers
    // never has a listed ancestor it could replace other than "me".
    const std::vector<std::string> got = picked(tree);
    EXPECT_EQ(got, (std::vector<std::string>{"/Users/me", "/Users/other"})) << containers;
  }
  for (int64_t containers : {30 * kGB, 27 * kGB}) {
    HandTree tree("/");
    tree.folder("", 400 * kGB);
    tree.folder("Users", 300 * kGB);
    tree.folder("Users/me", 50 * kGB);
    tree.folder("Users/me/Library", 40 * kGB);  // more than 35: replaces the home folder
    tree.folder("Users/me/Library/Containers", containers);
    tree.folder("Users/me/Movies", 5 * kGB);
    // Library (40) replaces me (50) because 40 > 0.7 × 50 = 35. Containers then replaces Library
    // only if it holds more than 0.7 × 40 = 28: 30 does, 27 does not. Movies (5 GB) is listed in
    // either case.
    const std::vector<std::string> expected =
        containers > 28 * kGB ? std::vector<std::string>{"/Users/me/Library/Containers", "/Users/me/Movies"}
                              : std::vector<std::string>{"/Users/me/Library", "/Users/me/Movies"};
    EXPECT_EQ(picked(tree), expected) << containers;
  }
}

// a (30) is picked before b (28). inner (25 > 0.7 × 30 = 21) then takes a's slot, so the result is
// not sorted by size: inner 25 sits above b 28.
TEST(BiggestFolders, ReplacementKeepsThePlaceSoALaterRowMayBeLarger) {
  HandTree tree("/r");
  tree.folder("", 100 * kGB);
  tree.folder("top", 90 * kGB);
  tree.folder("top/a", 30 * kGB);
  tree.folder("top/a/inner", 25 * kGB);
  tree.folder("top/b", 28 * kGB);
  const std::vector<std::string> got = picked(tree);
  EXPECT_EQ(got, (std::vector<std::string>{"/r/top/a/inner", "/r/top/b"}));
}

TEST(BiggestFolders, PackagesAreListedButNotEnteredAndDeletedFoldersAreSkipped) {
  HandTree tree("/r");
  tree.folder("", 100 * kGB);
  tree.folder("Applications", 50 * kGB);
  tree.package("Applications/Big.app", 10 * kGB);
  tree.folder("Applications/Big.app/Contents", 10 * kGB);
  FileNode* gone = tree.folder("Applications/Old", 20 * kGB);
  tree.folder("Applications/Old/Inner", 20 * kGB);
  gone->deleted = true;
  // Big.app is listed as a package, and its Contents is never visited. Old is marked deleted, so
  // it and everything under it, including its 20 GB Inner, are skipped.
  EXPECT_EQ(picked(tree), (std::vector<std::string>{"/r/Applications/Big.app"}));
}

TEST(BiggestFolders, StopsAtNineAndNeverLooksBelowDepthSix) {
  HandTree tree("/r");
  tree.folder("", 100 * kGB);
  tree.folder("p", 99 * kGB);
  // Twelve depth-2 folders sized 20, 19, …, 9 GB. The list is capped at nine, so the largest nine,
  // f0 to f8, are kept in size order.
  for (int i = 0; i < 12; ++i) tree.folder("p/f" + std::to_string(i), (20 - i) * kGB);
  EXPECT_EQ(picked(tree).size(), 9u);
  EXPECT_EQ(picked(tree).front(), "/r/p/f0");
  EXPECT_EQ(picked(tree).back(), "/r/p/f8");

  HandTree deep("/r");
  std::string path;
  for (int depth = 1; depth <= 8; ++depth) {
    path += (path.empty() ? "" : "/") + std::string("d") + std::to_string(depth);
    deep.folder(path, 50 * kGB);  // all equal: each deeper one holds all of its parent
  }
  // The root is given the same 50 GB last. Every level holds all of its parent, which exceeds 70%,
  // so each replacement moves one level down. The walk stops at depth 6, so d7 and d8 are never
  // reached.
  deep.folder("", 50 * kGB);
  // Equal sizes keep pop order (shallow first); each deeper one replaces its parent, down to depth 6.
  EXPECT_EQ(picked(deep), (std::vector<std::string>{"/r/d1/d2/d3/d4/d5/d6"}));
}

// ---- Trend teaser ------------------------------------------------------------------------------------

TEST(TrendTeaserModel, NeedsTwoSnapshotsAndSignsTheChange) {
  // Builds a snapshot of root "/" at the given date with the given total; nothing else is filled
  // in.
  auto snap = [](double date, int64_t total) {
    ScanSnapshot s;
    s.date = date;
    s.root = "/";
    s.total = total;
    return s;
  };
  // With no snapshots, or only one, there is nothing to compare, so no model is made.
  EXPECT_FALSE(TrendTeaserModel::make({}, kOverviewLogicNow));
  EXPECT_FALSE(TrendTeaserModel::make({snap(kOverviewLogicNow, 5)}, kOverviewLogicNow));
  struct Case {
    int64_t latest, previous;
    QString text;
  } cases[] = {
      {12'100'000'000, 10'000'000'000, QStringLiteral("Since the scan 3 days ago: +2.1 GB")},
      {10'000'000'000, 12'100'000'000, QStringLiteral("Since the scan 3 days ago: ") + kMinus + "2.1 GB"},
      {7, 7, QStringLiteral("Since the scan 3 days ago: +Zero KB")},
  };
  for (const Case& c : cases) {
    // Snapshots are given newest first. The newest is compared with the one three days older, and
    // the third, oldest one does not enter the delta. A positive or zero change gets a "+" sign:
    // 12.1 − 10.0 decimal GB gives "+2.1 GB".
    const auto model = TrendTeaserModel::make(
        {snap(kOverviewLogicNow, c.latest), snap(kOverviewLogicNow - 3 * 86'400, c.previous), snap(0, 1)},
        kOverviewLogicNow);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->delta, c.latest - c.previous);
    EXPECT_EQ(model->text, c.text);
  }
  // A damaged store's totals never overflow the difference.
  const auto extreme = TrendTeaserModel::make(
      {snap(kOverviewLogicNow, INT64_MAX), snap(kOverviewLogicNow - 86'400, -5)}, kOverviewLogicNow);
  // INT64_MAX − (−5) would overflow. The delta is saturated at INT64_MAX instead of wrapping
  // around.
  EXPECT_EQ(extreme->delta, INT64_MAX);
}

TEST(TrendTeaserModel, WholeDiskRootsFoldToTheSameKey) {
  EXPECT_EQ(TrendTeaserModel::rootKey("/System/Volumes/Data"), "/");
  EXPECT_EQ(TrendTeaserModel::rootKey("/System/Volumes/Data/Users/me"), "/Users/me");
  EXPECT_EQ(TrendTeaserModel::rootKey("/"), "/");
  EXPECT_EQ(TrendTeaserModel::rootKey("/home/me"), "/home/me");
  // The data-volume prefix is folded only when it is followed by "/" or ends the path.
  // "/System/Volumes/Database" merely shares its leading characters and is kept as it is.
  EXPECT_EQ(TrendTeaserModel::rootKey("/System/Volumes/Database"), "/System/Volumes/Database");
}
