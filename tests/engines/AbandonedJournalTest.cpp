#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engines/AbandonedJournal.h"
#include "engines/HistoryJournal.h"
#include "platform/Fd.h"
#include "platform/HomeFolder.h"
#include "platform/Identifiers.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "support/FileState.h"
#include "support/RunAsNobody.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// The journal a copy named `token` left in `folder` when it was killed: one removal the history file
// does not hold yet.
HistoryEntry leaveJournal(const std::string& folder, const std::string& token, const std::string& removedPath) {
  const HistoryEntry done{makeUUID(), 1.8e9, removedPath, std::nullopt, 3, false};
  writeBytes(journalFilePath(folder, token), "{\"pending\":[],\"completed\":" + encodeHistory({done}) + "}");
  return done;
}

std::vector<std::string> historyPaths(const DeletionHistory& history) {
  std::vector<std::string> paths;
  for (const HistoryEntry& entry : history.entries()) paths.push_back(entry.originalPath);
  std::sort(paths.begin(), paths.end());
  return paths;
}

// What a start does with the journals of copies that are gone: the history takes their removals, and
// once it is saved they go.
struct Recovery {
  size_t entries = 0;
  std::vector<std::string> setAside;
  int saveError = 0;
};

Recovery recoverInto(const std::string& folder, DeletionHistory& history) {
  AbandonedRemovals found = findAbandonedRemovals(folder);
  Recovery recovery{found.entries.size(), found.setAside, 0};
  if (!found.entries.empty()) {
    history.merge(found.entries);
    if ((recovery.saveError = history.save())) return recovery;
  }
  found.discard();
  return recovery;
}

bool setAsideNamed(const std::vector<std::string>& setAside, const std::string& lockPath) {
  return std::any_of(setAside.begin(), setAside.end(),
                     [&](const std::string& path) { return path.starts_with(lockPath + ".unreadable-"); });
}

}  // namespace

// Only a lock that a running copy really holds keeps its journal from the history. Whatever else stands
// at a lock's name (a link, a folder, a FIFO) is set aside as it is, and the journal is recovered.
TEST(AbandonedJournal, OnlyALockReallyHeldKeepsAJournalFromTheHistory) {
  TempDir dir;
  const std::string folder = dir / "app";
  ASSERT_TRUE(makeFolders(folder));
  writeBytes(dir / "elsewhere", "the user's");
  const FileState elsewhere = fileState(dir / "elsewhere");
  struct Case {
    const char* name;
    std::string token;
    std::function<void(const std::string& lockPath)> makeLock;
    bool recovered;
    bool lockSetAside;
  };
  auto running = HistoryJournal::ownIn(folder);
  ASSERT_EQ(running->begin({DeletionRequest::make(dir / "busy", 1, Removal::permanent)}, 1.8e9), 0);
  const std::string runningToken = running->path().substr(folder.size() + 17, running->path().size() - folder.size() - 22);
  const Case cases[] = {
      {"no lock file: its copy is gone", "11-aaaa", [](const std::string&) {}, true, false},
      {"a lock nobody holds", "12-aaaa", [](const std::string& p) { writeBytes(p, ""); }, true, false},
      {"a link", "13-aaaa", [&](const std::string& p) { ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), p.c_str()), 0); },
       true, true},
      {"a folder", "14-aaaa", [](const std::string& p) { ASSERT_TRUE(makeFolders(p + "/inside")); }, true, true},
      {"a FIFO", "15-aaaa", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, true, true},
      {"held by a running copy", runningToken, [](const std::string&) {}, false, false},
  };
  std::vector<std::string> expected;
  std::map<std::string, FileState> lockBefore;
  for (const Case& c : cases) {
    const std::string removed = dir / ("removed-" + c.token);
    if (c.token != runningToken) leaveJournal(folder, c.token, removed);
    c.makeLock(journalLockPath(folder, c.token));
    lockBefore[c.name] = fileState(journalLockPath(folder, c.token));
    if (c.recovered) expected.push_back(removed);
  }
  std::sort(expected.begin(), expected.end());

  DeletionHistory history(folder + "/history.json");
  const Recovery recovery = recoverInto(folder, history);
  EXPECT_EQ(recovery.saveError, 0);
  EXPECT_EQ(historyPaths(history), expected);
  EXPECT_EQ(historyPaths(DeletionHistory(folder + "/history.json")), expected) << "saved";
  for (const Case& c : cases) {
    const std::string lockPath = journalLockPath(folder, c.token);
    EXPECT_EQ(pathExists(journalFilePath(folder, c.token)), !c.recovered) << c.name;
    EXPECT_EQ(setAsideNamed(recovery.setAside, lockPath), c.lockSetAside) << c.name;
    if (!c.lockSetAside) continue;
    EXPECT_FALSE(pathExists(lockPath)) << c.name << ": no lock left once the journal went";
    const auto aside = std::find_if(recovery.setAside.begin(), recovery.setAside.end(),
                                    [&](const std::string& path) { return path.starts_with(lockPath); });
    EXPECT_EQ(fileState(*aside), lockBefore[c.name]) << c.name << ": moved as it was, never opened or removed";
  }
  EXPECT_EQ(fileState(dir / "elsewhere"), elsewhere);
  EXPECT_TRUE(running->recover([](const std::string&, double) { return std::nullopt; }).size() == 1u);
}

