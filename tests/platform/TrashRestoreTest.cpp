#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Fd.h"
#include "platform/FolderHandle.h"
#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "platform/TrashRestoreMark.h"
#include "support/FileState.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

constexpr double kMinimumAge = 15 * 60;

struct Trashed {
  std::string original, item, info, mark;
};

Trashed trashOne(const TempHome& home, const std::string& name) {
  writeBytes(home / name, "the user's");
  const TrashMove moved = moveToTrash(home / name, nowSince1970());
  EXPECT_EQ(moved.error, 0);
  const std::string info = homeTrashFolder() + "/info/";
  return {home / name, moved.trashPath, info + name + ".trashinfo", info + restoreMarkName(name)};
}

void ageFile(const std::string& path, double seconds) {
  const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(nowSince1970() - seconds), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

}  // namespace

// A restore killed at any of its steps leaves what the next start settles into one of two sound states:
// the item in the Trash with its .trashinfo (it can be restored again), or the item back with no
// .trashinfo left. What may still be in progress (a restore that runs, a move to the Trash that wrote
// its .trashinfo first) is left alone.
TEST(TrashRestore, AKillAtAnyStepLeavesWhatTheNextStartSettles) {
  enum class Expect { inTrash, restored, untouched };
  struct Case {
    const char* name;
    // Brings the trashed item to the state the kill left; may hold on to something (a running restore).
    std::function<void(const Trashed&, int infoFolder, std::vector<RestoreMark>& running)> kill;
    Expect expect;
  };
  const auto markOnly = [](const Trashed& t, int infoFolder, std::vector<RestoreMark>&) {
    RestoreMark mark;  // killed: its lock goes with the process, the mark stays
    ASSERT_EQ(mark.begin(infoFolder, lastPathComponent(t.item)), 0);
  };
  const Case cases[] = {
      {"killed once the .trashinfo stepped aside", markOnly, Expect::inTrash},
      {"killed once the item went back",
       [&](const Trashed& t, int infoFolder, std::vector<RestoreMark>& running) {
         markOnly(t, infoFolder, running);
         ASSERT_EQ(::rename(t.item.c_str(), t.original.c_str()), 0);
       },
       Expect::restored},
      {"an earlier version killed once the item went back, long ago",
       [](const Trashed& t, int, std::vector<RestoreMark>&) {
         ASSERT_EQ(::rename(t.item.c_str(), t.original.c_str()), 0);
         ageFile(t.info, 2 * kMinimumAge);
       },
       Expect::restored},
      {"a .trashinfo just written, its item not moved yet",
       [](const Trashed& t, int, std::vector<RestoreMark>&) { ASSERT_EQ(::rename(t.item.c_str(), t.original.c_str()), 0); },
       Expect::untouched},
      {"a restore still running",
       [](const Trashed& t, int infoFolder, std::vector<RestoreMark>& running) {
         ASSERT_EQ(running.emplace_back().begin(infoFolder, lastPathComponent(t.item)), 0);
       },
       Expect::untouched},
  };
  for (const Case& c : cases) {
    TempHome home;
    const Trashed t = trashOne(home, "notes.txt");
    const Trashed other = trashOne(home, "other.txt");
    const FileState otherInfo = fileState(other.info);
    FolderOpen infoFolder = openFolderWithoutLinks(homeTrashFolder() + "/info");
    ASSERT_EQ(infoFolder.error, 0);
    std::vector<RestoreMark> running;
    c.kill(t, infoFolder.fd.get(), running);
    const auto before = treeState(homeTrashFolder());

    finishInterruptedRestores(homeTrashFolder(), nowSince1970(), kMinimumAge);
    if (c.expect == Expect::untouched) {
      EXPECT_EQ(treeState(homeTrashFolder()), before) << c.name;
      continue;
    }
    EXPECT_FALSE(pathExists(t.mark)) << c.name;
    EXPECT_EQ(pathExists(t.item), c.expect == Expect::inTrash) << c.name;
    EXPECT_EQ(pathExists(t.info), c.expect == Expect::inTrash) << c.name;
    EXPECT_EQ(pathExists(t.original), c.expect == Expect::restored) << c.name;
    EXPECT_EQ(fileState(other.info), otherInfo) << c.name << ": another item's record";
    if (c.expect == Expect::inTrash) {
      ASSERT_TRUE(readTrashInfo(t.item)) << c.name;
      EXPECT_EQ(readTrashInfo(t.item)->path, t.original) << c.name;
      EXPECT_EQ(restoreFromTrash(t.item, t.original), 0) << c.name << ": it can be put back again";
    }
  }
}

// A restore that is done leaves neither .trashinfo nor mark; one refused (something now stands at the
// original place) leaves the item and its .trashinfo in the Trash as they were.
TEST(TrashRestore, ARestoreLeavesNoMarkWhetherItIsDoneOrRefused) {
  TempHome home;
  const Trashed done = trashOne(home, "done.txt");
  ASSERT_EQ(restoreFromTrash(done.item, done.original), 0);
  EXPECT_TRUE(pathExists(done.original));
  EXPECT_FALSE(pathExists(done.info));
  EXPECT_FALSE(pathExists(done.mark));

  const Trashed refused = trashOne(home, "refused.txt");
  writeBytes(refused.original, "new");
  const FileState info = fileState(refused.info);
  EXPECT_EQ(restoreFromTrash(refused.item, refused.original), EEXIST);
  EXPECT_TRUE(pathExists(refused.item));
  EXPECT_EQ(fileState(refused.info).content, info.content);
  EXPECT_FALSE(pathExists(refused.mark));
}
