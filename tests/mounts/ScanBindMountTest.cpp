// Folders of the scanned file system bind-mounted inside the scanned folder, alone, within other
// mounts, or looping back to a folder above: the scan shows each mount point as an empty folder of
// no size and counts nothing of what is mounted there, so that its totals are those of the tree
// without the mounts, whichever number of threads walks it. A subvolume, on the same mount but
// another device, is still left out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Scanner.h"
#include "mounts/MountNamespace.h"
#include "platform/MountPoints.h"
#include "platform/Paths.h"
#include "support/ScanFixtures.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

struct ScanMountLayout {
  const char* what;
  std::vector<Bind> binds;               // in the order they are made
  std::vector<const char*> mountPoints;  // what the scan shows as empty folders of no size
  std::vector<const char*> leftOut;      // mount points that are the scanned folder again: no node
};

// The scan is of "top"; "outside" lies beside it, with files that must never be counted.
const ScanMountLayout kScanLayouts[] = {
    {"a folder of the scan bind-mounted inside it", {{"top/projects", "top/bound"}}, {"top/bound"}, {}},
    {"one folder bind-mounted twice inside the scan",
     {{"top/projects", "top/bound"}, {"top/projects", "top/deep/again"}},
     {"top/bound", "top/deep/again"},
     {}},
    {"the folder above the scan bind-mounted inside it", {{"", "top/deep/loop"}}, {"top/deep/loop"}, {}},
    {"the scanned folder bind-mounted inside itself", {{"top", "top/deep/loop"}}, {}, {"top/deep/loop"}},
    {"a bind mount inside a bind mount",
     {{"outside", "top/deep/again"}, {"top/projects", "top/deep/again/inner"}},
     {"top/deep/again"},
     {}},
    {"a recursive bind mount carrying a mount into the scan",
     {{"top/projects", "outside/inner"}, {"outside", "top/bound", true}},
     {"top/bound"},
     {}},
    {"two mounts stacked on one folder", {{"top/projects", "top/bound"}, {"outside", "top/bound"}}, {"top/bound"}, {}},
};

class MountedTree {
 public:
  MountedTree() : tree_(dir_.path()) {
    tree_.allocatedFile("top/here/large.bin", 256 * kBlock);
    tree_.allocatedFile("top/here/small.txt", kBlock);
    tree_.allocatedFile("top/projects/main.c", 2 * kBlock);
    tree_.allocatedFile("top/projects/data.bin", 200 * kBlock);
    tree_.allocatedFile("top/projects/src/util.c", kBlock);
    tree_.hardLink("top/here/small.txt", "top/projects/small-link.txt");
    for (const char* folder : {"top/bound", "top/deep/again", "top/deep/loop", "outside/inner"}) tree_.folder(folder);
    tree_.allocatedFile("outside/never.bin", 300 * kBlock);
    tree_.allocatedFile("outside/never.txt", kBlock);
  }

  // Makes the layout's mounts; the reason when one could not be made.
  std::string mount(const ScanMountLayout& layout) {
    for (const Bind& bind : layout.binds) {
      mounts_.push_back(std::make_unique<BindMount>(path(bind.source), path(bind.target), bind.recursive));
      if (!mounts_.back()->failure().empty()) return mounts_.back()->failure();
    }
    return {};
  }
  ~MountedTree() {
    while (!mounts_.empty()) mounts_.pop_back();  // innermost first, before the tree is removed
  }

  std::string path(const std::string& relative) const { return relative.empty() ? dir_.path() : tree_.path(relative); }

 private:
  TempDir dir_;
  TreeBuilder tree_;
  std::vector<std::unique_ptr<BindMount>> mounts_;
};

std::optional<ScanResult> scan(const std::string& root, unsigned threads) {
  Scanner scanner(std::chrono::duration<double>(0.08), threads);
  return scanner.walk(root, {}, nullptr);
}

const FileNode* nodeAt(const FileNode* root, const std::string& rootPath, const std::string& path) {
  if (path == rootPath) return root;
  if (!isSameOrInside(path, rootPath)) return nullptr;
  const FileNode* node = root;
  const std::string below = path.substr(rootPath.size());
  for (std::string_view name : pathComponents(below)) {
    const FileNode* next = nullptr;
    for (const FileNode* child : node->children)
      if (child->name == name) next = child;
    if (!next) return nullptr;
    node = next;
  }
  return node;
}

}  // namespace

