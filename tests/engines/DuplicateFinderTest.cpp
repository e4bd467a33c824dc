/*
 * Tests duplicate detection from single-file hashing up to the grouped, ordered results.
 * `hashFile` gives the SHA-256 of a regular file or of a prefix of it, `groupByContent` reads
 * files side by side into digest groups, and `DuplicateGroup::reclaimable` counts copies that
 * share storage as one. `findDuplicates` filters candidate nodes, compares files of equal size and
 * returns groups ordered by saving and by age. `NodeTree` builds `FileNode`s over real files in a
 * temporary folder, taking their sizes from `lstat` so a test can later overwrite them. `find`
 * wraps `findDuplicates` and records the progress fractions it reports.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <memory>
#include <thread>
#include <openssl/sha.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engines/ContentGroups.h"
#include "engines/DuplicateFinder.h"
#include "model/Scanner.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "support/FileState.h"
#include "support/RunAsNobody.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"
#include "support/XfsImage.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Expected digests, which the hash cases pair with the empty file and with "abc".
const char* const kEmptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
const char* const kAbcDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Hashes in one OpenSSL call and hex-encodes each byte high nibble first, so a byte 0xba becomes
// "ba"; this gives the 64-character lowercase form that `hashFile` and the group ids are compared
// with.
std::string sha256Of(const std::string& bytes) {
  Sha256Digest digest{};
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
  std::string text;
  for (unsigned char byte : digest) {
    text += "0123456789abcdef"[byte >> 4];
    text += "0123456789abcdef"[byte & 15];
  }
  return text;
}

// File nodes over real files under a folder, as a scan would make them; sizes and dates can be set
// by hand where a test needs exact figures.
class NodeTree {
 public:
  // `tree_` is declared before `root_`, so it is already constructed when the root folder node is
  // made from it here.
  explicit NodeTree(const std::string& rootPath)
      : root_(tree_.make(rootPath, nullptr, true, false, FileKind::other, StorageBucket::other)) {}

  // A file node at `relative`, with the logical and allocated size of the file there (when there is
  // one) and the given modification time.
  FileNode* file(const std::string& relative, double modified = 0) {
    // Walks the folder components and reuses a child folder with the same name, so "gone/inside"
    // and any later file in "gone" hang under one folder node, which is what marking the parent
    // deleted depends on.
    FileNode* parent = root_;
    const auto parts = pathComponents(relative);
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      FileNode* next = nullptr;
      for (FileNode* child : parent->children)
        if (child->name == parts[i]) next = child;
      if (!next) next = tree_.make(std::string(parts[i]), parent, true, false, FileKind::other, StorageBucket::other);
      parent = next;
    }
    FileNode* node = tree_.make(std::string(parts.back()), parent, false, false, FileKind::other, StorageBucket::other);
    struct stat st {};
    // Uses `lstat`, so a link node gets the link's own sizes; when nothing exists at the path, the
    // sizes keep their defaults and only the date is set.
    if (::lstat(node->path().c_str(), &st) == 0) {
      set(node->logicalSize, st.st_size);
      set(node->size, st.st_blocks * 512);
    }
    set(node->modified, modified);
    files_.push_back(node);
    return node;
  }
  const std::vector<FileNode*>& files() const { return files_; }

 private:
  FileTree tree_;
  FileNode* root_;
  std::vector<FileNode*> files_;
};

// The file names in group order, which is the order the tests assert.
std::vector<std::string> namesOf(const DuplicateGroup& group) {
  std::vector<std::string> names;
  for (const FileNode* file : group.files) names.push_back(file->name);
  return names;
}

// The minimum defaults to 1 byte; progress calls are dropped when no vector is given.
std::vector<DuplicateGroup> find(const std::vector<FileNode*>& files, int64_t minimum = 1,
                                 std::vector<double>* progress = nullptr) {
  return findDuplicates(files, minimum, [progress](double fraction) {
    if (progress) progress->push_back(fraction);
  });
}

}  // namespace

// Cases cover no limit (the whole file), a limit of 0 or below (the digest of empty input), a
// limit inside the file, a limit past its end (the whole file), and one byte past the first 1 MiB.
TEST(HashFile, DigestsOfKnownContentAndLimits) {
  TempDir dir;
  writeBytes(dir / "empty", "");
  writeBytes(dir / "abc", "abc");
  const std::string big = patternBytes((5 << 20) / 2 + 17, 21);  // crosses two 1 MiB reads
  writeBytes(dir / "big", big);

  struct Case {
    std::string name;
    std::optional<int64_t> limit;
    std::string digest;
  };
  const Case cases[] = {
      {"empty", std::nullopt, kEmptyDigest},
      {"abc", std::nullopt, kAbcDigest},
      {"abc", 0, kEmptyDigest},
      {"abc", -5, kEmptyDigest},
      {"abc", 2, sha256Of("ab")},
      {"abc", 1 << 20, kAbcDigest},
      {"big", std::nullopt, sha256Of(big)},
      {"big", 65536, sha256Of(big.substr(0, 65536))},
      {"big", (1 << 20) + 1, sha256Of(big.substr(0, (1 << 20) + 1))},
  };
  for (const Case& c : cases) {
    // An absent limit is printed as -1 in the failure message.
    EXPECT_EQ(hashFile(dir / c.name, c.limit), c.digest) << c.name << " " << c.limit.value_or(-1);
  }
}

// A missing path, a symlink, a FIFO, a folder and the character device /dev/null all give no
// digest, and a limit does not change that for the link.
TEST(HashFile, OnlyRegularFilesAreRead) {
  TempDir dir;
  writeBytes(dir / "file", "abc");
  ASSERT_EQ(::symlink("file", (dir / "link").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
  for (const char* name : {"missing", "link", "fifo", "folder"}) EXPECT_FALSE(hashFile(dir / name)) << name;
  EXPECT_FALSE(hashFile("/dev/null"));
  EXPECT_FALSE(hashFile(dir / "link", 65536));
}

// After hashing, the access time must still be the value set, 1'500'000'100 seconds, expressed in
// nanoseconds.
TEST(HashFile, ReadingLeavesTheAccessTimeAlone) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  writeBytes(dir / "file", patternBytes(100000, 2));
  tree.times("file", 1'500'000'000, 1'500'000'100);  // older than a day: a plain read would renew it
  ASSERT_TRUE(hashFile(dir / "file"));
  EXPECT_EQ(fileState(dir / "file").accessedNs, 1'500'000'100'000'000'000);
}

// Files read side by side: every place a difference can hide (the first chunk, the tail, the
// middle, the length), matches that split in the middle, and files that cannot be read.
TEST(GroupByContent, SplitsWhereverTheFilesDiffer) {
  // The base file is 3 MiB + 12345 bytes; `changed` flips bit 0x40 at one offset, so each variant
  // has the same length and differs in exactly one byte.
  TempDir dir;
  const std::string base = patternBytes((3 << 20) + 12345, 31);  // the first chunk, a tail and three more
  auto changed = [&](size_t at) {
    std::string bytes = base;
    bytes[at] ^= 0x40;
    return bytes;
  };
  const std::string middle = changed(2'500'000);
  struct Case {
    const char* what;
    std::vector<std::string> contents;
    std::vector<std::vector<size_t>> groups;
  };
  // Expected groups list indices into the inputs, and a file with no match forms no group; groups
  // come in order of their first member, so "the middle" gives {0, 2} before {1, 3}.
  const Case cases[] = {
      {"copies", {base, base, base}, {{0, 1, 2}}},
      {"early", {base, changed(100), base}, {{0, 2}}},
      {"the last byte", {changed(base.size() - 1), base, base}, {{1, 2}}},
      {"the middle", {base, middle, base, middle}, {{0, 2}, {1, 3}}},
      {"the first byte of the tail", {base, changed(base.size() - 65536), base}, {{0, 2}}},
      {"a longer file", {base + "x", base, base + "x"}, {{0, 2}}},
      {"shorter than a chunk", {"short", "short", "other"}, {{0, 1}}},
      {"empty files", {"", "", "x"}, {{0, 1}}},
      {"all different", {base, middle, changed(0)}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> paths;
    for (size_t i = 0; i < c.contents.size(); ++i) {
      paths.push_back(dir / (std::to_string(i)));
      writeBytes(paths.back(), c.contents[i]);
    }
    const auto groups = groupByContent(paths);
    std::vector<std::vector<size_t>> members;
    for (const auto& group : groups) {
      members.push_back(group.members);
      // A group's digest must be the SHA-256 of its first member's full content.
      EXPECT_EQ(group.digest, sha256Of(c.contents[group.members.front()])) << c.what;
    }
    EXPECT_EQ(members, c.groups) << c.what;
  }
}

// Indices refer to positions in the input list, so "a" and "b" are 1 and 5; a link is never read,
// even to a file with the same bytes, which leaves {a, link} with no pair.
TEST(GroupByContent, FilesThatCannotBeReadJoinNoGroup) {
  TempDir dir;
  const std::string bytes = patternBytes(200000, 32);
  for (const char* name : {"a", "b", "target"}) writeBytes(dir / name, bytes);
  ASSERT_EQ(::symlink("target", (dir / "link").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
  const auto groups = groupByContent({dir / "missing", dir / "a", dir / "link", dir / "fifo", dir / "folder", dir / "b"});
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].members, (std::vector<size_t>{1, 5}));
  EXPECT_TRUE(groupByContent({dir / "a", dir / "link"}).empty());
}

TEST(DuplicateGroup, ReclaimableCountsSharedCopiesAsOne) {
  TempDir dir;
  NodeTree nodes(dir.path());
  FileNode* a = nodes.file("a");
  FileNode* b = nodes.file("b");
  FileNode* c = nodes.file("c");
  struct Case {
    std::vector<FileNode*> files;
    std::unordered_set<const FileNode*> shared;
    int64_t reclaimable;
  };
  // The cases agree with size × (distinct copies − 1), where all shared files count as one copy:
  // {a, b, c} with {a, b} shared is 2 copies, so 10 MB; {a, b} with only {b} shared is still 2
  // copies.
  const Case cases[] = {
      {{a, b, c}, {}, 20'000'000}, {{a, b, c}, {a, b}, 10'000'000}, {{a, b}, {a, b}, 0},
      {{a, b}, {b}, 10'000'000},   {{a, b, c}, {a, b, c}, 0},
  };
  for (const Case& c : cases) {
    DuplicateGroup group;
    group.size = 10'000'000;
    group.files = c.files;
    group.shared = c.shared;
    EXPECT_EQ(group.reclaimable(), c.reclaimable) << c.files.size() << " files, " << c.shared.size() << " shared";
  }
}

// Both an empty list and three files of different sizes leave nothing to compare, and progress
// gets a single call with 1.0.
TEST(FindDuplicates, NothingToCompareGivesOneFinalProgressCall) {
  TempDir dir;
  writeBytes(dir / "a", "1");
  writeBytes(dir / "b", "22");
  writeBytes(dir / "c", "333");
  NodeTree nodes(dir.path());
  for (const char* name : {"a", "b", "c"}) nodes.file(name);

  for (const auto& files : {std::vector<FileNode*>{}, nodes.files()}) {
    std::vector<double> progress;
    EXPECT_TRUE(find(files, 1, &progress).empty());
    EXPECT_EQ(progress, std::vector<double>{1.0});
  }
}

// "same size" has the earliest date and the same length but different bytes, so it joins no group.
TEST(FindDuplicates, ThreeIdenticalFilesOldestFirst) {
  TempDir dir;
  // Real lengths near the sizes asserted: what the file system says about sharing is compared with them.
  const std::string bytes = patternBytes(10'000'000, 4);
  for (const char* name : {"new", "old", "middle", "middle too"}) writeBytes(dir / name, bytes);
  writeBytes(dir / "same size", patternBytes(10'000'000, 5));
  NodeTree nodes(dir.path());
  nodes.file("new", 300);
  nodes.file("old", 100);
  nodes.file("middle", 200);
  nodes.file("same size", 50);
  nodes.file("middle too", 200);
  // Every size is overwritten with 10 MB, and then the first input file, "new", is given 12 MB.
  for (FileNode* node : nodes.files()) set(node->size, 10'000'000);
  set(nodes.files()[0]->size, 12'000'000);  // the group's size is its first file's in input order

  const auto groups = find(nodes.files());
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].id, sha256Of(bytes));
  // Sorted by modification time, with the two files at 200 keeping their input order.
  EXPECT_EQ(namesOf(groups[0]), (std::vector<std::string>{"old", "middle", "middle too", "new"}));
  EXPECT_EQ(groups[0].size, 12'000'000);
  EXPECT_TRUE(groups[0].shared.empty());  // nothing shares storage on an ordinary file system
  // Four unshared copies of 12 MB give 3 × 12 MB to reclaim.
  EXPECT_EQ(groups[0].reclaimable(), 36'000'000);
}

TEST(FindDuplicates, AmongEqualDatesTheNameWithoutACopyMarkComesFirst) {
  TempDir dir;
  const std::string bytes = patternBytes(100'000, 6);
  // Three names share the date 100; only "live-set.flac" has no copy mark.
  const std::vector<std::pair<const char*, double>> files = {
      {"live-set (1).flac", 100}, {"live-set - Copy.flac", 100}, {"live-set.flac", 100},
      {"older copy.flac", 50},    {"newer.flac", 300},
  };
  NodeTree nodes(dir.path());
  for (const auto& [name, modified] : files) {
    writeBytes(dir / name, bytes);
    nodes.file(name, modified);
  }

  const auto groups = find(nodes.files());
  ASSERT_EQ(groups.size(), 1u);
  // The date decides first; the copy mark only breaks a tie, and marked names keep their order.
  EXPECT_EQ(namesOf(groups[0]), (std::vector<std::string>{"older copy.flac", "live-set.flac", "live-set (1).flac",
                                                          "live-set - Copy.flac", "newer.flac"}));
}

// All three files have the same length; "late" matches "a" in its first 64 KiB, so only a full
// comparison keeps them apart.
TEST(FindDuplicates, EqualBeginningsAreNotEnough) {
  TempDir dir;
  const std::string bytes = patternBytes(300000, 6);
  std::string late = bytes, early = bytes;
  late[250000] ^= 1;  // after the first 64 KiB
  early[1000] ^= 1;   // inside them
  writeBytes(dir / "a", bytes);
  writeBytes(dir / "late", late);
  writeBytes(dir / "early", early);
  NodeTree nodes(dir.path());
  for (const char* name : {"a", "late", "early"}) nodes.file(name);
  EXPECT_TRUE(find(nodes.files()).empty());

  // A true copy added afterwards forms the only group, in input order because the dates are equal.
  writeBytes(dir / "copy", bytes);
  nodes.file("copy");
  const auto groups = find(nodes.files());
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(namesOf(groups[0]), (std::vector<std::string>{"a", "copy"}));
}

// The same 70000 bytes in eight places: a deleted node, a file under a deleted folder, and files
// under "Tool.app/" and "Photos.photoslibrary/" are left out, while a file merely named
// "Plain.app" or "Other.photoslibrary" is kept.
TEST(FindDuplicates, CandidatesSkipDeletedNodesBundlesPhotoLibrariesAndSmallFiles) {
  TempDir dir;
  const std::string bytes = patternBytes(70000, 8);
  for (const char* path : {"kept", "deleted", "gone/inside", "Tool.app/Contents/data",
                           "Photos.photoslibrary/originals/p", "Plain.app", "Other.photoslibrary", "x.APP/data"}) {
    ASSERT_TRUE(makeFolders(parentPath(dir / path)));
    writeBytes(dir / path, bytes);
  }
  NodeTree nodes(dir.path());
  for (const char* path : {"kept", "deleted", "gone/inside", "Tool.app/Contents/data",
                           "Photos.photoslibrary/originals/p", "Plain.app", "Other.photoslibrary", "x.APP/data"})
    nodes.file(path);
  set(nodes.files()[1]->deleted, true);
  set(nodes.files()[2]->parent->deleted, true);  // a file inside a deleted folder is gone too

  auto groups = find(nodes.files());
  ASSERT_EQ(groups.size(), 1u);
  // The tests are plain, case-sensitive substring tests: "x.APP/" is an ordinary folder.
  EXPECT_EQ(namesOf(groups[0]), (std::vector<std::string>{"kept", "Plain.app", "Other.photoslibrary", "data"}));

  // The minimum is on the logical size and is inclusive.
  EXPECT_EQ(find(nodes.files(), 70000).size(), 1u);
  EXPECT_TRUE(find(nodes.files(), 70001).empty());
}

// Forty-five sizes with two identical copies each give 45 groups, and progress is reported after
// every 20 size groups and once at the end.
TEST(FindDuplicates, ProgressEveryTwentySizeGroups) {
  TempDir dir;
  NodeTree nodes(dir.path());
  for (int size = 1; size <= 45; ++size) {
    // Each length holds one letter repeated, so files match only the other copy of the same
    // length.
    const std::string bytes(static_cast<size_t>(size), static_cast<char>('a' + size % 26));
    for (const char* copy : {"-1", "-2"}) {
      writeBytes(dir / (std::to_string(size) + copy), bytes);
      nodes.file(std::to_string(size) + copy);
    }
  }
  std::vector<double> progress;
  std::vector<std::thread::id> threads;
  const auto groups = findDuplicates(nodes.files(), 1, [&](double fraction) {
    progress.push_back(fraction);
    threads.push_back(std::this_thread::get_id());
  });
  EXPECT_EQ(groups.size(), 45u);
  EXPECT_EQ(progress, (std::vector<double>{20.0 / 45.0, 40.0 / 45.0, 1.0}));
  // Always on the caller's thread, however many size groups are examined at once.
  EXPECT_EQ(threads, std::vector<std::thread::id>(3, std::this_thread::get_id()));
  // Equal savings keep the order in which their sizes first appear.
  for (size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i].files.front()->name, std::to_string(i + 1) + "-1");
}

// More files of one size than are read side by side: they are read one after another, with the
// same groups in the same order.
TEST(FindDuplicates, ASizeGroupTooLargeToReadSideBySide) {
  // Three kinds by i % 3: kinds 0 and 1 are identical within their kind, and each kind 2 file
  // differs at byte 90000, so it stays alone; dates equal to i give each group ascending names.
  TempDir dir;
  NodeTree nodes(dir.path());
  const size_t count = kMaxFilesSideBySide + 3;
  for (size_t i = 0; i < count; ++i) {
    std::string bytes = patternBytes(100000, static_cast<unsigned>(i % 3));
    if (i % 3 == 2) bytes[90000] = static_cast<char>(i);  // the third kind differs after 64 KiB, each its own
    writeBytes(dir / std::to_string(i), bytes);
    nodes.file(std::to_string(i), static_cast<double>(i));
  }
  const auto groups = find(nodes.files());
  ASSERT_EQ(groups.size(), 2u);
  for (size_t g = 0; g < 2; ++g) {
    std::vector<std::string> expected;
    for (size_t i = g; i < count; i += 3) expected.push_back(std::to_string(i));
    EXPECT_EQ(namesOf(groups[g]), expected);
  }
}

TEST(FindDuplicates, LargestSavingFirst) {
  TempDir dir;
  NodeTree nodes(dir.path());
  // Content is seeded by its length, so groups never match each other, and the size is overwritten
  // afterwards; "also-" has a different length but the same 5 MB size as "two-".
  auto makeGroup = [&](const std::string& prefix, int copies, size_t length, int64_t size) {
    const std::string bytes = patternBytes(length, static_cast<unsigned>(length));
    for (int i = 0; i < copies; ++i) {
      writeBytes(dir / (prefix + std::to_string(i)), bytes);
      set(nodes.file(prefix + std::to_string(i))->size, size);
    }
  };
  makeGroup("two-", 2, 5'000'000, 5'000'000);    // 5 MB to reclaim
  makeGroup("three-", 3, 3'000'000, 3'000'000);  // 6 MB
  makeGroup("four-", 4, 1'000'000, 1'000'000);   // 3 MB
  makeGroup("also-", 2, 5'000'001, 5'000'000);   // 5 MB, after the other 5 MB group
  const auto groups = find(nodes.files());
  std::vector<std::string> order;
  for (const auto& group : groups) order.push_back(group.files.front()->name);
  // Savings are 6, 5, 5 and 3 MB; the two 5 MB groups keep the order in which they were built.
  EXPECT_EQ(order, (std::vector<std::string>{"three-0", "two-0", "also-0", "four-0"}));
}

// The folder is opened to all users so the unprivileged child can reach it, and "b" gets mode 0.
TEST(FindDuplicates, AFileThatCannotBeReadJoinsNoGroup) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string bytes = patternBytes(100000, 12);
  for (const char* name : {"a", "b", "c"}) writeBytes(dir / name, bytes);
  ASSERT_EQ(::chmod((dir / "b").c_str(), 0), 0);
  // A file that became a link, a pipe or a folder since the scan is never followed or waited on.
  writeBytes(dir / "target", bytes);
  ASSERT_EQ(::symlink("target", (dir / "now a link").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "now a pipe").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir((dir / "now a folder").c_str(), 0755), 0);
  NodeTree nodes(dir.path());
  // Every node gets the real files' length, so the link, pipe and folder look like candidates of
  // the right size.
  for (const char* name : {"a", "b", "now a link", "now a pipe", "now a folder", "c"})
    set(nodes.file(name)->logicalSize, static_cast<int64_t>(bytes.size()));

  const auto groups = find(nodes.files());
  ASSERT_EQ(groups.size(), 1u);
  // Only root reads "b" in this process: a user without permission must leave it out.
  if (::geteuid() != 0) {
    EXPECT_EQ(namesOf(groups[0]), (std::vector<std::string>{"a", "c"}));
    return;
  }
  EXPECT_EQ(namesOf(groups[0]), (std::vector<std::string>{"a", "b", "c"}));
  if (!nobodyCanReach(dir.path()))
    GTEST_SKIP() << "a folder above the temporary folder is closed to other users on this machine";

  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(out[0]);
    // Supplementary groups and the gid are dropped before the uid, since the process can no longer
    // change groups once it has given up root; exit code 2 means the switch failed.
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    std::string names;
    // Writes each file name followed by "," and ends each group with ";", so one group of "a" and
    // "c" reads "a,c,;".
    for (const auto& group : findDuplicates(nodes.files(), 1, nullptr)) {
      for (const FileNode* file : group.files) names += file->name + ",";
      names += ";";
    }
    if (::write(out[1], names.data(), names.size()) < 0) ::_exit(3);
    ::_exit(0);
  }
  ::close(out[1]);
  std::string names;
  char buffer[256];
  // Reads until end of file, which comes once the child exits and its write end closes.
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) names.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged search failed";
  EXPECT_EQ(names, "a,c,;");
}

// Three 1 MiB copies: the one under "Editor.app/" is excluded, the older backup comes first, and
// the two "tiny" files fall below the 1 MiB minimum.
TEST(FindDuplicates, OverAScanEveryGroupHoldsTheScansTree) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  const std::string bytes = patternBytes(1 << 20, 14);
  tree.folder("Music");
  tree.folder("Backup/Music");
  tree.folder("Editor.app/Contents/Resources");
  writeBytes(dir / "Music/song.flac", bytes);
  writeBytes(dir / "Backup/Music/song.flac", bytes);
  writeBytes(dir / "Editor.app/Contents/Resources/song.flac", bytes);
  writeBytes(dir / "small", "tiny");
  writeBytes(dir / "small copy", "tiny");
  tree.times("Music/song.flac", 2'000'000, 2'000'000);
  tree.times("Backup/Music/song.flac", 1'000'000, 1'000'000);

  Scanner scanner;
  auto scan = scanner.walk(dir.path(), {}, nullptr);
  ASSERT_TRUE(scan);
  const auto groups = findDuplicates(*scan, 1 << 20, nullptr);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].tree, scan->tree);
  ASSERT_EQ(groups[0].files.size(), 2u);
  EXPECT_EQ(groups[0].files[0]->path(), dir / "Backup/Music/song.flac");
  EXPECT_EQ(groups[0].files[1]->path(), dir / "Music/song.flac");
  // The group's size is the allocated size of a copy, and with two unshared copies the saving is
  // one such size.
  EXPECT_EQ(groups[0].size, allocatedSize(dir / "Music/song.flac"));
  EXPECT_EQ(groups[0].reclaimable(), allocatedSize(dir / "Music/song.flac"));

  // The group keeps the nodes alive after the scan itself is gone.
  const std::string path = groups[0].files[0]->path();
  scan.reset();
  EXPECT_EQ(groups[0].files[0]->path(), path);
}

TEST(FindDuplicates, CopiesThatShareStorageCountAsOne) {
  XfsImage image;
  if (!image.mounted()) GTEST_SKIP() << image.skipReason();
  const std::string bytes = patternBytes(300000, 15);
  // FICLONE makes the target share the source's storage; the ioctl result is returned, 0 on
  // success.
  auto clone = [&](const std::string& from, const std::string& to) {
    int in = ::open((image / from).c_str(), O_RDONLY | O_CLOEXEC);
    int out = ::open((image / to).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int result = ::ioctl(out, FICLONE, in);
    ::close(in);
    ::close(out);
    return result;
  };
  writeBytes(image / "original", bytes);
  ASSERT_EQ(clone("original", "clone"), 0) << std::strerror(errno);
  writeBytes(image / "copy", bytes);
  const std::string other = patternBytes(500000, 16);
  writeBytes(image / "pair", other);
  ASSERT_EQ(clone("pair", "pair clone"), 0);
  ::sync();

  NodeTree nodes(image.root());
  for (const char* name : {"original", "clone", "copy", "pair", "pair clone"}) nodes.file(name);
  const auto groups = find(nodes.files());
  ASSERT_EQ(groups.size(), 2u);
  // Two copies share storage and count as one: one copy's worth to reclaim.
  EXPECT_EQ(namesOf(groups[0]), (std::vector<std::string>{"original", "clone", "copy"}));
  // "original" and its clone share storage and "copy" does not, so the group holds three files but
  // two distinct copies.
  EXPECT_EQ(groups[0].shared, (std::unordered_set<const FileNode*>{nodes.files()[0], nodes.files()[1]}));
  EXPECT_EQ(groups[0].reclaimable(), groups[0].size);
  // A pair of clones has nothing to give back, but is still listed, last.
  EXPECT_EQ(groups[1].shared.size(), 2u);
  EXPECT_EQ(groups[1].reclaimable(), 0);
}
