// A removal for good cut short by a kill in a folder with a mount point inside: the next start measures
// what stayed without what is mounted there, so the record of what went is neither lost nor swollen.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engines/HistoryJournal.h"
#include "model/FolderSize.h"
#include "mounts/MountNamespace.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

// Each case builds the same tree, records a permanent removal of "cache" in a new journal, removes
// the listed files by hand, and then has a second journal object recover from the same file.
TEST(JournalWithMounts, WhatStayedIsMeasuredWithoutWhatIsMountedInside) {
  struct Case {
    const char* name;
    std::vector<const char*> removed;  // below the folder, in order
    // Whether recovery should yield an entry; with nothing removed it must yield none.
    bool recovered;
  };
  const Case cases[] = {
      {"nothing gone yet", {}, false},
      {"a file gone", {"more.bin"}, true},
      {"everything gone but the folders leading to the mount point", {"more.bin", "own.bin", "deep/old.bin"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TreeBuilder tree(dir.path());
    // The project files come to 16 × 64 KiB = 1 MiB, more than the cache's own 14 blocks, so the
    // size check below fails whenever the mounted files are counted in.
    for (int i = 0; i < kProjectFiles; ++i) tree.file("projects/src" + std::to_string(i) + ".c", kProjectFileBytes);
    tree.allocatedFile("cache/own.bin", 4 * kBlock);
    tree.allocatedFile("cache/more.bin", 8 * kBlock);
    tree.allocatedFile("cache/deep/old.bin", 2 * kBlock);
    tree.folder("cache/deep/mounted");
    // Through this mount the projects' files appear under cache/deep/mounted, inside the folder
    // that is measured and removed.
    BindMount mount(dir / "projects", dir / "cache/deep/mounted");
    if (!mount.failure().empty()) GTEST_SKIP() << "no mounts can be made here: " << mount.failure();

    const std::string journalPath = dir / "history-journal.json";
    // The size is taken while the mount is in place, so it must come out without what is mounted.
    const DeletionRequest request =
        DeletionRequest::make(dir / "cache", folderSize(dir / "cache").bytes, Removal::permanent);
    ASSERT_LT(request.size, kProjectFiles * kProjectFileBytes) << "the folder was measured with what is mounted inside it";
    // begin must return 0, and the time given here is the one the recovered entry is expected to
    // carry.
    ASSERT_EQ(HistoryJournal(journalPath).begin({request}, 1.8e9), 0);
    int64_t went = 0;
    for (const char* name : c.removed) {
      const std::string path = dir / ("cache/" + std::string(name));
      // The allocated size is taken before each removal and summed; "a file gone" gives 8 blocks,
      // the last case 8 + 4 + 2 = 14.
      went += allocatedSize(path);
      ASSERT_EQ(::remove(path.c_str()), 0) << path;
    }

    // The callback gives no trashed item for any path it is asked about.
    const auto recovered =
        HistoryJournal(journalPath).recover([](const std::string&, double) { return std::optional<TrashedItem>(); });
    if (!c.recovered) {
      EXPECT_TRUE(recovered.empty());
      // With nothing removed, the journal must give back no entry.
      continue;
    }
    ASSERT_EQ(recovered.size(), 1u) << "the record of what went was lost";
    // The expected entry holds the request's id, the same time, the cache path, no trashed item,
    // the bytes removed by hand and two flags.
    EXPECT_EQ(recovered[0], (HistoryEntry{request.id, 1.8e9, dir / "cache", std::nullopt, went, false, true}));
    // Both sides match only while the bind mount still stands, so recovery has not undone or
    // emptied it.
    EXPECT_EQ(folderSize(dir / "projects").bytes, folderSize(dir / "cache/deep/mounted").bytes) << "still mounted";
  }
}