TEST(BindMountsInAScan, AreEmptyFoldersOfNoSizeAndNothingBehindThemIsCounted) {
  for (const ScanMountLayout& layout : kScanLayouts) {
    SCOPED_TRACE(layout.what);
    MountedTree tree;
    const std::string top = tree.path("top");
    const auto before = scan(top, 1);
    ASSERT_TRUE(before);
    // The mount points' own folders are hidden by what is mounted there.
    int64_t hidden = 0;
    for (const char* point : layout.mountPoints) hidden += get(nodeAt(before->root, top, tree.path(point))->size);
    for (const char* point : layout.leftOut) hidden += get(nodeAt(before->root, top, tree.path(point))->size);
    const std::string failure = tree.mount(layout);
    if (!failure.empty()) GTEST_SKIP() << "no mounts can be made here: " << failure;

    for (unsigned threads : {1u, 2u, 8u}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      const auto after = scan(top, threads);
      ASSERT_TRUE(after);
      EXPECT_EQ(after->totalFiles, before->totalFiles);
      EXPECT_EQ(after->totalDirectories, before->totalDirectories - static_cast<int64_t>(layout.leftOut.size()));
      EXPECT_EQ(after->unreadableDirectories, 0);
      EXPECT_EQ(after->hardLinksSkipped, before->hardLinksSkipped);
      EXPECT_EQ(after->kindTotals, before->kindTotals);
      EXPECT_EQ(after->kindCounts, before->kindCounts);
      EXPECT_EQ(get(after->root->size), get(before->root->size) - hidden);
      EXPECT_EQ(get(after->root->fileCount), get(before->root->fileCount));
      int64_t byBucket = 0;
      for (const auto& [bucket, bytes] : after->bucketTotals) byBucket += bytes;
      EXPECT_EQ(byBucket, get(after->root->size));
      EXPECT_EQ(after->files.size(), before->files.size());
      for (const char* point : layout.mountPoints) {
        const FileNode* node = nodeAt(after->root, top, tree.path(point));
        ASSERT_NE(node, nullptr) << point;
        EXPECT_TRUE(node->isDirectory) << point;
        EXPECT_TRUE(node->children.empty()) << point;
        EXPECT_EQ(get(node->size), 0) << point;
        EXPECT_EQ(get(node->fileCount), 0) << point;
        EXPECT_FALSE(get(node->unreadable)) << point;
      }
      // With no children under a mount point, and none where the scanned folder is mounted again,
      // nothing behind a mount has a node.
      for (const char* point : layout.leftOut) EXPECT_EQ(nodeAt(after->root, top, tree.path(point)), nullptr) << point;
    }
  }
}

// A scan of a bind mount point itself walks what is mounted there, as a scan of its source does.
TEST(BindMountsInAScan, AMountPointScannedIsWalkedAsItsSource) {
  MountedTree tree;
  const std::string failure = tree.mount(kScanLayouts[0]);
  if (!failure.empty()) GTEST_SKIP() << "no mounts can be made here: " << failure;
  for (unsigned threads : {1u, 8u}) {
    const auto source = scan(tree.path("top/projects"), threads);
    const auto mounted = scan(tree.path("top/bound"), threads);
    ASSERT_TRUE(source && mounted);
    EXPECT_EQ(mounted->totalFiles, source->totalFiles);
    EXPECT_EQ(mounted->totalDirectories, source->totalDirectories);
    EXPECT_EQ(get(mounted->root->size), get(source->root->size));
    EXPECT_EQ(mounted->root->children.size(), source->root->children.size());
  }
}

// A subvolume of a Btrfs file system has a device of its own but no mount of its own: the scan leaves
// it out as another device, though it lies on the scanned folder's mount.
TEST(BindMountsInAScan, ASubvolumeOnTheSameMountIsNotEntered) {
  if (!mountsUnavailable().empty()) GTEST_SKIP() << mountsUnavailable();
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a Btrfs image needs root";
  TempDir dir("tolvex-btrfs");
  const std::string image = dir / "btrfs.img", mounted = dir / "mnt";
  const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, 256LL << 20), 0);
  ::close(fd);
  ASSERT_EQ(::mkdir(mounted.c_str(), 0755), 0);
  if (!runProgram({"mkfs.btrfs", "-q", image}) || !runProgram({"mount", "-o", "loop", image, mounted}))
    GTEST_SKIP() << "mkfs.btrfs or a loop device is not available";
  const std::unique_ptr<const char, void (*)(const char*)> unmount(mounted.c_str(),
                                                                   [](const char* p) { ::umount2(p, MNT_DETACH); });
  ASSERT_TRUE(runProgram({"btrfs", "-q", "subvolume", "create", mounted + "/sub"}));
  TreeBuilder tree(mounted);
  tree.file("here.txt", 100);
  tree.file("sub/inside.txt", 100);
  tree.folder("sub/below");
  const auto top = mountOf(AT_FDCWD, mounted.c_str()), sub = mountOf(AT_FDCWD, (mounted + "/sub").c_str());
  ASSERT_TRUE(top && sub && top->mount && sub->mount);
  ASSERT_EQ(*top->mount, *sub->mount);
  ASSERT_NE(top->device, sub->device);

  for (unsigned threads : {1u, 8u}) {
    const auto result = scan(mounted, threads);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->totalFiles, 1);
    ASSERT_EQ(result->root->children.size(), 1u);
    EXPECT_EQ(result->root->children[0]->name, "sub");
    EXPECT_TRUE(result->root->children[0]->children.empty());
  }
}
