/*
 * Checks buildRecommendations, which turns junk findings, an optional scan, developer items, the
 * home path and a fixed clock into cards with an id, size, texts, tint and action. Each test
 * builds its inputs through the local build helper. It then compares whole lists as id:size rows,
 * or single cards found through byID. The cases pin each card's size line, the largest-first
 * order, the exact texts, which scanned files and folders count, and that each card's action calls
 * its callback with the data held when the card was built.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engines/Recommendation.h"
#include "platform/PlatformWords.h"
#include "support/HandTree.h"
#include "support/JunkFixtures.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Home path given in every input. The large-files and Downloads cases place their trees under it,
// and the large-files action receives it.
const std::string kUserHome = "/Users/me";
// Fixed clock in seconds, so age cut-offs such as 180 days are taken from a known now and no test
// reads the real time.
constexpr double kRecommendationNow = 1.8e9;
// Seconds in one day, used to build day-based cut-offs from the fixed clock.
constexpr double kDay = 86400;

// Only the id and size of a card, so a whole list, including its order, can be checked with one
// EXPECT_EQ. The defaulted == compares both fields.
struct Row {
  std::string id;
  int64_t size;
  bool operator==(const Row&) const = default;
};

// gtest finds this PrintTo by argument lookup, so a failing comparison shows rows as id:size.
void PrintTo(const Row& row, std::ostream* out) { *out << row.id << ":" << row.size; }

// Keeps the cards in their built order, so comparing rows also checks the sorting.
std::vector<Row> rowsOf(const std::vector<Recommendation>& list) {
  std::vector<Row> rows;
  for (const Recommendation& r : list) rows.push_back({r.id, r.size});
  return rows;
}

// Fills RecommendationInputs in field order with the fixed home and clock. The scan defaults to
// null, so cards that need a scan stay absent. Actions default to empty callbacks.
std::vector<Recommendation> build(const std::vector<JunkFinding>& junk, const ScanResult* scan = nullptr,
                                  const std::vector<DevItem>& developer = {}, RecommendationActions actions = {}) {
  return buildRecommendations(RecommendationInputs{junk, scan, developer, kUserHome, kRecommendationNow}, actions);
}

// Linear search for the first card with this id. Tests use the null result to assert that a card
// was left out.
const Recommendation* byID(const std::vector<Recommendation>& list, const std::string& id) {
  for (const Recommendation& r : list)
    if (r.id == id) return &r;
  return nullptr;
}

// The path is derived from the size, so items of different sizes stay distinct in one list. Only
// the size and removal vary between tests.
DevItem devItem(int64_t size, Removal removal) {
  return DevItem{"/p/" + std::to_string(size), "p / node_modules", "", size, 0, removal};
}

}  // namespace

// Pins each line from the expected rows. Safe junk summed over rules must exceed 50,000,000:
// 30,000,000 + 20,000,000 gives nothing, while 30,000,000 + 20,000,001 gives one junk row of
// 50,000,001. The Trash must also exceed 50,000,000. Installers need one byte. Backups must exceed
// 1,000,000,000.
TEST(Recommendations, JunkRowsAtTheirThresholds) {
  struct Case {
    const char* name;
    std::vector<JunkFinding> junk;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"safe junk at the line", {findingOf("user-caches", {{"/c/a", 30'000'000}, {"/c/b", 20'000'000}})}, {}},
      {"safe junk over the line",
       {findingOf("user-caches", {{"/c/a", 30'000'000}}), findingOf("saved-state", {{"/s/a", 20'000'001}})},
       {{"junk", 50'000'001}}},
      // The Trash, review rules and rules not marked for Quick Clean never count as safe junk.
      {"what safe junk leaves out",
       {findingOf("trash", {{"/t/a", 40'000'000}}), findingOf("dot-cache", {{"/d/a", 900'000'000}}),
        findingOf("npm-cache", {{"/n/a", 900'000'000}}), findingOf("user-logs", {{"/l/a", 20'000'000}})},
       {}},
      {"trash at the line", {findingOf("trash", {{"/t/a", 50'000'000}})}, {}},
      {"trash over the line", {findingOf("trash", {{"/t/a", 50'000'001}})}, {{"trash", 50'000'001}}},
      {"trash without items", {findingOf("trash", {})}, {}},
      {"installers adding up to nothing", {findingOf("old-installers", {{"/i/a.dmg", 0}, {"/i/b.pkg", 0}})}, {}},
      {"one installer byte", {findingOf("old-installers", {{"/i/a.dmg", 1}})}, {{"installers", 1}}},
      {"backups at the line", {findingOf("ios-backups", {{"/b/1", 1'000'000'000}})}, {}},
      {"backups over the line",
       {findingOf("ios-backups", {{"/b/1", 600'000'000}, {"/b/2", 400'000'001}})},
       {{"backups", 1'000'000'001}}},
      // Equal sizes keep the build order; otherwise the largest comes first.
      {"ties in build order",
       {findingOf("ios-backups", {{"/b/1", 2'000'000'000}}), findingOf("trash", {{"/t/a", 2'000'000'000}}),
        findingOf("old-installers", {{"/i/a.dmg", 3'000'000'000}}),
        findingOf("user-caches", {{"/c/a", 2'000'000'000}})},
       {{"installers", 3'000'000'000}, {"junk", 2'000'000'000}, {"trash", 2'000'000'000}, {"backups", 2'000'000'000}}},
  };
  // Each failure is labelled with its case name, so the failing case can be identified.
  for (const Case& c : cases) EXPECT_EQ(rowsOf(build(c.junk)), c.rows) << c.name;
}

TEST(Recommendations, TextsOfEveryRow) {
  // Two 600,000,000-byte files dated 0 are over 500 MB and far older than 180 days, which gives
  // the old-files card. The 3,000,000,000-byte Downloads folder gives the downloads card.
  HandTree tree("/Users/me");
  tree.file("Movies/a.mov", 600'000'000, 0);
  tree.file("Movies/b.mov", 600'000'000, 0);
  tree.folder("Downloads", 3'000'000'000);
  const ScanResult scan = tree.result();
  // The developer item is 1,500,000,000 bytes removed permanently, above the 1,000,000,000 line.
  // With every other input also above its line, all seven cards appear.
  const auto list = build({findingOf("user-caches", {{"/c/a", 60'000'000}}), findingOf("trash", {{"/t/a", 60'000'000}}),
                           findingOf("old-installers", {{"/i/a.dmg", 1}, {"/i/b.AppImage", 1}}),
                           findingOf("ios-backups", {{"/b/1", 2'000'000'000}})},
                          &scan, {devItem(1'500'000'000, Removal::permanent)});
  struct Expected {
    const char *id, *symbol, *title, *detail;
    RecommendationTint tint;
  };
  const Expected rows[] = {
      {"junk", "sparkles", "Safe junk", "Caches, logs and leftovers that regenerate on their own. One click to clean.",
       RecommendationTint::green},
      {"trash", "trash.fill", "Empty the Trash", "Whatever is in the Trash still takes up space.",
       RecommendationTint::tan},
      {"installers", "shippingbox.fill", "Forgotten installers",
       "2 installers (.AppImage, .dmg) in Downloads older than a week.", RecommendationTint::orange},
      {"backups", "iphone", "iPhone/iPad backups",
       "1 local backup of your devices. If your devices are also backed up elsewhere, you may not need it.",
       RecommendationTint::purple},
      {"oldbig", "clock.badge.exclamationmark.fill", "Forgotten large files",
       "2 files over 500 MB unchanged for 6 months.", RecommendationTint::warning},
      {"dev", "hammer.fill", "Developer artifacts",
       "node_modules, virtual environments and builds that can be regenerated.", RecommendationTint::cyan},
      {"downloads", "arrow.down.circle.fill", "Downloads folder", "Review what you no longer need, sorted by size.",
       RecommendationTint::accent},
  };
  // Seven cards, one of each kind. ASSERT stops here rather than reporting a missing card once per
  // expected row.
  ASSERT_EQ(list.size(), 7u);
  // The kinds the items are of, in the explanation's order; the kinds the row covers when none of the
  // items is of a listed kind; never an empty pair of brackets.
  const std::pair<std::vector<FoundItem>, std::string> kinds[] = {
      {{{"/i/a.deb", 1}, {"/i/b.DEB", 1}}, "2 installers (.deb) in Downloads older than a week."},
      {{{"/i/a.snap", 1}, {"/i/b.rpm", 1}, {"/i/c.iso", 1}},
       "3 installers (.rpm, .snap, .iso) in Downloads older than a week."},
      {{{"/i/a.zip", 1}, {"/i/b", 1}},
       "2 installers (.deb, .rpm, .AppImage, .flatpakref, .flatpakrepo, .snap) in Downloads older than a week."},
  };
  // Each run has no scan, so only the junk-based cards can appear. Upper-case .DEB merges with
  // .deb, so the first case names one kind for two installers.
  for (const auto& [items, detail] : kinds) {
    const auto installersOnly = build({findingOf("old-installers", items)}, nullptr);
    const Recommendation* r = byID(installersOnly, "installers");
    ASSERT_TRUE(r) << detail;
    EXPECT_EQ(r->detail, detail);
  }
  // Every text and the tint are compared for each expected card, with the id in the message so a
  // mismatch names its card.
  for (const Expected& e : rows) {
    const Recommendation* r = byID(list, e.id);
    ASSERT_TRUE(r) << e.id;
    EXPECT_EQ(r->symbol, e.symbol);
    EXPECT_EQ(r->title, e.title);
    EXPECT_EQ(r->detail, e.detail);
    EXPECT_EQ(r->tint, e.tint) << e.id;
  }
  // Tolvex runs on Linux: no row names a thing of the Mac or of Apple's services. Both plural forms
  // of each counted text are read (one backup, then two).
  auto twoBackups = build({findingOf("ios-backups", {{"/b/1", 600'000'000}, {"/b/2", 600'000'000}})});
  // Two backups switch the detail to the plural forms "backups" and "them". The seven-card list
  // covered the singular.
  ASSERT_TRUE(byID(twoBackups, "backups"));
  EXPECT_EQ(byID(twoBackups, "backups")->detail,
            "2 local backups of your devices. If your devices are also backed up elsewhere, you may not need them.");
  // The \b anchors match whole words only, so a longer word that merely contains one of these
  // letter runs does not trip the check.
  const std::regex macWords(R"(\b(iCloud|Mac|macOS|Finder|Time Machine|Apple)\b)");
  // Both lists are searched, so the plural texts are covered as well.
  for (const auto& shown : {list, twoBackups})
    for (const Recommendation& r : shown) {
      EXPECT_FALSE(std::regex_search(r.title, macWords)) << r.title;
      EXPECT_FALSE(std::regex_search(r.detail, macWords)) << r.detail;
    }
}

// Old-file cases: the size must be at least 500,000,000 (499,999,999 fails). The modification time
// must be strictly before the cut-off: the cut-off itself fails and one second earlier counts. The
// path must be under the home but not in its Library. "/Users/me2" is not under "/Users/me", so
// the prefix is matched on whole folder names.
TEST(Recommendations, ForgottenLargeFiles) {
  struct Case {
    const char* name;
    std::string path;
    int64_t size;
    double modified;
    bool counted;
  };
  // Example: 1.8e9 - 180 × 86,400 = 1,784,448,000 seconds.
  const double cutOff = kRecommendationNow - 180 * kDay;
  const Case cases[] = {
      {"500 MB, 181 days, in ~/Movies", "Users/me/Movies/a.mov", 500'000'000, kRecommendationNow - 181 * kDay, true},
      {"one byte short", "Users/me/Movies/a.mov", 499'999'999, kRecommendationNow - 181 * kDay, false},
      {"exactly at the cut-off", "Users/me/Movies/a.mov", 600'000'000, cutOff, false},
      {"a second before it", "Users/me/Movies/a.mov", 600'000'000, cutOff - 1, true},
      {"in ~/Library", "Users/me/Library/a.mov", 600'000'000, 0, false},
      {"outside the home folder", "opt/a.mov", 600'000'000, 0, false},
      {"in a folder whose name starts like the home's", "Users/me2/a.mov", 600'000'000, 0, false},
  };
  for (const Case& c : cases) {
    // A fresh tree per case, rooted at the data volume. The files expected to count still lie
    // under "/Users/me", so the card folds that prefix away.
    HandTree tree("/System/Volumes/Data");
    tree.file(c.path, c.size, c.modified);
    const ScanResult scan = tree.result();
    const auto list = build({}, &scan);
    const Recommendation* row = byID(list, "oldbig");
    // The card exists only for counted cases. With one file, its size equals that file's size.
    EXPECT_EQ(row != nullptr, c.counted) << c.name;
    if (row) {
      EXPECT_EQ(row->size, c.size);
    }
  }
  // Deleted files, and files inside a deleted folder, are gone.
  HandTree tree("/");
  // Three 700,000,000-byte files: one kept, one deleted, one inside a folder marked deleted. Only
  // the kept one should be summed.
  tree.file("Users/me/Movies/kept.mov", 700'000'000, 0);
  set(tree.file("Users/me/Movies/deleted.mov", 700'000'000, 0)->deleted, true);
  tree.file("Users/me/Old/inside.mov", 700'000'000, 0);
  set(tree.folder("Users/me/Old")->deleted, true);
  const ScanResult scan = tree.result();
  EXPECT_EQ(rowsOf(build({}, &scan)), (std::vector<Row>{{"oldbig", 700'000'000}}));
}

// Only permanently removed items add up, and the sum must exceed 1,000,000,000. In the first case
// 600,000,000 + 400,000,000 sits exactly at the line, so no row appears even with a 5,000,000,000
// item that goes to the trash.
TEST(Recommendations, DeveloperArtifactsCountOnlyWhatIsRemovedForGood) {
  struct Case {
    std::vector<DevItem> items;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {{devItem(600'000'000, Removal::permanent), devItem(400'000'000, Removal::permanent),
        devItem(5'000'000'000, Removal::trash)},
       {}},
      {{devItem(600'000'000, Removal::permanent), devItem(400'000'001, Removal::permanent)}, {{"dev", 1'000'000'001}}},
  };
  for (const Case& c : cases) EXPECT_EQ(rowsOf(build({}, nullptr, c.items)), c.rows);
}

// The Downloads folder must exceed 2,000,000,000 bytes. It is found whether the scan root is the
// data volume, the home or Downloads itself. "/Users/me/Down" plus "loads" does not count, so
// paths are compared by whole folder names.
TEST(Recommendations, DownloadsFolderFoundFromTheFoldedRoot) {
  struct Case {
    const char* name;
    std::string root;
    std::string downloads;  // below the root; empty for the root itself
    int64_t size;
    bool listed;
  };
  const Case cases[] = {
      {"whole data volume", "/System/Volumes/Data", "Users/me/Downloads", 2'000'000'001, true},
      {"at the line", "/System/Volumes/Data", "Users/me/Downloads", 2'000'000'000, false},
      {"scan of the home folder", "/Users/me", "Downloads", 3'000'000'000, true},
      {"scan of Downloads itself", "/Users/me/Downloads", "", 3'000'000'000, true},
      {"scan of another folder", "/Users/me/code", "Downloads", 3'000'000'000, false},
      {"scan of a folder named like the start of Downloads", "/Users/me/Down", "loads", 3'000'000'000, false},
  };
  for (const Case& c : cases) {
    HandTree tree(c.root);
    // With an empty relative path, the root itself is Downloads, so the size is set on the root
    // node.
    FileNode* folder = c.downloads.empty() ? tree.root() : tree.folder(c.downloads);
    set(folder->size, c.size);
    const ScanResult scan = tree.result();
    const auto list = build({}, &scan);
    const Recommendation* row = byID(list, "downloads");
    EXPECT_EQ(row != nullptr, c.listed) << c.name;
    if (row) {
      EXPECT_EQ(row->size, c.size);
    }
  }
  // A deleted Downloads folder is passed over for a later one of the same name.
  HandTree tree("/Users/me");
  set(tree.folder("Downloads", 9'000'000'000)->deleted, true);
  FileNode* second = tree.anotherFolder("Downloads", 3'000'000'000);
  const ScanResult scan = tree.result();
  FileNode* revealed = nullptr;
  RecommendationActions actions;
  // Records the node passed to the reveal callback, so the test can see which folder the card
  // points at.
  actions.revealInExplorer = [&](FileNode* node) { revealed = node; };
  const auto list = build({}, &scan, {}, actions);
  ASSERT_EQ(rowsOf(list), (std::vector<Row>{{"downloads", 3'000'000'000}}));
  // The card must reveal the second, live folder and not the deleted 9,000,000,000-byte one.
  list[0].action();
  EXPECT_EQ(revealed, second);

  // The desktop's download folder under its translated name is the one measured, not ~/Downloads.
  HandTree french("/Users/me");
  french.folder("Downloads", 9'000'000'000);
  FileNode* translated = french.folder("T\u00E9l\u00E9chargements", 3'000'000'000);
  const ScanResult frenchScan = french.result();
  const std::vector<JunkFinding> noJunk;
  const std::vector<DevItem> noDeveloperItems;
  // The sixth field gives the desktop's download folder path. With it, the 9,000,000,000-byte
  // Downloads folder is ignored and the 3,000,000,000-byte translated one is measured.
  const RecommendationInputs inputs{noJunk,    &frenchScan,        noDeveloperItems,
                                    kUserHome, kRecommendationNow, "/Users/me/T\u00E9l\u00E9chargements"};
  // The same actions are reused, so `revealed` captures this card's target too.
  const auto frenchList = buildRecommendations(inputs, actions);
  ASSERT_EQ(rowsOf(frenchList), (std::vector<Row>{{"downloads", 3'000'000'000}}));
  frenchList[0].action();
  EXPECT_EQ(revealed, translated);
}

TEST(Recommendations, ActionsCarryTheSnapshotOfTheirRow) {
  HandTree tree("/Users/me");
  tree.file("Movies/a.mov", 800'000'000, 0);
  const ScanResult scan = tree.result();
  const JunkFinding trash = findingOf("trash", {{"/t/a", 70'000'000}});
  const JunkFinding installers = findingOf("old-installers", {{"/i/a.dmg", 5}});
  std::vector<std::string> calls;
  RecommendationActions actions;
  actions.startQuickClean = [&] { calls.push_back("quick clean"); };
  actions.emptyTrash = [&](const JunkFinding& f) { calls.push_back("trash " + f.items[0].url); };
  actions.deleteInstallers = [&](const JunkFinding& f) { calls.push_back("installers " + f.items[0].url); };
  actions.openJunk = [&] { calls.push_back("junk"); };
  actions.showLargeFiles = [&](const std::string& home) { calls.push_back("large " + home); };
  actions.openDeveloper = [&] { calls.push_back("developer"); };
  std::vector<JunkFinding> junk = {findingOf("user-caches", {{"/c/a", 90'000'000}}), trash, installers,
                                   findingOf("ios-backups", {{"/b/1", 2'000'000'000}})};
  const auto list = build(junk, &scan, {devItem(1'500'000'000, Removal::permanent)}, actions);
  junk.clear();  // the cards keep what they were built with
  // Cards run largest first: backups (2 GB) opens the junk view, developer (1.5 GB), old file (800
  // MB) shows large files for the home, safe junk (90 MB) starts Quick Clean, trash (70 MB) and
  // installers (5 bytes) receive their own findings.
  for (const Recommendation& r : list) r.action();
  EXPECT_EQ(calls, (std::vector<std::string>{"junk", "developer", "large /Users/me", "quick clean", "trash /t/a",
                                             "installers /i/a.dmg"}));
  // Without callbacks the cards do nothing.
  for (const Recommendation& r : build({trash, installers}, &scan)) r.action();
}
