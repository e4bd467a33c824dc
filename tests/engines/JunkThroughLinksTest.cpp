// Junk rule folders that are links, or become links (or other folders) between the search and the
// act: nothing outside what was confirmed may change, and an unattended clean removes only what is
// safe where it really lies.
#include <gtest/gtest.h>

#include <cstdio>

#include "engines/Deleter.h"
#include "engines/JunkFinder.h"
#include "model/SafetyVerdict.h"
#include "support/FileState.h"
#include "support/MacHome.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

constexpr double kNow = 1.8e9;

const JunkRule& junkThroughLinksRule(const std::string& id) {
  for (const JunkRule& r : JunkRule::all())
    if (r.id == id) return r;
  throw std::runtime_error("no rule " + id);
}

const JunkItem* itemNamed(const std::vector<JunkFinding>& findings, const std::string& ruleId,
                          const std::string& name) {
  for (const JunkFinding& finding : findings)
    for (const JunkItem& item : finding.items)
      if (finding.rule.id == ruleId && item.url.ends_with("/" + name)) return &item;
  return nullptr;
}

// What the scheduled clean and Quick Clean ask for: every item found, as its rule removes it.
std::vector<DeletionRequest> unattendedCleanOf(const std::vector<JunkFinding>& findings) {
  std::vector<DeletionRequest> requests;
  for (const JunkFinding& finding : findings)
    for (const JunkItem& item : finding.items)
      for (DeletionRequest& request : unattendedRequests(item, finding.rule.removal)) requests.push_back(request);
  return requests;
}

// What a reviewed deletion of a found item asks for (the sheet's request, review ticked).
DeletionRequest reviewedRequest(const JunkItem& item) {
  DeletionRequest request = DeletionRequest::make(item.url, item.size, Removal::permanent);
  request.within = item.anchor();
  return request;
}

void replaceWithLink(MacHome& home, const std::string& folder, const std::string& target) {
  removeTree(home / folder);
  home.tree().symlink(target, folder);
}

}  // namespace

// ~/Library/Caches leads to ~/Documents, ~/Library/Saved Application State to ~/Library and
// ~/Library/Logs to the home itself when the search runs: what the first two list is judged where it
// really lies, so an unattended clean removes none of it, and the third, leading to a folder that
// holds the user's keys, is not read. A tool
// cache moved to another disk through a link (~/.cache) keeps working, judged where it really is.
TEST(JunkThroughLinks, RuleFoldersThatAreLinksAreJudgedWhereTheyLead) {
  MacHome home;
  auto& t = home.tree();
  t.file("Documents/Work/plan.txt", 10);
  t.file("Documents/taxes.pdf", 10);
  t.file("Projects/code.c", 10);
  t.file("Library/Keychains/login.keychain-db", 10);
  TempDir fast("tolvex-fast");
  TreeBuilder(fast.path()).file("cache/pip/wheel.bin", 10);
  replaceWithLink(home, "Library/Caches", home / "Documents");
  replaceWithLink(home, "Library/Logs", home.home());
  replaceWithLink(home, "Library/Saved Application State", home / "Library");
  replaceWithLink(home, ".cache", fast / "cache");
  const SafetyContext context = home.safety();
  treeState(home.home());
  const auto before = treeState(home.home());

  const auto findings = findJunk(JunkRule::all(), context, true, kNow);
  struct Expected {
    const char* rule;
    const char* name;
    Risk risk;
  };
  const Expected expected[] = {
      {"user-caches", "Work", Risk::review},
      {"user-caches", "taxes.pdf", Risk::review},
      {"saved-state", "Keychains", Risk::protected_},
      {"saved-state", "Preferences", Risk::review},
      {"dot-cache", "pip", Risk::review},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string(e.rule) + " " + e.name);
    const JunkItem* item = itemNamed(findings, e.rule, e.name);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->verdict.risk, e.risk);
  }
  // A folder read whole that leads to the home, which holds the user's keys, is not read at all.
  for (const char* name : {"Documents", "Library", "Projects"}) EXPECT_FALSE(itemNamed(findings, "user-logs", name));
  EXPECT_EQ(itemNamed(findings, "user-caches", "Work")->verdict.reason,
            SafetyVerdict::forPath(home / "Documents/Work", context).reason);
  EXPECT_EQ(itemNamed(findings, "dot-cache", "pip")->folder->realPath, fast / "cache");

  // The unattended clean of everything found: nothing goes, and each item says why.
  const auto outcome = performDeletion(unattendedCleanOf(findings), context);
  EXPECT_TRUE(outcome.report.deletedPaths.empty());
  for (const DeletionFailure& failure : outcome.report.failures)
    EXPECT_TRUE(failure.reason.starts_with(kNeedsReviewReason)) << failure.path << ": " << failure.reason;
  EXPECT_FALSE(outcome.report.skippedProtected.empty());
  EXPECT_EQ(treeState(home.home()), before);
  EXPECT_TRUE(pathExists(fast / "cache/pip/wheel.bin"));

  // Reviewed, the cache on the other disk goes, recorded where it really was.
  const auto reviewed = performDeletion({reviewedRequest(*itemNamed(findings, "dot-cache", "pip"))}, context);
  ASSERT_EQ(reviewed.entries.size(), 1u);
  EXPECT_EQ(reviewed.entries[0].originalPath, fast / "cache/pip");
  EXPECT_FALSE(pathExists(fast / "cache/pip"));
  EXPECT_EQ(treeState(home.home()), before);
}

