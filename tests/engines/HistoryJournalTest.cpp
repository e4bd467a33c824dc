#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sys/stat.h>

#include "engines/AbandonedJournal.h"
#include "engines/HistoryJournal.h"
#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "support/FileState.h"
#include "support/SyncLog.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

HistoryEntry pendingEntry(const std::string& path, double date) {
  return HistoryEntry{makeUUID(), date, path, std::nullopt, 7, false};
}

}  // namespace

// What became of an item that was pending when the program stopped.
TEST(HistoryJournal, PendingItemsAreRecoveredByWhereTheyAreNow) {
  TempDir dir;
  writeBytes(dir / "still-here", "x");
  const double date = 1.8e9;
  const TrashedItem trashed{"/trash/files/moved", date + 1};
  struct Case {
    const char* name;
    std::string path;
    std::optional<TrashedItem> inTrash;
    std::optional<HistoryEntry> expected;  // with the pending id and size
  };
  HistoryEntry restorable{"", trashed.date, dir / "moved", trashed.trashPath, 7, false};
  HistoryEntry permanent{"", date, dir / "gone", std::nullopt, 7, false};
  const Case cases[] = {
      {"in the Trash: an entry that can be put back, dated as the Trash dates it", dir / "moved", trashed, restorable},
      {"gone for good: a permanent entry", dir / "gone", std::nullopt, permanent},
      {"still in place: nothing happened", dir / "still-here", std::nullopt, std::nullopt},
      {"in the Trash and something new in its place: the move happened", dir / "still-here", trashed,
       HistoryEntry{"", trashed.date, dir / "still-here", trashed.trashPath, 7, false}},
  };
  for (const Case& c : cases) {
    const HistoryEntry pending = pendingEntry(c.path, date);
    double askedNotBefore = 0;
    auto recovered = recoverPending(pending, [&](const std::string& path, double notBefore) {
      EXPECT_EQ(path, c.path);
      askedNotBefore = notBefore;
      return c.inTrash;
    });
    std::optional<HistoryEntry> expected = c.expected;
    if (expected) expected->id = pending.id;
    EXPECT_EQ(recovered, expected) << c.name;
    EXPECT_LT(askedNotBefore, date) << c.name;
  }
}

// The real Trash is searched by its .trashinfo files: the item that left that place no earlier than
// the pending record, and is still there.
TEST(HistoryJournal, FindsTheItemInTheTrashByItsRecordedPlaceAndDate) {
  TempHome home;
  writeBytes(home / "notes.txt", "x");
  writeBytes(home / "other.txt", "y");
  const double when = std::floor(nowSince1970());
  const TrashMove moved = moveToTrash(home / "notes.txt", when);
  ASSERT_EQ(moved.error, 0);
  ASSERT_EQ(moveToTrash(home / "other.txt", when).error, 0);

  const auto found = findInTrash(home / "notes.txt", when - 2);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->trashPath, moved.trashPath);
  EXPECT_EQ(found->date, when);
  EXPECT_FALSE(findInTrash(home / "notes.txt", when + 60)) << "moved before the record: not this removal";
  EXPECT_FALSE(findInTrash(home / "elsewhere.txt", when - 2));
  ASSERT_EQ(::unlink(moved.trashPath.c_str()), 0);
  EXPECT_FALSE(findInTrash(home / "notes.txt", when - 2)) << "emptied from the Trash since";
}

// Every step is on disk when the call returns: a journal read afresh (a start after a kill) finds
// the pending items, then the completed entries, then nothing once the history holds them.
// Each step is read back by another journal of the same file, and was synced before the call
// returned: the journal's new file, then its folder (which makes the rename over the old one last).
TEST(HistoryJournal, EachStepIsOnDiskWhenTheCallReturns) {
  TempDir dir;
  const std::string path = dir / "history-journal.json";
  writeBytes(dir / "kept", "x");
  const auto nothingInTrash = [](const std::string&, double) { return std::optional<TrashedItem>(); };
  SyncLog syncs;
  const std::string folder = std::filesystem::canonical(dir.path());  // as /proc names an open file
  const auto expectSynced = [&](const char* step) {
    const std::vector<std::string> paths = syncs.take();
    const auto isNewFile = [&](const std::string& p) { return p.starts_with(folder + "/.history-journal.json."); };
    const auto file = std::find_if(paths.begin(), paths.end(), isNewFile);
    EXPECT_NE(file, paths.end()) << step << ": the journal's file is synced";
    EXPECT_NE(std::find(file, paths.end(), folder), paths.end()) << step << ": then its folder";
  };
  HistoryJournal journal(path);
  const std::vector<DeletionRequest> requests = {DeletionRequest::make(dir / "kept", 1, Removal::trash),
                                                 DeletionRequest::make(dir / "removed", 2, Removal::permanent)};
  ASSERT_EQ(journal.begin(requests, 1.8e9), 0);
  expectSynced("begin");
  auto recovered = HistoryJournal(path).recover(nothingInTrash);
  ASSERT_EQ(recovered.size(), 1u) << "the item still in place is dropped";
  EXPECT_EQ(recovered[0].originalPath, dir / "removed");
  EXPECT_EQ(recovered[0].id, requests[1].id);

  const HistoryEntry done{makeUUID(), 1.8e9, dir / "removed", std::nullopt, 2, false};
  syncs.take();  // what reading it back synced is not the step's
  ASSERT_EQ(journal.complete(requests, {done}), 0);
  expectSynced("complete");
  EXPECT_EQ(HistoryJournal(path).recover(nothingInTrash), std::vector<HistoryEntry>{done});
  ASSERT_EQ(journal.settle({done.id}), 0);
  EXPECT_TRUE(HistoryJournal(path).recover(nothingInTrash).empty());

  writeBytes(path, "{\"pending\":[{\"id\":1}]}");  // damaged: set aside, never read as removals
  HistoryJournal damaged(path);
  EXPECT_TRUE(damaged.recover(nothingInTrash).empty());
  ASSERT_TRUE(damaged.setAsidePath());
  EXPECT_EQ(readWholeFile(*damaged.setAsidePath()), "{\"pending\":[{\"id\":1}]}");
}

