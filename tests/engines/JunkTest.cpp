/*
 * Checks the junk rule table and the junk finder against a home laid out like a Mac's. The first
 * tests pin each rule's fields in table order, the Linux places four rules also read, the group
 * names and titles, the folders a rule resolves to under a fixed home, and which rule, if any,
 * claims a path. The fixture then builds files of known block sizes and ages. Its rules are
 * scanned one at a time through scanRule, or all at once through findJunk, both judged against a
 * "now" in seconds since 1970, so the age filters and the largest-first order can be checked with
 * exact numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engines/JunkFinder.h"
#include "model/JunkRule.h"
#include "model/FolderSize.h"
#include "platform/Identifiers.h"
#include "support/MacHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Keeps what follows the last slash of each item's id, so "…/Library/Caches/com.example.big"
// becomes "com.example.big". With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole
// id is kept. The names stay in the finding's own order, which the tests compare as is.
std::vector<std::string> namesOf(const JunkFinding& finding) {
  std::vector<std::string> names;
  for (const auto& item : finding.items) names.push_back(item.id.substr(item.id.rfind('/') + 1));
  return names;
}

// Linear search of the shared table by id. An unknown id throws instead of returning anything, so
// a misspelled id fails the test at once. The reference points into JunkRule::all(), which the end
// of TableAsWritten shows is one object built once, so it stays valid.
const JunkRule& rule(const std::string& id) {
  for (const auto& r : JunkRule::all())
    if (r.id == id) return r;
  throw std::runtime_error("no rule " + id);
}

}  // namespace

// Row order matters as well as content: the checks below single out index 0 (user-caches) for
// excluded names and index 16 (old-installers) for extensions and age.
TEST(JunkRules, TableAsWritten) {
  using G = JunkGroup;
  // One-letter aliases keep each row short: S and R are the two risks the table uses, P and T its
  // two kinds of removal.
  const Risk S = Risk::safe, R = Risk::review;
  const Removal P = Removal::permanent, T = Removal::trash;
  struct Row {
    const char* id;
    JunkGroup group;
    const char* title;
    Risk risk;
    const char* base;
    Removal removal;
    bool smart;
    const char* explanation;
  };
  // Rows follow the order of JunkRule::all(). A base starting with "/" is absolute (system-logs),
  // the others are relative to the home, and smart is compared with inQuickClean.
  const Row rows[] = {
      {"user-caches", G::system, "App caches", S, "Library/Caches", P, true,
       "Caches that apps keep in ~/.cache (browsers, thumbnails, fonts), Flatpak apps in ~/.var/app and Snap apps "
       "in ~/snap. They\u2019re rebuilt automatically; some apps may take a little longer the first time."},
      {"user-logs", G::system, "X session logs", S, "Library/Logs", P, true,
       "What the display server and your X sessions wrote (~/.local/share/xorg, ~/.xsession-errors). Only useful "
       "for diagnosing problems."},
      {"saved-state", G::system, "Saved window state", S, "Library/Saved Application State", P, true,
       "Window positions used to reopen apps the way you left them. Recreated automatically."},
      {"system-logs", G::system, "System logs", R, "/Library/Logs", P, false,
       "Logs shared by all users. May require administrator permissions."},
      {"trash", G::trash, "Trash", S, ".Trash", P, true,
       "Everything you\u2019ve already moved to the Trash. Emptying it actually frees the space."},
      {"mail-downloads", G::mail, "Attachments opened from Mail", S,
       "Library/Containers/com.apple.mail/Data/Library/Mail Downloads", P, true,
       "Copies of attachments you opened. The original stays in the email."},
      {"xcode-derived", G::developer, "Xcode \u00B7 DerivedData", S, "Library/Developer/Xcode/DerivedData", P, true,
       "Intermediate Xcode build products. Rebuilt when you build (the first build takes longer)."},
      {"xcode-device-support", G::developer, "Xcode \u00B7 Device Support", S,
       "Library/Developer/Xcode/iOS DeviceSupport", P, true,
       "Symbols for iOS/watchOS versions. Xcode downloads them again when you connect a device."},
      {"xcode-watch-support", G::developer, "Xcode \u00B7 watchOS Support", S,
       "Library/Developer/Xcode/watchOS DeviceSupport", P, true,
       "Symbols for watchOS versions. Downloaded again if needed."},
      {"simulator-caches", G::developer, "Simulators \u00B7 Caches", S, "Library/Developer/CoreSimulator/Caches", P,
       true, "iOS Simulator caches. They\u2019re rebuilt automatically."},
      {"xcode-archives", G::developer, "Xcode \u00B7 Archives", R, "Library/Developer/Xcode/Archives", T, false,
       "Archived builds for distribution. Used to read crash reports from released versions."},
      {"npm-cache", G::developer, "npm cache", S, ".npm/_cacache", P, false,
       "Packages downloaded by npm. Downloaded again when you install."},
      {"gradle-cache", G::developer, "Gradle cache", S, ".gradle/caches", P, false,
       "Dependencies downloaded by Gradle (Android/Java)."},
      {"dot-cache", G::developer, "Tool caches (~/.cache)", R, ".cache", P, false,
       "Downloads and builds of pip, Hugging Face, Go, Playwright, JetBrains and other tools, and Spotify\u2019s "
       "offline songs. They may hold large models you\u2019d have to download again."},
      {"ios-updates", G::devices, "Downloaded iOS updates", S, "Library/iTunes/iPhone Software Updates", P, true,
       "iOS/iPadOS installers downloaded for your devices. Downloaded again if needed."},
      {"ios-backups", G::devices, "iPhone/iPad backups", R, "Library/Application Support/MobileSync/Backup", T, false,
       "Local backups of your devices. Delete them only if you have an iCloud backup or no longer need them."},
      {"old-installers", G::downloads, "Installers in Downloads", R, "Downloads", T, false,
       "Installers (.deb, .rpm, .AppImage, .flatpakref, .flatpakrepo, .snap) downloaded more than "
       "a week ago. The app is usually already installed."},
  };
  const auto& all = JunkRule::all();
  // Sizes are compared first and with ASSERT, so the indexed loop can never read past either array
  // or compare mismatched rows.
  ASSERT_EQ(all.size(), std::size(rows));
  for (size_t i = 0; i < all.size(); ++i) {
    const JunkRule& r = all[i];
    const Row& row = rows[i];
    EXPECT_EQ(r.id, row.id);
    EXPECT_EQ(r.group, row.group) << row.id;
    EXPECT_EQ(r.title, row.title) << row.id;
    EXPECT_EQ(r.risk, row.risk) << row.id;
    EXPECT_EQ(r.base, row.base) << row.id;
    EXPECT_EQ(r.removal, row.removal) << row.id;
    EXPECT_EQ(r.inQuickClean, row.smart) << row.id;
    EXPECT_EQ(r.explanation, row.explanation) << row.id;
    // Only the installers row filters by extension and age. Every other rule must leave both
    // unset, or it would quietly drop entries by name or age.
    if (i != 16) {
      EXPECT_FALSE(r.extensions) << row.id;
      EXPECT_FALSE(r.minAgeDays) << row.id;
    }
    // Likewise only user-caches skips entries by name.
    if (i != 0) {
      EXPECT_TRUE(r.excludedNames.empty()) << row.id;
    }
  }
  // Extensions are stored lower-case without the dot. RuleForPath shows "SETUP.DMG" still matches,
  // so matching ignores case.
  EXPECT_EQ(all[16].extensions, (std::set<std::string>{"dmg", "pkg", "mpkg", "xip", "iso", "deb", "rpm", "appimage",
                                                       "flatpakref", "flatpakrepo", "snap"}));
  // Seven days: in the fixture the 8-day "Old.DMG" is old enough and the 6-day "young.dmg" is not.
  EXPECT_EQ(all[16].minAgeDays, 7);
  // The tool's own cache folder, com.tolvex.Tolvex, is among these. RuleForPath shows that a path
  // below any excluded name gets no rule at all.
  EXPECT_EQ(all[0].excludedNames,
            (std::set<std::string>{"com.apple.bird", "CloudKit", "com.apple.containermanagerd", "FamilyCircle",
                                   "com.apple.akd", "com.apple.nsurlsessiond", "com.tolvex.Tolvex", "com.apple.HomeKit",
                                   "com.apple.ap.adprivacyd"}));
  // Two calls return the same address, so every caller shares one table and references taken
  // earlier, such as those rule() returns, stay valid.
  EXPECT_EQ(&JunkRule::all(), &all);  // built once
}

// On Linux four rows also read the desktop's places; the others read only their Mac folder.
TEST(JunkRules, FourRowsAlsoReadTheLinuxDesktopsPlaces) {
  const auto& all = JunkRule::all();
  using L = LinuxJunkPlace;
  // Maps a rule id to its Linux places in order. Any rule missing from this map must have an empty
  // list.
  const std::map<std::string, std::vector<LinuxJunkPlace>> linux = {
      {"user-caches", {L::cacheHome, L::flatpakCaches, L::snapCaches}},
      {"user-logs", {L::xorgLogs, L::sessionLogs}},
                                                                    {"dot-cache", {L::toolCaches}},
                                                                    {"old-installers", {L::downloads}}};
  for (const JunkRule& r : all) {
    const auto places = linux.find(r.id);
    // Comparing whole vectors checks the order of the places as well as which ones are present.
    EXPECT_EQ(r.linuxPlaces, places == linux.end() ? std::vector<LinuxJunkPlace>{} : places->second) << r.id;
  }
  // These are the ~/.cache entries the toolCaches place lets dot-cache take. In the fixture
  // ~/.cache holds pip and Tolvex, and the dot-cache scan lists only pip.
  EXPECT_EQ(toolCacheNames(),
            (std::set<std::string>{"pip",           "pypoetry",  "uv",      "huggingface", "torch",    "pre-commit",
                                   "go-build",      "yarn",      "pnpm",    "bazel",       "ccache",   "sccache",
                                   "ms-playwright", "puppeteer", "Cypress", "node-gyp",    "electron", "deno",
                                   "JetBrains",     "spotify",   "lutris",  "yay",         "paru"}));
}

TEST(JunkRules, GroupsAndFolders) {
  const std::pair<JunkGroup, std::pair<const char*, const char*>> groups[] = {
      {JunkGroup::system, {"system", "System Junk"}},
      {JunkGroup::trash, {"trash", "Trash"}},
      {JunkGroup::mail, {"mail", "Mail"}},
      {JunkGroup::developer, {"developer", "Developer"}},
      {JunkGroup::devices, {"devices", "iPhone & iPad"}},
      {JunkGroup::downloads, {"downloads", "Downloads"}},
  };
  // Checks the group order in kAllJunkGroups and each group's raw value and title, by position.
  ASSERT_EQ(kAllJunkGroups.size(), std::size(groups));
  for (size_t i = 0; i < std::size(groups); ++i) {
    EXPECT_EQ(kAllJunkGroups[i], groups[i].first);
    EXPECT_STREQ(rawValue(groups[i].first), groups[i].second.first);
    EXPECT_STREQ(title(groups[i].first), groups[i].second.second);
  }

  // A fixed home keeps the expected paths literal. folder() joins a relative base to the home and
  // keeps an absolute base as is. The trash rule's ".Trash" base resolves to the desktop Trash's
  // files folder instead.
  const JunkPlaces places = JunkPlaces::forHome("/home/al");
  EXPECT_EQ(rule("user-caches").folder(places), "/home/al/Library/Caches");
  EXPECT_EQ(rule("system-logs").folder(places), "/Library/Logs");
  EXPECT_EQ(rule("trash").folder(places), "/home/al/.local/share/Trash/files");

  // The folders each rule lists: a Linux place that is the Mac folder (~/.cache, ~/Downloads) is
  // listed once, with the place's choice of entries.
  using L = LinuxJunkPlace;
  // The Mac folder comes first with no place, then one folder per Linux place in the rule's place
  // order. The place tag tells the finder which entries of that folder it may take.
  EXPECT_EQ(rule("user-caches").folders(places), (std::vector<JunkFolder>{{"/home/al/Library/Caches", std::nullopt},
                                                                          {"/home/al/.cache", L::cacheHome},
                                                                          {"/home/al/.var/app", L::flatpakCaches},
                                                                          {"/home/al/snap", L::snapCaches}}));
  // sessionLogs reads the home folder itself, so the place, not the folder, has to limit what is
  // taken to the session log files.
  EXPECT_EQ(rule("user-logs").folders(places), (std::vector<JunkFolder>{{"/home/al/Library/Logs", std::nullopt},
                                                                        {"/home/al/.local/share/xorg", L::xorgLogs},
                                                                        {"/home/al", L::sessionLogs}}));
  // dot-cache's own base is ".cache", the very folder of its toolCaches place, so it is listed
  // once and carries the place. Downloads below is merged the same way.
  EXPECT_EQ(rule("dot-cache").folders(places), (std::vector<JunkFolder>{{"/home/al/.cache", L::toolCaches}}));
  EXPECT_EQ(rule("old-installers").folders(places), (std::vector<JunkFolder>{{"/home/al/Downloads", L::downloads}}));
  EXPECT_EQ(rule("trash").folders(places),
            (std::vector<JunkFolder>{{"/home/al/.local/share/Trash/files", std::nullopt}}));
}

// The cases show how ruleForPath treats paths. A rule folder itself gets no rule, and a sibling
// whose name only starts the same ("CachesOld") gets none either. A doubled slash is tolerated. An
// installer counts only directly in Downloads or inside a package folder named like one, not in a
// subfolder. Another user's home gets nothing.
TEST(JunkRules, RuleForPath) {
  const JunkPlaces places = JunkPlaces::forHome("/home/al");
  const std::pair<std::string, const char*> cases[] = {
      {"/home/al/Downloads/setup.pkg", "old-installers"},
      {"/home/al/Downloads/SETUP.DMG", "old-installers"},
      {"/home/al/Downloads/Tool.mpkg/Contents/x", "old-installers"},
      {"/home/al/Downloads/notes.txt", nullptr},
      {"/home/al/Downloads/folder/inner.dmg", nullptr},
      {"/home/al/Downloads", nullptr},
      {"/home/al/Library/Caches/com.example/x", "user-caches"},
      {"/home/al/Library/Caches//com.example", "user-caches"},
      {"/home/al/Library/Caches/com.apple.bird/x", nullptr},  // excluded: no later rule is tried
      {"/home/al/Library/Caches/com.tolvex.Tolvex", nullptr},
      {"/home/al/Library/Caches", nullptr},
      {"/home/al/Library/CachesOld/x", nullptr},
      {"/home/al/.local/share/Trash/files/old.txt", "trash"},
      {"/home/al/.cache/pip/x", "dot-cache"},
      {"/home/al/.cache/Tolvex", nullptr},
      {"/home/al/.cache/Tolvex/x", nullptr},
      {"/Library/Logs/x.log", "system-logs"},
      {"/home/al/Library/Containers/com.apple.mail/Data/Library/Mail Downloads/a.pdf", "mail-downloads"},
      {"/home/al/Library/Developer/Xcode/DerivedData/App-abc", "xcode-derived"},
      {"/home/al/.npm/_cacache/index", "npm-cache"},
      {"/home/al/.gradle/caches/modules", "gradle-cache"},
      {"/home/al/Library/Application Support/MobileSync/Backup/0000", "ios-backups"},
      {"/home/bob/Library/Caches/x", nullptr},
  };
  for (const auto& [path, id] : cases) {
    const JunkRule* found = ruleForPath(path, places);
    // Null is printed as "none", so a failure shows both sides as readable ids.
    EXPECT_EQ(found ? found->id : std::string("none"), id ? id : "none") << path;
  }
}

// A home laid out like a Mac's, with junk of known sizes and ages.
class JunkFinderTest : public ::testing::Test {
 protected:
  // Sizes are whole kBlock multiples, so allocated sizes and the ranking are predictable. The two
  // excluded cache folders are the largest entries there. A .DS_Store and an empty file check that
  // such entries are skipped.
  void SetUp() override {
    auto& t = home.tree();
    // com.example.big is a folder of two 20-block files, so it ranks first and counts 2 files.
    t.allocatedFile("Library/Caches/com.example.big/a", 20 * kBlock);
    t.allocatedFile("Library/Caches/com.example.big/sub/b", 20 * kBlock);
    t.allocatedFile("Library/Caches/com.example.small", 1 * kBlock);
    // Two entries of equal size check that ties are broken by name.
    t.allocatedFile("Library/Caches/com.example.same-a", 2 * kBlock);
    t.allocatedFile("Library/Caches/com.example.same-b", 2 * kBlock);
    t.allocatedFile("Library/Caches/com.apple.bird/x", 50 * kBlock);
    t.allocatedFile("Library/Caches/com.tolvex.Tolvex/x", 50 * kBlock);
    t.allocatedFile("Library/Caches/.DS_Store", 1 * kBlock);
    t.allocatedFile("Library/Caches/empty.bin", 0);
    t.allocatedFile("Library/Logs/app.log", 2 * kBlock);
    t.allocatedFile("Library/Containers/com.apple.mail/Data/Library/Mail Downloads/a.pdf", 1 * kBlock);
    t.allocatedFile(".cache/pip/wheel", 30 * kBlock);
    // The tool's own cache is the largest entry in ~/.cache, so listing it by mistake would show
    // at once.
    t.allocatedFile(".cache/Tolvex/thumbnails", 60 * kBlock);
    // Downloads: installers older and younger than a week, and other files.
    const std::pair<std::string, double> downloads[] = {
        {"Old.DMG", 8}, {"young.dmg", 6}, {"old.zip", 30}, {"old.pkg", 30}, {"ancient.iso", 400}};
    // Sizes count down from 10 blocks in array order: Old.DMG 10, young.dmg 9, old.zip 8, old.pkg
    // 7, ancient.iso 6. That gives the expected order Old.DMG, old.pkg, ancient.iso, then the
    // 2-block Installer.pkg.
    int64_t blocks = 10;
    for (const auto& [name, days] : downloads) {
      t.allocatedFile("Downloads/" + name, blocks-- * kBlock);
      // Each age is set after its file is written, so the write cannot refresh the time again.
      setAgeInDays(home / ("Downloads/" + name), days);
    }
    t.allocatedFile("Downloads/Installer.pkg/Contents/payload", 2 * kBlock);  // a package folder
    // The age is set on the package folder itself, 9 days, since the whole folder is judged as one
    // installer item.
    setAgeInDays(home / "Downloads/Installer.pkg", 9);
    home.trashedFile("old.txt", 3 * kBlock);
    // Unlike in the caches, a .DS_Store in the Trash is counted.
    home.trashedFile(".DS_Store", 1 * kBlock);
  }

  // The running user's places (the test's home), with the fixture's own system root.
  JunkPlaces places() const {
    // Only systemRoot is overridden. Everything else, including XDG_CACHE_HOME and the own-cache
    // paths, is read from the environment at each call, so a test that changes the environment
    // sees the change on its next scan.
    JunkPlaces places = JunkPlaces::current();
    places.systemRoot = home.systemRoot();
    return places;
  }

  // Each call builds a fresh SafetyContext and judges ages against the wall clock. The optional is
  // empty when the rule's folder does not exist.
  std::optional<JunkFinding> scan(const std::string& id) { return scanRule(rule(id), SafetyContext::forPlaces(places()), nowSince1970()); }

  MacHome home;
};

TEST_F(JunkFinderTest, ScanRuleCountsOnlyWhatTheRuleAllows) {
  auto caches = scan("user-caches");
  ASSERT_TRUE(caches);
  // Excluded names, .DS_Store outside the Trash and empty files are skipped; largest first, equal
  // sizes in name order.
  EXPECT_EQ(namesOf(*caches), (std::vector<std::string>{"com.example.big", "com.example.same-a", "com.example.same-b",
                                                        "com.example.small"}));
  const JunkItem& big = caches->items[0];
  EXPECT_EQ(big.id, home / "Library/Caches/com.example.big");
  EXPECT_EQ(big.url, big.id);
  EXPECT_EQ(big.ruleID, "user-caches");
  const FolderSize measured = folderSize(big.id);
  // The item's size is the folder's measured total, which must come to more than the 40 blocks of
  // its two files.
  EXPECT_EQ(big.size, measured.bytes);
  EXPECT_GT(big.size, 40 * kBlock);
  EXPECT_EQ(big.fileCount, 2);
  EXPECT_TRUE(big.modified);

  auto downloads = scan("old-installers");
  ASSERT_TRUE(downloads);
  // Older than a week and an installer's extension, in any case; a package folder counts too.
  EXPECT_EQ(namesOf(*downloads), (std::vector<std::string>{"Old.DMG", "old.pkg", "ancient.iso", "Installer.pkg"}));

  auto trash = scan("trash");
  ASSERT_TRUE(trash);
  // Largest first: old.txt has 3 blocks, .DS_Store 1.
  EXPECT_EQ(namesOf(*trash), (std::vector<std::string>{"old.txt", ".DS_Store"}));
  EXPECT_EQ(trash->items[0].id, home.trashFiles() + "/old.txt");

  auto dotCache = scan("dot-cache");
  ASSERT_TRUE(dotCache);
  EXPECT_EQ(namesOf(*dotCache), (std::vector<std::string>{"pip"}));  // never our own cache

  auto derived = scan("xcode-derived");
  // A missing folder gives no finding at all. Once the folder exists but is empty, the scan gives
  // a finding with no items, which findJunk leaves out.
  EXPECT_FALSE(derived);  // the folder does not exist
  home.tree().folder("Library/Developer/Xcode/DerivedData");
  derived = scan("xcode-derived");
  ASSERT_TRUE(derived);
  EXPECT_TRUE(derived->items.empty());
}

// The lists draw a folder's icon for a folder whatever its name, from what the search read: a folder
// named like a file ("com.example.big") is one, files named alike are not.
TEST_F(JunkFinderTest, ItemsTellFoldersFromFiles) {
  auto caches = scan("user-caches");
  ASSERT_TRUE(caches);
  std::map<std::string, bool> folders;
  for (const JunkItem& item : caches->items) folders[item.name()] = item.isFolder;
  EXPECT_EQ(folders, (std::map<std::string, bool>{{"com.example.big", true},
                                                  {"com.example.same-a", false},
                                                  {"com.example.same-b", false},
                                                  {"com.example.small", false}}));
}

TEST_F(JunkFinderTest, LinuxInstallersJoinTheMacOnesUnderTheSameAgeRule) {
  // Only the last extension counts, so "notes.deb.txt" stays out. The 2-day "young_1.1_amd64.deb"
  // is too young, while the 8-day snap is old enough.
  const std::pair<std::string, double> downloads[] = {{"tool_1.0_amd64.deb", 20},  {"tool-1.0.x86_64.rpm", 10},
                                                      {"Tool-x86_64.AppImage", 9}, {"org.example.App.flatpakref", 15},
                                                      {"flathub.flatpakrepo", 30}, {"tool_42.snap", 8},
                                                      {"young_1.1_amd64.deb", 2},  {"notes.deb.txt", 30}};
  for (const auto& [name, days] : downloads) {
    home.tree().allocatedFile("Downloads/" + name, kBlock);
    setAgeInDays(home / ("Downloads/" + name), days);
  }
  auto found = scan("old-installers");
  ASSERT_TRUE(found);
  std::vector<std::string> names = namesOf(*found);
  // Every file added here has one block, so the names are sorted to avoid depending on how equal
  // sizes are ordered.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Installer.pkg", "Old.DMG", "Tool-x86_64.AppImage", "ancient.iso",
                                             "flathub.flatpakrepo", "old.pkg", "org.example.App.flatpakref",
                                             "tool-1.0.x86_64.rpm", "tool_1.0_amd64.deb", "tool_42.snap"}));
  const JunkRule& installers = rule("old-installers");
  EXPECT_EQ(installers.risk, Risk::review);
  EXPECT_EQ(installers.removal, Removal::trash);
}

TEST_F(JunkFinderTest, MinimumAgeIsJudgedAgainstNow) {
  // Seen from five days in the past, the eight-day-old installer is only three days old.
  auto earlier = scanRule(rule("old-installers"), SafetyContext::forPlaces(places()), nowSince1970() - 5 * 86400);
  ASSERT_TRUE(earlier);
  // The 9-day Installer.pkg drops out the same way, at 4 days. old.pkg and ancient.iso, at 25 and
  // 395 days, remain.
  EXPECT_EQ(namesOf(*earlier), (std::vector<std::string>{"old.pkg", "ancient.iso"}));
}

TEST_F(JunkFinderTest, FindJunkGivesNonEmptyFindingsLargestFirst) {
  // Totals in blocks: user-caches 45 (20+20+1+2+2), dot-cache 30, old-installers 25 (10+7+6+2),
  // trash 4, user-logs 2, mail-downloads 1. Rules whose folders are missing or empty do not
  // appear.
  const auto findings = findJunk(JunkRule::all(), places(), true, nowSince1970());
  std::vector<std::string> ids;
  for (const auto& finding : findings) ids.push_back(finding.id());
  EXPECT_EQ(ids, (std::vector<std::string>{"user-caches", "dot-cache", "old-installers", "trash", "user-logs",
                                           "mail-downloads"}));
  for (size_t i = 1; i < findings.size(); ++i) EXPECT_GE(findings[i - 1].totalSize(), findings[i].totalSize());
  for (const auto& finding : findings) {
    EXPECT_FALSE(finding.items.empty());
    EXPECT_TRUE(std::is_sorted(finding.items.begin(), finding.items.end(),
                               [](const JunkItem& a, const JunkItem& b) { return a.size > b.size; }));
  }

  // Without full disk access the Mail container is not listed, though its rule still holds its files.
  const auto limited = findJunk(JunkRule::all(), places(), false, nowSince1970());
  ids.clear();
  for (const auto& finding : limited) ids.push_back(finding.id());
  EXPECT_EQ(ids, (std::vector<std::string>{"user-caches", "dot-cache", "old-installers", "trash", "user-logs"}));
  const JunkRule* mail =
      ruleForPath(home / "Library/Containers/com.apple.mail/Data/Library/Mail Downloads/a.pdf", JunkPlaces::current());
  ASSERT_TRUE(mail);
  EXPECT_EQ(mail->id, "mail-downloads");

  // A subset of the rules, as the scheduled clean passes it.
  const std::vector<JunkRule> subset = {rule("user-logs"), rule("gradle-cache")};
  // The subset's second rule has no folder in this home, so only user-logs comes back, and an
  // empty rule list gives no findings.
  const auto some = findJunk(subset, places(), true, nowSince1970());
  ASSERT_EQ(some.size(), 1u);
  EXPECT_EQ(some[0].id(), "user-logs");
  EXPECT_TRUE(findJunk({}, places(), true, nowSince1970()).empty());
}

// The absolute rule folders (the system's logs) are read below the places' system root, so a test
// never reads the machine's own.
TEST_F(JunkFinderTest, SystemLogsAreReadBelowTheSystemRoot) {
  // Nothing is found until a log exists below the fixture's system root. The item's review risk
  // matches that rule's row in the table.
  EXPECT_FALSE(scan("system-logs"));
  TreeBuilder(home.systemRoot()).allocatedFile("Library/Logs/install.log", kBlock);
  const auto logs = scan("system-logs");
  ASSERT_TRUE(logs);
  ASSERT_EQ(logs->items.size(), 1u);
  EXPECT_EQ(logs->items[0].id, home.systemRoot() + "/Library/Logs/install.log");
  EXPECT_EQ(logs->items[0].verdict.risk, Risk::review);
}

TEST_F(JunkFinderTest, OwnCacheIsRecognisedThroughALinkedCacheFolder) {
  // XDG_CACHE_HOME spelled through a link: our cache stays out of the junk under either name.
  home.tree().symlink(home / ".cache", "cache-link");
  setenv("XDG_CACHE_HOME", (home / "cache-link").c_str(), 1);  // TempHome restores it afterwards
  // ownCache keeps the spelling through the link and ownCacheReal the resolved path. Both
  // spellings are then refused by ruleForPath.
  EXPECT_EQ(JunkPlaces::current().ownCache, home / "cache-link/Tolvex");
  EXPECT_EQ(JunkPlaces::current().ownCacheReal, home / ".cache/Tolvex");
  auto dotCache = scan("dot-cache");
  ASSERT_TRUE(dotCache);
  EXPECT_EQ(namesOf(*dotCache), (std::vector<std::string>{"pip"}));
  EXPECT_EQ(ruleForPath(home / ".cache/Tolvex/thumbnails", JunkPlaces::current()), nullptr);
  EXPECT_EQ(ruleForPath(home / "cache-link/Tolvex/thumbnails", JunkPlaces::current()), nullptr);
}
