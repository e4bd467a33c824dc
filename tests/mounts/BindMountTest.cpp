// Folders of the user's own file system bind-mounted inside junk folders (a cache, a Flatpak app's
// cache, the Trash), alone or within other mounts: the search never lists or measures what is mounted
// there, no removal (for good or to the Trash) and no emptying enters it, and a removal that stops at
// a mount point is told, and recorded, with what it did remove.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

#include "engines/Deleter.h"
#include "engines/JunkFinder.h"
#include "model/FolderSize.h"
#include "mounts/MountNamespace.h"
#include "platform/FailureReason.h"
#include "platform/FolderHandle.h"
#include "platform/MountPoints.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "support/FileState.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

constexpr double kNow = 1.8e9;
struct MountLayout {
  const char* what;
  std::vector<Bind> binds;  // in the order they are made
  const char* item;         // the junk item that is, or holds, a mount point
  bool itemIsMountPoint;
};

// ~/Documents/projects (16 files) is what must never be lost; ~/Documents/outer a folder of the user
// that holds a folder for a mount within a mount.
const MountLayout kLayouts[] = {
    {"a project folder bind-mounted as a cache", {{"Documents/projects", ".cache/bound"}}, ".cache/bound", true},
    {"a project folder bind-mounted deep in a cache",
     {{"Documents/projects", ".cache/tool/a\tb/c d"}},
     ".cache/tool",
     false},
    {"a bind mount inside a bind mount in a cache",
     {{"Documents/outer", ".cache/tool/a"}, {"Documents/projects", ".cache/tool/a/inner"}},
     ".cache/tool",
     false},
    {"a recursive bind mount carrying a mount into a cache",
     {{"Documents/projects", "Documents/outer/inner"}, {"Documents/outer", ".cache/tool/a", true}},
     ".cache/tool",
     false},
    {"a Flatpak app's cache bind-mounted",
     {{"Documents/projects", ".var/app/org.example.App/cache"}},
     ".var/app/org.example.App/cache",
     true},
    {"a Trash item that is a bind mount",
     {{"Documents/projects", ".local/share/Trash/files/bound"}},
     ".local/share/Trash/files/bound",
     true},
    {"a Trash item holding a bind mount",
     {{"Documents/projects", ".local/share/Trash/files/old/sub"}},
     ".local/share/Trash/files/old",
     false},
};

// A fixture home with the layout's mounts made, and the user's documents as they were before.
class MountedHome {
 public:
  explicit MountedHome(const MountLayout& layout) : layout_(layout), tree_(home_.home()) {
    for (int i = 0; i < kProjectFiles; ++i)
      tree_.file("Documents/projects/src" + std::to_string(i) + ".c", kProjectFileBytes);
    tree_.file("Documents/outer/notes.txt", 100);
    tree_.folder("Documents/outer/inner");
    tree_.file(".cache/tool/own.bin", 4096);
    tree_.folder(".cache/bound");
    tree_.file(".var/app/org.example.App/data/settings.ini", 10);
    tree_.folder(".var/app/org.example.App/cache");
    tree_.folder(".local/share/Trash/files/bound");
    tree_.file(".local/share/Trash/files/old/report.txt", 4096);
    tree_.folder(".local/share/Trash/files/old/sub");
    for (const char* name : {"bound", "old"})
      tree_.file(std::string(".local/share/Trash/info/") + name + ".trashinfo", 0);
    for (const Bind& bind : layout.binds) {
      tree_.folder(bind.target);
      mounts_.push_back(std::make_unique<BindMount>(path(bind.source), path(bind.target), bind.recursive));
      if (failure_.empty()) failure_ = mounts_.back()->failure();
    }
    documentsBefore_ = treeState(path("Documents"));
    places_ = Places::current();
    places_.systemRoot = home_.systemRoot();
  }
  ~MountedHome() {
    // Undone innermost first, before the home is removed.
    while (!mounts_.empty()) mounts_.pop_back();
  }

  const std::string& failure() const { return failure_; }
  std::string path(const std::string& relative) const { return home_ / relative; }
  std::string item() const { return path(layout_.item); }
  SafetyContext context() const { return SafetyContext::forPlaces(places_); }