// The rule's folder is a real folder when searched, and is swapped before the act: for a link to the
// Documents folder, for a link above it, for another folder of the same name. Neither the unattended
// nor the reviewed request removes anything, and the Documents folder's twin of the item stays.
TEST(JunkThroughLinks, ARuleFolderSwappedAfterTheSearchRemovesNothing) {
  const std::function<void(MacHome&)> swaps[] = {
      [](MacHome& home) {
        std::rename((home / "Library/Caches").c_str(), (home / "Caches.old").c_str());
        home.tree().symlink(home / "Documents", "Library/Caches");
      },
      [](MacHome& home) {
        std::rename((home / "Library").c_str(), (home / "Library.old").c_str());
        home.tree().symlink(home / "Documents", "decoy/Caches");
        home.tree().symlink(home / "decoy", "Library");
      },
      [](MacHome& home) {
        std::rename((home / "Library/Caches").c_str(), (home / "Caches.old").c_str());
        home.tree().file("Library/Caches/com.app/other.db", 10);
      },
  };
  for (size_t i = 0; i < std::size(swaps); ++i) {
    SCOPED_TRACE(i);
    MacHome home;
    home.tree().file("Library/Caches/com.app/cache.db", 10);
    home.tree().file("Documents/com.app/thesis.tex", 10);
    const SafetyContext context = home.safety();
    const auto found = scanRule(junkThroughLinksRule("user-caches"), context, kNow);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->items.size(), 1u);
    const JunkItem item = found->items[0];
    EXPECT_EQ(item.verdict.risk, Risk::safe);

    swaps[i](home);
    treeState(home.home());
    const auto before = treeState(home.home());
    const auto outcome = performDeletion({unattendedRequests(item, Removal::permanent).at(0), reviewedRequest(item)}, context);
    EXPECT_TRUE(outcome.report.deletedPaths.empty());
    ASSERT_EQ(outcome.report.failures.size(), 2u);
    for (const DeletionFailure& failure : outcome.report.failures) EXPECT_EQ(failure.reason, kFolderChangedReason);
    EXPECT_EQ(treeState(home.home()), before);
  }
}

// An application's data planned for removal where it lay; its folder becomes a link to the user's
// projects before the confirmation: the act finds another folder there and removes nothing.
TEST(JunkThroughLinks, DataOfAnAppWhoseFolderBecameALinkStays) {
  MacHome home;
  home.tree().file("Library/Caches/com.evil.app/data.bin", 10);
  home.tree().file("Projects/com.evil.app/main.c", 10);
  const SafetyContext context = home.safety();
  const JudgedPlace planned = judgeWhereItLies(home / "Library/Caches/com.evil.app", context);
  ASSERT_TRUE(planned.folder);
  EXPECT_EQ(planned.realPath, home / "Library/Caches/com.evil.app");

  std::rename((home / "Library/Caches").c_str(), (home / "Caches.old").c_str());
  home.tree().symlink(home / "Projects", "Library/Caches");
  const auto before = treeState(home / "Projects");
  DeletionRequest request = DeletionRequest::make(home / "Library/Caches/com.evil.app", 10, Removal::trash);
  request.within = planned.folder;
  const auto outcome = performDeletion({request}, context);
  EXPECT_TRUE(outcome.report.deletedPaths.empty());
  ASSERT_EQ(outcome.report.failures.size(), 1u);
  EXPECT_EQ(outcome.report.failures[0].reason, kFolderChangedReason);
  EXPECT_EQ(treeState(home / "Projects"), before);

  // Judged now, the same path is where the link leads, and not safe.
  const JudgedPlace now = judgeWhereItLies(home / "Library/Caches/com.evil.app", context);
  EXPECT_EQ(now.realPath, home / "Projects/com.evil.app");
  EXPECT_EQ(now.verdict.risk, Risk::review);
}
