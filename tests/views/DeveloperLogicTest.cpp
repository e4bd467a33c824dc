/*
 * Checks the Developer screen's logic without a window: how header clicks build a sort order with
 * tie-breakers, how selections and totals keep to listed rows, how rows become plan items with
 * their own safety verdicts, and how the virtual disk rows decide growth, fill, totals, the copied
 * mark and the list's height. Small helpers build items and disks with fixed defaults. One test
 * builds a real home whose npm cache is a link to another folder, and shows that a row from the
 * junk rule is planned, judged and deleted just as Junk would handle that item.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engines/Deleter.h"
#include "engines/JunkFinder.h"
#include "platform/FileDates.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"
#include "views/cleanup/DevItemTable.h"
#include "views/cleanup/logic/DeveloperRows.h"
#include "views/cleanup/logic/VirtualDiskRows.h"

using namespace tolvex;

namespace {

// Defaults: last touched at 1.7e9, permanent removal, detail "d"; the size comes third, after the
// title.
DevItem developerLogicItem(std::string path, std::string title, int64_t size, double touched = 1.7e9,
                           Removal removal = Removal::permanent, std::string detail = "d") {
  return DevItem{std::move(path), std::move(title), std::move(detail), size, touched, removal};
}

// Paths in the list's own order, for comparing orders in one expression.
std::vector<std::string> pathsOf(const std::vector<DevItem>& items) {
  std::vector<std::string> paths;
  for (const DevItem& i : items) paths.push_back(i.path);
  return paths;
}

// Only the path, size and capacity vary between disks; the name, the owner, the advice and the
// command are fixed.
VirtualDisk disk(std::string path, int64_t size, int64_t capacity) {
  return VirtualDisk{std::move(path), "d.raw", "Docker Desktop", size, capacity, 0, "advice", "docker system prune"};
}

}  // namespace

// Tracing the cases: largest first gives /p/a (50), then /p/b and /p/c (30 each, in path order),
// then /p/d (10). For the title, "Zeta" sorts first because 'Z' comes before 'a' in byte order,
// and /p/b and /p/d share a title, so size puts /p/b (30) ahead. No date sorts oldest, so /p/a
// then /p/d (1.5e9), /p/b and /p/c. Smallest first gives /p/d, the two 30s in path order, then
// /p/a.
TEST(DeveloperRows, SortOrdersFromTheHeaders) {
  const std::vector<DevItem> items = {
      developerLogicItem("/p/b", "alpha / node_modules", 30, 1.6e9),
      developerLogicItem("/p/a", "Zeta / .venv", 50, kDistantPast),  // a junk item without a date
      developerLogicItem("/p/c", "beta / Pods", 30, 1.7e9),
      developerLogicItem("/p/d", "alpha / node_modules", 10, 1.5e9),
  };
  // One row of expectations: a label for the failure message, the order to apply and the paths
  // expected afterwards.
  struct Case {
    const char* what;
    DevSortOrder order;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Equal sizes fall back to the path.
      {"initial: largest first", initialDevSortOrder(), {"/p/a", "/p/b", "/p/c", "/p/d"}},
      // Plain byte order: upper case before lower case; the earlier size order breaks the tie.
      {"title A to Z", clickedDevHeader(initialDevSortOrder(), DevKey::title), {"/p/a", "/p/b", "/p/d", "/p/c"}},
      {"title Z to A",
       clickedDevHeader(clickedDevHeader(initialDevSortOrder(), DevKey::title), DevKey::title),
       {"/p/c", "/p/b", "/p/d", "/p/a"}},
      // No date sorts as the oldest.
      {"oldest project first",
       clickedDevHeader(initialDevSortOrder(), DevKey::lastTouched),
       {"/p/a", "/p/d", "/p/b", "/p/c"}},
      {"smallest first", clickedDevHeader(initialDevSortOrder(), DevKey::size), {"/p/d", "/p/b", "/p/c", "/p/a"}},
  };
  // Each case sorts its own copy, so no case starts from another case's order.
  for (const Case& c : cases) {
    std::vector<DevItem> rows = items;
    sortDevItems(rows, c.order);
    EXPECT_EQ(pathsOf(rows), c.expected) << c.what;
  }
}

TEST(DeveloperRows, HeaderClicksKeepEarlierKeysAsTieBreakers) {
  const DevSortOrder byTitle = clickedDevHeader(initialDevSortOrder(), DevKey::title);
  // A first click on the title puts it ascending in front of the initial descending size order,
  // which stays on as the tie-breaker.
  EXPECT_EQ(byTitle, (DevSortOrder{{DevKey::title, true}, {DevKey::size, false}}));
  const DevSortOrder byDate = clickedDevHeader(byTitle, DevKey::lastTouched);
  // Each new key goes to the front, and the earlier keys follow in their earlier order.
  EXPECT_EQ(byDate, (DevSortOrder{{DevKey::lastTouched, true}, {DevKey::title, true}, {DevKey::size, false}}));
  // A key already in the list moves to the front rather than appearing twice.
  EXPECT_EQ(clickedDevHeader(byDate, DevKey::size),
            (DevSortOrder{{DevKey::size, true}, {DevKey::lastTouched, true}, {DevKey::title, true}}));
}

// The selection holds paths: any that are not listed are ignored, and the result follows the rows'
// order, not the order the selection was given in.
TEST(DeveloperRows, SelectionCountsOnlyListedRowsInRowOrder) {
  const std::vector<DevItem> rows = {developerLogicItem("/p/a", "a", 5), developerLogicItem("/p/b", "b", 7),
                                     developerLogicItem("/p/c", "c", 11)};
  const auto selected = selectedDevItems(rows, {"/p/c", "/p/gone", "/p/a"});
  EXPECT_EQ(pathsOf(selected), (std::vector<std::string>{"/p/a", "/p/c"}));
  // 5 bytes for /p/a plus 11 for /p/c.
  EXPECT_EQ(totalDevSize(selected), 16);
  EXPECT_TRUE(selectedDevItems(rows, {"/p/gone"}).empty());
  EXPECT_TRUE(selectedDevItems(rows, {}).empty());
  // The sum holds at its limit instead of wrapping round to a negative size.
  const int64_t max = std::numeric_limits<int64_t>::max();
  // The maximum plus one would overflow, so the total stays at the maximum.
  EXPECT_EQ(totalDevSize({developerLogicItem("/x", "x", max), developerLogicItem("/y", "y", 1)}), max);
}

// Plan items copy each row's path, title, size and removal, and take their verdict from the safety
// rules for the path, whichever folder it lies in.
TEST(DeveloperRows, PlanItemsFollowTheRowsWithTheirOwnVerdicts) {
  const std::vector<DevItem> rows = {
      developerLogicItem("/home/me/code/web/node_modules", "web / node_modules", 24, 1.7e9, Removal::permanent),
      developerLogicItem("/etc/ssl", "Xcode \u00B7 Archives \u00B7 ssl", 3, 1.7e9, Removal::trash),
  };
  // The home is /home/me, so /etc/ssl lies outside it.
  const SafetyContext safety = SafetyContext::forPlaces(Places::forHome("/home/me"));
  const auto plan = developerPlan(rows, safety);
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan[0].path, rows[0].path);
  EXPECT_EQ(plan[0].name, "web / node_modules");
  EXPECT_EQ(plan[0].size, 24);
  EXPECT_EQ(plan[0].removal, Removal::permanent);
  EXPECT_EQ(plan[1].name, rows[1].title);
  EXPECT_EQ(plan[1].removal, Removal::trash);
  for (size_t i = 0; i < plan.size(); ++i) {
    const SafetyVerdict expected = SafetyVerdict::forPath(rows[i].path, safety);
    EXPECT_EQ(plan[i].verdict.risk, expected.risk) << rows[i].path;
    EXPECT_EQ(plan[i].verdict.reason, expected.reason) << rows[i].path;
  }
  // The item outside the home stays in the plan, marked protected.
  EXPECT_EQ(plan[1].verdict.risk, Risk::protected_);  // the confirmation refuses it, not the screen
  // No rows give an empty plan.
  EXPECT_TRUE(developerPlan({}, safety).empty());
}

// The npm cache moved to another disk, ~/.npm a link to it: a row made from the junk rule's item is
// planned as Junk plans that item (judged where it lies, within the rule's folder as searched, to the
// Trash as what a link led to), so it is told as it is and its deletion reaches it.
TEST(DeveloperRows, JunkRowsArePlannedAsJunkPlansTheirItems) {
  // Sets up the home so that ~/.npm is a link to a folder in another temporary directory holding
  // one 8192-byte cache file.
  test::TempHome home;
  test::TempDir otherDisk("tolvex-disk");
  test::TreeBuilder(otherDisk.path()).file("npm/_cacache/content-v2/blob", 8192);
  test::TreeBuilder(home.home()).symlink(otherDisk / "npm", ".npm");
  const SafetyContext safety = home.safety();
  const JunkRule* npm = nullptr;
  // The npm rule is picked by its id from the full rule list.
  for (const JunkRule& rule : JunkRule::all())
    if (rule.id == "npm-cache") npm = &rule;
  ASSERT_NE(npm, nullptr);
  // The rule is searched with the clock at 1.8e9 and finds exactly one item, the cache reached
  // through the link.
  const auto finding = scanRule(*npm, safety, 1.8e9);
  ASSERT_TRUE(finding);
  ASSERT_EQ(finding->items.size(), 1u);
  // With no scan, the only rows are those made from the junk findings.
  const auto rows = findDeveloperArtifacts(nullptr, {*finding}, home.home());
  ASSERT_EQ(rows.size(), 1u);

  const auto plan = developerPlan(rows, safety);
  // What Junk itself would plan for that one item under the rule's removal, the reference the
  // row's plan item is compared to.
  const std::vector<PlanItem> asJunk = plannedJunkItems(finding->items[0], npm->removal, safety);
  ASSERT_EQ(asJunk.size(), 1u);
  const PlanItem& junk = asJunk[0];
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan[0].name, rows[0].title);
  ASSERT_TRUE(plan[0].within);
  EXPECT_EQ(plan[0].within, junk.within);
  // The folder the deletion is judged within is where the link leads, on the other disk, and not
  // ~/.npm.
  EXPECT_EQ(plan[0].within->identity.realPath, otherDisk / "npm/_cacache");
  EXPECT_TRUE(plan[0].liesElsewhere);
  EXPECT_EQ(plan[0].removal, Removal::trash);
  EXPECT_EQ(plan[0].verdict.risk, junk.verdict.risk);
  EXPECT_EQ(plan[0].verdict.reason, junk.verdict.reason);

  // The request the sheet makes of it goes through.
  DeletionRequest request = DeletionRequest::make(plan[0].path, plan[0].size, plan[0].removal);
  // The folder to judge within is copied onto the request, as the sheet does, so the deletion
  // reaches the cache behind the link.
  request.within = plan[0].within;
  const DeletionOutcome outcome = performDeletion({request}, safety);
  // Every failure is reported with its reason, not only counted.
  for (const DeletionFailure& failure : outcome.report.failures) ADD_FAILURE() << failure.reason;
  EXPECT_EQ(outcome.report.deletedPaths, (std::vector<std::string>{plan[0].path}));
  // The cache's contents are gone from the other disk itself.
  EXPECT_FALSE(test::pathExists(otherDisk / "npm/_cacache/content-v2"));
}

TEST(DeveloperRows, RevealTakesTheFirstRow) {
  // The first row as given is taken, not the path that sorts first.
  EXPECT_EQ(revealedDevPath({developerLogicItem("/p/b", "b", 1), developerLogicItem("/p/a", "a", 1)}), "/p/b");
  // An empty list reveals nothing.
  EXPECT_FALSE(revealedDevPath({}));
}

TEST(DeveloperRows, CellTextsOfAnItemWithoutADate) {
  // Paths are shown relative to /home/me, and ages are counted from a clock fixed at 1.8e9.
  DevItemModel model("/home/me", [] { return 1.8e9; });
  model.resetRows(
      {developerLogicItem("/home/me/.npm/_cacache/x", "npm cache \u00B7 x", -5, kDistantPast),
       developerLogicItem("/home/me/code/web/node_modules", "web / node_modules", 24'000'000, 1.8e9 - 3 * 86400)});
  // A dash stands in for an item with no date.
  EXPECT_EQ(model.text(0, DevItemModel::lastTouched), QString::fromUtf8("\u2014"));
  EXPECT_EQ(model.text(0, DevItemModel::size), QStringLiteral("Zero KB"));  // a negative size shows as 0
  // The second row was touched 3 × 86,400 seconds before the clock, which reads as three days ago.
  EXPECT_EQ(model.text(1, DevItemModel::lastTouched), QStringLiteral("3 days ago"));
  // 24,000,000 bytes show as "24 MB", in units of 1,000.
  EXPECT_EQ(model.text(1, DevItemModel::size), QStringLiteral("24 MB"));
  EXPECT_EQ(model.whereText(1), QStringLiteral("~/code/web/node_modules"));
  // Columns 0 and 3 are the item and its project's last change.
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Item"));
  EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Project Last Modified"));
}

// A disk can grow only when its capacity shows as a larger size than what it occupies: sizes that
// read the same, or a capacity smaller than the size, give no growth.
TEST(VirtualDiskRows, GrowthFillTotalAndCopiedMark) {
  struct Growth {
    int64_t size, capacity;
    bool canGrow;
  };
  // Each row gives a size, a capacity and whether the disk counts as able to grow.
  const Growth growths[] = {
      {600, 64'000, true},
      {600, 600, false},
      {620'400'000, 620'420'000, false},  // both "620.4 MB"
      {620'400'000, 620'460'000, true},   // "620.4 MB" and "620.5 MB"
      {600, 900, false},                  // both "1 KB"
      {64'000, 600, false},               // larger than its capacity
  };
  // The size and capacity go into the failure message, so a failing row names itself.
  for (const Growth& g : growths)
    EXPECT_EQ(virtualDiskCanGrow(disk("/a", g.size, g.capacity)), g.canGrow) << g.size << " " << g.capacity;
  // 600 occupied of a 2400 capacity is a quarter full.
  EXPECT_DOUBLE_EQ(virtualDiskFill(disk("/a", 600, 2400)), 0.25);
  EXPECT_DOUBLE_EQ(virtualDiskFill(disk("/a", 0, 0)), 0.0);  // never a division by zero
  // The total adds the occupied sizes, 600 + 400 = 1000, not the capacities.
  EXPECT_EQ(totalVirtualDiskSize({disk("/a", 600, 600), disk("/b", 400, 900)}), 1000);
  EXPECT_EQ(totalVirtualDiskSize({}), 0);
  // The copied mark shows only on the disk whose path was copied, and on none when nothing was.
  EXPECT_TRUE(virtualDiskCommandCopied(std::string("/a"), disk("/a", 1, 1)));
  EXPECT_FALSE(virtualDiskCommandCopied(std::string("/a"), disk("/b", 1, 1)));
  EXPECT_FALSE(virtualDiskCommandCopied(std::nullopt, disk("/a", 1, 1)));
}

// Up to two rows the list keeps its natural height; from three it is held to 230, but never made
// taller than its natural height.
TEST(VirtualDiskRows, ListHeightIsCappedFromThreeRows) {
  struct Case {
    size_t rows;
    int natural;
    int expected;
  };
  // Three rows at 450 are cut to 230, and three rows at 200 keep 200.
  const Case cases[] = {{1, 150, 150}, {2, 400, 400}, {3, 450, 230}, {3, 200, 200}, {7, 1100, 230}};
  for (const Case& c : cases)
    EXPECT_EQ(virtualDiskListHeight(c.rows, c.natural), c.expected) << c.rows << " " << c.natural;
}
