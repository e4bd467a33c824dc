/*
 * Checks the space-sharing helpers for duplicate groups. sharePairs pairs each selected copy with
 * a keeper. shareSpaceItems runs a replace callback over path pairs and gathers a report.
 * cloneFailureReason turns a failure into text. applyCloneReport marks converted copies and their
 * keepers as shared. The Groups fixture builds one tree of seven 2,000,000-byte files split into
 * three groups, so selections can be written as strings of letters.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engines/SpaceSharing.h"
#include "model/Risk.h"
#include "support/HandTree.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Three groups over one tree: a, b, c; d, e; f, g.
struct Groups {
  // One tree holds every group's files, so nodes can be shared between selections and groups.
  HandTree tree{"/srv/share"};
  std::map<std::string, FileNode*> nodes;
  std::vector<DuplicateGroup> groups;
  Groups() {
    // Each letter becomes one file of 2,000,000 bytes, the same size the groups record.
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) nodes[name] = tree.file(name, 2'000'000);
    groups = {group({"a", "b", "c"}), group({"d", "e"}), group({"f", "g"})};
  }
  // The first name becomes the group id, and the file order follows the names. That order decides
  // which copy is "first" when a keeper is chosen.
  DuplicateGroup group(std::vector<std::string> names) {
    DuplicateGroup g;
    g.id = names[0];
    g.size = 2'000'000;
    for (const auto& n : names) g.files.push_back(nodes[n]);
    return g;
  }
  // Each character selects the file with that one-letter name.
  NodeSelection select(const std::string& names) {
    NodeSelection selection;
    for (char n : names) selection.insert(nodes[std::string(1, n)]);
    return selection;
  }
  // Writes "duplicate>keeper " with a trailing space for each pair, so no pairs gives an empty
  // string.
  std::string pairsText(const std::vector<SharePair>& pairs) {
    std::string text;
    for (const SharePair& p : pairs) text += p.duplicate->name + ">" + p.keeper->name + " ";
    return text;
  }
};

}  // namespace

// The keeper is the first copy in its group that is not selected. With "ac", b is the only
// unselected copy, so both a and c pair with b.
TEST(SpaceSharing, KeeperIsTheFirstUnselectedCopyOfItsGroup) {
  struct Case {
    const char* selected;
    const char* pairs;
  };
  const Case cases[] = {
      {"", ""},           {"a", "a>b "},  // the first copy selected: the second keeps
      {"b", "b>a "},      {"bc", "b>a c>a "},
      {"ac", "a>b c>b "}, {"abc", ""},           // every copy selected: no keeper, nothing shared
      {"abcd", "d>e "},   {"cefg", "c>a e>d "},  // groups in order; a fully selected group is left out
  };
  for (const Case& c : cases) {
    Groups g;
    EXPECT_EQ(g.pairsText(sharePairs(g.groups, g.select(c.selected))), c.pairs) << c.selected;
  }
}

// Each failure kind has fixed text. A system failure shows strerror for its errno, and any other
// exception shows its what() text.
TEST(SpaceSharing, ReasonsOfEveryFailure) {
  using F = ExtentSharing::Failure;
  const std::pair<F, std::string> cases[] = {
      {F::notRegularFile(), "Not a regular file."},
      {F::differentVolumes(), "The copies are on different disks; space can only be shared within one disk."},
      {F::contentsDiffer(), "The file changed since the scan, so it was left alone."},
      {F::hardLinked(), "The file has hard links, so it was left alone."},
      {F::unsupported(),
       "This disk doesn't support shared copies (this file system can't share blocks between files)."},
      {F::system(EACCES), std::strerror(EACCES)},
  };
  for (const auto& [failure, reason] : cases) EXPECT_EQ(cloneFailureReason(failure), reason);
  EXPECT_EQ(cloneFailureReason(std::runtime_error("Disk full.")), "Disk full.");
}

// The replace callback records every call and throws by path suffix. The protected path is refused
// before replace is called, so it is absent from `cloned` but first among the failures. Only "one"
// and "two" succeed, at 1,000,000 each, giving 2,000,000 reclaimed. An already-shared copy is
// counted apart from the failures.
TEST(SpaceSharing, BatchGoesOnPastFailuresAndNeverClonesOverAProtectedPath) {
  std::vector<std::string> cloned;
  auto replace = [&](const std::string& duplicate, const std::string& keeper) -> int64_t {
    cloned.push_back(duplicate + ">" + keeper);
    if (duplicate.ends_with("/shared")) throw ExtentSharing::Failure::alreadyShared();
    if (duplicate.ends_with("/elsewhere")) throw ExtentSharing::Failure::differentVolumes();
    if (duplicate.ends_with("/odd")) throw std::runtime_error("Something else.");
    return 1'000'000;
  };
  const SafetyContext safety = SafetyContext::forPlaces(Places::forHome("/home/al"));
  const std::string protectedPath = "/usr/lib/protected.bin";
  // Precondition: under these rules the path must really be protected; otherwise the refusal below
  // would prove nothing.
  ASSERT_EQ(SafetyVerdict::forPath(protectedPath, safety).risk, Risk::protected_);
  const Pairs pairs = {{"/srv/share/one", "/srv/share/keep"},    {protectedPath, "/srv/share/keep"},
                       {"/srv/share/shared", "/srv/share/keep"}, {"/srv/share/elsewhere", "/mnt/keep"},
                       {"/srv/share/odd", "/srv/share/keep"},    {"/srv/share/two", "/srv/share/keep"}};
  const CloneReport report = shareSpaceItems(pairs, replace, safety);
  EXPECT_EQ(cloned, (std::vector<std::string>{"/srv/share/one>/srv/share/keep", "/srv/share/shared>/srv/share/keep",
                                              "/srv/share/elsewhere>/mnt/keep", "/srv/share/odd>/srv/share/keep",
                                              "/srv/share/two>/srv/share/keep"}));
  EXPECT_EQ(report.reclaimed, 2'000'000);
  EXPECT_EQ(report.converted, (std::vector<std::string>{"/srv/share/one", "/srv/share/two"}));
  EXPECT_EQ(report.alreadyShared, 1);
  ASSERT_EQ(report.failures.size(), 3u);
  EXPECT_EQ(report.failures[0].path, protectedPath);
  EXPECT_EQ(report.failures[0].reason, SafetyVerdict::forPath(protectedPath, safety).reason);
  EXPECT_EQ(report.failures[1].reason, "The copies are on different disks; space can only be shared within one disk.");
  EXPECT_EQ(report.failures[2].reason, "Something else.");
  // Each failure gets its own id, even for different failures in one batch.
  EXPECT_NE(report.failures[1].id, report.failures[2].id);
}

// Selection "acg" with c and g converted. In the first group the keeper of c is b, the first
// unselected copy, so it becomes {c, b}. a was selected but not converted, so it is not marked. In
// the last group g's keeper is f.
TEST(SpaceSharing, ConvertedCopiesAndTheirKeeperBecomeShared) {
  Groups g;
  CloneReport report;
  report.converted = {"/srv/share/c", "/srv/share/g"};
  const NodeSelection selection = g.select("acg");
  g.groups[1].shared.insert(g.nodes["e"]);  // the group without a conversion stays as it was
  applyCloneReport(g.groups, report, selection);
  EXPECT_EQ(g.groups[0].shared, (std::unordered_set<const FileNode*>{g.nodes["c"], g.nodes["b"]}));
  EXPECT_EQ(g.groups[1].shared, (std::unordered_set<const FileNode*>{g.nodes["e"]}));
  EXPECT_EQ(g.groups[2].shared, (std::unordered_set<const FileNode*>{g.nodes["g"], g.nodes["f"]}));
}
