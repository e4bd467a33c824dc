#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "engines/AbandonedJournal.h"
#include "engines/HistoryJournal.h"
#include "model/FolderSize.h"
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
    auto recovered = recoverPending(
        pending,
        [&](const std::string& path, double notBefore) {
          EXPECT_EQ(path, c.path);
          askedNotBefore = notBefore;
          return c.inTrash;
        },
        Removal::trash);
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

// Removes each of `paths` (files, links and empty folders, in that order) and returns the bytes they
// held.
int64_t removeCounted(const std::vector<std::string>& paths) {
  int64_t bytes = 0;
  for (const std::string& path : paths) {
    bytes += allocatedSize(path);
    EXPECT_EQ(::remove(path.c_str()), 0) << path;
  }
  return bytes;
}

}  // namespace

// A kill in the middle of a removal: at the next start each pending item is recovered as what became
// of it. What stands at its place is measured as it is, a link never followed: an item removed for
// good in part gives a partial entry of what went, one left whole gives nothing, and an item on its
// way to the Trash is moved whole or not at all.
TEST(HistoryJournal, ARemovalCutShortIsRecoveredWithWhatWent) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  const std::string path = dir / "history-journal.json";
  tree.allocatedFile("elsewhere/big", 64 * kBlock);  // what a link may lead to: more than any item
  const std::string trashed = dir / "Trash/files/moved";
  enum class Became { nothing, partly, whole, trashed };
  struct Case {
    const char* name;
    std::string item;
    Removal removal;
    std::function<void()> make;          // the item as it was measured
    std::function<int64_t()> cutShort;   // what the kill left: the bytes that went
    Became expected;
  };
  const auto threeFiles = [&](const std::string& item) {
    return [&tree, item] {
      tree.allocatedFile(item + "/a", 4 * kBlock);
      tree.allocatedFile(item + "/b", 8 * kBlock);
      tree.allocatedFile(item + "/sub/c", 16 * kBlock);
    };
  };
  const auto nothingWent = [] { return int64_t{0}; };
  const Case cases[] = {
      {"a folder removed for good in part", "partly", Removal::permanent, threeFiles("partly"),
       [&] { return removeCounted({dir / "partly/sub/c", dir / "partly/sub", dir / "partly/b"}); }, Became::partly},
      {"a folder removed for good, nothing gone yet", "untouched", Removal::permanent, threeFiles("untouched"),
       nothingWent, Became::nothing},
      {"a folder removed for good in full", "gone", Removal::permanent, threeFiles("gone"),
       [&] {
         return removeCounted(
             {dir / "gone/sub/c", dir / "gone/sub", dir / "gone/b", dir / "gone/a", dir / "gone"});
       },
       Became::whole},
      {"a file removed for good, still there", "file.bin", Removal::permanent,
       [&] { tree.allocatedFile("file.bin", 4 * kBlock); }, nothingWent, Became::nothing},
      {"a link removed for good, still there", "link", Removal::permanent,
       [&] { tree.symlink(dir / "elsewhere", "link"); }, nothingWent, Became::nothing},
      {"a folder removed for good in full, a link to a bigger one put in its place", "replaced", Removal::permanent,
       threeFiles("replaced"),
       [&] {
         const int64_t went = removeCounted({dir / "replaced/sub/c", dir / "replaced/sub", dir / "replaced/b",
                                             dir / "replaced/a", dir / "replaced"});
         return went - allocatedSize(tree.symlink(dir / "elsewhere", "replaced"));
       },
       Became::partly},
      {"a folder moved to the Trash", "moved", Removal::trash, threeFiles("moved"),
       [&] {
         tree.folder("Trash/files");
         EXPECT_EQ(::rename((dir / "moved").c_str(), trashed.c_str()), 0);
         return int64_t{0};
       },
       Became::trashed},
      {"a folder on its way to the Trash that shrank since it was measured", "shrunk", Removal::trash,
       threeFiles("shrunk"), [&] { return removeCounted({dir / "shrunk/b"}); }, Became::nothing},
  };
  std::vector<DeletionRequest> requests;
  for (const Case& c : cases) {
    c.make();
    requests.push_back(DeletionRequest::make(dir / c.item, folderSize(dir / c.item).bytes, c.removal));
  }
  const double when = 1.8e9;
  ASSERT_EQ(HistoryJournal(path).begin(requests, when), 0);
  std::vector<HistoryEntry> expected;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const int64_t went = c.cutShort();
    HistoryEntry entry{requests[i].id, when, dir / c.item, std::nullopt, requests[i].size, false};
    if (c.expected == Became::partly) {
      entry.size = went;
      entry.partial = true;
    } else if (c.expected == Became::trashed) {
      entry.date = when + 1;
      entry.trashPath = trashed;
    }
    if (c.expected != Became::nothing) expected.push_back(entry);
  }
  const auto inTrash = [&](const std::string& original, double) {
    return original == dir / "moved" ? std::optional(TrashedItem{trashed, when + 1}) : std::nullopt;
  };
  const std::vector<HistoryEntry> recovered = HistoryJournal(path).recover(inTrash);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto found = std::find_if(recovered.begin(), recovered.end(),
                                    [&](const HistoryEntry& entry) { return entry.id == requests[i].id; });
    const auto wanted = std::find_if(expected.begin(), expected.end(),
                                     [&](const HistoryEntry& entry) { return entry.id == requests[i].id; });
    if (wanted == expected.end())
      EXPECT_EQ(found, recovered.end()) << cases[i].name << ": recovered, yet nothing went";
    else if (found == recovered.end())
      ADD_FAILURE() << cases[i].name << ": its record was lost";
    else
      EXPECT_EQ(*found, *wanted) << cases[i].name;
  }
  EXPECT_EQ(recovered.size(), expected.size());
}

