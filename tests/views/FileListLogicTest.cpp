// The pure side of the Large & Old and By Type screens: list building, the option tables, the tile
// order, the small-files note, the result line, and the CSV text with its export names.
#include <gtest/gtest.h>

#include "views/MemTree.h"
#include "views/analysis/logic/CsvExport.h"
#include "views/analysis/logic/FileLists.h"
#include "views/analysis/logic/NodeSort.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Fixed clock for every filter call in this file, so ages come out the same on each run;
// isoDateTime later renders 1.8e9 as 2027-01-15T08:00:00Z.
constexpr double kFileListLogicNow = 1.8e9;
constexpr double kFileListLogicDay = 86400;

// Keeps the list's own order, so each EXPECT_EQ on these names checks order as well as membership.
std::vector<std::string> fileListLogicNames(const FileList& list) {
  std::vector<std::string> out;
  for (const FileNode* n : list.nodes) out.push_back(n->name);
  return out;
}

// Builds a default filter with only the size floor set, so any other condition stays at its
// default.
FileFilter minSize(int64_t bytes) {
  FileFilter f;
  f.minSize = bytes;
  return f;
}

FileFilter olderThan(int64_t days) {
  FileFilter f;
  f.modifiedOlderThanDays = days;
  return f;
}

}  // namespace

