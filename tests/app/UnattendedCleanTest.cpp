// The scheduled clean and Quick Clean on a home whose junk rule folders are links: the real search
// and the real deleter remove only what is safe where it really lies; nothing the links lead to moves.
#include <gtest/gtest.h>

#include "app/services/BackgroundServices.h"
#include "platform/Paths.h"
#include "support/FileState.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// ~/Library/Caches leads to ~/Documents and ~/Library/Logs to the home itself; the saved window state
// is a real folder holding one real item, the only thing that may go.
struct LinkedHome {
  AppFixture f;
  TreeBuilder home{f.home.home()};
  std::string savedState = home.file("Library/Saved Application State/com.x.savedState/windows.plist", 5000);

  LinkedHome() {
    home.file("Documents/Work/plan.txt", 10);
    home.file("Documents/taxes.pdf", 10);
    home.file("Projects/code.c", 10);
    home.symlink(f.home / "Documents", "Library/Caches");
    home.symlink(f.home.home(), "Library/Logs");
  }
  AppEnvironment environment() const {
    AppEnvironment env = f.environment();
    env.makeAppWatcher = nullptr;
    return env;
  }
  // What the links lead to, as it is now.
  std::map<std::string, std::map<std::string, FileState>> victims() const {
    return {{"Documents", treeState(f.home / "Documents")}, {"Projects", treeState(f.home / "Projects")}};
  }
};

}  // namespace

TEST(UnattendedClean, TheScheduledCleanRemovesNothingTheLinksLeadTo) {
  LinkedHome h;
  AppState state(h.environment());
  state.waitForBackgroundWork();
  const auto before = h.victims();
  state.services().start(&state);  // no schedule: nothing runs yet
  bool done = false;
  state.services().runAutoClean([&] { done = true; });
  ASSERT_TRUE(waitUntil([&] { return done; }));
  EXPECT_EQ(h.victims(), before);
  EXPECT_FALSE(pathExists(h.savedState));
  EXPECT_GT(state.services().lastAutoCleanBytes(), 0);
  for (const HistoryEntry& entry : state.history().entries())
    EXPECT_TRUE(isInside(entry.originalPath, h.f.home / "Library/Saved Application State")) << entry.originalPath;
  state.waitForBackgroundWork();
}

TEST(UnattendedClean, QuickCleansDefaultSelectionRemovesNothingTheLinksLeadTo) {
  LinkedHome h;
  AppEnvironment env = h.environment();
  env.timings.quickCleanSearchMinimumMs = 0;
  env.timings.quickCleanMinimumMs = 0;
  AppState state(env);
  state.waitForBackgroundWork();
  const auto before = h.victims();
  state.startQuickClean();
  ASSERT_TRUE(waitUntil([&] { return state.quickCleanPhase() == QuickCleanPhase::review; }));
  ASSERT_TRUE(state.quickCleanSelection().contains("user-caches"));
  ASSERT_TRUE(state.quickCleanSelection().contains("user-logs"));
  state.runQuickClean();
  ASSERT_TRUE(waitUntil([&] { return state.quickCleanPhase() == QuickCleanPhase::done; }));
  EXPECT_EQ(h.victims(), before);
  EXPECT_FALSE(pathExists(h.savedState));
  ASSERT_TRUE(state.lastReport());
  EXPECT_EQ(state.lastReport()->deletedPaths.size(), 1u);
  // Each item left alone says why: it needs review where it really lies, or it is protected there.
  EXPECT_FALSE(state.lastReport()->failures.empty());
  for (const DeletionFailure& failure : state.lastReport()->failures)
    EXPECT_TRUE(failure.reason.starts_with(kNeedsReviewReason)) << failure.path << ": " << failure.reason;
  // The logs folder that leads to the home is not read at all (it holds the user's secret folders), so
  // nothing of the home even reaches the deleter to be skipped as protected.
  for (const auto& skipped : state.lastReport()->skippedProtected)
    EXPECT_FALSE(isInside(skipped.path, h.f.home / "Library/Logs")) << skipped.path;
  ASSERT_TRUE(waitUntil([&] { return !state.junkLoading(); }));
  state.waitForBackgroundWork();
}
