#include <gtest/gtest.h>

#include "model/FileFilter.h"
#include "model/LocalText.h"
#include "model/Risk.h"
#include "model/VolumeInfo.h"

using namespace tolvex;

namespace {
struct Fixture {
  FileTree tree;
  FileNode* root = tree.make("/System/Volumes/Data", nullptr, true, false, FileKind::other, StorageBucket::other);
  FileNode* file(const std::string& folders, const std::string& name, int64_t size, FileKind kind = FileKind::other,
                 StorageBucket bucket = StorageBucket::other, double modified = 0) {
    FileNode* parent = root;
    size_t start = 0;
    while (start < folders.size()) {
      size_t end = folders.find('/', start);
      if (end == std::string::npos) end = folders.size();
      parent = tree.make(folders.substr(start, end - start), parent, true, false, FileKind::other, bucket);
      start = end + 1;
    }
    FileNode* node = tree.make(name, parent, false, false, kind, bucket);
    set(node->size, size);
    set(node->modified, modified);
    return node;
  }
};
}  // namespace

TEST(FileFilter, EmptyFilterMatchesEverything) {
  Fixture f;
  FileNode* node = f.file("Users/x", "a.bin", 1);
  EXPECT_TRUE(FileFilter{}.matches(*node, 0));
  FileFilter hide;
  hide.hideProtected = true;  // applied by the list, not here
  EXPECT_TRUE(hide.matches(*node, 0));
  EXPECT_EQ(FileFilter{}, FileFilter{});
  EXPECT_NE(hide, FileFilter{});
}

TEST(FileFilter, EachConditionInTurn) {
  Fixture f;
  const double now = 1.8e9;
  FileNode* big =
      f.file("Users/x/Pictures", "Holiday.JPG", 100000000, FileKind::image, StorageBucket::images, now - 180 * 86400);
  FileNode* small =
      f.file("Users/xyz", "a", 99999999, FileKind::document, StorageBucket::documents, now - 180 * 86400 + 1);
  struct Case {
    const char* what;
    FileFilter filter;
    bool big, small;
  };
  auto with = [](auto change) {
    FileFilter filter;
    change(filter);
    return filter;
  };
  const Case cases[] = {
      {"minSize", with([](FileFilter& x) { x.minSize = 100000000; }), true, false},
      {"kinds", with([](FileFilter& x) { x.kinds = {FileKind::image}; }), true, false},
      {"bucket", with([](FileFilter& x) { x.bucket = StorageBucket::documents; }), false, true},
      {"age cut-off", with([](FileFilter& x) { x.modifiedOlderThanDays = 180; }), true, false},
      {"name query ignores case", with([](FileFilter& x) { x.query = "jpg"; }), true, false},
      {"path query on the folded path", with([](FileFilter& x) { x.query = "Users/x/Pictures"; }), true, false},
      {"path query ignores case", with([](FileFilter& x) { x.query = "users/X/pictures/"; }), true, false},
      {"never the tilde form", with([](FileFilter& x) { x.query = "~/Pictures"; }), false, false},
      {"prefix is plain text", with([](FileFilter& x) { x.pathPrefix = "/Users/x"; }), true, true},
      {"prefix ending in slash", with([](FileFilter& x) { x.pathPrefix = "/Users/x/"; }), true, false},
      {"prefix is case-sensitive", with([](FileFilter& x) { x.pathPrefix = "/users/x/"; }), false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.filter.matches(*big, now), c.big) << c.what;
    EXPECT_EQ(c.filter.matches(*small, now), c.small) << c.what;
  }
}

TEST(FileFilter, CaseFoldingCoversNonAsciiNames) {
  EXPECT_TRUE(containsIgnoringCase("ÉTÉ 2024.mov", "été"));
  EXPECT_TRUE(containsIgnoringCase("Фото.png", "фото"));
  EXPECT_FALSE(containsIgnoringCase("Foto.png", "фото"));
  // Bytes that are not UTF-8 only match themselves and never crash.
  EXPECT_TRUE(containsIgnoringCase("bad\xff name", "\xff"));
  EXPECT_FALSE(containsIgnoringCase("bad\xff name", "\xfe"));
  EXPECT_TRUE(containsIgnoringCase("A\xe9\x80", "a\xe9\x80"));
}

TEST(FileFilter, FolderByFolderMatchesTheSameAsOneByOne) {
  // Files met folder by folder, as a walk lists them; the folder-wise matcher must agree with the
  // plain one for every path condition, including matches across the end of the folder's path, a
  // prefix that reaches into the name, non-ASCII folders and the data volume's own path.
  Fixture f;
  std::vector<FileNode*> files = {
      f.file("Users/anna/Project 7/folder3", "File 1.jpg", 1),
      f.file("Users/anna/Project 7/folder3", "b.bin", 1),
      f.file("Users/anna/Project 7", "folder3.txt", 1),
      f.file("Users/anna/Project 7", "x.bin", 1),
      f.file("Users/anna/Pro", "ject 7-folder", 1),
      f.file("Users/Ärger/Öl", "Straße.txt", 1),
      f.file("Users/ärger/öl", "STRASSE.txt", 1),
      f.file("Users/anna/KELVIN", "\xe2\x84\xaa.txt", 1),  // a Kelvin sign folds to "k"
      f.file("", "Users", 1),
  };
  files.push_back(f.tree.make(
      "Data",
      f.tree.make("Volumes", f.tree.make("/System", nullptr, true, false, FileKind::other, StorageBucket::other), true,
                  false, FileKind::other, StorageBucket::other),
      false, false, FileKind::other, StorageBucket::other));
  files.push_back(f.root);
  auto query = [](std::string q) {
    FileFilter x;
    x.query = std::move(q);
    return x;
  };
  auto prefix = [](std::string p, std::string q = "") {
    FileFilter x;
    x.pathPrefix = std::move(p);
    x.query = std::move(q);
    return x;
  };
  const FileFilter filters[] = {
      query("project 7/folder3"),
      query("7/folder3"),
      query("7/f"),
      query("/file 1"),
      query("anna/"),
      query("3/b.bin"),
      query("öl/str"),
      query("ärger/"),
      query("kelvin/k"),
      query("/k.txt"),
      query("/"),
      query("data/users"),
      query("PROJECT 7/FOLDER3.T"),
      query("anna/pro/JECT"),
      prefix("/Users/anna/"),
      prefix("/Users/anna/Pro"),
      prefix("/Users/anna/Project 7/folder3.t"),
      prefix("/Users"),
      prefix("/System/Volumes/Data"),
      prefix("/Users/anna/", "7/folder3"),
      prefix("/Users/Ärger/Öl/Str"),
  };
  for (const FileFilter& filter : filters) {
    FileFilter::InFolders inFolders(filter);
    for (const FileNode* file : files)
      EXPECT_EQ(inFolders.matches(*file, 0), filter.matches(*file, 0))
          << file->path() << " query " << filter.query << " prefix " << filter.pathPrefix.value_or("");
  }
}