  // Every mount target still a mount point, and the documents as they were.
  void expectNothingMountedReached(const std::string& step) const {
    for (const Bind& bind : layout_.binds) {
      const std::string target = path(bind.target);
      Fd parent(::open(parentPath(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      EXPECT_TRUE(parent && isMountPointAt(parent.get(), lastPathComponent(target).c_str()))
          << step << ": " << bind.target << " is no longer mounted there";
    }
    const auto now = treeState(path("Documents"));
    for (const auto& [relative, state] : documentsBefore_) {
      const auto found = now.find(relative);
      EXPECT_TRUE(found != now.end() && found->second == state) << step << ": Documents/" << relative << " changed";
    }
  }

 private:
  const MountLayout& layout_;
  TempHome home_;
  TreeBuilder tree_;
  std::map<std::string, FileState> documentsBefore_;
  std::vector<std::unique_ptr<BindMount>> mounts_;
  std::string failure_;
  Places places_;
};

const JunkItem* foundItem(const std::vector<JunkFinding>& findings, const std::string& path) {
  for (const JunkFinding& finding : findings)
    for (const JunkItem& item : finding.items)
      if (item.url == path) return &item;
  return nullptr;
}

}  // namespace

// The search lists neither a mount point nor anything behind one, and an item holding one is measured
// without what is mounted there.
TEST(BindMountsInJunk, AreNeitherListedNorMeasured) {
  for (const MountLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    MountedHome home(layout);
    if (!home.failure().empty()) GTEST_SKIP() << "no mounts can be made here: " << home.failure();
    const auto findings = findJunk(JunkRule::all(), home.context(), true, kNow);
    for (const JunkFinding& finding : findings)
      for (const JunkItem& item : finding.items)
        for (const Bind& bind : layout.binds)
          EXPECT_FALSE(isSameOrInside(item.url, home.path(bind.target))) << finding.rule.id << " lists " << item.url;
    const JunkItem* item = foundItem(findings, home.item());
    if (layout.itemIsMountPoint) {
      EXPECT_EQ(item, nullptr);
    } else {
      ASSERT_NE(item, nullptr);
      EXPECT_LT(item->size, kProjectFileBytes) << "measured with what is mounted inside it";
    }
    EXPECT_LT(folderSize(home.path(".cache")).bytes, kProjectFileBytes);
    home.expectNothingMountedReached("search");
  }
}

// What the scheduled clean and emptying the Trash do: every item found, removed for good as nobody
// reviewed it. An item holding a mount point loses everything but that, and the removal is told as a
// failure with what went: in the report, and in History as a partial removal.
TEST(BindMountsInJunk, AnUnattendedCleanAndEmptyingTheTrashStopAtThem) {
  for (const MountLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    MountedHome home(layout);
    if (!home.failure().empty()) GTEST_SKIP() << "no mounts can be made here: " << home.failure();
    const SafetyContext context = home.context();
    std::vector<DeletionRequest> requests;
    for (const JunkFinding& finding : findJunk(JunkRule::all(), context, true, kNow))
      for (const JunkItem& item : finding.items)
        for (DeletionRequest& request : unattendedRequests(item, Removal::permanent)) requests.push_back(std::move(request));
    const DeletionOutcome outcome = performDeletion(requests, context);
    home.expectNothingMountedReached("clean");
    if (layout.itemIsMountPoint) {
      EXPECT_TRUE(outcome.report.partlyRemoved.empty());
      continue;
    }
    ASSERT_EQ(outcome.report.partlyRemoved.size(), 1u);
    EXPECT_EQ(outcome.report.partlyRemoved[0].path, home.item());
    EXPECT_EQ(outcome.report.partlyRemoved[0].reason, std::string(kPartlyRemovedReason) + " " + failureReason(EBUSY));
    const auto entry = std::find_if(outcome.entries.begin(), outcome.entries.end(),
                                    [&](const HistoryEntry& e) { return e.originalPath == home.item(); });
    ASSERT_NE(entry, outcome.entries.end()) << "History does not record what went";
    EXPECT_TRUE(entry->partial);
    EXPECT_GE(entry->size, 4096);
    EXPECT_FALSE(entry->trashPath);
    EXPECT_TRUE(pathExists(home.item()));  // the folders leading to the mount point stay
    EXPECT_FALSE(pathExists(home.item() + "/own.bin"));
    EXPECT_FALSE(pathExists(home.item() + "/report.txt"));
  }
}

// The item asked for by its path (as the disk map asks), for good or to the Trash: a mount point is
// refused whole; a folder holding one is emptied up to it, or not moved at all, since in the Trash
// what is mounted there would go with the next emptying.
TEST(BindMountsInJunk, ARemovalAskedForByPathNeverEntersThem) {
  for (const MountLayout& layout : kLayouts) {
    for (const Removal removal : {Removal::permanent, Removal::trash}) {
      SCOPED_TRACE(std::string(layout.what) + (removal == Removal::trash ? ", to the Trash" : ", for good"));
      MountedHome home(layout);
      if (!home.failure().empty()) GTEST_SKIP() << "no mounts can be made here: " << home.failure();
      const DeletionOutcome outcome = performDeletion({DeletionRequest::make(home.item(), 1, removal)}, home.context());
      home.expectNothingMountedReached("removal");
      EXPECT_TRUE(outcome.report.deletedPaths.empty());
      EXPECT_TRUE(pathExists(home.item()));
      if (layout.itemIsMountPoint || removal == Removal::trash) {
        ASSERT_EQ(outcome.report.failures.size(), 1u);
        EXPECT_EQ(outcome.report.failures[0].reason, failureReason(EBUSY));
        EXPECT_TRUE(outcome.entries.empty());
      } else {
        ASSERT_EQ(outcome.report.partlyRemoved.size(), 1u);
        ASSERT_EQ(outcome.entries.size(), 1u);
        EXPECT_TRUE(outcome.entries[0].partial);
      }
    }
  }
}
