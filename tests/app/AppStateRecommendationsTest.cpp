/*
 * Tests the store's recommendations: which rows it builds, their order, what each row's action
 * does, and when a build is published or thrown away. The harness restores a hand-built scan of
 * the home through a fake archive reader that answers only once. Every later walk returns an empty
 * hand tree at the asked root, archive writes write nothing, and queued junk findings feed every
 * junk-based row. Its constructor waits for the volume, the restored scan and one junk search, so
 * each test starts with both inputs in place. built() asks for a build and waits for it to be
 * published.
 */
#include <gtest/gtest.h>

#include "model/SafetyVerdict.h"
#include "platform/Paths.h"
#include "support/HandTree.h"
#include "support/JunkFixtures.h"
#include "support/qt/FakeEngines.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A store with a scan of the home folder and junk findings that give every recommendation.
struct AppStateRecommendationsHarness {
  AppFixture f;
  std::string home = f.home.home();
  Scripted<std::vector<JunkFinding>> junk;
  FakeTime time;
  std::unique_ptr<AppState> state;
  // Kept so that a test can compare the explorer stack with this very node.
  FileNode* downloads = nullptr;

  AppStateRecommendationsHarness() {
    HandTree tree(home);
    tree.file("Movies/old.mov", 600'000'000, 0);
    downloads = tree.folder("Downloads", 3'000'000'000);
    // The third number given here comes back as the developer artefact's lastTouched.
    tree.folder("code/proj", 1'600'000'000, 1.7e9);
    tree.folder("code/proj/node_modules", 1'500'000'000);
    // Shared so that the lambda's copies all see one slot. It is emptied after the first read, so
    // only the store's start-up restore gets the scan.
    auto restored = std::make_shared<std::optional<ScanResult>>(tree.result());
    AppEnvironment env = f.environment();
    env.readArchive = [restored](const std::string&) {
      std::optional<std::pair<ScanResult, ScanTarget>> result;
      if (*restored) result.emplace(**restored, ScanTarget::home());
      restored->reset();
      return result;
    };
    // Exclusions and progress are ignored. A scan started later yields an empty tree at its root.
    env.walk = [](Scanner&, const std::string& root, const std::set<std::string>&, const Scanner::Progress&) {
      return std::optional<ScanResult>(HandTree(root).result());
    };
    env.writeArchive = [](const ScanResult&, const ScanTarget&, const std::string&) { return 0; };
    env.findJunk = [junk = junk](const std::vector<JunkRule>&, bool, double) { return junk.take(); };
    time.install(env);
    // The two installer items add up to 7 + 3 = 10 bytes, the size checked on the installers row.
    junk.answer(
        {findingOf("user-caches", {{home + "/Library/Caches/app", 100'000'000}}),
         findingOf("trash", {{home + "/.local/share/Trash/files/a.iso", 60'000'000}}),
         findingOf("old-installers", {{home + "/Downloads/setup.dmg", 7}, {home + "/Downloads/x.pkg", 3}}),
         findingOf("ios-backups", {{home + "/Library/Application Support/MobileSync/Backup/1", 2'000'000'000}})});
    state = std::make_unique<AppState>(env);
    // Waited for first, because it is read beside the restore and may arrive after it.
    waitForVolume(*state);
    waitOrFail([&] { return state->scan().has_value(); }, "a scan is there");
    state->loadJunk();
    waitOrFail([&] { return !state->junkLoading(); }, "the junk search ends");
  }
  ~AppStateRecommendationsHarness() { state.reset(); }

  // The store's list once the build asked for now has been published.
  std::vector<Recommendation> built() {
    state->loadRecommendations();
    waitOrFail([&] { return !state->recommendationsLoading(); }, "the recommendations are built");
    return state->recommendations();
  }

  // Throws when the id is missing, so a test that looks up an absent row fails at once rather than
  // reading garbage.
  const Recommendation& row(const std::vector<Recommendation>& list, const std::string& id) {
    for (const Recommendation& r : list)
      if (r.id == id) return r;
    throw std::runtime_error("no row " + id);
  }
};

std::vector<std::string> idsOf(const std::vector<Recommendation>& list) {
  std::vector<std::string> ids;
  for (const Recommendation& r : list) ids.push_back(r.id);
  return ids;
}

}  // namespace

// The order follows the sizes: Downloads 3 GB, backups 2 GB, node_modules 1.5 GB, the 600 MB
// movie, 100 MB of caches, 60 MB in Trash, and 10 bytes of installers.
TEST(AppStateRecommendations, EveryRowFromTheStoreLargestFirst) {
  AppStateRecommendationsHarness h;
  const auto list = h.built();
  EXPECT_EQ(idsOf(list),
            (std::vector<std::string>{"downloads", "backups", "dev", "oldbig", "junk", "trash", "installers"}));
  // The developer artefacts the build took are the store's, published for the same scan and findings.
  EXPECT_FALSE(h.state->developerArtifactsLoading());
  const auto& developer = h.state->developerArtifacts();
  ASSERT_EQ(developer.size(), 1u);
  EXPECT_EQ(developer[0].title, "proj / node_modules");
  EXPECT_EQ(developer[0].lastTouched, 1.7e9);
}

// Each card either switches section, sets the large-files filter, opens the explorer at Downloads,
// or starts Quick Clean.
TEST(AppStateRecommendations, EachActionDoesWhatItsCardSays) {
  AppStateRecommendationsHarness h;
  const auto list = h.built();

  h.row(list, "backups").action();
  EXPECT_EQ(h.state->section(), AppSection::junk);
  h.row(list, "dev").action();
  EXPECT_EQ(h.state->section(), AppSection::developer);

  h.row(list, "oldbig").action();
  EXPECT_EQ(h.state->section(), AppSection::large);
  // The old-big card filters files of at least 500 MB, older than 180 days, under the home.
  FileFilter expected;
  expected.minSize = 500'000'000;
  expected.modifiedOlderThanDays = 180;
  expected.pathPrefix = h.home + "/";
  EXPECT_EQ(h.state->largeFilter(), expected);

  h.row(list, "downloads").action();
  EXPECT_EQ(h.state->section(), AppSection::explorer);
  // The explorer opens at the scan root with the Downloads node pushed on top of it.
  EXPECT_EQ(h.state->explorerStack(), (std::vector<FileNode*>{h.state->scan()->root, h.downloads}));

  const int searches = h.junk.calls();
  h.row(list, "junk").action();
  EXPECT_EQ(h.state->section(), AppSection::quickClean);
  EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::scanning);
  ASSERT_TRUE(waitUntil([&] { return !h.time.pending().empty(); }));
  EXPECT_EQ(h.junk.calls(), searches + 1);
  h.time.fire();
  EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::review);

  // The Trash and installers plans are built from the findings the cards were built with.
  h.junk.answer({});
  h.state->loadJunk();
  ASSERT_TRUE(waitUntil([&] { return !h.state->junkLoading(); }));
  struct Plan {
    const char* id;
    QString title;
    Removal removal;
    std::vector<std::string> paths;
  };
  const Plan plans[] = {
      {"trash", "Empty the Trash", Removal::permanent, {h.home + "/.local/share/Trash/files/a.iso"}},
      {"installers",
       "Delete installers",
       Removal::trash,
       {h.home + "/Downloads/setup.dmg", h.home + "/Downloads/x.pkg"}},
  };
  for (const Plan& p : plans) {
    h.row(list, p.id).action();
    ASSERT_TRUE(h.state->plan()) << p.id;
    EXPECT_EQ(h.state->plan()->title, p.title);
    ASSERT_EQ(h.state->plan()->items.size(), p.paths.size());
    for (size_t i = 0; i < p.paths.size(); ++i) {
      const PlanItem& item = h.state->plan()->items[i];
      EXPECT_EQ(item.path, p.paths[i]);
      EXPECT_EQ(item.name, lastPathComponent(p.paths[i]));
      EXPECT_EQ(item.removal, p.removal);
      // Each item's verdict equals one the store gives for that path now, not a value carried on
      // the card.
      EXPECT_EQ(item.verdict, h.state->verdictFor(p.paths[i]));
    }
    h.state->dismissPlan();
  }
  EXPECT_EQ(h.state->plan(), std::nullopt);
  EXPECT_EQ(h.row(list, "installers").size, 10);
}

// After a scan of another folder, the Downloads node belongs to an earlier scan. Its card then
// changes neither the section nor the explorer.
TEST(AppStateRecommendations, DownloadsOfAnEarlierScanAreNotRevealed) {
  AppStateRecommendationsHarness h;
  const auto list = h.built();
  h.state->startScan(ScanTarget::folder(h.home + "/elsewhere"));
  ASSERT_TRUE(waitUntil([&] { return !h.state->isScanning(); }));
  const auto stack = h.state->explorerStack();
  h.state->setSection(AppSection::overview);
  h.row(list, "downloads").action();
  EXPECT_EQ(h.state->section(), AppSection::overview);
  EXPECT_EQ(h.state->explorerStack(), stack);
}

// Cards outlive the store. Their actions must then do nothing, not even schedule a wait.
TEST(AppStateRecommendations, ActionsDoNothingOnceTheStoreIsGone) {
  AppStateRecommendationsHarness h;
  const auto list = h.built();
  ASSERT_EQ(list.size(), 7u);
  h.state.reset();
  for (const Recommendation& r : list) r.action();  // must neither crash nor reach anything
  EXPECT_TRUE(h.time.pending().empty());
}

TEST(AppStateRecommendations, BuiltOffTheUiThreadAndNeverFromWhatIsNoLongerOnScreen) {
  AppStateRecommendationsHarness h;
  int published = 0;
  QObject::connect(h.state.get(), &AppState::recommendationsChanged, [&] {
    if (!h.state->recommendationsLoading()) ++published;
  });
  // Asking returns at once: the list comes later, through the event loop.
  h.state->loadRecommendations();
  EXPECT_TRUE(h.state->recommendationsLoading());
  EXPECT_TRUE(h.state->recommendations().empty());
  // Downloads is deleted before the build comes back: what it built from the scan as it was is
  // dropped, and the list published is that of the scan as it is now.
  h.state->pruneDeleted({h.home + "/Downloads"});
  waitOrFail([&] { return !h.state->recommendationsLoading(); }, "the recommendations are built");
  EXPECT_EQ(published, 1);
  EXPECT_EQ(idsOf(h.state->recommendations()),
            (std::vector<std::string>{"backups", "dev", "oldbig", "junk", "trash", "installers"}));
  // Asking again with nothing changed builds nothing; a new junk search does.
  h.state->loadRecommendations();
  EXPECT_FALSE(h.state->recommendationsLoading());
  h.junk.answer({});
  h.state->loadJunk();
  waitOrFail([&] { return !h.state->junkLoading(); }, "the junk search ends");
  // With no junk findings, only the rows that come from the scan remain.
  EXPECT_EQ(idsOf(h.built()), (std::vector<std::string>{"dev", "oldbig"}));  // the scan's rows only
}