TEST(Risk, OrderLabelsAndRawValues) {
  std::vector<Risk> risks = {Risk::protected_, Risk::safe, Risk::review};
  std::sort(risks.begin(), risks.end());
  EXPECT_EQ(risks, std::vector<Risk>(kAllRisks.begin(), kAllRisks.end()));
  EXPECT_STREQ(label(Risk::review), "Review");
  EXPECT_EQ(riskFromRaw(2), Risk::protected_);
  EXPECT_EQ(riskFromRaw(3), std::nullopt);
  EXPECT_EQ(riskFromRaw(-1), std::nullopt);
}

TEST(VolumeInfo, FallbacksForMissingFigures) {
  VolumeResources resources;
  EXPECT_FALSE(VolumeInfo::from(resources));
  resources.total = 1000;
  EXPECT_FALSE(VolumeInfo::from(resources));
  resources.available = 400;
  auto info = VolumeInfo::from(resources);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->name, kUnlabelledRootName);
  EXPECT_EQ(info->availableForImportantUsage, 400);
  resources.name = "Data";
  resources.availableForImportantUsage = 600;
  EXPECT_EQ(VolumeInfo::from(resources), (VolumeInfo{"Data", 1000, 400, 600}));
  EXPECT_TRUE(VolumeInfo::read("/"));
  EXPECT_FALSE(VolumeInfo::read("/no/such/volume"));
}

// Used is what is neither free nor kept back for the administrator, as `df` counts it; its share is
// of what the user can fill (used + available). The figures of the first row are this machine's root
// file system as `df -B1 /` shows it: 28,976,275,456 used of 270,553,174,016, 73,769,005,056 available.
// The unlabelled root's name is ours and follows the user's language; a label is the user's and
// stays as it is.
TEST(VolumeInfo, OnlyTheUnlabelledRootsNameIsShownInTheUsersLanguage) {
  setTextLookup([](const char* context, const char* text, const int64_t*, std::string& out) {
    out = std::string("<") + context + ":" + text + ">";
    return true;
  });
  VolumeResources unlabelled;
  unlabelled.total = 10;
  unlabelled.available = 4;
  EXPECT_EQ(shownVolumeName(*VolumeInfo::from(unlabelled)), "<Volume:Computer>");
  EXPECT_EQ(shownVolumeName(VolumeInfo{"Data", 10, 4, 4}), "Data");
  setTextLookup(nullptr);
}

TEST(VolumeInfo, UsedIsTotalLessFreeAndItsShareIsOfWhatTheUserCanFill) {
  struct Case {
    std::optional<int64_t> free;
    int64_t total, available;
    int64_t used, reserved, capacity;
  } cases[] = {
      {241'576'898'560, 270'553'174'016, 73'769'005'056, 28'976'275'456, 167'807'893'504, 102'745'280'512},
      {65'000'000'000, 270'000'000'000, 52'000'000'000, 205'000'000'000, 13'000'000'000, 257'000'000'000},
      {400, 1000, 400, 600, 0, 1000},          // nothing kept back
      {std::nullopt, 1000, 400, 600, 0, 1000},  // no free figure: nothing kept back
      {300, 1000, 400, 600, 0, 1000},           // less free than available is a bad reading
      {1200, 1000, 400, 0, 600, 400},           // more free than the whole: never a negative used
  };
  for (const Case& c : cases) {
    VolumeResources resources;
    resources.total = c.total;
    resources.available = c.available;
    resources.free = c.free;
    const auto info = VolumeInfo::from(resources);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->reserved, c.reserved) << c.total;
    EXPECT_EQ(info->used(), c.used) << c.total;
    EXPECT_EQ(info->capacity(), c.capacity) << c.total;
    EXPECT_EQ(info->available, c.available) << "available stays what the user can write";
  }
}

// The file system's own figures, read again at once: what is used and what is kept back are both
// whole blocks, and together with what is available they make the whole volume.
TEST(VolumeInfo, ReadsTheFreeBlocksBesideTheAvailableOnes) {
  const auto resources = queryVolume("/");
  ASSERT_TRUE(resources && resources->free);
  EXPECT_GE(*resources->free, *resources->available);
  const auto info = VolumeInfo::from(resources);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->used() + info->reserved + info->available, info->total);
  EXPECT_EQ(info->capacity(), info->used() + info->available);
}