namespace {

// Runs `work` as a user who may not open a root-owned 0600 file: nobody when we are root (as in CI),
// else ourselves, with the file's mode taken away.
std::string runWithoutAccessTo(const std::string& file, const std::function<std::string()>& work) {
  if (::geteuid() != 0) {
    ::chmod(file.c_str(), 0);
    return work();
  }
  return runAsNobody(work);
}

}  // namespace

// A lock file we may not open (left 0600 by a copy run as root) holds its journal back only while the
// kernel lists a lock on it: once its copy is gone it is set aside and the journal recovered.
TEST(AbandonedJournal, ALockWeMayNotOpenCountsOnlyWhileSomeoneHoldsIt) {
  TempDir dir;
  const std::string folder = dir / "app";
  ASSERT_TRUE(makeFolders(folder));
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
    if (!nobodyCanReach(folder)) {
      GTEST_SKIP() << "nobody cannot reach the temporary folder";
    }
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
  }
  const std::string token = "77-bbbb";
  leaveJournal(folder, token, dir / "removed");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(journalFilePath(folder, token).c_str(), 65534, 65534), 0);
  }
  const std::string lockPath = journalLockPath(folder, token);
  Fd holder(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  ASSERT_TRUE(holder);
  ASSERT_EQ(::flock(holder.get(), LOCK_EX), 0);
  const auto recoverAs = [&] {
    DeletionHistory history(folder + "/history.json");
    const Recovery recovery = recoverInto(folder, history);
    return std::to_string(recovery.entries) + (setAsideNamed(recovery.setAside, lockPath) ? " set aside" : "");
  };

  EXPECT_EQ(runWithoutAccessTo(lockPath, recoverAs), "0") << "its copy still runs";
  EXPECT_TRUE(pathExists(journalFilePath(folder, token)));
  holder.reset();  // the copy is gone
  EXPECT_EQ(runWithoutAccessTo(lockPath, recoverAs), "1 set aside");
  EXPECT_FALSE(pathExists(journalFilePath(folder, token)));
  EXPECT_EQ(historyPaths(DeletionHistory(folder + "/history.json")), std::vector<std::string>{dir / "removed"});
}

// A start recovers every stale journal once, with its pending item found in the Trash from one reading
// of the Trash, and leaves the temporary files of other copies' writes alone.
TEST(AbandonedJournal, AStartRecoversEveryJournalOnceAndOnlyItsOwnLeftovers) {
  TempHome home;
  const std::string folder = home.dataHome() + "/Tolvex";
  ASSERT_TRUE(makeFolders(folder));
  std::vector<std::string> expected;
  const double when = 1.8e9;
  for (int i = 0; i < 40; ++i) {
    const std::string name = "item-" + std::to_string(i), token = std::to_string(100 + i) + "-cccc";
    writeBytes(home / name, "x");
    const TrashMove moved = moveToTrash(home / name, when + 1);
    ASSERT_EQ(moved.error, 0);
    const HistoryEntry pending{makeUUID(), when, home / name, std::nullopt, 1, false};
    writeBytes(journalFilePath(folder, token), "{\"pending\":" + encodeHistory({pending}) + ",\"completed\":[]}");
    writeBytes(folder + "/.history-journal-" + token + ".json.Ab12Cd", "cut short");
    expected.push_back(home / name);
  }
  auto running = HistoryJournal::ownIn(folder);
  const std::string runningLeftover = folder + "/." + lastPathComponent(running->path()) + ".Zz99Yy";
  writeBytes(runningLeftover, "being written");
  std::sort(expected.begin(), expected.end());

  DeletionHistory history(folder + "/history.json");
  const Recovery recovery = recoverInto(folder, history);
  EXPECT_EQ(recovery.entries, 40u);
  EXPECT_EQ(historyPaths(history), expected);
  for (const HistoryEntry& entry : history.entries()) {
    ASSERT_TRUE(entry.trashPath) << entry.originalPath;
    EXPECT_EQ(readTrashInfo(*entry.trashPath)->path, entry.originalPath);
  }
  EXPECT_TRUE(pathExists(runningLeftover)) << "a running copy's write is its own";
  std::vector<std::string> left = folderNames(folder);
  std::erase_if(left, [](const std::string& name) { return name.starts_with("history.json"); });
  EXPECT_EQ(left.size(), 2u) << "the running copy's lock and its write";
  EXPECT_EQ(recoverInto(folder, history).entries, 0u) << "nothing is recovered twice";
}
