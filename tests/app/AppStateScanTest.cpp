/*
 * Tests the store's start-up, scanning and archive life cycle against a fixture with real
 * temporary folders. It covers the default and stored start-up section, the auto-scan setting, the
 * access onboarding gate, and publishing a finished scan with its revision, explorer stack, trend
 * records and archive. It also checks that superseded or cancelled scans and an overtaken restore
 * are dropped, along with the one-day staleness rule, excluded-path lines, debounced archive
 * saves, and ScanTargetInfo's root paths and titles. Gates hold a walk or archive read on its
 * worker thread so the tests can order events, and waitForBackgroundWork followed by processEvents
 * lets handed-over results land before the checks.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/ScanTargetInfo.h"
#include "model/ScanArchive.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A small scanned folder: two large files and a nested folder.
void buildTree(TreeBuilder& tree) {
  // Two allocated files of 1 MiB and 2 MiB, plus a 4 KiB one, spread over two folder levels.
  tree.allocatedFile("docs/report.pdf", 1024 * 1024);
  tree.allocatedFile("docs/old/archive.zip", 2 * 1024 * 1024);
  tree.allocatedFile("notes.txt", 4096);
}

}  // namespace

TEST(AppState, StartsWithDefaultsAndRestoresNothingWithoutAnArchive) {
  AppFixture f;
  AppState state(f.environment());
  EXPECT_EQ(state.section(), AppSection::quickClean);
  EXPECT_EQ(state.scanTarget(), ScanTarget::wholeDisk());
  // Restoring starts inside the constructor, before any event is processed.
  EXPECT_TRUE(state.isRestoringScan());
  ASSERT_TRUE(waitUntil([&] { return !state.isRestoringScan(); }));
  EXPECT_FALSE(state.scan());
  // With no archive, nothing is published and the revision stays 0.
  EXPECT_EQ(state.revision(), 0);
  // The volume is read beside the restore, and may come after it.
  EXPECT_TRUE(waitUntil([&] { return static_cast<bool>(state.volume()); }));
  EXPECT_FALSE(state.quickCleanSelection().empty());
}

// Only the exact lowercase raw value is accepted. "History" falls back to the default quickClean.
TEST(AppState, InitialSectionAcceptsOnlyRawValues) {
  struct Case {
    const char* stored;
    AppSection expected;
  };
  for (const Case& c : {Case{"history", AppSection::history}, Case{"History", AppSection::quickClean},
                        Case{"explorer", AppSection::explorer}}) {
    AppFixture f;
    f.setSetting(keys::initialSection, QString::fromLatin1(c.stored));
    AppState state(f.environment());
    EXPECT_EQ(state.section(), c.expected) << c.stored;
    state.waitForBackgroundWork();
  }
}

TEST(AppState, AutoScanFormsStartAScanOrRestore) {
  AppFixture f;
  TreeBuilder tree(f.home / "target");
  buildTree(tree);
  struct Case {
    QString value;
    bool scans;
    ScanTarget::Kind kind;
    std::string folder = {};
  };
  // Folder paths lose trailing slashes, while "/" stays a folder target. A bare word that names no
  // form leaves the target wholeDisk and restores instead of scanning.
  const Case cases[] = {
      {QStringLiteral("home"), true, ScanTarget::Kind::home},
      {QStringLiteral("disk"), true, ScanTarget::Kind::wholeDisk},
      {QString::fromStdString(tree.base()), true, ScanTarget::Kind::folder, tree.base()},
      {QString::fromStdString(tree.base() + "/"), true, ScanTarget::Kind::folder, tree.base()},
      {QString::fromStdString(tree.base() + "//"), true, ScanTarget::Kind::folder, tree.base()},
      {QStringLiteral("/"), true, ScanTarget::Kind::folder, "/"},
      {QStringLiteral("Documents"), false, ScanTarget::Kind::wholeDisk},
  };
  for (const Case& c : cases) {
    f.setSetting(keys::autoScan, c.value);
    auto env = f.environment();
    std::atomic<int> walks{0};
    // Counts the walks and returns no result, so no scan is ever published.
    env.walk = [&walks](Scanner&, const std::string&, const std::set<std::string>&, const Scanner::Progress&) {
      ++walks;
      return std::optional<ScanResult>();
    };
    AppState state(env);
    EXPECT_EQ(state.isScanning(), c.scans) << c.value.toStdString();
    EXPECT_EQ(state.isRestoringScan(), !c.scans) << c.value.toStdString();
    EXPECT_EQ(state.scanTarget().kind, c.kind) << c.value.toStdString();
    EXPECT_EQ(state.scanTarget().folderPath, c.folder) << c.value.toStdString();
    state.waitForBackgroundWork();
    EXPECT_EQ(walks.load(), c.scans ? 1 : 0);
    // The start-up keys are read, never written.
    EXPECT_EQ(Settings(f.settingsPath).stringValue(keys::autoScan), c.value);
  }
}

TEST(AppState, AccessGateShowsOnboardingForDiskAndHomeOnly) {
  AppFixture f;
  // Access is reported as not granted.
  f.access->store(false);
  AppState state(f.environment());
  state.waitForBackgroundWork();
  waitOrFail([&] { return !state.isRestoringScan(); }, "the saved scan is restored");
  state.startScan(ScanTarget::home());
  EXPECT_TRUE(state.showAccessOnboarding());
  EXPECT_EQ(state.scanTarget(), ScanTarget::home());
  EXPECT_FALSE(state.isScanning());

  TreeBuilder tree(f.home / "folder");
  buildTree(tree);
  state.setShowAccessOnboarding(false);
  // A folder target passes the gate even without access.
  state.startScan(ScanTarget::folder(tree.base()));
  EXPECT_FALSE(state.showAccessOnboarding());
  EXPECT_TRUE(state.isScanning());
  ASSERT_TRUE(waitUntil([&] { return !state.isScanning(); }));

  state.setAccessOnboardingSkipped(true);
  state.startScan(ScanTarget::home());
  EXPECT_TRUE(state.isScanning());
  EXPECT_FALSE(state.showAccessOnboarding());
  // Cancelled so that the test does not walk the real home.
  state.cancelScan();
  state.waitForBackgroundWork();
}

TEST(AppState, ScanIsPublishedRecordedAndArchived) {
  AppFixture f;
  TreeBuilder tree(f.home / "target");
  buildTree(tree);
  AppState state(f.environment());
  waitOrFail([&] { return !state.isRestoringScan(); }, "the saved scan is restored");
  // The redundant "." and "docs/.." are resolved to the base before the walk.
  state.startScan(ScanTarget::folder(tree.base() + "/./docs/.."));
  // Waits for the archive write too, since it can land after the scan is published.
  ASSERT_TRUE(waitUntil([&] { return state.scan().has_value() && f.archiveWrites->load() == 1; }));
  EXPECT_FALSE(state.isScanning());
  EXPECT_EQ(state.scan()->rootPath, tree.base());  // made canonical before the walk
  // The first published scan raises the revision from 0 to 1.
  EXPECT_EQ(state.revision(), 1);
  ASSERT_EQ(state.explorerStack().size(), 1u);
  EXPECT_EQ(state.explorerStack()[0], state.scan()->root);
  EXPECT_EQ(state.trends().snapshots().size(), 1u);
  EXPECT_EQ(state.trends().samples().size(), 1u);
  auto archived = readScanArchive(f.appFolder + "/last-scan.tvxscan");
  ASSERT_TRUE(archived);
  EXPECT_EQ(archived->first.rootPath, tree.base());
  EXPECT_EQ(archived->second.kind, ScanTarget::Kind::folder);
}

// The trend files are written off the UI thread; quitting right after a scan still leaves them whole.
TEST(AppState, TheTrendsOfAScanAreWrittenBeforeTheStateGoes) {
  AppFixture f;
  TreeBuilder tree(f.home / "target");
  buildTree(tree);
  {
    AppState state(f.environment());
    waitOrFail([&] { return !state.isRestoringScan(); }, "the saved scan is restored");
    state.startScan(ScanTarget::folder(tree.base()));
    ASSERT_TRUE(waitUntil([&] { return state.scan().has_value(); }));
  }
  // Read from disk after the store is gone, so this checks what was written out, not what was held
  // in memory.
  TrendStore stored(f.appFolder);
  ASSERT_EQ(stored.snapshots().size(), 1u);
  EXPECT_EQ(stored.snapshots()[0].root, tree.base());
  EXPECT_EQ(stored.samples().size(), 1u);
}

TEST(AppState, OnlyTheSecondOfTwoScansIsPublishedAndArchived) {
  AppFixture f;
  TreeBuilder first(f.home / "first"), second(f.home / "second");
  buildTree(first);
  buildTree(second);
  auto env = f.environment();
  auto gate = std::make_shared<Gate>();
  auto walk = env.walk;
  // Only the first root is held, so the second scan finishes before the first.
  env.walk = [gate, walk, firstRoot = first.base()](Scanner& s, const std::string& root,
                                                    const std::set<std::string>& ex, const Scanner::Progress& p) {
    if (root == firstRoot) gate->wait();  // the first scan finishes only after the second
    return walk(s, root, ex, p);
  };
  AppState state(env);
  waitOrFail([&] { return !state.isRestoringScan(); }, "the saved scan is restored");
  state.startScan(ScanTarget::folder(first.base()));
  ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
  state.startScan(ScanTarget::folder(second.base()));
  ASSERT_TRUE(waitUntil([&] { return state.scan().has_value(); }));
  gate->open();
  state.waitForBackgroundWork();
  QCoreApplication::processEvents();
  EXPECT_EQ(state.scan()->rootPath, second.base());
  EXPECT_EQ(state.revision(), 1);
  // The late first result causes no archive write and no revision bump.
  EXPECT_EQ(f.archiveWrites->load(), 1);
  EXPECT_EQ(readScanArchive(f.appFolder + "/last-scan.tvxscan")->first.rootPath, second.base());
}

TEST(AppState, CancelKeepsThePreviousScanAndArchive) {
  AppFixture f;
  TreeBuilder tree(f.home / "target");
  buildTree(tree);
  auto env = f.environment();
  auto gate = std::make_shared<Gate>();
  auto walk = env.walk;
  std::atomic<int> calls{0};
  env.walk = [gate, walk, &calls](Scanner& s, const std::string& root, const std::set<std::string>& ex,
                                  const Scanner::Progress& p) {
    // The first walk runs freely. The second, started by startScan() without a target, is held.
    if (++calls == 2) gate->wait();
    return walk(s, root, ex, p);
  };
  AppState state(env);
  waitOrFail([&] { return !state.isRestoringScan(); }, "the saved scan is restored");
  state.startScan(ScanTarget::folder(tree.base()));
  ASSERT_TRUE(waitUntil([&] { return f.archiveWrites->load() == 1; }));
  FileNode* firstRoot = state.scan()->root;
  state.startScan();
  ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
  state.cancelScan();
  // Cancelling drops the scanning state at once, before the held walk returns.
  EXPECT_FALSE(state.isScanning());
  gate->open();
  state.waitForBackgroundWork();
  QCoreApplication::processEvents();
  EXPECT_EQ(state.scan()->root, firstRoot);
  EXPECT_EQ(state.revision(), 1);
  EXPECT_EQ(f.archiveWrites->load(), 1);
}

TEST(AppState, RestoreIsDroppedWhenAScanStartedMeanwhile) {
  AppFixture f;
  TreeBuilder tree(f.home / "target");
  buildTree(tree);
  // Leave an archive from an earlier run.
  {
    AppState earlier(f.environment());
    waitOrFail([&] { return !earlier.isRestoringScan(); }, "the saved scan is restored");
    earlier.startScan(ScanTarget::folder(tree.base()));
    ASSERT_TRUE(waitUntil([&] { return f.archiveWrites->load() == 1; }));
  }
  // The restore finds it when nothing else happened.
  {
    AppState state(f.environment());
    ASSERT_TRUE(waitUntil([&] { return !state.isRestoringScan(); }));
    ASSERT_TRUE(state.scan());
    EXPECT_EQ(state.scanTarget(), ScanTarget::folder(tree.base()));
    EXPECT_EQ(state.revision(), 1);
    EXPECT_TRUE(state.trends().samples().size() <= 1u);
  }
  // A scan started while the archive is read wins, running or finished.
  TreeBuilder other(f.home / "other");
  buildTree(other);
  auto env = f.environment();
  auto gate = std::make_shared<Gate>();
  auto read = env.readArchive;
  // The read is held until the new scan has been published.
  env.readArchive = [gate, read](const std::string& path) {
    gate->wait();
    return read(path);
  };
  AppState state(env);
  state.startScan(ScanTarget::folder(other.base()));
  ASSERT_TRUE(waitUntil([&] { return state.scan().has_value(); }));
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return !state.isRestoringScan(); }));
  EXPECT_EQ(state.scan()->rootPath, other.base());
  // Revision 1 shows that the restore, finishing later, published nothing.
  EXPECT_EQ(state.revision(), 1);
}

TEST(AppState, StaleAfterOneDayAndExcludedPathLines) {
  AppFixture f;
  TreeBuilder tree(f.home / "target");
  buildTree(tree);
  // Blank lines and the trailing newline give no entries.
  f.setSetting(keys::excludedPaths, QStringLiteral("/a\n\n/b\n"));
  AppState state(f.environment());
  EXPECT_EQ(state.excludedPaths(), (std::vector<std::string>{"/a", "/b"}));
  waitOrFail([&] { return !state.isRestoringScan(); }, "the saved scan is restored");
  EXPECT_FALSE(state.isScanStale());
  state.startScan(ScanTarget::folder(tree.base()));
  ASSERT_TRUE(waitUntil([&] { return state.scan().has_value(); }));
  const double finished = state.scan()->finishedAt;
  // Exactly 86400 s after the scan is not yet stale, and one second more is. The check reads the
  // fixture's clock each time.
  f.now->store(finished + 86400);
  EXPECT_FALSE(state.isScanStale());
  f.now->store(finished + 86401);
  EXPECT_TRUE(state.isScanStale());
  state.waitForBackgroundWork();
}

TEST(AppState, ArchiveSavesAreDebounced) {
  AppFixture f;
  TreeBuilder tree(f.home / "target");
  buildTree(tree);
  auto env = f.environment();
  // 300 ms between the last request and the write.
  env.timings.archiveDebounceMs = 300;
  AppState state(env);
  waitOrFail([&] { return !state.isRestoringScan(); }, "the saved scan is restored");
  state.startScan(ScanTarget::folder(tree.base()));
  ASSERT_TRUE(waitUntil([&] { return f.archiveWrites->load() == 1; }));
  // Three requests 100 ms apart each restart the 300 ms wait, so nothing is written until about
  // 300 ms after the last.
  for (int i = 0; i < 3; ++i) {
    state.scheduleArchiveSave();
    pauseEventLoop(100);
  }
  EXPECT_EQ(f.archiveWrites->load(), 1);
  ASSERT_TRUE(waitUntil([&] { return f.archiveWrites->load() == 2; }));
  // The three requests gave only one write.
  pauseEventLoop(400);
  EXPECT_EQ(f.archiveWrites->load(), 2);
}

TEST(ScanTargetInfo, RootPathsAndTitles) {
  TempDir dir;
  // For the whole disk, an existing folder given as the third argument becomes the root, and a
  // missing one falls back to "/".
  EXPECT_EQ(rootPath(ScanTarget::wholeDisk(), "/home/x", dir / "missing"), "/");
  EXPECT_EQ(rootPath(ScanTarget::wholeDisk(), "/home/x", dir.path()), dir.path());
  EXPECT_EQ(rootPath(ScanTarget::home(), "/home/x"), "/home/x");
  EXPECT_EQ(rootPath(ScanTarget::folder(dir.path() + "/."), "/home/x"), dir.path());
  EXPECT_EQ(title(ScanTarget::wholeDisk()), QStringLiteral("Entire disk"));
  EXPECT_EQ(title(ScanTarget::home()), QStringLiteral("Home folder"));
  // A folder's title is its last path component.
  EXPECT_EQ(title(ScanTarget::folder("/a/Projects")), QStringLiteral("Projects"));
}
