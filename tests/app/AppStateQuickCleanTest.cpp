/*
 * Tests the store's junk search, iCloud load and Quick Clean stages through a harness that swaps
 * the junk search and iCloud inspection for scripted fakes and installs a hand-driven clock. A
 * Scripted value hands out queued answers, can hold a chosen call at a Gate until the test opens
 * it, and counts calls and returns. FakeTime lists the store's pending waits in milliseconds and
 * runs them only when the test fires them. Each test builds its own harness, starts work on the
 * store, polls with waitUntil until background work lands, and then checks phases, published
 * findings, history, toasts and failures.
 */
#include <gtest/gtest.h>

#include "support/JunkFixtures.h"
#include "support/qt/FakeEngines.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A store whose junk search and iCloud inspection are fakes, with a hand-driven clock.
struct AppStateQuickCleanHarness {
  AppFixture f;
  Scripted<std::vector<JunkFinding>> junk;
  Scripted<CloudReport> cloud;
  FakeTime time;
  // Declared last, so it is destroyed before the fakes it uses. The lambdas below capture copies
  // of junk and cloud, yet the tests keep queueing answers on the harness's own objects after
  // construction, so these copies share one script.
  std::unique_ptr<AppState> state;

  AppStateQuickCleanHarness() {
    AppEnvironment env = f.environment();
    // The rules, flag and number the store passes are ignored. Each search simply takes the next
    // queued answer.
    env.findJunk = [junk = junk](const std::vector<JunkRule>&, bool, double) { return junk.take(); };
    env.inspectICloud = [cloud = cloud] { return cloud.take(); };
    // Installed before the store is started, so every wait the store schedules goes through the
    // fake clock from the first one on.
    time.install(env);
    state = startedState(env);
  }
  ~AppStateQuickCleanHarness() {
    state.reset();  // waits for its background work
  }
};

// Flattens the findings into their item URLs, keeping their order, so one comparison checks both
// which items were published and their order.
std::vector<std::string> urls(const std::vector<JunkFinding>& findings) {
  std::vector<std::string> out;
  for (const auto& finding : findings)
    for (const auto& item : finding.items) out.push_back(item.url);
  return out;
}

}  // namespace

// A fresh store selects the rules marked for Quick Clean. It is idle and has no report until a
// clean has run.
TEST(AppStateLoaders, QuickCleanStartsWithTheRulesMarkedForIt) {
  AppStateQuickCleanHarness h;
  EXPECT_EQ(
      h.state->quickCleanSelection(),
      (std::set<std::string>{"user-caches", "user-logs", "saved-state", "trash", "mail-downloads", "xcode-derived",
                             "xcode-device-support", "xcode-watch-support", "simulator-caches", "ios-updates"}));
  EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::idle);
  EXPECT_FALSE(h.state->lastReport());
}

TEST(AppStateLoaders, OnlyTheLatestJunkSearchPublishes) {
  // Whichever of two overlapping searches ends first, only the newer one's findings are ever
  // published, and loading ends with them.
  for (bool olderEndsFirst : {true, false}) {
    AppStateQuickCleanHarness h;
    std::vector<std::vector<std::string>> published;
    // Only emissions made after loading has ended are recorded. Any junkChanged sent while a
    // search is still running is not counted as a publish.
    QObject::connect(h.state.get(), &AppState::junkChanged, [&] {
      if (!h.state->junkLoading()) published.push_back(urls(h.state->junk()));
    });
    // Holds the first and second findJunk calls at separate gates, so the test decides which of
    // the two searches ends first.
    auto older = h.junk.holdCall(1), newer = h.junk.holdCall(2);
    int olderDone = 0, newerDone = 0;
    h.state->loadJunk([&] { ++olderDone; });
    ASSERT_TRUE(h.state->junkLoading());
    // The older search must already be blocked inside findJunk before the newer load starts. Only
    // then do the two searches truly overlap.
    ASSERT_TRUE(waitUntil([&] { return older->someoneWaiting(); }));
    h.state->loadJunk([&] { ++newerDone; });
    ASSERT_TRUE(waitUntil([&] { return newer->someoneWaiting(); }));
    // The answer is queued just before this gate opens, so the held call takes it. Waiting for the
    // return count to rise keeps the second answer from being queued before the first is taken.
    // Without that wait the two URLs could reach the wrong searches.
    auto finish = [&](const std::shared_ptr<Gate>& gate, const char* url) {
      h.junk.answer({findingOf("user-caches", {{url, 5}})});
      const int before = h.junk.returned();
      gate->open();
      ASSERT_TRUE(waitUntil([&] { return h.junk.returned() == before + 1; }));
    };
    if (olderEndsFirst) {
      finish(older, "/old");
      finish(newer, "/new");
    } else {
      finish(newer, "/new");
      finish(older, "/old");
    }
    // processEvents then delivers, on this thread, the results handed over by the worker threads,
    // so every publish has happened before the checks.
    h.state->waitForBackgroundWork();  // both searches have handed their findings over
    QCoreApplication::processEvents();
    EXPECT_EQ(published, std::vector<std::vector<std::string>>{{"/new"}}) << olderEndsFirst;
    EXPECT_FALSE(h.state->junkLoading());
    // The older search's caller is answered by the newer findings, once.
    EXPECT_EQ(olderDone, 1);
    EXPECT_EQ(newerDone, 1);
  }
}