// exact is 1,048,576 bytes and passes the "> 1 MB" option while under, one byte less, does not, so
// the size floor is inclusive; month is exactly 30 days old at the clock and passes "> 1 month"
// while newer, one second younger, does not, so the age bound is inclusive too.
TEST(FileLists, SizeAndAgeOptionsAtTheirBoundaries) {
  MemTree t;
  FileNode* exact = t.file(t.root, "exact.bin", 1'048'576);
  FileNode* under = t.file(t.root, "under.bin", 1'048'575);
  FileNode* month = t.file(t.root, "month.mov", 600'000);
  FileNode* newer = t.file(t.root, "newer.mov", 600'000);
  set(exact->modified, kFileListLogicNow);
  set(under->modified, kFileListLogicNow);
  set(month->modified, kFileListLogicNow - 30 * kFileListLogicDay);
  set(newer->modified, kFileListLogicNow - 30 * kFileListLogicDay + 1);
  // This vector's order stands in for scan order; filteredFiles must keep it.
  const std::vector<FileNode*> files = {exact, under, month, newer};

  struct Case {
    const char* what;
    FileFilter filter;
    std::vector<std::string> listed;
  };
  // Option tables are read by index (1 = 1 MB or 1 month, 2 = 10 MB or 3 months), so these cases
  // also depend on the table order checked in OptionTables.
  const Case cases[] = {
      {"any size, any date", FileFilter{}, {"exact.bin", "under.bin", "month.mov", "newer.mov"}},
      {"> 1 MB keeps exactly 1,048,576", minSize(sizeOptions()[1].bytes), {"exact.bin"}},
      {"> 10 MB keeps none", minSize(sizeOptions()[2].bytes), {}},
      {"> 1 month keeps exactly 30 days", olderThan(*ageOptions()[1].days), {"month.mov"}},
      {"> 3 months keeps none", olderThan(*ageOptions()[2].days), {}},
  };
  // The total is checked against a fresh sum of the listed sizes, so totalSize must cover exactly
  // the kept nodes, and be 0 when none are kept.
  for (const Case& c : cases) {
    const FileList list = filteredFiles(files, c.filter, kFileListLogicNow);
    EXPECT_EQ(fileListLogicNames(list), c.listed) << c.what;
    int64_t total = 0;
    for (const FileNode* n : list.nodes) total += get(n->size);
    EXPECT_EQ(list.totalSize, total) << c.what;
  }
}

// Sizes are binary multiples: 1 MB is 2^20 = 1,048,576 and 5 GB is 5 × 2^30 = 5,368,709,120. An
// age of nullopt means no age condition, unlike 0 days.
TEST(FileLists, OptionTables) {
  std::vector<std::pair<std::string, int64_t>> sizes;
  for (const SizeOption& o : sizeOptions()) sizes.emplace_back(o.title, o.bytes);
  EXPECT_EQ(sizes, (std::vector<std::pair<std::string, int64_t>>{{"Any size", 0},
                                                                 {"> 1 MB", 1048576},
                                                                 {"> 10 MB", 10485760},
                                                                 {"> 100 MB", 104857600},
                                                                 {"> 500 MB", 524288000},
                                                                 {"> 1 GB", 1073741824},
                                                                 {"> 5 GB", 5368709120}}));
  std::vector<std::pair<std::string, std::optional<int64_t>>> ages;
  for (const AgeOption& o : ageOptions()) ages.emplace_back(o.title, o.days);
  EXPECT_EQ(ages, (std::vector<std::pair<std::string, std::optional<int64_t>>>{{"Any date", std::nullopt},
                                                                               {"Unchanged > 1 month", 30},
                                                                               {"> 3 months", 90},
                                                                               {"> 6 months", 180},
                                                                               {"> 1 year", 365},
                                                                               {"> 2 years", 730}}));
}

// Sizes are in MiB (3 << 20 is 3 MiB), which keeps the expected totals easy to add.
TEST(FileLists, GoneFilesKindsAndScanOrder) {
  MemTree t;
  FileNode* movies = t.folder(t.root, "Movies");
  FileNode* trip = t.folder(movies, "Trip");
  FileNode* a = t.file(movies, "a.mov", 3 << 20);
  // inside is not marked deleted itself; only its parent Trip is, so the filter has to look at
  // ancestors.
  FileNode* inside = t.file(trip, "inside.mov", 9 << 20);  // in a folder deleted later
  FileNode* b = t.file(movies, "b.mov", 1 << 20);
  FileNode* doc = t.file(t.root, "c.pdf", 5 << 20);
  FileNode* removed = t.file(movies, "d.mov", 2 << 20);  // deleted itself
  FileNode* e = t.file(movies, "e.mov", 4 << 20);        // same folder as the deleted one
  set(trip->deleted, true);
  set(removed->deleted, true);
  // Sizes run 3, 9, 1, 5, 2, 4 MiB in this order, so a size-sorted result would not match the
  // expectations below.
  const std::vector<FileNode*> files = {a, inside, b, doc, removed, e};

  // Scan order is kept, not size order; files gone themselves or with a folder are left out, even
  // when their own neighbours in the list are not.
  EXPECT_EQ(fileListLogicNames(filteredFiles(files, FileFilter{}, kFileListLogicNow)),
            (std::vector<std::string>{"a.mov", "b.mov", "c.pdf", "e.mov"}));
  // The optional kind argument limits the list to one kind; the three kept videos add up to 3 + 1
  // + 4 = 8 MiB.
  const FileList videos = filteredFiles(files, FileFilter{}, kFileListLogicNow, FileKind::video);
  EXPECT_EQ(fileListLogicNames(videos), (std::vector<std::string>{"a.mov", "b.mov", "e.mov"}));
  EXPECT_EQ(videos.totalSize, 8 << 20);
  // The kind limit and the filter's own kinds both apply.
  FileFilter documents;
  documents.kinds = {FileKind::document};
  // The kind argument (video) and the filter's kinds (document) do not overlap, so nothing can
  // pass both.
  EXPECT_TRUE(filteredFiles(files, documents, kFileListLogicNow, FileKind::video).nodes.empty());
  EXPECT_EQ(fileListLogicNames(filteredFiles(files, documents, kFileListLogicNow)), std::vector<std::string>{"c.pdf"});
  // Everything filtered out: an empty list of size 0.
  const FileList none = filteredFiles(files, minSize(1LL << 40), kFileListLogicNow);
  EXPECT_TRUE(none.nodes.empty());
  EXPECT_EQ(none.totalSize, 0);
  // Counts get thousands separators, and 1,500,000 bytes read as 1.5 MB, so this line uses decimal
  // units even though the option titles are binary.
  EXPECT_EQ(resultLineText(0, 0), QStringLiteral("0 files · Zero KB"));
  EXPECT_EQ(resultLineText(12345, 1'500'000), QStringLiteral("12,345 files · 1.5 MB"));
}

// Kinds missing from kindTotals count as 0, so document (absent) and video (explicit 0) tie and
// fall back on the declared kind order.
TEST(FileLists, TileOrderAndTheSmallFilesNote) {
  ScanResult scan;
  scan.kindTotals = {{FileKind::image, 500},
                     {FileKind::audio, 100},
                     {FileKind::archive, 100},
                     {FileKind::video, 0},
                     {FileKind::code, 900}};
  scan.kindCounts = {{FileKind::video, 40}, {FileKind::image, 3}};
  // Largest first; equal totals (audio and archive; the absent kinds and video at 0) keep the
  // declared order; every kind has a tile.
  EXPECT_EQ(kindTileOrder(scan), (std::vector<FileKind>{FileKind::code, FileKind::image, FileKind::audio,
                                                        FileKind::archive, FileKind::document, FileKind::video,
                                                        FileKind::diskImage, FileKind::application, FileKind::other}));
  // A kind absent from both maps reports 0 instead of failing.
  EXPECT_EQ(kindTotal(scan, FileKind::other), 0);
  EXPECT_EQ(kindCount(scan, FileKind::other), 0);

  // A search query alone makes the filter active, which is enough to suppress the note.
  FileFilter typed;
  typed.query = "a";
  struct Case {
    const char* what;
    FileKind kind;
    FileFilter filter;
    size_t listed;
    std::optional<int64_t> note;
  };
  // The note is the unlisted remainder, kind count minus listed: 40 − 12 = 28 and 40 − 0 = 40. It
  // is nullopt when everything is listed, when any filter is active, or when kindCounts has no
  // entry for the kind.
  const Case cases[] = {
      {"12 of 40 listed", FileKind::video, FileFilter{}, 12, 28},
      {"none listed", FileKind::video, FileFilter{}, 0, 40},
      {"all listed", FileKind::video, FileFilter{}, 40, std::nullopt},
      {"any active filter", FileKind::video, typed, 12, std::nullopt},
      {"a kind the scan did not count", FileKind::audio, FileFilter{}, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(unlistedSmallFiles(scan, c.kind, c.filter, c.listed), c.note) << c.what;
  EXPECT_EQ(smallFilesNoteText(1234),
            QStringLiteral("Only files over 512 KB are listed. The remaining 1,234 smaller files still count toward "
                           "the totals."));
}

// Every field is quoted, even an empty one; inner quotes are doubled, and commas and line breaks
// stay inside the quotes.
TEST(CsvExport, FieldsAndDates) {
  struct Field {
    std::string in, out;
  };
  const Field fields[] = {
      {"plain", "\"plain\""},
      {"", "\"\""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines\r\n", "\"two\nlines\r\n\""},
      {"café", "\"café\""},
      // Bytes that are not UTF-8 become U+FFFD one by one; the text around them stays.
      {"caf\xE9.txt", "\"caf\xEF\xBF\xBD.txt\""},
      {"\xC3", "\"\xEF\xBF\xBD\""},                                  // a cut sequence
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // an overlong form
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
      {"\xF0\x9F\x93\x81 \xFF\"", "\"\xF0\x9F\x93\x81 \xEF\xBF\xBD\"\"\""},
  };
  // In the last case the valid four-byte sequence is kept, the stray 0xFF becomes U+FFFD, and the
  // quote is still doubled afterwards.
  for (const Field& f : fields) EXPECT_EQ(csvField(f.in), f.out) << f.in;

  struct Date {
    double seconds;
    const char* text;
  };
  // Fractions are cut toward the earlier second (1709251199.9 gives :59, and −1 gives
  // 1969-12-31T23:59:59), and values beyond the year 9999 are clamped to its last second.
  const Date dates[] = {
      {0, "1970-01-01T00:00:00Z"},         {1.8e9, "2027-01-15T08:00:00Z"},
      {951782400, "2000-02-29T00:00:00Z"}, {1709251199.9, "2024-02-29T23:59:59Z"},  // whole seconds, never rounded up
      {-1, "1969-12-31T23:59:59Z"},        {1e300, "9999-12-31T23:59:59Z"},
  };
  for (const Date& d : dates) EXPECT_EQ(isoDateTime(d.seconds), d.text) << d.seconds;
}

// The tree root is the data volume, so exported paths drop that prefix and begin at "/Users". The
// on-disk size feeds "Bytes on disk" and logicalSize feeds "Bytes".
TEST(CsvExport, TheWholeFileByteForByte) {
  MemTree t("/System/Volumes/Data");
  FileNode* folder = t.folder(t.folder(t.root, "Users"), "a");
  FileNode* quoted = t.file(folder, "say \"cheese\", please.jpg", 1234567, StorageBucket::images);
  set(quoted->logicalSize, 1200000);
  set(quoted->modified, 0.0);
  FileNode* lines = t.file(folder, "two\nlines.pdf", 600000, StorageBucket::documents);
  set(lines->logicalSize, 599999);
  set(lines->modified, 1.8e9);
  FileNode* odd = t.file(folder, "f\xFF.zip", 700000, StorageBucket::archives);
  set(odd->logicalSize, 7);
  set(odd->modified, 1.8e9 + 0.5);

  // An empty list still yields the header, ending in a newline.
  EXPECT_EQ(csvText({}), "Path,Name,Bytes on disk,Bytes,Kind,Category,Modified\n");
  // Rows follow the order passed in (lines, quoted, odd), not size or name. Kind and category are
  // separate columns with their own wording, such as "Images" versus "Images & Photos".
  EXPECT_EQ(
      csvText({lines, quoted, odd}),
      "Path,Name,Bytes on disk,Bytes,Kind,Category,Modified\n"
      "\"/Users/a/two\nlines.pdf\",\"two\nlines.pdf\",\"600000\",\"599999\",\"Documents\",\"Documents\","
      "\"2027-01-15T08:00:00Z\"\n"
      "\"/Users/a/say \"\"cheese\"\", please.jpg\",\"say \"\"cheese\"\", please.jpg\",\"1234567\",\"1200000\","
      "\"Images\",\"Images & Photos\",\"1970-01-01T00:00:00Z\"\n"
      "\"/Users/a/f\xEF\xBF\xBD.zip\",\"f\xEF\xBF\xBD.zip\",\"700000\",\"7\",\"Archives\",\"Installers & Archives\","
      "\"2027-01-15T08:00:00Z\"\n");

  // The home folder is never abbreviated, the data volume itself is "/", numbers keep every digit
  // and a negative one its sign.
  MemTree home("/home/anna");
  // A negative size is written with its sign; an unset logical size gives 0 and an unset date
  // gives the epoch.
  FileNode* big = home.file(home.root, "big.bin", -5);
  EXPECT_EQ(csvLine(*big),
            "\"/home/anna/big.bin\",\"big.bin\",\"-5\",\"0\",\"Other\",\"Other\",\"1970-01-01T00:00:00Z\"\n");
  // The data volume's own root prints as "/", not as an empty path.
  EXPECT_EQ(csvLine(*t.root).substr(0, 4), "\"/\",");

  // Export names carry no extension; the save chooser in the screen tests is offered
  // "Tolvex-files.csv".
  EXPECT_EQ(largeFilesExportName(), QStringLiteral("Tolvex-files"));
  EXPECT_EQ(kindExportName(FileKind::video), QStringLiteral("Tolvex-Video"));
  EXPECT_EQ(kindExportName(FileKind::diskImage), QStringLiteral("Tolvex-Disk Images & Installers"));
}

// 40 folders × 100 files = 4,000 nodes. Folder names repeat every 7 and file names every 13, and
// folders 4, 13, 22 and 31 plus every 17th file are deleted.
TEST(FileLists, LongListsDoneInPartsGiveTheSameResult) {
  // A few thousand files in folders, some deleted, with many equal sizes, names and dates, so that
  // joining and merging the parts in the wrong order would show.
  MemTree t;
  std::vector<FileNode*> files;
  const char* extensions[] = {".mov", ".pdf", ".jpg", ".zip"};
  for (int folder = 0; folder < 40; ++folder) {
    FileNode* f = t.folder(t.root, "Folder " + std::to_string(folder % 7));
    if (folder % 9 == 4) set(f->deleted, true);
    for (int i = 0; i < 100; ++i) {
      // Sizes cycle through 0–4 MiB and ages through 0, 400 and 800 days, so sort keys tie often.
      FileNode* n = t.file(f, "file " + std::to_string(i % 13) + extensions[(folder + i) % 4], (i % 5) << 20);
      set(n->modified, kFileListLogicNow - (i % 3) * 400 * kFileListLogicDay);
      if (i % 17 == 0) set(n->deleted, true);
      files.push_back(n);
    }
  }
  FileFilter byName, byPath, old;
  // Names are lowercase "file …", so this query must match without regard to case; the slash in
  // byPath switches to a path search.
  byName.query = "FILE 1";
  byPath.query = "folder 3/file";
  // Only the 400- and 800-day-old files pass the 365-day bound.
  old.modifiedOlderThanDays = 365;
  for (const FileFilter& filter : {FileFilter{}, byName, byPath, old, minSize(2 << 20)}) {
    for (std::optional<FileKind> kind : {std::optional<FileKind>(), std::optional<FileKind>(FileKind::video)}) {
      // The last argument is the part size: files.size() + 1 forces a single part, while 500
      // splits the 4,000 files into eight.
      const FileList whole = filteredFiles(files, filter, kFileListLogicNow, kind, files.size() + 1);
      const FileList parts = filteredFiles(files, filter, kFileListLogicNow, kind, 500);
      EXPECT_EQ(parts.nodes, whole.nodes) << filter.query;
      EXPECT_EQ(parts.totalSize, whole.totalSize) << filter.query;
      // Each combination keeps at least one file, so the equality checks above are never between
      // two empty lists.
      EXPECT_FALSE(whole.nodes.empty()) << filter.query;
    }
  }
  // With many equal names and dates, a merge of 700-node parts that does not keep the one-part
  // order would reorder tied nodes.
  for (const SortOrder& order : {defaultSortOrder(), SortOrder{{NodeKey::name, true}, {NodeKey::modified, false}},
                                 SortOrder{{NodeKey::modified, true}}}) {
    std::vector<FileNode*> whole = files, parts = files;
    sortNodes(whole, order, files.size() + 1);
    sortNodes(parts, order, 700);
    EXPECT_EQ(parts, whole);
  }
}

TEST(FileLists, AnEmptyListNamesTheFiltersThatLeaveEverythingOutOrTheScan) {
  FileFilter everything;
  everything.query = "x";
  everything.minSize = 1;
  everything.modifiedOlderThanDays = 30;
  everything.bucket = StorageBucket::images;
  everything.kinds = {FileKind::image};
  everything.pathPrefix = "/home/me/Pictures";
  FileFilter search;
  search.query = "report";
  FileFilter folderOnly;
  folderOnly.pathPrefix = "/home/me";
  // hideProtected is deliberately absent from the expected messages, which name only the
  // conditions the bar shows.
  FileFilter hiddenProtected;  // applied by the list, not a condition the bar shows
  hiddenProtected.hideProtected = true;
  // counted is how many files of the kind the scan counted. A nonzero count with no shown
  // condition picks the 512 KB wording, and an active condition wins regardless of the count.
  const struct {
    const char* name;
    FileFilter filter;
    std::optional<FileKind> kind;
    int64_t counted;
    const char* title;
    const char* inMessage;
  } cases[] = {
      {"every condition", everything, std::nullopt, 0, "No file matches the filters",
       "left out by the search, the minimum size, the age, the category, the kinds"},
      {"the search alone", search, FileKind::video, 4, "No file matches the filters", "left out by the search above"},
      {"a folder on By Type", folderOnly, FileKind::video, 0, "No file matches the filters",
       "left out by the folder above"},
      {"a kind the scan has none of", {}, FileKind::code, 0, "No files of this kind", "no file of the kind “Code”"},
      {"a kind with only small files", hiddenProtected, FileKind::audio, 3, "No file of this kind over 512 KB",
       "kind “Audio” in this scan is smaller than 512 KB"},
      {"no condition, no kind", {}, std::nullopt, 0, "No file over 512 KB", "Scan a larger folder"},
  };
  // SCOPED_TRACE labels any failure with the case name; messages are matched by substring, so the
  // wording around them may change.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EmptyTexts text = emptyFileListText(c.filter, c.kind, c.counted);
    EXPECT_EQ(text.title, QString::fromUtf8(c.title));
    EXPECT_TRUE(text.message.contains(QString::fromUtf8(c.inMessage))) << text.message.toStdString();
  }
  // Every condition is named once, the last of them too.
  EXPECT_TRUE(emptyFileListText(everything, std::nullopt, 0).message.contains(QStringLiteral("the folder above")));
}
