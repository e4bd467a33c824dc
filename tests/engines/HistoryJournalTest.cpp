#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

#include "engines/HistoryJournal.h"
#include "platform/AtomicFile.h"
#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "support/FileState.h"
#include "support/TempHome.h"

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
TEST(HistoryJournal, EachStepIsOnDiskWhenTheCallReturns) {
  TempDir dir;
  const std::string path = dir / "history-journal.json";
  writeBytes(dir / "kept", "x");
  const auto nothingInTrash = [](const std::string&, double) { return std::optional<TrashedItem>(); };
  HistoryJournal journal(path);
  const std::vector<DeletionRequest> requests = {DeletionRequest::make(dir / "kept", 1, Removal::trash),
                                                 DeletionRequest::make(dir / "removed", 2, Removal::permanent)};
  ASSERT_EQ(journal.begin(requests, 1.8e9), 0);
  auto recovered = HistoryJournal(path).recover(nothingInTrash);
  ASSERT_EQ(recovered.size(), 1u) << "the item still in place is dropped";
  EXPECT_EQ(recovered[0].originalPath, dir / "removed");
  EXPECT_EQ(recovered[0].id, requests[1].id);

  const HistoryEntry done{makeUUID(), 1.8e9, dir / "removed", std::nullopt, 2, false};
  ASSERT_EQ(journal.complete(requests, {done}), 0);
  EXPECT_EQ(HistoryJournal(path).recover(nothingInTrash), std::vector<HistoryEntry>{done});
  ASSERT_EQ(journal.settle({done.id}), 0);
  EXPECT_TRUE(HistoryJournal(path).recover(nothingInTrash).empty());

  writeBytes(path, "{\"pending\":[{\"id\":1}]}");  // damaged: set aside, never read as removals
  HistoryJournal damaged(path);
  EXPECT_TRUE(damaged.recover(nothingInTrash).empty());
  ASSERT_TRUE(damaged.setAsidePath());
  EXPECT_EQ(readWholeFile(*damaged.setAsidePath()), "{\"pending\":[{\"id\":1}]}");
}