// The deletion is recorded while the search is held. Findings that arrive afterwards must not list
// /c/deleted again, while /c/kept stays.
TEST(AppStateLoaders, ASearchRunningDuringADeletionDoesNotBringItsItemsBack) {
  AppStateQuickCleanHarness h;
  auto gate = h.junk.holdCall(1);
  h.junk.answer({findingOf("user-caches", {{"/c/deleted", 5}, {"/c/kept", 5}})});
  h.state->loadJunk();
  ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
  h.state->pruneDeleted({"/c/deleted"});
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return !h.state->junkLoading(); }));
  EXPECT_EQ(urls(h.state->junk()), std::vector<std::string>{"/c/kept"});
  // The next search reads the disk afresh and lists what it finds.
  h.junk.answer({findingOf("user-caches", {{"/c/deleted", 5}})});
  h.state->loadJunk();
  ASSERT_TRUE(waitUntil([&] { return !h.state->junkLoading(); }));
  EXPECT_EQ(urls(h.state->junk()), std::vector<std::string>{"/c/deleted"});
}

// A second loadCloud while one is running adds no call. Once the load has finished, a new request
// inspects again.
TEST(AppStateLoaders, CloudLoadsOnceAtATimeAndAgainWhenAsked) {
  AppStateQuickCleanHarness h;
  auto gate = h.cloud.holdCall(1);
  CloudReport report;
  report.isAvailable = true;
  report.folders.push_back(CloudFolder{"/icloud/Docs", "Docs", false, 7, 0, 0, {}});
  h.cloud.answer(report);
  h.state->loadCloud();
  EXPECT_TRUE(h.state->cloudLoading());
  h.state->loadCloud();  // a load is running: nothing more
  ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return !h.state->cloudLoading(); }));
  ASSERT_TRUE(h.state->cloud());
  EXPECT_EQ(h.state->cloud()->folders.size(), 1u);
  // One call shows that the second loadCloud, made while loading, started nothing.
  EXPECT_EQ(h.cloud.calls(), 1);
  h.state->loadCloud();  // no cache: a finished load can run again
  ASSERT_TRUE(waitUntil([&] { return !h.state->cloudLoading(); }));
  EXPECT_EQ(h.cloud.calls(), 2);
}

TEST(AppStateQuickClean, SearchShowsTheReviewOnlyAfterTheMinimumTime) {
  // Each case pairs how long the search takes on the fake clock with the wait the store must leave
  // pending. For example, 0.5 s of search leaves 1600 - 500 = 1100 ms. At 1.6 s or more, nothing
  // is pending and the review shows at once.
  struct Case {
    double searchSeconds;
    std::vector<int> wait;  // what is left of the 1.6 s minimum
  };
  for (const Case& c : {Case{0.0, {1600}}, Case{0.5, {1100}}, Case{1.6, {}}, Case{2.5, {}}}) {
    AppStateQuickCleanHarness h;
    auto gate = h.junk.holdCall(1);
    h.junk.answer({findingOf("user-caches", {{"/c/a", 5}})});
    h.state->startQuickClean();
    EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::scanning);
    ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
    h.state->startQuickClean();  // already searching: nothing more
    // Moving the fake clock while the call is held makes the search appear to have lasted
    // searchSeconds.
    h.time.advance(c.searchSeconds);
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !h.state->junkLoading(); }));
    EXPECT_EQ(h.time.pending(), c.wait) << c.searchSeconds;
    if (!c.wait.empty()) {
      EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::scanning);
      EXPECT_EQ(h.state->junk().size(), 1u);  // the findings are in; the stage stays a while
      h.time.fire();
    }
    EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::review);
    // Exactly one search proves that the second startQuickClean made during scanning started
    // nothing.
    EXPECT_EQ(h.junk.calls(), 1);
  }
}

