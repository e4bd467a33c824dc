/*
 * Tests the iCloud inspection, file accounting, folder titles and eviction against a
 * FakeCloudProvider that answers from maps, and against LocalCloudProvider on a real temporary
 * home. CloudHome builds real small files under Library/Mobile Documents and records the resource
 * values each should report, so inspectICloud walks a real tree while sizes and download state
 * come from the fake. A path with no recorded values falls through to a LocalCloudProvider, so it
 * reads as a plain local file. The fake also logs every eviction and lookup it is asked for, in
 * order, which lets tests check what reached the system and which identifiers were formed.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "engines/CloudDrive.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "support/FileState.h"
#include "support/MacHome.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

using Status = CloudDownloadingStatus;

// iCloud as a test wants it: resource values by path (every other path reads as a plain local file),
// installed applications by bundle identifier, and evictions that succeed unless told otherwise.
class FakeCloudProvider : public CloudProvider {
 public:
  // Keyed by the exact path string, so a value is found only when the code asks with the same
  // spelling the test used.
  std::map<std::string, CloudResourceValues> values;
  std::map<std::string, std::string> applications;
  // Paths whose eviction returns this message; every other path evicts with no error.
  std::map<std::string, std::string> evictionErrors;
  // mutable because the overrides are const, yet each call must still be recorded.
  mutable std::vector<std::string> evictions;
  mutable std::vector<std::string> lookups;

  std::optional<CloudResourceValues> resourceValues(const std::string& path) const override {
    if (auto it = values.find(path); it != values.end()) return it->second;
    return local_.resourceValues(path);
  }
  std::optional<std::string> evictUbiquitousItem(const std::string& path) const override {
    evictions.push_back(path);
    if (auto it = evictionErrors.find(path); it != evictionErrors.end()) return it->second;
    return std::nullopt;
  }
  std::optional<std::string> applicationPath(const std::string& identifier) const override {
    lookups.push_back(identifier);
    if (auto it = applications.find(identifier); it != applications.end()) return it->second;
    return std::nullopt;
  }

 private:
  // Only resourceValues delegates here; applicationPath answers from the map alone.
  LocalCloudProvider local_{std::vector<std::string>{}};
};

// Fields in order: regular file, length, allocated size, download status, uploaded. A negative
// length means length equals allocation, so downloaded(1'500'000) is 1,500,000 of both.
// downloaded(0, true, 5'000'000) is a 5,000,000-byte file with nothing allocated, which
// accountCloudFile counts as cloud-only.
CloudResourceValues downloaded(int64_t allocated, std::optional<bool> uploaded = true, int64_t length = -1) {
  return {true, length < 0 ? allocated : length, allocated, Status::current, uploaded};
}
// Nothing allocated locally; the length counts toward cloudOnlySize, as movie.mov's 8,000,000 does
// for Documents.
CloudResourceValues notDownloaded(int64_t length) { return {true, length, 0, Status::notDownloaded, true}; }

// A home folder with "Library/Mobile Documents" and a fake iCloud over it.
class CloudHome {
 public:
  // Makes the Mobile Documents folder at once, so iCloud Drive counts as available before any file
  // is added.
  CloudHome() : tree_(home_ / "Library/Mobile Documents") { tree_.folder(""); }

  const std::string& home() const { return home_.home(); }
  std::string base() const { return tree_.base(); }
  std::string path(const std::string& relative) const { return tree_.path(relative); }
  TreeBuilder& tree() { return tree_; }
  FakeCloudProvider& provider() { return provider_; }

  // A real (small) file whose resource values are `values`.
  std::string file(const std::string& relative, const CloudResourceValues& values) {
    // The file is 10 bytes on disk; every size a test checks comes from `values`, not from the
    // disk.
    const std::string p = tree_.file(relative, 10);
    provider_.values[p] = values;
    return p;
  }

 private:
  TempHome home_;
  TreeBuilder tree_;
  FakeCloudProvider provider_;
};

// Null when the report has no folder at that path, which the tests use to check that a folder was
// left out.
const CloudFolder* folderAt(const CloudReport& report, const std::string& path) {
  for (const CloudFolder& folder : report.folders)
    if (folder.path == path) return &folder;
  return nullptr;
}

std::vector<std::string> titlesOf(const CloudReport& report) {
  std::vector<std::string> titles;
  for (const CloudFolder& folder : report.folders) titles.push_back(folder.title);
  return titles;
}

// Names in readdir order, unsorted: the order that folders of equal size are expected to keep.
std::vector<std::string> listing(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace

TEST(InspectICloud, UnavailableWithoutMobileDocuments) {
  TempHome home;
  FakeCloudProvider provider;
  // No Mobile Documents folder at all: not available, and no folders.
  CloudReport report = inspectICloud(home.home(), provider);
  EXPECT_FALSE(report.isAvailable);
  EXPECT_TRUE(report.folders.empty());
  EXPECT_FALSE(hasICloudDrive(home.home()));

  // A file where the folder should be cannot be listed either.
  TreeBuilder(home.home()).file("Library/Mobile Documents", 10);
  report = inspectICloud(home.home(), provider);
  EXPECT_FALSE(report.isAvailable);
  EXPECT_FALSE(hasICloudDrive(home.home()));

  // An empty folder is iCloud Drive in use, with nothing in it.
  TempHome other;
  TreeBuilder(other.home()).folder("Library/Mobile Documents");
  report = inspectICloud(other.home(), provider);
  EXPECT_TRUE(report.isAvailable);
  EXPECT_TRUE(report.folders.empty());
  EXPECT_TRUE(hasICloudDrive(other.home()));
}

// The two .icloud placeholders give Archive no local bytes, so it gets no folder; the loose
// Scan.pdf keeps the top folder.
TEST(InspectICloud, PlaceholdersAloneDoNotKeepAFolder) {
  CloudHome home;
  const std::string top = home.file("com~apple~CloudDocs/Scan.pdf", downloaded(3'000'000));
  home.tree().file("com~apple~CloudDocs/Archive/.x.pdf.icloud", 100);
  home.tree().file("com~apple~CloudDocs/Archive/.y.mov.icloud", 100);

  const CloudReport report = inspectICloud(home.home(), home.provider());
  ASSERT_TRUE(report.isAvailable);
  ASSERT_EQ(report.folders.size(), 1u);
  const CloudFolder& loose = report.folders[0];
  EXPECT_EQ(loose.path, home.path("com~apple~CloudDocs"));
  EXPECT_EQ(loose.title, "Files at the top of iCloud Drive");
  EXPECT_FALSE(loose.isApp);
  EXPECT_EQ(loose.localSize, 3'000'000);
  EXPECT_EQ(loose.cloudOnlySize, 0);
  ASSERT_EQ(loose.items.size(), 1u);
  // Fields: path, name, size, uploaded. 3,000,000 is at or above the 1,000,000 listing threshold
  // shown in the next test.
  EXPECT_EQ(loose.items[0], (CloudItem{top, "Scan.pdf", 3'000'000, true}));
}

TEST(AccountCloudFile, EachKindOfFileCountsWhereItBelongs) {
  struct Case {
    std::string name;
    std::optional<CloudResourceValues> values;  // none: they cannot be read
    int64_t local, cloudOnly, cloudOnlyCount;
    std::optional<CloudItem> item;
  };
  TempDir dir;
  const std::string d = dir.path() + "/";
  // An item is listed only from 1,000,000 bytes up (999,999 counts toward localSize but lists
  // nothing), and its size is the allocated size: "not in iCloud" lists 1,503,232, not its
  // 1,500,000 length. An .icloud placeholder counts one cloud-only file even when its values
  // cannot be read; .DS_Store counts nothing.
  const Case cases[] = {
      {".Movie.mov.icloud", downloaded(9'000'000), 0, 0, 1, std::nullopt},  // a placeholder, whatever it says
      {".icloud", std::nullopt, 0, 0, 1, std::nullopt},
      {".DS_Store", downloaded(5'000'000), 0, 0, 0, std::nullopt},
      {"unreadable", std::nullopt, 0, 0, 0, std::nullopt},
      {"folder", CloudResourceValues{false, 0, 4096, std::nullopt, std::nullopt}, 0, 0, 0, std::nullopt},
      {"just small", downloaded(999'999), 999'999, 0, 0, std::nullopt},
      {"just large", downloaded(1'000'000), 1'000'000, 0, 0,
       CloudItem{d + "just large", "just large", 1'000'000, true}},
      {"not uploaded", downloaded(2'000'000, false), 2'000'000, 0, 0,
       CloudItem{d + "not uploaded", "not uploaded", 2'000'000, false}},
      {"no upload state", downloaded(2'000'000, std::nullopt), 2'000'000, 0, 0,
       CloudItem{d + "no upload state", "no upload state", 2'000'000, false}},
      {"not in iCloud", CloudResourceValues{true, 1'500'000, 1'503'232, std::nullopt, std::nullopt}, 1'503'232, 0, 0,
       CloudItem{d + "not in iCloud", "not in iCloud", 1'503'232, false}},
      {"dataless", downloaded(0, true, 5'000'000), 0, 5'000'000, 1, std::nullopt},
      {"not downloaded", CloudResourceValues{true, 7'000'000, 7'000'000, Status::notDownloaded, true}, 0, 7'000'000, 1,
       std::nullopt},
      {"not downloaded, no size", CloudResourceValues{true, std::nullopt, 0, Status::notDownloaded, true}, 0, 0, 1,
       std::nullopt},
      {"empty", downloaded(0, true, 0), 0, 0, 0, std::nullopt},
      {"no sizes", CloudResourceValues{true, std::nullopt, std::nullopt, Status::downloaded, true}, 0, 0, 0,
       std::nullopt},
  };
  for (const Case& c : cases) {
    FakeCloudProvider provider;
    const std::string path = d + c.name;
    if (c.values) provider.values[path] = *c.values;
    // A fresh folder and provider for each case, so each expectation is the effect of one file
    // alone.
    CloudFolder folder{dir.path(), "title", false, 0, 0, 0, {}};
    accountCloudFile(path, folder, provider);
    EXPECT_EQ(folder.localSize, c.local) << c.name;
    EXPECT_EQ(folder.cloudOnlySize, c.cloudOnly) << c.name;
    EXPECT_EQ(folder.cloudOnlyCount, c.cloudOnlyCount) << c.name;
    EXPECT_EQ(folder.items, c.item ? std::vector<CloudItem>{*c.item} : std::vector<CloudItem>{}) << c.name;
  }
}

TEST(InspectICloud, DriveFoldersContainersTitlesAndOrder) {
  CloudHome home;
  auto& provider = home.provider();
  provider.applications["com.example.pages"] = "/Applications/Pages.app";

  // iCloud Drive: a folder with a package, a hidden file and a nested folder; its Trash and .DS_Store
  // are passed over; a hidden folder is taken; loose files and a placeholder at the top.
  home.file("com~apple~CloudDocs/Documents/Report.pages/Data/preview.jpg", downloaded(1'500'000));
  home.file("com~apple~CloudDocs/Documents/.hidden.bin", downloaded(2'000'000, false));
  home.file("com~apple~CloudDocs/Documents/Old/letter.txt", downloaded(4096));
  home.file("com~apple~CloudDocs/Documents/Old/movie.mov", notDownloaded(8'000'000));
  // A link to the hidden file; Documents' localSize below holds that file once, so the link adds
  // nothing.
  home.tree().symlink(home.path("com~apple~CloudDocs/Documents/.hidden.bin"), "com~apple~CloudDocs/Documents/link");
  home.file("com~apple~CloudDocs/.Trash/deleted.bin", downloaded(50'000'000));
  home.file("com~apple~CloudDocs/.DS_Store", downloaded(60'000'000));
  home.file("com~apple~CloudDocs/.hidden folder/a.bin", downloaded(1'200'000));
  home.file("com~apple~CloudDocs/loose.zip", downloaded(1'100'000));
  home.tree().file("com~apple~CloudDocs/.later.key.icloud", 10);
  // A dangling link must not stop the walk of the top folder.
  home.tree().symlink("nowhere", "com~apple~CloudDocs/dangling");
  // Application containers.
  home.file("iCloud~com~example~notes/Documents/db.sqlite", downloaded(900'000));
  home.file("iCloud~com~example~notes/Documents/attachment.png", downloaded(3'000'000));
  home.file("ABCDE12345~com~example~app/Documents/state.bin", downloaded(0, true, 10'000'000));
  home.file("iCloud~com~example~pages/Documents/Essay.pages", downloaded(1'300'000));
  home.tree().file("iCloud~com~example~empty/Documents/.a.icloud", 10);
  home.file(".hidden~container/Documents/big.bin", downloaded(99'000'000));

  const CloudReport report = inspectICloud(home.home(), provider);
  ASSERT_TRUE(report.isAvailable);

  const CloudFolder* documents = folderAt(report, home.path("com~apple~CloudDocs/Documents"));
  ASSERT_TRUE(documents);
  EXPECT_EQ(documents->title, "Documents");
  EXPECT_FALSE(documents->isApp);
  // The package's preview.jpg, the hidden file and letter.txt from the nested Old folder all count
  // into Documents; movie.mov counts only as cloud-only.
  EXPECT_EQ(documents->localSize, 1'500'000 + 2'000'000 + 4096);
  EXPECT_EQ(documents->cloudOnlySize, 8'000'000);
  EXPECT_EQ(documents->cloudOnlyCount, 1);
  // letter.txt at 4096 bytes is under the threshold, so only two items.
  ASSERT_EQ(documents->items.size(), 2u);  // largest first
  EXPECT_EQ(documents->items[0].name, ".hidden.bin");
  EXPECT_EQ(documents->items[1].name, "preview.jpg");
  // Only uploaded items count: .hidden.bin was made with uploaded false.
  EXPECT_EQ(documents->evictableSize(), 1'500'000);  // the hidden file is not uploaded yet

  const CloudFolder* hidden = folderAt(report, home.path("com~apple~CloudDocs/.hidden folder"));
  ASSERT_TRUE(hidden);
  EXPECT_EQ(hidden->title, ".hidden folder");

  const CloudFolder* loose = folderAt(report, home.path("com~apple~CloudDocs"));
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->localSize, 1'100'000);
  EXPECT_EQ(loose->cloudOnlyCount, 1);

  EXPECT_FALSE(folderAt(report, home.path("com~apple~CloudDocs/.Trash")));
  EXPECT_FALSE(folderAt(report, home.path("iCloud~com~example~empty")));  // placeholders only
  EXPECT_FALSE(folderAt(report, home.path(".hidden~container")));

  // A team-identifier prefix also makes an application container; its file has no local
  // allocation, so all 10,000,000 bytes are cloud-only.
  const CloudFolder* app = folderAt(report, home.path("ABCDE12345~com~example~app"));
  ASSERT_TRUE(app);
  EXPECT_TRUE(app->isApp);
  EXPECT_EQ(app->localSize, 0);
  EXPECT_EQ(app->cloudOnlySize, 10'000'000);

  // Largest local use first; a folder with only iCloud bytes comes last.
  EXPECT_EQ(titlesOf(report), (std::vector<std::string>{"Notes", "Documents", "Pages", ".hidden folder",
                                                        "Files at the top of iCloud Drive", "App"}));
  // Notes gives 3,000,000 (attachment.png; db.sqlite is under the threshold), then Documents'
  // preview, Pages' essay, the hidden folder's a.bin and loose.zip. The App container has nothing
  // local, and Trash, .DS_Store and the hidden container are not counted.
  EXPECT_EQ(totalEvictableSize(report.folders), 3'000'000 + 1'500'000 + 1'300'000 + 1'200'000 + 1'100'000);
}

TEST(InspectICloud, EqualFoldersKeepTheListingOrder) {
  CloudHome home;
  const std::vector<std::string> names = {"iCloud~org~one~alpha", "iCloud~org~two~beta", "iCloud~org~three~gamma",
                                          "iCloud~org~four~delta"};
  for (const std::string& name : names) home.file(name + "/Documents/file", downloaded(2'000'000));
  home.file("iCloud~org~five~bigger/Documents/file", downloaded(2'000'001));

  // Bigger comes first at 2,000,001 bytes; the four equal folders must follow in readdir order,
  // not by name. Their titles come from cloudFolderTitle, so the order check does not depend on
  // title rules.
  std::vector<std::string> expected = {"Bigger"};
  for (const std::string& name : listing(home.base()))
    if (name != "iCloud~org~five~bigger") expected.push_back(cloudFolderTitle(name, home.provider()));
  EXPECT_EQ(titlesOf(inspectICloud(home.home(), home.provider())), expected);
}

TEST(CloudFolderTitle, ContainerNamesToTitles) {
  FakeCloudProvider provider;
  provider.applications["com.example.pages"] = "/Applications/Pages.app";
  provider.applications["com.example.studio"] = "/Applications/My.application Studio.app";
  const std::pair<std::string, std::string> cases[] = {
      {"iCloud~com~example~notes", "Notes"},
      {"ABCDE12345~com~example~app", "App"},
      {"iCloud~com~example~pages", "Pages"},
      {"iCloud~com~example~studio", "My.application Studio"},  // only the bundle's own ".app" goes
      {"57T9237FN3~net~whatsapp~WhatsApp", "WhatsApp"},
      {"com~example~tool", "Tool"},          // a lower-case first part is kept
      {"Team1~com~example~thing", "Thing"},  // not a team identifier, but its last part is still the title
      {"iCloud~~com~~example~~x", "X"},      // empty parts do not count
      {"iCloud", "ICloud"},
      {"~~", "~~"},
      {"iCloud~com~example~\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},  // "été" gives "Été"
      {"iCloud~com~example~\xFFx", "\xFFx"},                          // bytes that are not UTF-8 stay
  };
  for (const auto& [name, title] : cases) EXPECT_EQ(cloudFolderTitle(name, provider), title) << name;

  // The identifier looked up is the parts after the prefix joined with "."; an empty one is never looked up.
  provider.lookups.clear();
  cloudFolderTitle("ABCDE12345~com~example~app", provider);
  cloudFolderTitle("iCloud", provider);
  cloudFolderTitle("ABCDE12345", provider);
  EXPECT_EQ(provider.lookups, std::vector<std::string>{"com.example.app"});
}

TEST(EvictICloudItems, EveryItemEndsEvictedOrAsAFailure) {
  FakeCloudProvider provider;
  provider.evictionErrors["/c/failing"] = "The file is in use.";
  const std::vector<CloudItem> items = {
      {"/c/not uploaded", "not uploaded", 4'000'000, false},
      {"/c/first", "first", 2'000'000, true},
      {"/c/failing", "failing", 3'000'000, true},
      {"/c/second", "second", 1'000'000, true},
  };
  const EvictionReport report = evictICloudItems(items, provider);
  // freed sums only successful evictions, 2,000,000 + 1,000,000; failures keep item order, the
  // not-uploaded one first.
  EXPECT_EQ(report.freed, 3'000'000);
  EXPECT_EQ(report.evicted, (std::vector<std::string>{"/c/first", "/c/second"}));
  ASSERT_EQ(report.failures.size(), 2u);
  EXPECT_EQ(report.failures[0].path, "/c/not uploaded");
  EXPECT_EQ(report.failures[0].reason, "Not uploaded to iCloud yet.");
  EXPECT_EQ(report.failures[1].path, "/c/failing");
  EXPECT_EQ(report.failures[1].reason, "The file is in use.");
  EXPECT_NE(report.failures[0].id, report.failures[1].id);
  // 36 characters, the length of a UUID in text form.
  EXPECT_EQ(report.failures[0].id.size(), 36u);
  // The item iCloud does not hold whole is never handed to the system.
  EXPECT_EQ(provider.evictions, (std::vector<std::string>{"/c/first", "/c/failing", "/c/second"}));

  EXPECT_EQ(evictICloudItems({}, provider).freed, 0);
}

TEST(LocalCloudProvider, NoFileIsAnICloudItemAndNothingIsEvicted) {
  CloudHome home;
  const std::string file = home.tree().file("com~apple~CloudDocs/Documents/big.bin", 1'200'000);
  home.tree().symlink(file, "com~apple~CloudDocs/Documents/link");
  LocalCloudProvider provider(std::vector<std::string>{});

  const auto values = provider.resourceValues(file);
  ASSERT_TRUE(values);
  EXPECT_TRUE(values->isRegularFile);
  EXPECT_EQ(values->fileSize, 1'200'000);
  EXPECT_EQ(values->totalFileAllocatedSize, allocatedSize(file));
  EXPECT_EQ(values->downloadingStatus, std::nullopt);
  EXPECT_EQ(values->isUploaded, std::nullopt);
  // The link's own values, not its target's: the target is a regular file, yet this reads as not
  // one.
  EXPECT_FALSE(provider.resourceValues(home.path("com~apple~CloudDocs/Documents/link"))->isRegularFile);
  EXPECT_FALSE(provider.resourceValues(home.path("missing")));

  // The system's own inspection and eviction: the file counts as downloaded, is never uploaded, and is
  // never touched, even when an item claims otherwise.
  const CloudReport report = inspectICloud(home.home());
  ASSERT_EQ(report.folders.size(), 1u);
  EXPECT_EQ(report.folders[0].localSize, allocatedSize(file));
  ASSERT_EQ(report.folders[0].items.size(), 1u);
  EXPECT_FALSE(report.folders[0].items[0].isUploaded);
  EXPECT_EQ(report.folders[0].evictableSize(), 0);

  const FileState before = fileState(file);
  CloudItem claimed = report.folders[0].items[0];
  claimed.isUploaded = true;
  // The real item fails as not uploaded; the copy claiming uploaded passes that check but is
  // refused as not in iCloud, and the file is left as it was.
  const EvictionReport eviction = evictICloudItems({report.folders[0].items[0], claimed});
  EXPECT_EQ(eviction.freed, 0);
  EXPECT_TRUE(eviction.evicted.empty());
  ASSERT_EQ(eviction.failures.size(), 2u);
  EXPECT_EQ(eviction.failures[0].reason, kNotUploadedReason);
  EXPECT_EQ(eviction.failures[1].reason, kNotInICloudReason);
  EXPECT_EQ(fileState(file), before);
}

TEST(LocalCloudProvider, FindsApplicationsByBundleIdentifier) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  writeAppBundle(dir / "first/Pages.app", std::string("com.example.pages"));
  writeAppBundle(dir / "second/Pages Copy.app", std::string("com.example.pages"));
  writeAppBundle(dir / "second/Keynote.app", std::string("com.example.keynote"), true);
  writeAppBundle(dir / "second/Unnamed.app", std::nullopt);
  writeAppBundle(dir / "second/Deep/Numbers.app", std::string("com.example.numbers"));
  tree.file("second/Fake.app", 100);
  // Folders are searched in order and a missing one is passed over; the first match wins, so the
  // copy in "second" is never returned.
  LocalCloudProvider provider({dir / "missing", dir / "first", dir / "second"});

  EXPECT_EQ(provider.applicationPath("com.example.pages"), dir / "first/Pages.app");
  EXPECT_EQ(provider.applicationPath("com.example.keynote"), dir / "second/Keynote.app");
  EXPECT_EQ(provider.applicationPath("com.example.numbers"), std::nullopt);  // only directly inside a folder
  EXPECT_EQ(provider.applicationPath("com.example.other"), std::nullopt);
  // An empty identifier matches nothing, not even Unnamed.app, which has none.
  EXPECT_EQ(provider.applicationPath(""), std::nullopt);
}
