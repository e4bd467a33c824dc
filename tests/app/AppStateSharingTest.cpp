/*
 * Tests the store's duplicate search, its pairing of selected copies with a kept original through
 * a clone engine, iCloud eviction and a few scan queries. AppStateSharingHarness builds an
 * AppState whose environment restores a hand-made scan once and replaces the duplicate search,
 * clone, eviction and inspection engines with fakes driven by Scripted answers. A test scripts
 * what a fake returns and may hold a call at a gate. It then calls the store, waits until progress
 * or a busy flag clears, and checks the store's groups, failures and toast. Counters in shared
 * pointers let the fakes report what the store passed them after the store has copied the
 * environment.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "model/Formatting.h"
#include "support/TempHome.h"
#include "support/HandTree.h"
#include "support/qt/FakeEngines.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// The copies the fake duplicate search reports: groups of file names of the searched scan.
using NameGroups = std::vector<std::vector<std::string>>;

// A fake clone engine: records each pair and answers with `behaviour` of the duplicate's path.
struct FakeCloner {
  // Held through a shared_ptr so the lambda from engine(), which copies the pointer, and the test
  // read and change the same calls and behaviour after the environment is handed to the store.
  struct State {
    std::mutex mutex;
    std::vector<std::string> calls;
    // By default each pair reclaims 1,500,000 bytes, so two pairs in ReportToasts give "3 MB
    // reclaimed".
    std::function<int64_t(const std::string&)> behaviour = [](const std::string&) { return int64_t{1'500'000}; };
  };
  std::shared_ptr<State> state = std::make_shared<State>();
  // Copied into the engine, so holdCall on this member holds the engine's calls.
  Scripted<int> gate;  // holds a call where the test asks

  void behave(std::function<int64_t(const std::string&)> b) {
    std::lock_guard lock(state->mutex);
    state->behaviour = std::move(b);
  }
  std::vector<std::string> calls() {
    std::lock_guard lock(state->mutex);
    return state->calls;
  }
  std::function<int64_t(const std::string&, const std::string&)> engine() const {
    // gate.take() runs first, so a held call has not yet been recorded while the test sees it
    // waiting.
    return [state = state, gate = gate](const std::string& duplicate, const std::string& keeper) {
      gate.take();
      // The behaviour is copied under the lock and called outside it, so a slow or throwing
      // behaviour never holds the mutex; an ExtentSharing::Failure it throws reaches the store.
      std::function<int64_t(const std::string&)> behaviour;
      {
        std::lock_guard lock(state->mutex);
        // Recorded as duplicate then keeper, e.g. "/srv/d1>/srv/keep".
        state->calls.push_back(duplicate + ">" + keeper);
        behaviour = state->behaviour;
      }
      return behaviour(duplicate);
    };
  }
};

// A store that restores a hand-made scan at start-up, with fake duplicate, clone and iCloud engines.
struct AppStateSharingHarness {
  AppFixture f;
  Scripted<NameGroups> search;
  // Receives the minimum size the store passes to the search; the first test expects 1,048,576.
  std::shared_ptr<std::atomic<int64_t>> minimumSize = std::make_shared<std::atomic<int64_t>>(0);
  FakeCloner cloner;
  Scripted<EvictionReport> eviction;
  Scripted<CloudReport> inspection;
  // Counts inspections that start when every eviction call has already returned.
  std::shared_ptr<std::atomic<int>> inspectedAfterEviction = std::make_shared<std::atomic<int>>(0);
  std::unique_ptr<AppState> state;

  // `next` is what the walk returns for any later startScan; with nullopt a new scan yields
  // nothing.
  explicit AppStateSharingHarness(const ScanResult& scan, std::optional<ScanResult> next = std::nullopt) {
    AppEnvironment env = f.environment();
    // Handed over once, so that nothing but the store holds the restored tree.
    auto restored = std::make_shared<std::optional<ScanResult>>(scan);
    // Only the first read returns the scan; because of the reset, every later read returns
    // nullopt.
    env.readArchive = [restored](const std::string&) {
      std::optional<std::pair<ScanResult, ScanTarget>> result;
      // The restored target is a folder scan of the tree's own root path.
      if (*restored) result.emplace(**restored, ScanTarget::folder((*restored)->rootPath));
      restored->reset();
      return result;
    };
    env.walk = [next](Scanner&, const std::string&, const std::set<std::string>&, const Scanner::Progress&) {
      return next;
    };
    // Returns 0 for every write and writes nothing to disk.
    env.writeArchive = [](const ScanResult&, const ScanTarget&, const std::string&) { return 0; };
    // Records the minimum size and reports progress 0.5 before it asks for the scripted groups. A
    // held call therefore already shows 0.5, which the supersede test waits for.
    env.findDuplicates = [search = search, minimum = minimumSize](const ScanResult& searched, int64_t minimumSize,
                                                                  const DuplicateProgress& progress) {
      *minimum = minimumSize;
      progress(0.5);
      std::vector<DuplicateGroup> groups;
      // Each name group becomes a DuplicateGroup whose id is its first name and whose tree is the
      // searched tree. Every file of that scan with a listed name joins the group, and a name with
      // no file adds nothing.
      for (const auto& names : search.take()) {
        DuplicateGroup group;
        group.id = names.front();
        group.tree = searched.tree;
        for (const std::string& name : names)
          for (FileNode* file : searched.files)
            if (file->name == name) group.files.push_back(file);
        groups.push_back(std::move(group));
      }
      return groups;
    };
    env.replaceWithClone = cloner.engine();
    env.evictICloudItems = [eviction = eviction](const std::vector<CloudItem>&) { return eviction.take(); };
    env.inspectICloud = [inspection = inspection, eviction = eviction, after = inspectedAfterEviction] {
      // While an eviction call has not returned, calls() is ahead of returned(), so only an
      // inspection made after eviction finishes is counted.
      if (eviction.returned() == eviction.calls()) ++*after;
      return inspection.take();
    };
    state = std::make_unique<AppState>(env);
    // The wait for the restored scan lets every test use scan() and node() straight away.
    waitForVolume(*state);
    waitOrFail([&] { return state->scan().has_value(); }, "a scan is there");
  }
  ~AppStateSharingHarness() { state.reset(); }

  // Returns the first file of the current scan with this name, or nullptr; names are unique in
  // these trees.
  FileNode* node(const std::string& name) const {
    for (FileNode* file : state->scan()->files)
      if (file->name == name) return file;
    return nullptr;
  }
  std::vector<FileNode*> nodes(const std::vector<std::string>& names) const {
    std::vector<FileNode*> out;
    for (const auto& name : names) out.push_back(node(name));
    return out;
  }
  // A search is over once duplicatesProgress() is empty again; ASSERT_TRUE here only leaves this
  // helper, not the test.
  void findGroups(NameGroups groups) {
    search.answer(std::move(groups));
    state->searchDuplicates();
    ASSERT_TRUE(waitUntil([&] { return !state->duplicatesProgress(); }));
  }
  std::vector<std::vector<std::string>> groupNames() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& group : state->duplicates()) {
      out.emplace_back();
      for (const FileNode* file : group.files) out.back().push_back(file->name);
    }
    return out;
  }
};

// Every listed path becomes a 2,000,000-byte file under `root`.
ScanResult copies(const std::string& root, const std::vector<std::string>& relative) {
  HandTree tree(root);
  for (const auto& path : relative) tree.file(path, 2'000'000);
  return tree.result();
}

}  // namespace

// Progress is 0.0 as soon as the search starts, 0.5 from the fake and empty when it ends. A second
// call during the search starts nothing, so the engine is called once.
TEST(AppStateDuplicates, SearchReportsProgressThenItsGroups) {
  AppStateSharingHarness h(copies("/srv", {"a", "b", "c"}));
  std::vector<std::optional<double>> progress;
  QObject::connect(h.state.get(), &AppState::duplicatesChanged,
                   [&] { progress.push_back(h.state->duplicatesProgress()); });
  // Holds the first search call at the fake's take() until gate->open().
  auto gate = h.search.holdCall(1);
  h.search.answer({{"a", "b"}});
  h.state->searchDuplicates();
  EXPECT_EQ(h.state->duplicatesProgress(), 0.0);
  ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
  h.state->searchDuplicates();  // a search is running: nothing more
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return !h.state->duplicatesProgress(); }));
  EXPECT_EQ(*h.minimumSize, 1'048'576);
  EXPECT_EQ(h.search.calls(), 1);
  EXPECT_EQ(progress, (std::vector<std::optional<double>>{0.0, 0.5, std::nullopt}));
  EXPECT_EQ(h.groupNames(), (std::vector<std::vector<std::string>>{{"a", "b"}}));
}

// The old tree must outlive the store's switch to a new scan while the search reads it. The old
// search's groups are then dropped, and the tree is freed once the background work ends.
TEST(AppStateDuplicates, GroupsOfAScanNoLongerShownAreDroppedAndTheTreeLivesWhileSearched) {
  AppStateSharingHarness h(copies("/srv", {"a", "b"}), copies("/srv", {"a", "b"}));
  std::weak_ptr<FileTree> searched = h.state->scan()->tree;
  auto gate = h.search.holdCall(1);
  h.search.answer({{"a", "b"}});
  h.state->searchDuplicates();
  ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
  h.state->startScan(ScanTarget::folder("/srv"));
  // The walk returns the second hand-made scan, a different tree from the one being searched.
  ASSERT_TRUE(waitUntil([&] { return h.state->scan()->tree != searched.lock(); }));
  EXPECT_FALSE(searched.expired());  // the search still reads it
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return !h.state->duplicatesProgress(); }));
  EXPECT_TRUE(h.state->duplicates().empty());
  // Finished background work and queued events may still hold the last reference to the old tree,
  // so both are drained before expiry is checked.
  h.state->waitForBackgroundWork();
  QCoreApplication::processEvents();
  EXPECT_TRUE(searched.expired());
}

TEST(AppStateDuplicates, ANewScanSupersedesARunningSearchWhoseBarAndGroupsAreDropped) {
  AppStateSharingHarness h(copies("/srv", {"a", "b"}), copies("/srv", {"a", "b"}));
  auto gate = h.search.holdCall(1);
  h.search.answer({{"a", "b"}});
  h.state->searchDuplicates();
  ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
  // The fake reports 0.5 before it waits at the gate, so this wait ends while the search is still
  // held.
  ASSERT_TRUE(waitUntil([&] { return h.state->duplicatesProgress() == 0.5; }));
  std::weak_ptr<FileTree> old = h.state->scan()->tree;
  h.state->startScan(ScanTarget::folder("/srv"));
  ASSERT_TRUE(waitUntil([&] { return h.state->scan()->tree != old.lock(); }));
  // The bar of the old search goes at once, and a search of the new scan can start.
  EXPECT_FALSE(h.state->duplicatesProgress());
  // Progress is 0.0 at once, which shows the new search did start even though the old one is still
  // held.
  h.state->searchDuplicates();
  EXPECT_EQ(h.state->duplicatesProgress(), 0.0);
  ASSERT_TRUE(waitUntil([&] { return !h.state->duplicatesProgress(); }));
  ASSERT_EQ(h.state->duplicates().size(), 1u);
  EXPECT_EQ(h.state->duplicates()[0].tree, h.state->scan()->tree);
  // The old search ends later: neither its progress nor its groups reach the store.
  std::vector<std::optional<double>> seen;
  QObject::connect(h.state.get(), &AppState::duplicatesChanged, [&] { seen.push_back(h.state->duplicatesProgress()); });
  gate->open();
  // Both calls have returned: the held one of the old scan and the one of the new scan.
  ASSERT_TRUE(waitUntil([&] { return h.search.returned() == 2; }));
  h.state->waitForBackgroundWork();
  QCoreApplication::processEvents();
  EXPECT_TRUE(seen.empty());
  ASSERT_EQ(h.state->duplicates().size(), 1u);
  EXPECT_EQ(h.state->duplicates()[0].tree, h.state->scan()->tree);
}

// Removing a and d mid-search leaves {a,b} with one file, so that group goes away, and {c,d,e}
// becomes {c,e}.
TEST(AppStateDuplicates, FilesDeletedDuringTheSearchLeaveTheirGroups) {
  AppStateSharingHarness h(copies("/srv", {"a", "b", "c", "d", "e"}));
  auto gate = h.search.holdCall(1);
  h.search.answer({{"a", "b"}, {"c", "d", "e"}});
  h.state->searchDuplicates();
  ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
  h.state->pruneDeleted({"/srv/a", "/srv/d"});
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return !h.state->duplicatesProgress(); }));
  EXPECT_EQ(h.groupNames(), (std::vector<std::vector<std::string>>{{"c", "e"}}));
}

// Group one keeps keep.bin, the first unselected copy. dup.bin lies under /usr/lib and fails with
// the reason verdictFor gives it, without a clone call. Only dup2.bin is cloned. Group two has no
// keeper and group three has no selection, so neither is touched.
TEST(AppStateSharing, PairsKeepTheFirstUnselectedCopyAndAProtectedCopyNeverReachesTheCloneEngine) {
  AppStateSharingHarness h(
      copies("/", {"srv/keep.bin", "usr/lib/dup.bin", "srv/dup2.bin", "srv/x1", "srv/x2", "srv/y1", "srv/y2"}));
  h.findGroups({{"keep.bin", "dup.bin", "dup2.bin"}, {"x1", "x2"}, {"y1", "y2"}});
  // Every copy of the second group selected (no keeper), none of the third.
  h.state->shareSpace(h.nodes({"dup.bin", "dup2.bin", "x1", "x2"}));
  EXPECT_TRUE(h.state->isSharingSpace());
  ASSERT_TRUE(waitUntil([&] { return !h.state->isSharingSpace(); }));
  EXPECT_EQ(h.cloner.calls(), std::vector<std::string>{"/srv/dup2.bin>/srv/keep.bin"});
  ASSERT_EQ(h.state->failures().size(), 1u);
  EXPECT_EQ(h.state->failures()[0].path, "/usr/lib/dup.bin");
  EXPECT_EQ(h.state->failures()[0].reason, h.state->verdictFor("/usr/lib/dup.bin").reason);
  const DuplicateGroup& group = h.state->duplicates()[0];
  // The copy that was cloned and its keeper count as shared; the failed dup.bin does not.
  EXPECT_EQ(group.shared, (std::unordered_set<const FileNode*>{h.node("dup2.bin"), h.node("keep.bin")}));
  EXPECT_TRUE(h.state->duplicates()[1].shared.empty());
  ASSERT_TRUE(h.state->toast());
  // One clone of 1,500,000 bytes is shown as "1.5 MB".
  EXPECT_EQ(h.state->toast()->message, QStringLiteral("1.5 MB reclaimed"));
  EXPECT_EQ(h.state->toast()->detail, QStringLiteral("1 item couldn't be converted. Details in History."));
  EXPECT_TRUE(h.state->toast()->undoable.empty());
}

TEST(AppStateSharing, ReportToasts) {
  struct Case {
    const char* name;
    std::function<int64_t(const std::string&)> behaviour;
    QString message, detail;
    bool warning = false;
  };
  // The behaviours tell d1 and d2 apart by the end of the path, so each case mixes outcomes over
  // the two pairs keep<d1 and keep<d2.
  const Case cases[] = {
      {"all converted", [](const std::string&) { return int64_t{1'500'000}; }, "3 MB reclaimed",
       "2 copies now share space with their original. Every file is still where it was."},
      {"one converted, one already shared",
       [](const std::string& p) -> int64_t {
         if (p.ends_with("d2")) throw ExtentSharing::Failure::alreadyShared();
         return 1'500'000;
       },
       "1.5 MB reclaimed", "1 copy now shares space with its original. Every file is still where it was."},
      // Nothing shared is a caution with its reason, never a success of "Zero KB".
      {"none could be converted", [](const std::string&) -> int64_t { throw ExtentSharing::Failure::unsupported(); },
       "No space was shared",
       "This disk doesn't support shared copies (this file system can't share blocks between files).", true},
      {"none, for several reasons",
       [](const std::string& p) -> int64_t {
         if (p.ends_with("d2")) throw ExtentSharing::Failure::differentVolumes();
         throw ExtentSharing::Failure::unsupported();
       },
       "No space was shared", "2 items couldn't be converted. Details in History.", true},
      {"all already shared", [](const std::string&) -> int64_t { throw ExtentSharing::Failure::alreadyShared(); },
       "These copies already share space", "The system stores them only once, so there is nothing to reclaim."},
  };
  // A fresh harness for each case, so the calls, groups and toast of one case don't carry into the
  // next.
  for (const Case& c : cases) {
    AppStateSharingHarness h(copies("/srv", {"keep", "d1", "d2"}));
    h.findGroups({{"keep", "d1", "d2"}});
    h.cloner.behave(c.behaviour);
    h.state->shareSpace(h.nodes({"d1", "d2"}));
    ASSERT_TRUE(waitUntil([&] { return !h.state->isSharingSpace(); })) << c.name;
    ASSERT_TRUE(h.state->toast()) << c.name;
    EXPECT_EQ(h.state->toast()->message, c.message) << c.name;
    EXPECT_EQ(h.state->toast()->detail, c.detail) << c.name;
    EXPECT_EQ(h.state->toast()->warning, c.warning) << c.name;
  }
}

TEST(AppStateSharing, NothingToPairOrABatchAlreadyRunningDoesNothing) {
  AppStateSharingHarness h(copies("/srv", {"keep", "d1", "d2"}));
  h.findGroups({{"keep", "d1", "d2"}});
  // Selecting all three copies leaves no keeper, so no batch starts and isSharingSpace() stays
  // false.
  h.state->shareSpace(h.nodes({"keep", "d1", "d2"}));  // no keeper left
  EXPECT_FALSE(h.state->isSharingSpace());
  auto gate = h.cloner.gate.holdCall(1);
  h.state->shareSpace(h.nodes({"d1", "d2"}));
  ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
  h.state->shareSpace(h.nodes({"d1", "d2"}));  // a batch is running
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return !h.state->isSharingSpace(); }));
  h.state->waitForBackgroundWork();
  QCoreApplication::processEvents();
  // Only the held batch reached the engine, one call per selected copy, both paired with keep.
  EXPECT_EQ(h.cloner.calls(), (std::vector<std::string>{"/srv/d1>/srv/keep", "/srv/d2>/srv/keep"}));
}

// The store evicts, then inspects again while loading stays on, and only then shows its toast.
// Eviction failures are already in failures() while the inspection is held. An empty list starts
// nothing.
TEST(AppStateCloud, EvictionThenAFreshInspectionThenItsToast) {
  auto failure = [](const char* path) { return DeletionFailure{path, path, "Not uploaded to iCloud yet."}; };
  struct Case {
    const char* name;
    EvictionReport report;
    QString message, detail;
  };
  const Case cases[] = {
      {"all evicted",
       {3'000'000, {"/i/a", "/i/b"}, {}},
       "3 MB freed",
       "The files are still in iCloud and download again when you open them."},
      {"some failed",
       {1'000'000, {"/i/a"}, {failure("/i/b")}},
       "1 MB freed",
       "1 file couldn't be removed from this computer. Details in History."},
      {"none evicted",
       {0, {}, {failure("/i/a"), failure("/i/b")}},
       "Nothing was removed",
       "2 files couldn't be removed from this computer. Details in History."},
  };
  for (const Case& c : cases) {
    AppStateSharingHarness h(copies("/srv", {"a"}));
    auto gate = h.inspection.holdCall(1);
    h.eviction.answer(c.report);
    CloudReport fresh;
    fresh.isAvailable = true;
    h.inspection.answer(fresh);
    // Two items of 1,000,000 and 2,000,000 bytes; each case's report, not these sizes, decides the
    // freed total in the toast.
    h.state->evictCloudDownloads({CloudItem{"/i/a", "a", 1'000'000, true}, CloudItem{"/i/b", "b", 2'000'000, true}});
    EXPECT_TRUE(h.state->cloudLoading());
    ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
    EXPECT_TRUE(h.state->cloudLoading());  // loading lasts through the fresh inspection
    EXPECT_EQ(h.state->failures().size(), c.report.failures.size()) << c.name;
    gate->open();
    ASSERT_TRUE(waitUntil([&] { return !h.state->cloudLoading(); }));
    // Exactly one inspection ran after eviction returned, the fresh one the toast waits for.
    EXPECT_EQ(*h.inspectedAfterEviction, 1);
    ASSERT_TRUE(h.state->cloud());
    EXPECT_TRUE(h.state->cloud()->isAvailable);
    ASSERT_TRUE(h.state->toast());
    EXPECT_EQ(h.state->toast()->message, c.message) << c.name;
    EXPECT_EQ(h.state->toast()->detail, c.detail) << c.name;
  }
  AppStateSharingHarness h(copies("/srv", {"a"}));
  h.state->evictCloudDownloads({});
  EXPECT_FALSE(h.state->cloudLoading());
  EXPECT_EQ(h.eviction.calls(), 0);
}

// Totals are listed largest first and the zero video total is left out. images and audio tie at
// 10, and images stays ahead.
TEST(AppStateQueries, BucketBreakdownLeavesOutEmptyCategoriesAndKeepsTiesInCategoryOrder) {
  ScanResult scan = copies("/srv", {"a"});
  scan.bucketTotals = {{StorageBucket::other, 1},     {StorageBucket::audio, 10},  {StorageBucket::video, 0},
                       {StorageBucket::documents, 5}, {StorageBucket::images, 10}, {StorageBucket::junk, 30}};
  AppStateSharingHarness h(scan);
  EXPECT_EQ(h.state->bucketBreakdown(), (std::vector<std::pair<StorageBucket, int64_t>>{{StorageBucket::junk, 30},
                                                                                        {StorageBucket::images, 10},
                                                                                        {StorageBucket::audio, 10},
                                                                                        {StorageBucket::documents, 5},
                                                                                        {StorageBucket::other, 1}}));
}

TEST(AppStateQueries, VirtualDisksOfTheScan) {
  HandTree tree("/Users/me");
  tree.file("VMs/disk.vmdk", 600'000'000);
  tree.file("VMs/small.vmdk", 400'000'000);
  AppStateSharingHarness h(tree.result());
  // Disks stay empty until loadVirtualDisks is called. Only the 600,000,000-byte image is then
  // reported, not the 400,000,000-byte one.
  EXPECT_TRUE(h.state->virtualDisks().empty());  // asked for by the screen that shows them
  h.state->loadVirtualDisks();
  ASSERT_TRUE(waitUntil([&] { return !h.state->virtualDisksLoading(); }));
  const auto disks = h.state->virtualDisks();
  ASSERT_EQ(disks.size(), 1u);
  EXPECT_EQ(disks[0].path, "/Users/me/VMs/disk.vmdk");
}

// A thin image can grow to the disk its header records, read off the UI thread; an image whose
// header records none keeps the larger of its sizes.
TEST(AppStateQueries, AThinImageCanGrowToTheDiskItsHeaderRecords) {
  TempDir dir;
  std::string header("QFI\xfb\0\0\0\x03", 8);
  header.resize(104, '\0');
  // Byte 27 is the fourth of eight big-endian bytes from offset 24, so 5 × 2^32 = 21,474,836,480
  // bytes, which is int64_t{20} << 30.
  header[27] = 0x05;  // 20 GiB, big-endian at 24
  std::ofstream(dir / "thin.qcow2", std::ios::binary) << header;
  std::ofstream(dir / "plain.vdi", std::ios::binary) << "no header here";
  HandTree tree(dir.path());
  // The thin image's two sizes are equal at 682,000,000; plain.vdi's logical size of 900,000,000
  // is the larger of its two.
  tree.file("thin.qcow2", 682'000'000)->logicalSize = 682'000'000;
  tree.file("plain.vdi", 700'000'000)->logicalSize = 900'000'000;
  AppStateSharingHarness h(tree.result());
  std::vector<std::vector<VirtualDisk>> published;  // each list published once found
  QObject::connect(h.state.get(), &AppState::virtualDisksChanged, [&] {
    if (!h.state->virtualDisksLoading()) published.push_back(h.state->virtualDisks());
  });
  h.state->loadVirtualDisks();
  // After two lists have been published, the background work and queued events are drained so a
  // third list would show up in the size check.
  ASSERT_TRUE(waitUntil([&] { return published.size() >= 2; }));
  h.state->waitForBackgroundWork();
  QCoreApplication::processEvents();

  ASSERT_EQ(published.size(), 2u);  // found, then each header read once
  ASSERT_EQ(published[0].size(), 2u);
  // Before any header is read, each capacity is the larger of the file's sizes.
  EXPECT_EQ(published[0][0].capacity, 900'000'000);  // found before the headers are read
  EXPECT_EQ(published[0][1].capacity, 682'000'000);
  ASSERT_EQ(published[1].size(), 2u);
  // plain.vdi's text gives no recorded disk size, so its capacity stays at 900,000,000, while the
  // thin image grows to the 20 GiB from its header.
  EXPECT_EQ(published[1][0].capacity, 900'000'000);
  EXPECT_EQ(published[1][1].capacity, int64_t{20} << 30);
}
