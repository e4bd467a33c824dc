// Quick Clean and the scheduled clean on a Linux home, with the real search and the real deleter: the
// browser, thumbnail and font caches, a Flatpak app's cache and the X server's logs go; the tool
// caches, the installers, the apps' data, the user's files and our own cache stay.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/services/BackgroundServices.h"
#include "support/LinuxJunkHome.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

struct LinuxCleanHome {
  AppFixture f;
  LinuxJunkHome home{f.home, f.now->load()};
  AppEnvironment environment() const {
    AppEnvironment env = f.environment(home.places());
    env.makeAppWatcher = nullptr;
    env.timings.quickCleanSearchMinimumMs = 0;
    env.timings.quickCleanMinimumMs = 0;
    return env;
  }
  void expectKept() const {
    for (const std::string& path : home.keptPaths()) EXPECT_TRUE(pathExists(path)) << path;
  }
};

std::vector<std::string> findingIds(const std::vector<JunkFinding>& junk) {
  std::vector<std::string> ids;
  for (const JunkFinding& finding : junk) ids.push_back(finding.rule.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

TEST(LinuxJunkClean, QuickCleanReviewsAndFreesTheSafeGroups) {
  LinuxCleanHome h;
  AppState state(h.environment());
  state.waitForBackgroundWork();
  state.startQuickClean();
  ASSERT_TRUE(waitUntil([&] { return state.quickCleanPhase() == QuickCleanPhase::review; }));
  EXPECT_EQ(findingIds(state.junk()),
            (std::vector<std::string>{"dot-cache", "old-installers", "trash", "user-caches", "user-logs"}));
  // Ticked: the App caches, the X server's logs and the Trash; the tool caches and installers are not.
  for (const JunkFinding& finding : state.junk())
    EXPECT_EQ(state.quickCleanSelection().contains(finding.rule.id),
              finding.rule.id == "user-caches" || finding.rule.id == "user-logs" || finding.rule.id == "trash")
        << finding.rule.id;

  state.runQuickClean();
  ASSERT_TRUE(waitUntil([&] { return state.quickCleanPhase() == QuickCleanPhase::done; }));
  ASSERT_TRUE(state.lastReport());
  EXPECT_TRUE(state.lastReport()->failures.empty());
  EXPECT_TRUE(state.lastReport()->skippedProtected.empty());
  for (const std::string& path : h.home.scheduledItems()) EXPECT_FALSE(pathExists(path)) << path;
  EXPECT_FALSE(pathExists(h.home / ".local/share/Trash/files/old-report.pdf"));
  h.expectKept();
  EXPECT_TRUE(pathExists(h.home / ".cache/pip"));
  EXPECT_TRUE(pathExists(h.home / (std::string(LinuxJunkHome::kDownloads) + "/tool_1.0_amd64.deb")));
  ASSERT_TRUE(waitUntil([&] { return !state.junkLoading(); }));
  state.waitForBackgroundWork();
}

TEST(LinuxJunkClean, TheScheduledCleanRemovesTheSameSafeItemsAndNothingElse) {
  LinuxCleanHome h;
  AppState state(h.environment());
  state.waitForBackgroundWork();
  state.services().start(&state);  // no schedule: nothing runs yet
  bool done = false;
  state.services().runAutoClean([&] { done = true; });
  ASSERT_TRUE(waitUntil([&] { return done; }));
  std::vector<std::string> removed;
  for (const HistoryEntry& entry : state.history().entries()) removed.push_back(entry.originalPath);
  std::sort(removed.begin(), removed.end());
  std::vector<std::string> expected = h.home.scheduledItems();
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(removed, expected);
  for (const std::string& path : expected) EXPECT_FALSE(pathExists(path)) << path;
  EXPECT_TRUE(pathExists(h.home / ".local/share/Trash/files/old-report.pdf"));  // never the Trash
  EXPECT_TRUE(pathExists(h.home / (std::string(LinuxJunkHome::kDownloads) + "/tool_1.0_amd64.deb")));
  h.expectKept();
  EXPECT_GT(state.services().lastAutoCleanBytes(), 0);
  state.waitForBackgroundWork();
}

// With review ticked, what a junk folder reached through a link holds (~/.cache or a Flatpak app's
// folder leading into Documents) goes to the Trash, where History can bring it back, whatever its
// rule's removal and whatever the "delete permanently" setting says; what lies where it was found goes
// as its rule (or the setting) says.
TEST(LinuxJunkClean, ReviewedItemsReachedThroughALinkGoToTheTrash) {
  for (const bool deletePermanently : {false, true}) {
    SCOPED_TRACE(deletePermanently ? "deleting permanently" : "the rules' removal");
    LinuxCleanHome h;
    TreeBuilder& t = h.home.tree();
    t.allocatedFile("Documents/gimp/cache/notes.txt", kBlock);
    t.allocatedFile("Documents/old-cache/drafts/letter.odt", kBlock);
    removeTree(h.home / ".var/app/org.gimp.GIMP");
    t.symlink(h.home / "Documents/gimp", ".var/app/org.gimp.GIMP");
    removeTree(h.home / ".cache");
    t.symlink(h.home / "Documents/old-cache", ".cache");
    AppState state(h.environment());
    state.waitForBackgroundWork();
    state.setPermanentDelete(deletePermanently);
    bool loaded = false;
    state.loadJunk([&] { loaded = true; });
    ASSERT_TRUE(waitUntil([&] { return loaded; }));
    std::vector<PlanItem> items;
    for (const JunkFinding& finding : state.junk())
      if (finding.rule.id == "user-caches" || finding.rule.id == "user-logs")
        for (const JunkItem& item : finding.items)
          for (PlanItem& planned : plannedJunkItems(item, finding.rule.removal, state.safety()))
            items.push_back(std::move(planned));
    state.requestDeletion(items, QStringLiteral("Delete Items"));
    ASSERT_TRUE(state.plan());
    state.confirmDeletion(*state.plan(), true);
    ASSERT_TRUE(waitUntil([&] { return state.toast().has_value(); }));

    struct Expected {
      std::string originalPath;
      bool inTrash;
    };
    const Expected expected[] = {
        {h.home / "Documents/gimp/cache", true},
        {h.home / "Documents/old-cache/drafts", true},
        {h.home / ".local/share/xorg/Xorg.0.log.old", false},  // where it was found: removed for good
    };
    for (const Expected& e : expected) {
      SCOPED_TRACE(e.originalPath);
      EXPECT_FALSE(pathExists(e.originalPath));
      const auto entry = std::find_if(state.history().entries().begin(), state.history().entries().end(),
                                      [&](const HistoryEntry& h) { return h.originalPath == e.originalPath; });
      ASSERT_NE(entry, state.history().entries().end());
      EXPECT_EQ(entry->trashPath.has_value(), e.inTrash);
      if (entry->trashPath) {
        EXPECT_TRUE(pathExists(*entry->trashPath));
      }
    }
    state.waitForBackgroundWork();
  }
}
