/*
 * Tests the node sorting and listing helpers on small in-memory trees built with MemTree, checking
 * each result against expected name lists, texts or a reference computation. Sorting is tested in
 * three ways: fixed expectations for naturalCompare, sortNodes and clickedHeader; neighbour checks
 * over tie-heavy data; and comparison with one std::stable_sort over compareNodes, which sortNodes
 * and firstRowsSorted must match for any piece size, row count or stop request. The list and text
 * helpers are covered case by case, including deleted nodes, zero sizes, odd extensions and
 * missing dates. The date-and-time test changes the process-wide default QLocale and restores it
 * before its final checks.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <atomic>

#include "model/DisplayPath.h"
#include "platform/ParallelFor.h"
#include "views/MemTree.h"
#include "views/analysis/logic/NodeLists.h"
#include "views/analysis/logic/NodeSort.h"

using namespace tolvex;
using tolvex::test::MemTree;

namespace {
// Turns nodes into their names so a failed comparison prints readable vectors instead of pointers.
std::vector<std::string> namesOf(const std::vector<FileNode*>& nodes) {
  std::vector<std::string> out;
  for (const FileNode* n : nodes) out.push_back(n->name);
  return out;
}
// Reduces a comparison to -1, 0 or 1, because only naturalCompare's sign is checked; for example
// sign(-7) is -1.
int sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

TEST(NodeSort, NaturalCompare) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Digit runs compare by value and letters ignore case: "file9" sorts before "file10", "007"
  // equals "7" and "Report" equals "report". The last pair is longer than the signed 64-bit range,
  // yet it must still compare as -1.
  const Case cases[] = {
      {"file9", "file10", -1},
      {"file10", "file9", 1},
      {"a", "B", -1},
      {"B", "a", 1},
      {"Report", "report", 0},
      {"007", "7", 0},
      {"x2y", "x02y", 0},
      {"abc", "abcd", -1},
      {"", "a", -1},
      {"z", "é", -1},
      {"1000", "999", 1},
      {"v1.10", "v1.9", 1},
      {"12345678901234567890", "12345678901234567891", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(sign(naturalCompare(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
}

TEST(NodeSort, MultiKeyStableOrdersAndHeaderClicks) {
  MemTree t;
  FileNode* b = t.file(t.root, "b.txt", 100);
  FileNode* a = t.file(t.root, "A.txt", 100);
  FileNode* c = t.file(t.root, "c.txt", 300);
  FileNode* d = t.file(t.root, "d.txt", 100);
  set(b->modified, 50.0);
  set(a->modified, 20.0);
  set(d->modified, 20.0);
  std::vector<FileNode*> rows{b, a, c, d};

  // The default order puts c.txt (300 bytes) first; the three 100-byte files tie and keep their
  // given order b, A, d.
  sortNodes(rows, defaultSortOrder());
  EXPECT_EQ(namesOf(rows), (std::vector<std::string>{"c.txt", "b.txt", "A.txt", "d.txt"}));  // ties keep order

  // Size ascending puts the three 100-byte files first. Modified descending then puts b (50)
  // before A and d (both 20), and name ascending breaks that tie without regard to case, so A
  // comes before d.
  sortNodes(rows, {{NodeKey::size, true}, {NodeKey::modified, false}, {NodeKey::name, false}});
  EXPECT_EQ(namesOf(rows), (std::vector<std::string>{"b.txt", "d.txt", "A.txt", "c.txt"}));

  // Clicking the key already first flips its direction. A new key goes to the front with its own
  // starting direction (name ascending; size and modified descending), and the keys before it
  // follow without being duplicated.
  SortOrder order = defaultSortOrder();
  order = clickedHeader(order, NodeKey::name);
  EXPECT_EQ(order, (SortOrder{{NodeKey::name, true}, {NodeKey::size, false}}));
  order = clickedHeader(order, NodeKey::name);
  EXPECT_EQ(order, (SortOrder{{NodeKey::name, false}, {NodeKey::size, false}}));
  order = clickedHeader(order, NodeKey::size);
  EXPECT_EQ(order, (SortOrder{{NodeKey::size, false}, {NodeKey::name, false}}));
  order = clickedHeader(order, NodeKey::modified);
  EXPECT_EQ(order.front(), (NodeComparator{NodeKey::modified, false}));
  EXPECT_EQ(order.size(), 3u);

  // Categories and kinds compare by their titles.
  FileNode* app = t.folder(t.root, "x", StorageBucket::applications);
  FileNode* video = t.folder(t.root, "y", StorageBucket::video);
  FileNode* docs = t.folder(t.root, "z", StorageBucket::documents);
  std::vector<FileNode*> cats{video, docs, app};
  sortNodes(cats, {{NodeKey::category, true}});
  // Categories sort by title, so applications (x), documents (z), video (y).
  EXPECT_EQ(namesOf(cats), (std::vector<std::string>{"x", "z", "y"}));  // Applications, Documents, Video
}

TEST(NodeLists, ChildrenShownAndLargest) {
  MemTree t;
  FileNode* zero = t.folder(t.root, "zero");
  FileNode* a = t.file(t.root, "a", 500);
  FileNode* gone = t.file(t.root, "gone", 9000);
  FileNode* b = t.file(t.root, "b", 700);
  FileNode* c = t.file(t.root, "c", 500);
  set(gone->deleted, true);
  // The deleted file is dropped; the empty folder "zero" stays; the order is the order of
  // insertion.
  EXPECT_EQ(shownChildren(*t.root), (std::vector<FileNode*>{zero, a, b, c}));
  // Size descending, with a and c tied at 500 and kept in insertion order; true drops the
  // zero-size folder, false puts it last; the count caps the result at two.
  EXPECT_EQ(largestChildren(*t.root, 10, true), (std::vector<FileNode*>{b, a, c}));
  EXPECT_EQ(largestChildren(*t.root, 10, false), (std::vector<FileNode*>{b, a, c, zero}));
  EXPECT_EQ(largestChildren(*t.root, 2, true), (std::vector<FileNode*>{b, a}));

  // Files inside a deleted folder are gone too.
  FileNode* folder = t.folder(t.root, "folder");
  t.file(folder, "inside", 100);
  set(folder->deleted, true);
  // The folder itself is marked deleted, so the file inside it is hidden even though that file is
  // not marked.
  EXPECT_TRUE(shownChildren(*folder).empty());
  EXPECT_TRUE(largestChildren(*folder, 10, false).empty());

  MemTree many;
  // Sizes run from 100 to 114, so the ten largest are f14 down to f5.
  for (int i = 0; i < 15; ++i) many.file(many.root, "f" + std::to_string(i), 100 + i);
  const auto ten = largestChildren(*many.root, 10, true);
  ASSERT_EQ(ten.size(), 10u);
  EXPECT_EQ(ten.front()->name, "f14");
  EXPECT_EQ(ten.back()->name, "f5");
}

TEST(NodeLists, TitlesCrumbsAndChains) {
  const std::string home = "/home/me";
  MemTree t(home);
  FileNode* docs = t.folder(t.root, "Documents");
  FileNode* deep = t.folder(docs, "deep");
  // At the root the title comes from the scan target; below the root it is the folder's own name.
  EXPECT_EQ(folderTitle(*t.root, ScanTarget::home()), QStringLiteral("Home folder"));
  EXPECT_EQ(folderTitle(*t.root, ScanTarget::wholeDisk()), QStringLiteral("Entire disk"));
  EXPECT_EQ(folderTitle(*t.root, ScanTarget::folder("/x/Projects")), QStringLiteral("Projects"));
  EXPECT_EQ(folderTitle(*docs, ScanTarget::home()), QStringLiteral("Documents"));
  // At depth 0 a root equal to the home path reads "~"; the disk root "/System/Volumes/Data" reads
  // "/".
  EXPECT_EQ(crumbLabel(*t.root, 0, home), QStringLiteral("~"));
  EXPECT_EQ(crumbLabel(*docs, 1, home), QStringLiteral("Documents"));
  MemTree disk("/System/Volumes/Data");
  EXPECT_EQ(crumbLabel(*disk.root, 0, home), QStringLiteral("/"));
  EXPECT_EQ(ancestorChain(deep), (std::vector<FileNode*>{t.root, docs, deep}));
  EXPECT_EQ(ancestorChain(t.root), (std::vector<FileNode*>{t.root}));
}

TEST(NodeLists, DeletionItemsCarryFullPathsAndVerdicts) {
  MemTree t("/tmp/tolvex-never-there");
  FileNode* f = t.file(t.folder(t.root, "sub"), "report.pdf", 4096);
  const SafetyContext safety = SafetyContext::forPlaces(Places::forHome("/tmp"));
  // The item path joins the root path with every ancestor name. The verdict must equal what
  // SafetyVerdict::forPath gives for that same path, for the root as well.
  const auto items = deletionItems({f}, safety);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].path, "/tmp/tolvex-never-there/sub/report.pdf");
  EXPECT_EQ(items[0].name, "report.pdf");
  EXPECT_EQ(items[0].size, 4096);
  EXPECT_EQ(items[0].removal, Removal::trash);
  EXPECT_EQ(items[0].verdict, SafetyVerdict::forPath(items[0].path, safety));
  EXPECT_EQ(deletionItems({t.root}, safety)[0].verdict, SafetyVerdict::forPath("/tmp/tolvex-never-there", safety));
}

TEST(NodeLists, ExclusionsAreStoredOnlyWhenTheListCanHoldThem) {
  struct Case {
    std::string path;
    bool storable;
  };
  // The last check shows that exclusionsWith joins entries with newlines, so paths holding "\n" or
  // "\r" are refused; so are invalid UTF-8 and the empty path.
  const Case cases[] = {
      {"/Users/a/b", true},    {"/data/Bilder – 2024", true}, {"/a/line\nbreak", false},
      {"/a/return\rx", false}, {"/a/\xff\xfe", false},        {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(canStoreExclusion(c.path), c.storable) << c.path;
  EXPECT_EQ(exclusionsWith({}, "/x"), QStringLiteral("/x"));
  // An entry already in the list is appended again, not merged.
  EXPECT_EQ(exclusionsWith({"/a", "/x"}, "/x"), QStringLiteral("/a\n/x\n/x"));
}

// "Exclude from Scans" says what it added, with the home as "~", and where the list is changed.
TEST(NodeLists, AnExclusionAddedIsToldWithTheHomeAsATilde) {
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"/home/carol/VMs", "“~/VMs” is excluded from scans"},
      {"/home/carol", "“~” is excluded from scans"},
      {"/home/carolyn/VMs", "“/home/carolyn/VMs” is excluded from scans"},
      {"/srv/data", "“/srv/data” is excluded from scans"},
  };
  // Home shortening matches whole path components: "/home/carolyn" is not under "/home/carol" and
  // stays in full.
  for (const auto& c : cases) {
    const Toast toast = exclusionAddedToast(c.path, "/home/carol");
    EXPECT_EQ(toast.message, QString::fromUtf8(c.message));
    EXPECT_EQ(toast.detail, QStringLiteral("You can take it out of the list in Settings, under Exclusions."));
    EXPECT_FALSE(toast.warning);
    EXPECT_TRUE(toast.undoable.empty());
    EXPECT_FALSE(toast.id.empty());
  }
}

TEST(NodeLists, CellTexts) {
  MemTree t;
  FileNode* folder = t.folder(t.root, "folder");
  t.file(folder, "one.bin", 10);
  // Adds 1233 to the count for the one real file, giving 1,234, which is shown with a group
  // separator.
  for (int i = 0; i < 1233; ++i) add(folder->fileCount, 1);
  FileNode* archive = t.file(t.root, "Archive.TAR.GZ", 10);
  FileNode* readme = t.file(t.root, "README", 10);
  FileNode* dotfile = t.file(t.root, ".bashrc", 10);
  EXPECT_EQ(filesText(*folder), QStringLiteral("1,234"));
  // A file has no count of files and shows an em dash.
  EXPECT_EQ(filesText(*archive), QStringLiteral("\u2014"));
  // The kind is the last extension in upper case. Without a dot, or with only a leading dot, it is
  // Other.
  EXPECT_EQ(kindText(*archive), QStringLiteral("GZ"));
  EXPECT_EQ(kindText(*readme), QStringLiteral("Other"));
  EXPECT_EQ(kindText(*dotfile), QStringLiteral("Other"));
  // A number after the last dot is a version or a rotation, not a kind.
  const std::pair<const char*, const char*> versioned[] = {
      {"libfoo.so.13", "SO"}, {"syslog.log.2", "LOG"}, {"data.2024", "Other"}, {"notes.weird.3", "Other"},
      {"libbar.so.6.0.1", "Other"}, {"x.1a", "1A"}};
  // One trailing numeric part is skipped, so libfoo.so.13 gives SO. libbar.so.6.0.1 has several
  // and gives Other, while "1a" is not all digits and counts as a kind.
  for (const auto& [name, kind] : versioned) EXPECT_EQ(kindText(*t.file(t.root, name, 10)), QString::fromUtf8(kind)) << name;
  // Zero and 86400, one day after the epoch, both count as no date.
  EXPECT_EQ(shortDateText(0), QStringLiteral("\u2014"));
  EXPECT_EQ(shortDateText(86400), QStringLiteral("\u2014"));
  // Local noon keeps the calendar day the same whatever the time zone.
  const double noon = QDateTime(QDate(2024, 3, 5), QTime(12, 0)).toSecsSinceEpoch();
  EXPECT_EQ(shortDateText(noon), QStringLiteral("Mar 5, 2024"));
  set(t.root->smallFilesCount, 1500);
  set(t.root->smallFilesSize, 2'500'000);
  EXPECT_EQ(smallFilesText(*t.root), QStringLiteral("Also: 1,500 small files directly in this folder · 2.5 MB"));
  EXPECT_EQ(fileCountText(12345), QStringLiteral("12,345 files"));
  EXPECT_EQ(selectedText(1), QStringLiteral("1 selected"));
  // A negative size reads as zero, and a zero total gives a share of 0 rather than a division by
  // zero.
  EXPECT_EQ(bytesText(-5), QStringLiteral("Zero KB"));
  EXPECT_EQ(shareOf(5, 0), 0.0);
  EXPECT_EQ(shareOf(5, 10), 0.5);
  EXPECT_EQ(shareOf(0, 1), 0.0);
}

// A moment is written one way everywhere: abbreviated date, "at", and the locale's short time,
// which never shows seconds (the C locale's own short form does).
TEST(NodeLists, DateAndTimeTextsNeverShowSeconds) {
  const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
                             QLocale(QLocale::German, QLocale::Germany),
                             QLocale(QLocale::English, QLocale::UnitedKingdom)};
  // QLocale::setDefault is process-wide, so the current default is kept here and restored after
  // the loop to stop it leaking into later tests.
  const QLocale saved;
  const double at = QDateTime(QDate(2026, 12, 3), QTime(8, 17, 14)).toSecsSinceEpoch();
  for (const QLocale& locale : locales) {
    QLocale::setDefault(locale);
    const QString text = shortDateTimeText(at);
    SCOPED_TRACE(locale.name().toStdString() + ": " + text.toStdString());
    // The time is 8:17:14, so "14" appearing anywhere would mean seconds were printed.
    EXPECT_FALSE(text.contains(QStringLiteral("14")));
    EXPECT_TRUE(text.contains(QStringLiteral("8:17")));
    EXPECT_TRUE(text.startsWith(shortDateText(at) + QStringLiteral(" at ")));
  }
  QLocale::setDefault(saved);
  EXPECT_EQ(shortDateTimeText(at), QStringLiteral("Dec 3, 2026 at 8:17 AM"));
  EXPECT_EQ(shortDateTimeText(86400), QStringLiteral("\u2014"));
  // A NaN date reads as an em dash, just as an early one does.
  EXPECT_EQ(shortDateTimeText(std::nan("")), QStringLiteral("\u2014"));
  EXPECT_EQ(shortTimeText(QTime(23, 5, 59)), QStringLiteral("11:05 PM"));
}

TEST(NodeSort, NumericKeysSortTheSameWithTiesAndOddDates) {
  MemTree t;
  std::vector<FileNode*> nodes;
  // Names repeat every 7, sizes every 5, and every third date is NaN, so every order has long runs
  // of ties.
  for (int i = 0; i < 40; ++i) {
    FileNode* n = t.file(t.root, "f" + std::to_string(i % 7), 100 * (i % 5));
    set(n->modified, i % 3 == 0 ? std::nan("") : 1000.0 * (i % 4));
    nodes.push_back(n);
  }
  for (const SortOrder& order :
       {SortOrder{{NodeKey::size, false}, {NodeKey::name, true}},
        SortOrder{{NodeKey::modified, true}, {NodeKey::size, false}}, SortOrder{{NodeKey::size, true}}}) {
    std::vector<FileNode*> sorted = nodes;
    sortNodes(sorted, order);
    // Each neighbour pair is in order under the comparators, and full ties keep their given order.
    for (size_t i = 1; i < sorted.size(); ++i) {
      int decided = 0;
      for (const NodeComparator& c : order) {
        const int r = compareNodes(*sorted[i - 1], *sorted[i], c.key);
        if (r != 0) {
          decided = c.ascending ? r : -r;
          break;
        }
      }
      EXPECT_LE(decided, 0) << i;
      if (decided == 0) {
        EXPECT_LT(std::find(nodes.begin(), nodes.end(), sorted[i - 1]),
                  std::find(nodes.begin(), nodes.end(), sorted[i]));
      }
    }
  }
}

namespace {
// Files with few distinct sizes, names, kinds, categories and dates (odd ones among them), so that
// every key has long runs of ties and the order they came in decides between them.
std::vector<FileNode*> tiedFiles(MemTree& t, size_t count) {
  const char* extensions[] = {"jpg", "mov", "pdf", "zip", "txt"};
  const StorageBucket buckets[] = {StorageBucket::images, StorageBucket::video, StorageBucket::other};
  std::vector<FileNode*> nodes;
  for (size_t i = 0; i < count; ++i) {
    // Mixes the index so that key values arrive scattered rather than cycling in step, which makes
    // the order given the only thing that decides each tie.
    const size_t mix = i * 2654435761u % 1000003;
    FileNode* n = t.file(t.root, "f" + std::to_string(mix % 37) + "." + extensions[mix % 5],
                         static_cast<int64_t>(100 * (mix % 11)), buckets[mix % 3]);
    set(n->modified, mix % 13 == 0 ? std::nan("") : 1000.0 * static_cast<double>(mix % 17));
    set(n->accessed, 500.0 * static_cast<double>(mix % 7));
    nodes.push_back(n);
  }
  return nodes;
}
}  // namespace

TEST(NodeSort, PiecesAndFirstRowsGiveTheWholeStableSortsOrder) {
  MemTree t;
  const std::vector<FileNode*> nodes = tiedFiles(t, 6000);
  std::vector<SortOrder> orders;
  // Each key in both directions, alone and with name and size as tie-breakers.
  for (NodeKey key : {NodeKey::name, NodeKey::size, NodeKey::fileCount, NodeKey::category, NodeKey::kind,
                      NodeKey::modified, NodeKey::accessed})
    for (bool ascending : {true, false}) {
      orders.push_back({{key, ascending}});
      orders.push_back({{key, ascending}, {NodeKey::name, !ascending}, {NodeKey::size, false}});
    }
  for (const SortOrder& order : orders) {
    const std::string label = std::to_string(static_cast<int>(order.front().key)) +
                              (order.front().ascending ? " up, " : " down, ") + std::to_string(order.size()) + " keys";
    // The reference: one stable sort of the whole list with the comparators in turn.
    std::vector<FileNode*> expected = nodes;
    // One stable sort serves as the reference that every other path must reproduce exactly.
    std::stable_sort(expected.begin(), expected.end(), [&](const FileNode* a, const FileNode* b) {
      for (const NodeComparator& c : order) {
        const int r = compareNodes(*a, *b, c.key);
        if (r != 0) return c.ascending ? r < 0 : r > 0;
      }
      return false;
    });
    std::vector<FileNode*> inPieces = nodes;
    sortNodes(inPieces, order, 500);  // sorted in pieces, merged pass by pass
    EXPECT_EQ(inPieces, expected) << label;
    std::vector<FileNode*> whole = nodes;
    // A piece as large as the list sorts it in a single piece, and the result must be the same.
    sortNodes(whole, order, nodes.size());
    EXPECT_EQ(whole, expected) << label;

    // The first rows are the whole sort's; the rest keep the order given.
    for (size_t count : {size_t{1}, size_t{40}, size_t{700}}) {
      // Returns every node: the first count in the full sort's order, then the rest in the order
      // given.
      const std::vector<FileNode*> first = firstRowsSorted(nodes, order, count);
      ASSERT_EQ(first.size(), nodes.size());
      EXPECT_TRUE(std::equal(first.begin(), first.begin() + static_cast<ptrdiff_t>(count), expected.begin()))
          << label << ", first " << count;
      std::vector<FileNode*> rest = nodes;
      // Removes the true first count rows, leaving the rest in the order given, so it can be
      // compared with the tail.
      std::erase_if(rest, [&](FileNode* n) {
        return std::find(expected.begin(), expected.begin() + static_cast<ptrdiff_t>(count), n) !=
               expected.begin() + static_cast<ptrdiff_t>(count);
      });
      EXPECT_TRUE(std::equal(rest.begin(), rest.end(), first.begin() + static_cast<ptrdiff_t>(count))) << label;
    }
  }
  // A list already in order, and one in the reverse order, have the same first rows as a sort.
  std::vector<FileNode*> ascending = nodes;
  // Sorted and reversed inputs are edge cases for choosing the first rows.
  sortNodes(ascending, {{NodeKey::name, true}});
  for (bool up : {true, false}) {
    std::vector<FileNode*> expected = ascending;
    sortNodes(expected, {{NodeKey::name, up}});
    const std::vector<FileNode*> first = firstRowsSorted(ascending, {{NodeKey::name, up}}, 50);
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 50, expected.begin())) << up;
  }
}

TEST(NodeSort, AStoppedSortLeavesTheNodesAsGiven) {
  MemTree t;
  const std::vector<FileNode*> nodes = tiedFiles(t, 3000);
  if (usableProcessors() < 2) GTEST_SKIP() << "one processor: a long list is sorted in one go";
  for (int stopAfter : {0, 1, 5, 20}) {
    std::vector<FileNode*> rows = nodes;
    std::atomic<int> asked = 0;
    // The stop callback answers true once it has been asked more than stopAfter times, so 0 stops
    // at the first poll. The rows must come back exactly as given, and the count shows the
    // callback was actually polled past its limit.
    sortNodes(rows, defaultSortOrder(), 100, [&] { return ++asked > stopAfter; });
    EXPECT_EQ(rows, nodes) << stopAfter;
    EXPECT_GT(asked.load(), stopAfter);
  }
  // A stop is seen in the middle of a piece's sort or merge too, not only between them: far more
  // often than the 16 pieces and their merges could ask.
  const std::vector<FileNode*> many = tiedFiles(t, 200000);
  std::vector<FileNode*> rows = many;
  std::atomic<int> asked = 0;
  sortNodes(rows, defaultSortOrder(), 100, [&] { return ++asked > 200; });
  EXPECT_EQ(rows, many);
  EXPECT_GT(asked.load(), 200);
}
