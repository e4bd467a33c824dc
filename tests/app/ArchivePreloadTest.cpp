#include <gtest/gtest.h>

#include <string>

#include "app/ArchivePreload.h"
#include "support/HandTree.h"
#include "support/TempHome.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// An archive of a folder with one file, written at `path`.
void writeSmallArchive(const std::string& path) {
  HandTree tree("/data");
  tree.file("film.mov", 1 << 20);
  writeScanArchive(tree.result(), ScanTarget::folder("/data"), path);
}

}  // namespace

// The read begun at start is given once, to a restore of the same archive; any other restore reads
// for itself.
TEST(ArchivePreload, TakenOnceByTheRestoreOfItsArchive) {
  TempDir dir;
  const std::string path = dir / "last-scan.tvxscan";
  writeSmallArchive(path);
  ArchivePreload preload;
  EXPECT_FALSE(preload.take(path)) << "nothing begun";
  preload.start(path);
  preload.start(dir / "other.tvxscan");  // only the first start counts
  EXPECT_FALSE(preload.take(dir / "other.tvxscan"));
  const auto taken = preload.take(path);
  ASSERT_TRUE(taken.has_value());
  ASSERT_TRUE(taken->has_value());
  EXPECT_EQ((*taken)->first.files.size(), 1u);
  EXPECT_EQ((*taken)->second, ScanTarget::folder("/data"));
  EXPECT_FALSE(preload.take(path)) << "taken once";
}

// A missing archive is a read that found nothing, as the restore's own read would be.
TEST(ArchivePreload, AMissingArchiveIsGivenAsNothingFound) {
  TempDir dir;
  ArchivePreload preload;
  preload.start(dir / "none.tvxscan");
  const auto taken = preload.take(dir / "none.tvxscan");
  ASSERT_TRUE(taken.has_value());
  EXPECT_FALSE(taken->has_value());
}

// A read let go (a scan starts instead) is never given, whether it ended before or after; the
// preload ends cleanly either way.
TEST(ArchivePreload, ADiscardedReadIsNeverGiven) {
  TempDir dir;
  const std::string path = dir / "last-scan.tvxscan";
  writeSmallArchive(path);
  {
    ArchivePreload preload;
    preload.start(path);
    preload.discard();
    EXPECT_FALSE(preload.take(path));
  }
  {
    ArchivePreload preload;
    preload.start(path);
    preload.finish();
    EXPECT_FALSE(preload.take(path));
  }
}