namespace {

std::vector<std::string> originalPaths(const std::vector<HistoryEntry>& entries) {
  std::vector<std::string> paths;
  for (const HistoryEntry& entry : entries) paths.push_back(entry.originalPath);
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::vector<std::string> recoveredFrom(std::vector<AbandonedJournal>& journals) {
  std::vector<HistoryEntry> all;
  const auto nothingInTrash = [](const std::string&, double) { return std::optional<TrashedItem>(); };
  for (AbandonedJournal& journal : journals)
    for (HistoryEntry& entry : journal.recover(nothingInTrash)) all.push_back(std::move(entry));
  return originalPaths(all);
}

}  // namespace

// Two copies write journals in one folder, their steps interleaved: neither rewrites the other's
// records, a copy that still runs is never recovered from, and once both are gone (one killed with
// items pending, one with entries the history file does not hold yet) every record of both is found.
TEST(HistoryJournal, TwoCopiesKeepTheirOwnRecordsInOneFolder) {
  TempDir dir;
  const std::string folder = dir / "app";
  ASSERT_TRUE(makeFolders(folder));
  auto a = HistoryJournal::ownIn(folder);
  auto b = HistoryJournal::ownIn(folder);
  ASSERT_NE(a->path(), b->path());
  const auto request = [&](const char* name) { return DeletionRequest::make(dir / name, 1, Removal::permanent); };
  const DeletionRequest a1 = request("a1"), a2 = request("a2"), b1 = request("b1"), b2 = request("b2");
  ASSERT_EQ(a->begin({a1}, 1.8e9), 0);
  ASSERT_EQ(b->begin({b1}, 1.8e9), 0);
  ASSERT_EQ(a->begin({a2}, 1.8e9), 0);
  ASSERT_EQ(b->complete({b1}, {HistoryEntry{makeUUID(), 1.8e9, dir / "b1", std::nullopt, 1, false}}), 0);
  ASSERT_EQ(b->begin({b2}, 1.8e9), 0);
  ASSERT_EQ(a->complete({a1}, {HistoryEntry{makeUUID(), 1.8e9, dir / "a1", std::nullopt, 1, false}}), 0);

  EXPECT_TRUE(findAbandonedJournals(folder).empty()) << "both copies run: nothing is theirs to take";
  const std::optional<std::string> aBefore = readWholeFile(a->path());
  ASSERT_TRUE(aBefore);

  b.reset();  // killed with b2 pending: its lock goes with it, its journal stays
  {
    std::vector<AbandonedJournal> left = findAbandonedJournals(folder);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(recoveredFrom(left), (std::vector<std::string>{dir / "b1", dir / "b2"}));
    EXPECT_TRUE(findAbandonedJournals(folder).empty()) << "held by the copy that found it";
  }  // not discarded (the history could not be saved): found again at the next start
  EXPECT_EQ(readWholeFile(a->path()), aBefore) << "a start left the running copy's journal alone";

  a.reset();
  std::vector<AbandonedJournal> left = findAbandonedJournals(folder);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(recoveredFrom(left), (std::vector<std::string>{dir / "a1", dir / "a2", dir / "b1", dir / "b2"}));
  for (AbandonedJournal& journal : left) journal.discard();
  EXPECT_TRUE(folderNames(folder).empty());
}

// A journal that holds nothing leaves no file; the journal earlier versions wrote is recovered too.
TEST(HistoryJournal, AnEmptyJournalLeavesNoFileAndTheEarlierOneIsRecovered) {
  TempDir dir;
  const std::string folder = dir / "app";
  ASSERT_TRUE(makeFolders(folder));
  {
    auto own = HistoryJournal::ownIn(folder);
    const DeletionRequest request = DeletionRequest::make(dir / "x", 1, Removal::permanent);
    ASSERT_EQ(own->begin({request}, 1.8e9), 0);
    ASSERT_EQ(own->complete({request}, {}), 0);
    EXPECT_FALSE(pathExists(own->path()));
  }
  EXPECT_TRUE(folderNames(folder).empty()) << "a copy that quits with nothing pending leaves nothing";

  HistoryJournal earlier(folder + "/history-journal.json");
  ASSERT_EQ(earlier.begin({DeletionRequest::make(dir / "old", 1, Removal::permanent)}, 1.8e9), 0);
  writeBytes(folder + "/.history-journal.json.Ab12Cd", "cut short");
  std::vector<AbandonedJournal> left = findAbandonedJournals(folder);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(recoveredFrom(left), std::vector<std::string>{dir / "old"});
  left[0].discard();
  EXPECT_TRUE(folderNames(folder).empty());
}