// Journals stay readable both ways. One of an earlier version does not say where its items were going:
// they are taken as removed for good, so a removal it cut short keeps its record. What this version
// writes holds the lists earlier versions read, as they read them.
TEST(HistoryJournal, JournalsOfEarlierVersionsAreRecoveredAndStayReadableToThem) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  tree.allocatedFile("cache/a", 4 * kBlock);
  tree.allocatedFile("cache/b", 8 * kBlock);
  const HistoryEntry pending{makeUUID(), 1.8e9, dir / "cache", std::nullopt, folderSize(dir / "cache").bytes, false};
  const std::string earlier = dir / "history-journal.json";
  writeBytes(earlier, "{\"pending\":" + encodeHistory({pending}) + ",\"completed\":[]}");
  HistoryEntry partly = pending;
  partly.size = removeCounted({dir / "cache/b"});
  partly.partial = true;
  const auto nothingInTrash = [](const std::string&, double) { return std::optional<TrashedItem>(); };
  EXPECT_EQ(HistoryJournal(earlier).recover(nothingInTrash), std::vector<HistoryEntry>{partly});

  const std::string ours = dir / "history-journal-1-abc.json";
  HistoryJournal journal(ours);
  const std::vector<DeletionRequest> requests = {DeletionRequest::make(dir / "x", 1, Removal::trash),
                                                 DeletionRequest::make(dir / "y", 2, Removal::permanent)};
  ASSERT_EQ(journal.begin(requests, 1.8e9), 0);
  const HistoryEntry done{makeUUID(), 1.8e9, dir / "z", std::nullopt, 3, false};
  ASSERT_EQ(journal.complete({}, {done}), 0);
  const nlohmann::json object = nlohmann::json::parse(readWholeFile(ours).value_or(""));
  const auto pendingRead = decodeHistory(object.at("pending").dump());
  ASSERT_TRUE(pendingRead);
  ASSERT_EQ(pendingRead->size(), 2u);
  EXPECT_EQ((*pendingRead)[0].id, requests[0].id);
  EXPECT_EQ((*pendingRead)[1].id, requests[1].id);
  EXPECT_EQ(decodeHistory(object.at("completed").dump()), std::vector<HistoryEntry>{done});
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