TEST(AppStateQuickClean, NothingToCleanStaysInReview) {
  // The three ways of having nothing to clean are: no findings, an empty selection, and a
  // selection whose rules found nothing. None of them leaves review or records anything.
  struct Case {
    const char* name;
    std::vector<JunkFinding> junk;
    std::set<std::string> selection;
  };
  const Case cases[] = {
      {"no junk", {}, {"user-caches"}},
      {"empty selection", {findingOf("user-caches", {{"/c/a", 5}})}, {}},
      {"selection without findings", {findingOf("npm-cache", {{"/n/a", 5}})}, {"user-caches"}},
  };
  for (const Case& c : cases) {
    AppStateQuickCleanHarness h;
    h.junk.answer(c.junk);
    h.state->setQuickCleanSelection(c.selection);
    h.state->startQuickClean();
    // The minimum-time wait is scheduled even when the search finds nothing.
    ASSERT_TRUE(waitUntil([&] { return !h.time.pending().empty(); })) << c.name;
    h.time.fire();
    ASSERT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::review);
    h.state->runQuickClean();
    EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::review) << c.name;
    // Draining background work and events first means that anything runQuickClean might have
    // started would already show in history or the toast.
    h.state->waitForBackgroundWork();
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.state->history().entries().empty()) << c.name;
    EXPECT_FALSE(h.state->toast()) << c.name;
  }
}

TEST(AppStateQuickClean, CleansEachRuleAsItSaysThenSearchesAgain) {
  // "permanentDelete" is not consulted: the caches rule removes for good. Nobody reviews the items one
  // by one, so the installers rule's items (review) are left alone and reported with their reason.
  for (bool permanentSetting : {false, true}) {
    AppStateQuickCleanHarness h;
    h.state->setPermanentDelete(permanentSetting);
    // These files are real, under the fixture's home, so pathExists shows what the clean actually
    // removed.
    TreeBuilder files(h.f.home.home());
    const std::string cache = files.file("Library/Caches/cache.bin", 3000),
                      installer = files.file("Downloads/old.dmg", 2000),
                      unselected = files.file("Library/Logs/log.txt", 10);
    h.junk.answer({findingOf("user-caches", {{cache, 3000}}), findingOf("old-installers", {{installer, 2000}}),
                   findingOf("user-logs", {{unselected, 10}})});
    // user-logs is found but not selected, so its file must survive.
    h.state->setQuickCleanSelection({"user-caches", "old-installers"});
    h.state->startQuickClean();
    ASSERT_TRUE(waitUntil([&] { return !h.time.pending().empty(); }));
    h.time.fire();

    h.state->runQuickClean();
    EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::cleaning);
    h.state->runQuickClean();  // a clean is running: nothing more
    h.time.advance(0.2);       // the deletion takes 0.2 s
    ASSERT_TRUE(waitUntil([&] { return !h.time.pending().empty(); }));
    // A single 1000 ms wait is pending. Until it fires, the phase stays cleaning and no report
    // exists.
    EXPECT_EQ(h.time.pending(), std::vector<int>{1000});
    EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::cleaning);
    EXPECT_FALSE(h.state->lastReport());
    const int searches = h.junk.calls();
    h.time.fire();

    EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::done);
    ASSERT_TRUE(h.state->lastReport());
    // Only the cache counts: 3000 bytes freed. Nothing was moved to Trash, whichever
    // permanentDelete setting this pass uses.
    EXPECT_EQ(h.state->lastReport()->freed, 3000);
    EXPECT_EQ(h.state->lastReport()->movedToTrash, 0);
    EXPECT_FALSE(pathExists(cache));
    EXPECT_TRUE(pathExists(installer));
    EXPECT_TRUE(pathExists(unselected));
    ASSERT_EQ(h.state->history().entries().size(), 1u);  // one run only
    // Nothing went to Trash, so the history entry has no trash path and the toast offers nothing
    // to undo.
    EXPECT_FALSE(h.state->history().entries()[0].trashPath);
    ASSERT_TRUE(h.state->toast());  // the usual result toast
    EXPECT_TRUE(h.state->toast()->undoable.empty());
    ASSERT_EQ(h.state->failures().size(), 1u);
    EXPECT_EQ(h.state->failures()[0].path, installer);
    EXPECT_TRUE(h.state->failures()[0].reason.starts_with(kNeedsReviewReason)) << h.state->failures()[0].reason;
    // Checked right after the wait fires: the search that follows the clean has already begun.
    EXPECT_TRUE(h.state->junkLoading());  // the findings are searched again
    ASSERT_TRUE(waitUntil([&] { return !h.state->junkLoading(); }));
    EXPECT_EQ(h.junk.calls(), searches + 1);
    EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::done);  // the search after cleaning keeps the phase
  }
}

