/*
 * Tests how TrendStore keeps two JSON lists in one folder: scan snapshots in scans.json and
 * free-space samples in space.json. These lists are driven by recordSnapshot, recordSample, the
 * accessors, observers and an optional writer. Most tests build a store on a temporary folder,
 * record entries or plant file bytes, then check both the lists in memory and the bytes on disk,
 * often by loading a second store. Dates are Unix seconds in memory but are written shifted by
 * 978,307,200 seconds, as seconds since 2001. Unreadable or non-regular files are expected to be
 * moved aside, not overwritten, and paths that are not UTF-8 travel through an escape form that
 * the TrendPathText tests pin down.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/Identifiers.h"
#include "support/FileState.h"
#include "support/TempHome.h"
#include "system/TrendStore.h"

using namespace tolvex;
using nlohmann::json;
using tolvex::test::TempDir;
using tolvex::test::TempHome;

namespace {

// A fixed clock, so every expected date and the 978,307,200-second shift can be written as exact
// sums; for example kNow is written as 721,692,800.
constexpr double kNow = 1'700'000'000;  // seconds since 1970
constexpr double kHour = 3600;
constexpr double kDay = 86'400;

// Gives each snapshot a fresh UUID, a single bucket "0" and a single folder, the root itself, both
// holding `total`, so a valid snapshot needs only a root and a date.
ScanSnapshot snapshot(const std::string& root, double date, int64_t total = 1) {
  ScanSnapshot s;
  s.id = makeUUID();
  s.date = date;
  s.root = root;
  s.total = total;
  s.buckets = {{"0", total}};
  s.folders = {{root, total}};
  return s;
}

// availableForImportantUsage is set equal to available, so the expected used figure of total minus
// available holds whichever of the two the store reads.
VolumeInfo volume(int64_t total, int64_t available) {
  VolumeInfo v;
  v.name = "disk";
  v.total = total;
  v.available = available;
  v.availableForImportantUsage = available;
  return v;
}

// Returns the sentinel "<missing>" when the file cannot be read, so tests can show that nothing
// was written by comparing against it.
std::string contentOf(const std::string& path) { return readWholeFile(path).value_or("<missing>"); }

// nlohmann's parse throws on the sentinel or on any malformed bytes, so a missing or bad file
// fails the calling test.
json parsedFile(const std::string& path) { return json::parse(contentOf(path)); }

std::set<std::string> keysOf(const json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

std::vector<std::string> idsOf(const std::vector<ScanSnapshot>& snapshots) {
  std::vector<std::string> ids;
  for (const ScanSnapshot& s : snapshots) ids.push_back(s.id);
  return ids;
}

std::vector<double> datesOf(const std::vector<SpaceSample>& samples) {
  std::vector<double> dates;
  for (const SpaceSample& s : samples) dates.push_back(s.date);
  return dates;
}

// Names in a folder other than "." and "..".
std::set<std::string> entriesOf(const std::string& folder) {
  std::set<std::string> names;
  // An unopenable folder yields an empty set, which callers treat the same as a folder with no
  // entries.
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.insert(entry->d_name);
    closedir(dir);
  }
  return names;
}

// Each test gets its own TempDir; tests that need a clean folder for every case create a further
// TempDir inside their loop.
class TrendStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string scansPath() const { return dir / "scans.json"; }
  std::string spacePath() const { return dir / "space.json"; }
  // Plants bytes with writeFileAtomically; a non-zero result records a fatal failure through
  // ASSERT_EQ.
  void writeFile(const std::string& path, const std::string& bytes) { ASSERT_EQ(writeFileAtomically(path, bytes), 0); }
};

}  // namespace

// ---- File formats -------------------------------------------------------------------------------

TEST_F(TrendStoreTest, ScansFileHoldsExactlyTheListedKeysWithTheirTypes) {
  TrendStore store(dir.path());
  // A total of 5e12 needs more than 32 bits, and the half-second fraction checks that dates are
  // written as doubles while byte counts stay integers.
  ScanSnapshot first = snapshot("/home/ann", kNow + 0.5, 5'000'000'000'000);
  first.buckets = {{"0", 5}, {"11", 7'000'000'000}};
  first.folders = {{"/home/ann", 5'000'000'000'000}, {"/home/ann/Videos", 16'000'000}};
  ScanSnapshot second = snapshot("/", kNow + 10 * kHour);
  store.recordSnapshot(first);
  store.recordSnapshot(second);

  std::string text = contentOf(scansPath());
  // nlohmann's dump() with no indent writes no newlines and no space after colons, which is what
  // both checks look for.
  EXPECT_EQ(text.find('\n'), std::string::npos) << "compact JSON";
  EXPECT_EQ(text.find(": "), std::string::npos) << "compact JSON";
  EXPECT_NE(text.find("5000000000000"), std::string::npos) << "byte counts are written as integers";

  json file = json::parse(text);
  ASSERT_TRUE(file.is_array());
  ASSERT_EQ(file.size(), 2u);
  const std::set<std::string> keys = {"id", "date", "root", "total", "buckets", "folders"};
  for (const json& element : file) EXPECT_EQ(keysOf(element), keys);

  const json& a = file[0];  // stored order
  ASSERT_TRUE(a["id"].is_string());
  EXPECT_EQ(a["id"].get<std::string>(), first.id);
  ASSERT_TRUE(a["date"].is_number());
  // kNow + 0.5 minus 978,307,200 is 721,692,800.5; exact equality shows the shift keeps the
  // fraction.
  EXPECT_EQ(a["date"].get<double>(), kNow + 0.5 - 978'307'200) << "seconds since 2001";
  EXPECT_EQ(a["root"], "/home/ann");
  ASSERT_TRUE(a["total"].is_number_integer());
  EXPECT_EQ(a["total"].get<int64_t>(), 5'000'000'000'000);
  // Buckets and folders are written as JSON objects keyed by their strings, with integer values
  // even at 7e9.
  EXPECT_EQ(a["buckets"], (json{{"0", 5}, {"11", 7'000'000'000}}));
  EXPECT_TRUE(a["buckets"]["11"].is_number_integer());
  EXPECT_EQ(a["folders"], (json{{"/home/ann", 5'000'000'000'000}, {"/home/ann/Videos", 16'000'000}}));
  EXPECT_EQ(file[1]["id"].get<std::string>(), second.id);
  EXPECT_EQ(file[1]["root"], "/");
}

TEST_F(TrendStoreTest, SpaceFileHoldsDateUsedAndTotal) {
  TrendStore store(dir.path());
  // Used is worked out at record time: 500e9 total minus 120e9 available is 380e9.
  store.recordSample(volume(500'000'000'000, 120'000'000'000), kNow);
  // One hour and a quarter second later, past the one-hour spacing, so this second sample is
  // taken.
  store.recordSample(volume(500'000'000'000, 110'000'000'000), kNow + kHour + 0.25);

  json file = parsedFile(spacePath());
  ASSERT_TRUE(file.is_array());
  ASSERT_EQ(file.size(), 2u);
  for (const json& element : file) {
    EXPECT_EQ(keysOf(element), (std::set<std::string>{"date", "used", "total"}));
    EXPECT_TRUE(element["used"].is_number_integer());
    EXPECT_TRUE(element["total"].is_number_integer());
    EXPECT_EQ(element["total"].get<int64_t>(), 500'000'000'000);
  }
  EXPECT_EQ(file[0]["date"].get<double>(), kNow - 978'307'200);
  EXPECT_EQ(file[0]["used"].get<int64_t>(), 380'000'000'000) << "used = total - available";
  EXPECT_EQ(file[1]["date"].get<double>(), kNow + kHour + 0.25 - 978'307'200);
  EXPECT_EQ(file[1]["used"].get<int64_t>(), 390'000'000'000);
  // In memory the date is back in Unix seconds; SpaceSample holds date, used and total in that
  // order.
  EXPECT_EQ(store.samples()[1], (SpaceSample{kNow + kHour + 0.25, 390'000'000'000, 500'000'000'000}));
}

TEST_F(TrendStoreTest, ANewStoreReadsBackWhatWasWritten) {
  {
    TrendStore store(dir.path());
    ScanSnapshot s = snapshot("/home/ann", kNow + 0.125);
    // A negative bucket value is accepted and must round-trip unchanged.
    s.buckets = {{"3", 1}, {"10", -4}};
    s.folders["/home/ann/Music"] = 20'000'000;
    store.recordSnapshot(s);
    // Recorded after s although dated earlier; loading keeps stored order, so s stays at index 0.
    store.recordSnapshot(snapshot("/data", kNow));
    store.recordSample(volume(1000, 400), kNow);
    store.recordSample(volume(1000, 300), kNow + 2 * kHour);
  }
  // Two stores loading the same folder must see equal lists.
  TrendStore first(dir.path());
  TrendStore again(dir.path());
  ASSERT_EQ(first.snapshots().size(), 2u);
  EXPECT_EQ(first.snapshots(), again.snapshots());
  EXPECT_EQ(first.snapshots()[0].date, kNow + 0.125);
  EXPECT_EQ(first.snapshots()[0].buckets, (std::map<std::string, int64_t>{{"3", 1}, {"10", -4}}));
  // Used was derived when recorded: 1000 - 400 = 600 and 1000 - 300 = 700.
  EXPECT_EQ(first.samples(), (std::vector<SpaceSample>{{kNow, 600, 1000}, {kNow + 2 * kHour, 700, 1000}}));
}

TEST_F(TrendStoreTest, ReadingIgnoresUnknownKeysAndAcceptsAnyNumberForDates) {
  std::string id = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
  // An integer date and an "extra" key check that reading accepts any JSON number for a date and
  // skips keys it does not know; the space file's "note" does the same.
  writeFile(scansPath(), json::array({{{"id", id},
                                       {"date", 700'000'000},
                                       {"root", "/r"},
                                       {"total", 3},
                                       {"buckets", json::object()},
                                       {"folders", {{"/r", 3}}},
                                       {"extra", {1, 2}}}})
                             .dump());
  writeFile(spacePath(), R"([{"date":1.5,"used":1,"total":2,"note":"x"}])");
  TrendStore store(dir.path());
  ASSERT_EQ(store.snapshots().size(), 1u);
  EXPECT_EQ(store.snapshots()[0].id, "3F2504E0-4F89-41D3-9A0C-0305E82C3301") << "kept in upper case";
  // 700,000,000 seconds since 2001 becomes 1,678,307,200 Unix seconds in memory.
  EXPECT_EQ(store.snapshots()[0].date, 700'000'000 + 978'307'200.0);
  EXPECT_EQ(store.samples(), (std::vector<SpaceSample>{{1.5 + 978'307'200, 1, 2}}));
}

// ---- Damaged files ------------------------------------------------------------------------------

namespace {

// A snapshot element the reader accepts; each damaged case changes one field of a copy of it.
json goodSnapshotElement() {
  return {{"id", "3F2504E0-4F89-41D3-9A0C-0305E82C3301"},
          {"date", 700'000'000.5},
          {"root", "/r"},
          {"total", 3},
          {"buckets", {{"0", 3}}},
          {"folders", {{"/r", 3}}}};
}

// The damaged element follows a good one, so each case checks that one bad element discards the
// whole file rather than being skipped.
std::string withElement(const std::function<void(json&)>& damage) {
  json element = goodSnapshotElement();
  damage(element);
  return json::array({goodSnapshotElement(), element}).dump();
}

// A case name for SCOPED_TRACE and the exact bytes planted, which must reappear unchanged in the
// set-aside copy.
struct DamagedFile {
  const char* name;
  std::string bytes;
};

std::vector<DamagedFile> damagedScansFiles() {
  // Halving this valid file or adding a stray bracket to it gives the truncated and
  // trailing-garbage cases.
  std::string good = json::array({goodSnapshotElement()}).dump();
  return {
      {"empty", ""},
      {"not JSON", "this is not JSON"},
      {"truncated", good.substr(0, good.size() / 2)},
      {"trailing garbage", good + "]"},
      {"an object, not an array", goodSnapshotElement().dump()},
      {"an element that is not an object", "[" + goodSnapshotElement().dump() + ",7]"},
      {"missing folders", withElement([](json& e) { e.erase("folders"); })},
      {"missing id", withElement([](json& e) { e.erase("id"); })},
      {"missing date", withElement([](json& e) { e.erase("date"); })},
      {"total as text", withElement([](json& e) { e["total"] = "3"; })},
      {"total with a fraction", withElement([](json& e) { e["total"] = 3.5; })},
      {"total beyond 64 bits", withElement([](json& e) { e["total"] = 9'223'372'036'854'775'808ULL; })},
      {"date as text", withElement([](json& e) { e["date"] = "2024-01-01"; })},
      {"date null", withElement([](json& e) { e["date"] = nullptr; })},
      {"id not a UUID", withElement([](json& e) { e["id"] = "not-a-uuid"; })},
      {"id with a hyphen misplaced", withElement([](json& e) { e["id"] = "3F2504E04-F89-41D3-9A0C-0305E82C3301"; })},
      {"id with a non-hex digit", withElement([](json& e) { e["id"] = "3F2504E0-4F89-41D3-9A0C-0305E82C330G"; })},
      {"id one digit short", withElement([](json& e) { e["id"] = "3F2504E0-4F89-41D3-9A0C-0305E82C330"; })},
      {"id as a number", withElement([](json& e) { e["id"] = 12; })},
      {"root as a number", withElement([](json& e) { e["root"] = 1; })},
      {"buckets as an array", withElement([](json& e) { e["buckets"] = json::array({1}); })},
      {"bucket bytes as text", withElement([](json& e) { e["buckets"]["0"] = "3"; })},
      {"folders as an array", withElement([](json& e) { e["folders"] = json::array(); })},
      {"folder bytes null", withElement([](json& e) { e["folders"]["/r"] = nullptr; })},
      {"folder path with a broken escape", withElement([](json& e) { e["folders"][std::string("/r\0zz", 5)] = 1; })},
      {"root with an escaped plain byte", withElement([](json& e) {
         // Escapes a byte that could stand unescaped, which pathFromJsonText rejects as
         // non-canonical, so the file counts as damaged.
         e["root"] = std::string(
             "/\0"
             "41",
             4);
       })},
  };
}

// The space-file counterparts of the scan cases; 1e999 parses to a value no finite double holds.
std::vector<DamagedFile> damagedSpaceFiles() {
  return {
      {"empty", ""},
      {"not JSON", "{"},
      {"truncated", R"([{"date":1,"used":2,"total":3},{"date":)"},
      {"an object, not an array", R"({"date":1,"used":2,"total":3})"},
      {"missing total", R"([{"date":1,"used":2,"total":3},{"date":1,"used":2}])"},
      {"used as text", R"([{"date":1,"used":"2","total":3}])"},
      {"used with a fraction", R"([{"date":1,"used":2.5,"total":3}])"},
      {"date null", R"([{"date":null,"used":2,"total":3}])"},
      {"date beyond a double", R"([{"date":1e999,"used":2,"total":3}])"},
      {"an element that is not an object", R"([[1,2,3]])"},
  };
}

}  // namespace

// The one file in `folder` whose name begins with `prefix` (empty when there is not exactly one).
std::string onlyEntryStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& name : entriesOf(folder))
    if (name.starts_with(prefix)) found.push_back(name);
  // Zero matches and several matches both give the empty string, which the callers' ASSERT_FALSE
  // catches.
  return found.size() == 1 ? folder + "/" + found[0] : "";
}

// A damaged file loads as an empty list, but it holds the user's trend history: it is moved aside
// whole, and the next record starts a fresh file instead of overwriting it.
TEST_F(TrendStoreTest, ADamagedScansFileIsSetAsideAndTheNextSnapshotStartsAFreshOne) {
  // One TempDir serves every case, so each iteration removes the aside copy and the new file at
  // its end; otherwise the next case would find two aside files.
  for (const DamagedFile& damaged : damagedScansFiles()) {
    SCOPED_TRACE(damaged.name);
    writeFile(scansPath(), damaged.bytes);
    TrendStore store(dir.path());
    EXPECT_TRUE(store.snapshots().empty());
    // Only the prefix scans.json.unreadable- is fixed; the rest of the aside name is not checked.
    const std::string aside = onlyEntryStartingWith(dir.path(), "scans.json.unreadable-");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(store.setAsidePaths(), std::vector<std::string>{aside});
    EXPECT_EQ(contentOf(aside), damaged.bytes);
    // readWholeFile finds nothing at the old name: the damaged file was moved, not copied.
    EXPECT_FALSE(readWholeFile(scansPath()));

    ScanSnapshot s = snapshot("/r", kNow);
    // The first record after a set-aside writes a file holding only the new snapshot, and the
    // aside copy is checked again to show it was not overwritten.
    store.recordSnapshot(s);
    json file = parsedFile(scansPath());
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0]["id"].get<std::string>(), s.id);
    EXPECT_EQ(contentOf(aside), damaged.bytes);
    ::unlink(aside.c_str());
    ::unlink(scansPath().c_str());
  }
}

TEST_F(TrendStoreTest, ADamagedSpaceFileIsSetAsideAndTheNextSampleStartsAFreshOne) {
  // Same sequence as the scans test; removing all three names leaves the shared folder empty for
  // the next case.
  for (const DamagedFile& damaged : damagedSpaceFiles()) {
    SCOPED_TRACE(damaged.name);
    writeFile(spacePath(), damaged.bytes);
    TrendStore store(dir.path());
    EXPECT_TRUE(store.samples().empty());
    const std::string aside = onlyEntryStartingWith(dir.path(), "space.json.unreadable-");
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(contentOf(aside), damaged.bytes);
    store.recordSample(volume(10, 4), kNow);
    // 721,692,800 is kNow minus 978,307,200, and used 6 is total 10 minus available 4.
    EXPECT_EQ(parsedFile(spacePath()), json::parse(R"([{"date":721692800.0,"used":6,"total":10}])"));
    EXPECT_EQ(contentOf(aside), damaged.bytes);
    ::unlink(aside.c_str());
    ::unlink(spacePath().c_str());
    ::unlink(scansPath().c_str());
  }
}

// Neither file is ever waited on or followed: a FIFO, a folder or a link in a file's place is set
// aside like a damaged file, and the store starts at once.
TEST_F(TrendStoreTest, WhatIsNotAPlainFileIsSetAsideWithoutWaiting) {
  // A valid file under another name, used as the link target; it must be the only entry left at
  // the end, so the set-aside moved the link itself and not its target.
  writeFile(dir / "elsewhere.json", json::array({goodSnapshotElement()}).dump());
  // Each maker puts a FIFO, a folder or a symbolic link at a path; opening a FIFO for reading
  // blocks until a writer opens it, which is why the store must not open one.
  const std::function<void(const std::string&)> makers[] = {
      [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
      [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); },
      [&](const std::string& path) { ASSERT_EQ(::symlink((dir / "elsewhere.json").c_str(), path.c_str()), 0); },
  };
  for (const auto& make : makers) {
    make(scansPath());
    make(spacePath());
    TrendStore store(dir.path());
    EXPECT_TRUE(store.snapshots().empty());
    EXPECT_TRUE(store.samples().empty());
    // One aside path is reported for each of the two files.
    EXPECT_EQ(store.setAsidePaths().size(), 2u);
    struct stat st {};
    // lstat does not follow links, so its failure shows that nothing at all, not even a link, is
    // left under either name.
    EXPECT_NE(::lstat(scansPath().c_str(), &st), 0);
    EXPECT_NE(::lstat(spacePath().c_str(), &st), 0);
    // Each aside entry gets unlink and then rmdir, because in the mkdir case they are folders;
    // whichever call does not fit simply fails.
    for (const std::string& aside : store.setAsidePaths()) {
      ::unlink(aside.c_str());
      ::rmdir(aside.c_str());
    }
  }
  EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"elsewhere.json"}));
}

TEST_F(TrendStoreTest, OneDamagedFileDoesNotEmptyTheOther) {
  // A valid scans file next to a space file that fails to parse: each file is judged on its own.
  writeFile(scansPath(), json::array({goodSnapshotElement()}).dump());
  writeFile(spacePath(), "[garbage");
  TrendStore store(dir.path());
  EXPECT_EQ(store.snapshots().size(), 1u);
  EXPECT_TRUE(store.samples().empty());
}

TEST_F(TrendStoreTest, AFailedWriteKeepsTheListInMemoryAndTheOldFile) {
  // A folder put where the file should be after the load: the atomic replacement cannot take its place.
  TrendStore store(dir.path());
  EXPECT_TRUE(store.snapshots().empty());
  // The folder appears after the load, so nothing was set aside and the store meets the obstacle
  // only when it writes.
  ASSERT_EQ(::mkdir(scansPath().c_str(), 0700), 0);
  store.recordSnapshot(snapshot("/r", kNow));
  // The new snapshot stays in memory although the write failed.
  EXPECT_EQ(store.snapshots().size(), 1u);
  struct stat st {};
  ASSERT_EQ(::stat(scansPath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // The writers' lock stays beside the file; no temporary file is left.
  EXPECT_EQ(entriesOf(dir.path()), (std::set<std::string>{"scans.json", "scans.json.lock"}));

  // A folder that cannot be created: the store still works in memory.
  writeFile(dir / "plain", "x");
  // dir/plain is a regular file, so dir/plain/trends can never be created; recordSample still
  // updates the list.
  TrendStore nowhere(dir / "plain/trends");
  nowhere.recordSample(volume(10, 5), kNow);
  EXPECT_EQ(nowhere.samples().size(), 1u);
}

// The application writes off its UI thread: with a writer set, each change hands the writer the
// encoded list and the file it goes to, and nothing is written on the thread that made the change.
TEST_F(TrendStoreTest, AWriterTakesTheWritesOfBothFiles) {
  TrendStore store(dir.path());
  std::vector<std::pair<std::string, std::function<int()>>> handed;
  // The writer only keeps each path and closure; running a closure later performs that write and
  // returns 0 on success.
  store.setWriter(
      [&](const std::string& path, std::function<int()> write) { handed.emplace_back(path, std::move(write)); });
  store.recordSnapshot(snapshot("/r", kNow));
  store.recordSample(volume(10, 5), kNow);
  // Sixty seconds after the first sample is under the hour, so no third hand-off happens.
  store.recordSample(volume(10, 5), kNow + 60);  // too soon: no change, nothing to write
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[0].first, scansPath());
  EXPECT_EQ(handed[1].first, spacePath());
  // Until the closures run, nothing at all has appeared in the folder.
  EXPECT_TRUE(entriesOf(dir.path()).empty());
  // Running the closures in hand-off order writes both files, and a fresh store then reads back
  // equal lists.
  for (const auto& [path, write] : handed) EXPECT_EQ(write(), 0) << path;
  TrendStore reloaded(dir.path());
  EXPECT_EQ(reloaded.snapshots(), store.snapshots());
  EXPECT_EQ(reloaded.samples(), store.samples());
}

TEST_F(TrendStoreTest, CreatesItsFolderWithMissingParents) {
  // Three folder levels are missing; the first write has to create them all.
  TrendStore store(dir / "a/b/c");
  store.recordSample(volume(10, 5), kNow);
  EXPECT_EQ(parsedFile(dir / "a/b/c/space.json").size(), 1u);
}

TEST(TrendStoreDefault, KeepsItsFilesInTheApplicationDataFolder) {
  // TempHome redirects the home and data folders to a temporary place, so appSupportFolder is
  // expected to resolve under home.dataHome().
  TempHome home;
  TrendStore store(appSupportFolder());
  EXPECT_EQ(store.directory(), home.dataHome() + "/Tolvex");
  store.recordSample(volume(10, 5), kNow);
  EXPECT_EQ(parsedFile(home.dataHome() + "/Tolvex/space.json").size(), 1u);
}

// ---- Snapshots ----------------------------------------------------------------------------------

TEST_F(TrendStoreTest, ASnapshotWithinAnHourReplacesTheRootsLatest) {
  // secondsAfter is the new snapshot's offset from the root's latest; bothKept says whether that
  // latest survives.
  struct Case {
    double secondsAfter;
    bool bothKept;
  };
  // The hour is exclusive: 3599.999 s replaces the latest, while exactly 3600 s keeps both. A
  // negative offset or zero also replaces it.
  const Case cases[] = {
      {59 * 60, false}, {3599, false},   {3599.999, false},
      {3600, true},     {61 * 60, true}, {-60, false},  // dated before the latest: replaces it too
      {0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsAfter);
    // A fresh folder per case, since each case writes its own scans.json.
    TempDir folder;
    TrendStore store(folder.path());
    ScanSnapshot older = snapshot("/r", kNow - 5 * kHour);
    ScanSnapshot latest = snapshot("/r", kNow);
    ScanSnapshot other = snapshot("/other", kNow);
    store.recordSnapshot(older);
    // A snapshot of another root, dated the same as latest, must never be replaced by a /r
    // snapshot.
    store.recordSnapshot(other);
    store.recordSnapshot(latest);
    ScanSnapshot next = snapshot("/r", kNow + c.secondsAfter);
    store.recordSnapshot(next);
    std::vector<std::string> expected = {older.id, other.id};
    if (c.bothKept) expected.push_back(latest.id);
    expected.push_back(next.id);
    EXPECT_EQ(idsOf(store.snapshots()), expected);
    EXPECT_EQ(parsedFile(folder / "scans.json").size(), expected.size());
  }
}

TEST_F(TrendStoreTest, KeepsTheThirtyNewestSnapshotsOfEachRoot) {
  struct Case {
    int recorded;
    int kept;
  };
  // 29 and 30 stay within the limit; 31 and 35 push out one and five of the oldest /a snapshots.
  for (Case c : {Case{29, 29}, Case{30, 30}, Case{31, 30}, Case{35, 30}}) {
    SCOPED_TRACE(c.recorded);
    TempDir folder;
    TrendStore store(folder.path());
    std::vector<std::string> ids;
    for (int i = 0; i < c.recorded; ++i) {
      // Two hours apart, so no /a snapshot replaces another; each b is one second after its a.
      ScanSnapshot a = snapshot("/a", kNow + i * 2 * kHour);
      ScanSnapshot b = snapshot("/b", kNow + i * 2 * kHour + 1);
      ids.push_back(a.id);
      store.recordSnapshot(a);
      // /b stops at exactly 30 entries, so it never passes the limit and its count must stay
      // unchanged.
      if (i < 30) store.recordSnapshot(b);
    }
    auto a = store.snapshotsForRoot("/a");
    ASSERT_EQ(a.size(), static_cast<size_t>(c.kept));
    // snapshotsForRoot is newest first, so the back is the oldest kept: with 35 recorded and 30
    // kept, that is ids[5].
    EXPECT_EQ(a.back().id, ids[c.recorded - c.kept]) << "the oldest ones go";
    EXPECT_EQ(a.front().id, ids.back());
    EXPECT_EQ(store.snapshotsForRoot("/b").size(), static_cast<size_t>(std::min(c.recorded, 30)))
        << "other roots are never touched";
    EXPECT_EQ(parsedFile(folder / "scans.json").size(), store.snapshots().size());
  }
}

TEST_F(TrendStoreTest, TheLimitCountsByDateNotByStoredOrder) {
  // Loaded files are not re-sorted: the one dropped is the oldest by date.
  json file = json::array();
  for (int i = 0; i < 30; ++i) {
    json element = goodSnapshotElement();
    element["id"] = makeUUID();
    // Each element is a day older than the one before, so the oldest is stored last; all of them
    // share the root /r.
    element["date"] = 700'000'000 - i * kDay;  // stored newest first
    file.push_back(element);
  }
  std::string oldest = file.back()["id"];
  writeFile(scansPath(), file.dump());
  TrendStore store(dir.path());
  ASSERT_EQ(store.snapshots().size(), 30u);
  // kNow is far more than an hour after the newest loaded date, so this adds a 31st /r snapshot
  // and the limit must drop one.
  store.recordSnapshot(snapshot("/r", kNow));
  EXPECT_EQ(store.snapshots().size(), 30u);
  for (const ScanSnapshot& s : store.snapshots()) EXPECT_NE(s.id, oldest);
}

TEST_F(TrendStoreTest, NothingIsTrimmedOrSortedAtLoad) {
  json scans = json::array();
  for (int i = 0; i < 32; ++i) {
    json element = goodSnapshotElement();
    element["id"] = makeUUID();
    // Dates alternate around 700,000,000, e.g. i = 2 gives 699,999,998 and i = 3 gives
    // 700,000,003, so the list is unsorted; 32 entries also exceed the limit of 30.
    element["date"] = 700'000'000 + (i % 2 ? i : -i);
    scans.push_back(element);
  }
  writeFile(scansPath(), scans.dump());
  writeFile(spacePath(), R"([{"date":700000000,"used":1,"total":2},{"date":1,"used":1,"total":2}])");
  TrendStore store(dir.path());
  EXPECT_EQ(store.snapshots().size(), 32u);
  // Index 2 still holds the same element, so the load did not sort.
  EXPECT_EQ(store.snapshots()[2].id, scans[2]["id"]);
  // A sample one second after 2001 is far outside the 120-day window but still loads.
  EXPECT_EQ(datesOf(store.samples()), (std::vector<double>{700'000'000 + 978'307'200.0, 1 + 978'307'200.0}));
  // The space file is byte for byte what was planted, so loading did not rewrite it.
  EXPECT_EQ(contentOf(spacePath()), R"([{"date":700000000,"used":1,"total":2},{"date":1,"used":1,"total":2}])");
}

TEST_F(TrendStoreTest, SnapshotsForRootAreNewestFirstStableAndMatchExactly) {
  json file = json::array();
  std::vector<std::string> ids;
  // Offsets are in days after 700,000,000; /r/ and the longer path ending in /r are separate
  // roots.
  for (auto [root, date] : std::vector<std::pair<std::string, double>>{{"/r", 0},
                                                                       {"/r", 2 * kDay},
                                                                       {"/r", kDay},
                                                                       {"/r/", 3 * kDay},
                                                                       {"/r", kDay},
                                                                       {"/System/Volumes/Data/r", 4 * kDay}}) {
    json element = goodSnapshotElement();
    ids.push_back(makeUUID());
    element["id"] = ids.back();
    element["root"] = root;
    element["date"] = 700'000'000 + date;
    file.push_back(element);
  }
  writeFile(scansPath(), file.dump());
  TrendStore store(dir.path());
  // Equal dates keep their stored order; no folding or trailing-slash tolerance in the match.
  EXPECT_EQ(idsOf(store.snapshotsForRoot("/r")), (std::vector<std::string>{ids[1], ids[2], ids[4], ids[0]}));
  // Only the exact string /r/ matches its own entry.
  EXPECT_EQ(idsOf(store.snapshotsForRoot("/r/")), (std::vector<std::string>{ids[3]}));
  // Case matters: /R finds nothing.
  EXPECT_TRUE(store.snapshotsForRoot("/R").empty());
}

TEST_F(TrendStoreTest, IgnoresASnapshotWithoutAFiniteDateAndRepairsItsId) {
  TrendStore store(dir.path());
  // NaN and infinite dates are rejected before anything is stored or written.
  store.recordSnapshot(snapshot("/r", std::numeric_limits<double>::quiet_NaN()));
  store.recordSnapshot(snapshot("/r", std::numeric_limits<double>::infinity()));
  EXPECT_TRUE(store.snapshots().empty());
  EXPECT_EQ(contentOf(scansPath()), "<missing>");

  ScanSnapshot lower = snapshot("/r", kNow);
  // A lower-case id is upper-cased when recorded, and a malformed id is replaced rather than kept.
  lower.id = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
  ScanSnapshot broken = snapshot("/s", kNow);
  broken.id = "broken";
  store.recordSnapshot(lower);
  store.recordSnapshot(broken);
  ASSERT_EQ(store.snapshots().size(), 2u);
  EXPECT_EQ(store.snapshots()[0].id, "3F2504E0-4F89-41D3-9A0C-0305E82C3301");
  EXPECT_NE(store.snapshots()[1].id, "broken");
  // The file stays readable.
  EXPECT_EQ(TrendStore(dir.path()).snapshots(), store.snapshots());
}

// ---- Samples ------------------------------------------------------------------------------------

TEST_F(TrendStoreTest, TakesAtMostOneSampleAnHour) {
  struct Case {
    double secondsAfter;
    bool taken;
  };
  // Spacing counts from the previous sample's date: half a second under the hour is refused,
  // exactly an hour is taken, and zero, a duplicate date, is refused.
  const Case cases[] = {{30 * 60, false}, {3599, false}, {3599.5, false}, {3600, true}, {3601, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsAfter);
    TempDir folder;
    TrendStore store(folder.path());
    store.recordSample(volume(100, 40), kNow);
    // The file's inode and date show whether it is rewritten.
    const test::FileState written = test::fileState(folder / "space.json");
    store.recordSample(volume(100, 30), kNow + c.secondsAfter);
    EXPECT_EQ(store.samples().size(), c.taken ? 2u : 1u);
    if (c.taken) {
      // Used is 100 - 30 = 70.
      EXPECT_EQ(store.samples().back(), (SpaceSample{kNow + c.secondsAfter, 70, 100}));
      EXPECT_EQ(parsedFile(folder / "space.json").size(), 2u);
    } else {
      EXPECT_EQ(test::fileState(folder / "space.json"), written);
    }
  }
}

TEST_F(TrendStoreTest, WithoutVolumeInformationNothingHappens) {
  TrendStore store(dir.path());
  int calls = 0;
  // Counts notifications; neither ignored record below may produce one.
  store.addObserver([&](TrendStore::Change) { ++calls; });
  store.recordSample(std::nullopt, kNow);
  store.recordSample(volume(10, 5), std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(store.samples().empty());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(contentOf(spacePath()), "<missing>");
}

TEST_F(TrendStoreTest, KeepsSamplesForOneHundredTwentyDays) {
  struct Case {
    double age;
    bool kept;
  };
  // 10,368,000 s is exactly 120 days of 86,400 s; a sample of that age is kept and one half a
  // second older is dropped, age being measured back from the new sample's date.
  const Case cases[] = {
      {10'368'000, true}, {10'368'000.5, false}, {10'368'001, false}, {119 * kDay, true}, {121 * kDay, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    TempDir folder;
    TrendStore store(folder.path());
    // The older sample goes in first, so it is already in the list when the sample at kNow prunes.
    store.recordSample(volume(100, 50), kNow - c.age);
    store.recordSample(volume(100, 40), kNow);
    EXPECT_EQ(store.samples().size(), c.kept ? 2u : 1u);
    EXPECT_EQ(store.samples().back().date, kNow);
    EXPECT_EQ(parsedFile(folder / "space.json").size(), store.samples().size());
  }
}

TEST_F(TrendStoreTest, AnOldSampleStaysAtLoadAndGoesWithTheNextSample) {
  // toReferenceDate shifts Unix seconds to the file's seconds since 2001.
  json file = json::array({{{"date", toReferenceDate(kNow - 121 * kDay)}, {"used", 1}, {"total", 2}}});
  writeFile(spacePath(), file.dump());
  TrendStore store(dir.path());
  EXPECT_EQ(store.samples().size(), 1u);
  // The first new sample prunes against its own date, so the 121-day-old one goes and only {kNow,
  // 5, 10} is left.
  store.recordSample(volume(10, 5), kNow);
  EXPECT_EQ(store.samples(), (std::vector<SpaceSample>{{kNow, 5, 10}}));
}

TEST_F(TrendStoreTest, ASampleDatedInTheFutureDoesNotStopSampling) {
  TrendStore store(dir.path());
  store.recordSample(volume(100, 50), kNow - 3 * kHour);
  store.recordSample(volume(100, 50), kNow + 30 * kDay);  // a clock that was far ahead
  ASSERT_EQ(store.samples().size(), 2u);

  // Recording at kNow drops the sample dated after it and is taken because it comes three hours
  // after kNow - 3h.
  store.recordSample(volume(100, 40), kNow);
  EXPECT_EQ(datesOf(store.samples()), (std::vector<double>{kNow - 3 * kHour, kNow}));
  EXPECT_EQ(parsedFile(spacePath()).size(), 2u);

  // The hour is measured from the newest sample that is not in the future.
  store.recordSample(volume(100, 50), kNow + 10 * kDay);
  // kNow + 10 days was taken; kNow + 1800 s is only half an hour after kNow, the newest sample not
  // after it, so it is refused and the future sample stays.
  store.recordSample(volume(100, 30), kNow + 1800);
  EXPECT_EQ(datesOf(store.samples()), (std::vector<double>{kNow - 3 * kHour, kNow, kNow + 10 * kDay}))
      << "too soon after kNow: nothing changes";
  // An hour after kNow is taken, and the sample ten days ahead is dropped because it is later than
  // the new one.
  store.recordSample(volume(100, 30), kNow + kHour);
  EXPECT_EQ(datesOf(store.samples()), (std::vector<double>{kNow - 3 * kHour, kNow, kNow + kHour}));
}

TEST_F(TrendStoreTest, UsedBytesAreTotalMinusAvailable) {
  struct Case {
    int64_t total, available, used;
  };
  // The last rows test the limits: the maximum total minus zero stays the maximum, and -2 minus
  // the maximum, one below the int64 minimum, is expected to come out as the minimum.
  const Case cases[] = {{1000, 400, 600},
                        {1000, 0, 1000},
                        {1000, 1000, 0},
                        {1000, 1200, -200},
                        {std::numeric_limits<int64_t>::max(), 0, std::numeric_limits<int64_t>::max()},
                        {-2, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}};
  double date = kNow;
  TrendStore store(dir.path());
  for (const Case& c : cases) {
    // Every case is an hour after the previous one, so each sample is taken; `date += kHour`
    // updates date before the expectation reads it.
    store.recordSample(volume(c.total, c.available), date += kHour);
    EXPECT_EQ(store.samples().back(), (SpaceSample{date, c.used, c.total})) << c.total << " " << c.available;
  }
}

// A volume that keeps blocks back for the administrator: a sample holds what files take and what the
// user can fill, and samples written when "used" still counted the kept-back blocks (their total is
// the whole volume's) are brought to the same figures, rewritten even when no new sample is due.
TEST_F(TrendStoreTest, SamplesLeaveOutWhatIsKeptBackAndOlderSamplesAreBroughtInLine) {
  // reserved is the kept-back amount, so the usable total is 500e9 - 25e9 = 475e9.
  const int64_t total = 500'000'000'000, reserved = 25'000'000'000;
  // The first old sample carries the whole volume's total, so its 400e9 used should become 400e9 -
  // 25e9 = 375e9 with total 475e9; the second has a different total and is left as it is.
  writeFile(spacePath(), "[{\"date\": " + std::to_string(kNow - 978'307'200) +
                             ", \"used\": 400000000000, \"total\": 500000000000},"
                             " {\"date\": " + std::to_string(kNow + kHour - 978'307'200) +
                             ", \"used\": 300000000000, \"total\": 1000000000000}]");
  TrendStore store(dir.path());
  VolumeInfo kept = volume(total, 90'000'000'000);
  kept.reserved = reserved;

  // No new sample is due, yet the file is rewritten with the adjusted figures, as the parsed file
  // shows.
  store.recordSample(kept, kNow + kHour + 60);  // too soon for a new sample
  ASSERT_EQ(store.samples().size(), 2u);
  EXPECT_EQ(store.samples()[0], (SpaceSample{kNow, 375'000'000'000, 475'000'000'000})) << "the same volume: adjusted";
  EXPECT_EQ(store.samples()[1], (SpaceSample{kNow + kHour, 300'000'000'000, 1'000'000'000'000})) << "another volume";
  EXPECT_EQ(parsedFile(spacePath())[0]["used"].get<int64_t>(), 375'000'000'000);

  store.recordSample(kept, kNow + 3 * kHour);
  ASSERT_EQ(store.samples().size(), 3u);
  // A new sample uses the usable total: 475e9 - 90e9 available = 385e9.
  EXPECT_EQ(store.samples()[2], (SpaceSample{kNow + 3 * kHour, 385'000'000'000, 475'000'000'000}));
  // Today's samples are never adjusted twice.
  store.recordSample(kept, kNow + 5 * kHour);
  // Another record leaves 375e9 and 385e9 as they are; neither figure is reduced again.
  EXPECT_EQ(store.samples()[0].used, 375'000'000'000);
  EXPECT_EQ(store.samples()[2].used, 385'000'000'000);
}

// ---- Observers ----------------------------------------------------------------------------------

TEST_F(TrendStoreTest, ObserversHearOfEveryChange) {
  TrendStore store(dir.path());
  std::vector<TrendStore::Change> heard;
  size_t snapshotsSeen = 0;
  // addObserver returns a token for removeObserver; the callback reads snapshots() to show the
  // list is already updated when it runs.
  int token = store.addObserver([&](TrendStore::Change change) {
    heard.push_back(change);
    snapshotsSeen = store.snapshots().size();
  });
  store.recordSnapshot(snapshot("/r", kNow));
  EXPECT_EQ(snapshotsSeen, 1u) << "observers see the new list";
  store.recordSample(volume(10, 5), kNow);
  // A refused sample sends no notification, so heard gets only two entries.
  store.recordSample(volume(10, 5), kNow + 60);  // too soon: no change
  store.removeObserver(token);
  // After removal, this change goes unheard.
  store.recordSnapshot(snapshot("/r", kNow + 2 * kHour));
  EXPECT_EQ(heard, (std::vector<TrendStore::Change>{TrendStore::Change::snapshots, TrendStore::Change::samples}));
}

// ---- Paths that are not UTF-8 -------------------------------------------------------------------

TEST(TrendPathText, LeavesUtf8AloneAndEscapesEveryOtherByte) {
  struct Case {
    std::string path;
    std::string text;
  };
  using namespace std::string_literals;
  // Valid UTF-8 is kept, and each byte outside a valid sequence becomes a NUL followed by two
  // upper-case hex digits, e.g. the lone byte E9 after /caf becomes NUL, E, 9; a NUL in the path
  // is escaped the same way, so every NUL in the text starts an escape.
  const Case cases[] = {
      {"/home/ann/Documents", "/home/ann/Documents"},
      {"/caf\xC3\xA9", "/caf\xC3\xA9"},
      {"/\xF0\x9F\x98\x80", "/\xF0\x9F\x98\x80"},
      {"/\xEF\xBF\xBF/\xF4\x8F\xBF\xBF", "/\xEF\xBF\xBF/\xF4\x8F\xBF\xBF"},
      {"/caf\xE9", "/caf\0E9"s},
      {"\xFF", "\0FF"s},
      {"/\xC0\xAF", "/\0C0\0AF"s},          // overlong "/"
      {"/\xED\xA0\x80", "/\0ED\0A0\080"s},  // a surrogate
      {"/\xE2\x82", "/\0E2\082"s},          // cut short
      {"/\xE2\x82x", "/\0E2\082x"s},
      {"/\xF4\x90\x80\x80", "/\0F4\090\080\080"s},  // beyond U+10FFFF
      {"/\xF5\x80", "/\0F5\080"s},
      {"/\x80\xC3\xA9", "/\080\xC3\xA9"s},  // a stray continuation byte before a valid letter
      {"a\0b"s,
       "a\0"s
       "00b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.path));
    EXPECT_EQ(jsonTextForPath(c.path), c.text);
    EXPECT_EQ(pathFromJsonText(c.text), c.path);
    // nlohmann's dump throws on invalid UTF-8, so this shows every encoded text is valid.
    EXPECT_NO_THROW(json(c.text).dump()) << "valid UTF-8";
  }
}

TEST(TrendPathText, AcceptsOnlyTheCanonicalText) {
  using namespace std::string_literals;
  // Decoding refuses text the encoder could not produce: lower-case or non-hex digits, an escape
  // cut short, or an escape of a byte or valid sequence that would stand unescaped, including '/'.
  for (const std::string& text : {"/caf\0e9"s, "/caf\0E"s, "/\0"s, "\0GG"s,
                                  "/\0"
                                  "41"s,
                                  "/\0C3\0A9"s,
                                  "\0"
                                  "2F"s}) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_FALSE(pathFromJsonText(text));
  }
}

TEST_F(TrendStoreTest, PathsThatAreNotUtf8SurviveTheFileAndStayDistinct) {
  // The two spellings of the same name differ in bytes and must stay two separate folders; oddRoot
  // checks the root field as well.
  const std::string latin1 = "/data/caf\xE9", utf8 = "/data/caf\xC3\xA9", root = "/data";
  const std::string oddRoot = "/m\xFE\xFF";
  {
    TrendStore store(dir.path());
    ScanSnapshot s = snapshot(root, kNow, 30);
    s.folders = {{root, 30}, {latin1, 10}, {utf8, 20}};
    store.recordSnapshot(s);
    store.recordSnapshot(snapshot(oddRoot, kNow));
  }
  json file = parsedFile(scansPath());  // the file is valid JSON (UTF-8)
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[0]["folders"][utf8], 20) << "a UTF-8 path is stored as it is";
  // The stray byte is stored as NUL, E, 9 so the file stays valid UTF-8; the explicit length of 12
  // keeps the embedded NUL.
  EXPECT_EQ(file[0]["folders"][std::string("/data/caf\0E9", 12)], 10);
  EXPECT_EQ(file[0]["folders"].size(), 3u);

  TrendStore store(dir.path());
  ASSERT_EQ(store.snapshots().size(), 2u);
  EXPECT_EQ(store.snapshots()[0].folders, (std::map<std::string, int64_t>{{root, 30}, {latin1, 10}, {utf8, 20}}));
  // The lookup uses the raw root bytes, so the escape was undone on load.
  EXPECT_EQ(store.snapshotsForRoot(oddRoot).size(), 1u);
}