// A startQuickClean made while cleaning neither changes the phase nor starts a search.
TEST(AppStateQuickClean, StartingAgainWhileCleaningDoesNothing) {
  AppStateQuickCleanHarness h;
  TreeBuilder files(h.f.home / "Library/Caches");
  const std::string cache = files.file("cache.bin", 10);
  h.junk.answer({findingOf("user-caches", {{cache, 10}})});
  h.state->startQuickClean();
  ASSERT_TRUE(waitUntil([&] { return !h.time.pending().empty(); }));
  h.time.fire();
  h.state->runQuickClean();
  const int searches = h.junk.calls();
  h.state->startQuickClean();
  EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::cleaning);
  ASSERT_TRUE(waitUntil([&] { return !h.time.pending().empty(); }));
  h.time.fire();
  EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::done);
  ASSERT_TRUE(waitUntil([&] { return !h.state->junkLoading(); }));
  EXPECT_EQ(h.junk.calls(), searches + 1);  // only the search that follows the clean
  // Once done, Quick Clean starts again.
  h.state->startQuickClean();
  EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::scanning);
}

// The store is destroyed while its minimum-time wait is still pending. Firing the wait afterwards
// must not touch it.
TEST(AppStateQuickClean, NoStageIsShownOnceTheStoreIsGone) {
  AppStateQuickCleanHarness h;
  h.state->startQuickClean();
  ASSERT_TRUE(waitUntil([&] { return !h.time.pending().empty(); }));
  h.state.reset();
  h.time.fire();  // the wait ends after the store: nothing happens
}

// setQuickCleanPhase is ignored while a search or a clean runs. Once done, it moves to idle, emits
// quickCleanChanged once, and keeps the last report.
TEST(AppStateQuickClean, TheUserMovesThePhaseBackOnlyWhileNothingRuns) {
  AppStateQuickCleanHarness h;
  TreeBuilder files(h.f.home / "Library/Caches");
  h.junk.answer({findingOf("user-caches", {{files.file("cache.bin", 10), 10}})});
  h.state->startQuickClean();
  h.state->setQuickCleanPhase(QuickCleanPhase::idle);  // the search runs: its end shows the review
  EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::scanning);
  ASSERT_TRUE(waitUntil([&] { return !h.time.pending().empty(); }));
  h.time.fire();
  ASSERT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::review);

  h.state->runQuickClean();
  h.state->setQuickCleanPhase(QuickCleanPhase::idle);  // the clean runs: its end shows the result
  EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::cleaning);
  ASSERT_TRUE(waitUntil([&] { return !h.time.pending().empty(); }));
  h.time.fire();
  ASSERT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::done);

  int changes = 0;
  // Counting emissions checks that moving the phase back signals exactly once.
  QObject::connect(h.state.get(), &AppState::quickCleanChanged, [&] { ++changes; });
  h.state->setQuickCleanPhase(QuickCleanPhase::idle);
  EXPECT_EQ(h.state->quickCleanPhase(), QuickCleanPhase::idle);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(h.state->lastReport());  // the last result stays known
  // The search that followed the clean may still be running.
  h.state->waitForBackgroundWork();
}
