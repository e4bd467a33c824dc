// The pure parts of Quick Clean: the step indicator's look per phase, the review's groups, columns and
// sums, the texts that carry a value, and the spring the stages move with.
#include <gtest/gtest.h>

#include "support/JunkFixtures.h"
#include "views/cleanup/logic/QuickCleanSteps.h"
#include "views/cleanup/logic/QuickCleanTexts.h"
#include "views/cleanup/logic/ReviewGroups.h"
#include "app/theme/Spring.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Expected look of a step not reached yet, keyed only by the number it shows; the three helpers
// spare each table row from spelling out all six fields.
StepLook ahead(const char* number) { return {false, false, number, false, false, true}; }
StepLook current(const char* number) { return {true, false, number, true, true, false}; }
// A passed step shows the checkmark symbol in place of its number.
StepLook behind() { return {true, true, "checkmark", true, false, false}; }

// Strips each ReviewGroup down to its JunkGroup, keeping column and order, so the cases compare
// placement only and not the finding indices.
std::vector<std::vector<JunkGroup>> groupsOf(const std::vector<ReviewColumn>& columns) {
  std::vector<std::vector<JunkGroup>> out;
  for (const ReviewColumn& column : columns) {
    // The inner vector is opened before its groups are copied, so an empty column would still show
    // up as an empty entry in the comparison.
    out.emplace_back();
    for (const ReviewGroup& group : column) out.back().push_back(group.group);
  }
  return out;
}

}  // namespace

// Idle and scanning share a row with step 0 current; done keeps step 2 as the current index, and
// only its semibold flag tells it apart from a passed step.
TEST(QuickCleanSteps, EachPhaseLooksAsItsRowOfTheTable) {
  struct Case {
    QuickCleanPhase phase;
    int current;
    StepLook scan, review, clean;
    bool connector1, connector2;
  };
  StepLook doneClean = behind();
  doneClean.semibold = true;  // the last step stays current, ticked
  const Case cases[] = {
      {QuickCleanPhase::idle, 0, current("1"), ahead("2"), ahead("3"), false, false},
      {QuickCleanPhase::scanning, 0, current("1"), ahead("2"), ahead("3"), false, false},
      {QuickCleanPhase::review, 1, behind(), current("2"), ahead("3"), true, false},
      {QuickCleanPhase::cleaning, 2, behind(), behind(), current("3"), true, true},
      {QuickCleanPhase::done, 2, behind(), behind(), doneClean, true, true},
  };
  for (const Case& c : cases) {
    // The phase is streamed as a number so a failed expectation names the row it came from.
    const int phase = static_cast<int>(c.phase);
    EXPECT_EQ(currentQuickCleanStep(c.phase), c.current) << phase;
    EXPECT_EQ(stepLook(0, c.phase), c.scan) << phase;
    EXPECT_EQ(stepLook(1, c.phase), c.review) << phase;
    EXPECT_EQ(stepLook(2, c.phase), c.clean) << phase;
    // Connector i joins step i to step i+1 and fills once step i+1 is reached: review fills the
    // first, while cleaning and done fill both.
    EXPECT_EQ(connectorFilled(0, c.phase), c.connector1) << phase;
    EXPECT_EQ(connectorFilled(1, c.phase), c.connector2) << phase;
  }
  EXPECT_EQ(quickCleanStepTitle(0), "Scan");
  EXPECT_EQ(quickCleanStepTitle(1), "Review");
  EXPECT_EQ(quickCleanStepTitle(2), "Clean");
}

// By the case comments, a group weighs 1.5 plus its number of findings, and each group in group
// order joins the lighter column.
TEST(ReviewGroups, GroupsInGroupOrderOverTwoBalancedColumns) {
  struct Case {
    const char* name;
    std::vector<JunkFinding> findings;
    std::vector<std::vector<JunkGroup>> columns;
  };
  using enum JunkGroup;
  // No findings gives no columns at all rather than two empty ones, and a single group gives a
  // single column.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one group stands alone", {findingOf("user-caches", {{"/c", 1}})}, {{system}}},
      // 3, 1 and 1 findings: left (4.5), right (2.5), right (5.0).
      {"3, 1, 1",
       {findingOf("user-caches", {{"/c", 1}}), findingOf("trash", {{"/t", 1}}), findingOf("user-logs", {{"/l", 1}}),
        findingOf("saved-state", {{"/s", 1}}), findingOf("npm-cache", {{"/n", 1}})},
       {{system}, {trash, developer}}},
      {"equal groups go left then right",
       {findingOf("npm-cache", {{"/n", 1}}), findingOf("trash", {{"/t", 1}})},
       {{trash}, {developer}}},
      // A tie after two groups sends the third left again.
      {"ties go left",
       {findingOf("trash", {{"/t", 1}}), findingOf("mail-downloads", {{"/m", 1}}),
        findingOf("ios-updates", {{"/i", 1}})},
       {{trash, devices}, {mail}}},
  };
  // Findings are listed out of group order in several cases, so each one also checks that
  // placement follows group order and not list order.
  for (const Case& c : cases) EXPECT_EQ(groupsOf(buildReviewGroups(c.findings)), c.columns) << c.name;

  // Findings keep the order of the list under their group.
  const std::vector<JunkFinding> findings = {findingOf("user-logs", {{"/l", 1}}), findingOf("trash", {{"/t", 1}}),
                                             findingOf("user-caches", {{"/c", 1}})};
  // user-logs at index 0 and user-caches at index 2 both fall under system, which weighs 3.5 and
  // goes left; trash at index 1 weighs 2.5 and goes right.
  const auto columns = buildReviewGroups(findings);
  // Asserted rather than expected, so the indexing below never reads past a missing column.
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0][0].findings, (std::vector<size_t>{0, 2}));
  EXPECT_EQ(columns[1][0].findings, (std::vector<size_t>{1}));
}

TEST(ReviewGroups, SumsCountWhatTheFindingsHold) {
  const std::vector<JunkFinding> findings = {
      findingOf("user-caches", {{"/c/a", 3000}, {"/c/b", 2000}}),
      findingOf("user-logs", {{"/l/a", 700}}),
      findingOf("saved-state", {{"/s/a", 0}}),
      findingOf("old-installers", {{"/d/a.dmg", 9000}}),
  };
  // 3000 + 2000 bytes from the two items of the first finding.
  EXPECT_EQ(findingTotal(findings[0]), 5000);
  // Only the listed indices are summed: 5000 + 700 + 0 = 5700, and the installer at index 3 stays
  // out.
  EXPECT_EQ(groupTotal(findings, ReviewGroup{JunkGroup::system, {0, 1, 2}}), 5700);
  struct Case {
    std::set<std::string> selection;
    int64_t size;
  };
  // The selection holds rule ids; for example, user-caches with old-installers gives 5000 + 9000 =
  // 14000.
  const Case cases[] = {
      {{}, 0},
      {{"user-caches", "user-logs"}, 5700},
      {{"user-caches", "old-installers"}, 14000},
      {{"saved-state"}, 0},         // ticked, but nothing to free
      {{"trash", "npm-cache"}, 0},  // ticked rules without a finding count for nothing
  };
  for (const Case& c : cases) EXPECT_EQ(selectedSize(findings, c.selection), c.size);

  // A damaged size cannot wrap a total around.
  const JunkFinding huge = findingOf("user-caches", {{"/a", INT64_MAX}, {"/b", INT64_MAX}});
  // Two INT64_MAX items stop at INT64_MAX instead of wrapping negative.
  EXPECT_EQ(findingTotal(huge), INT64_MAX);
  // The clamp holds at the low end too.
  EXPECT_EQ(saturatingAdd(INT64_MIN, -1), INT64_MIN);
}

// The headline, the cards and the button promise only what the clean will take: an item that is not
// safe where it really lies (reached through a link, say) is left alone by the unattended clean.
TEST(ReviewGroups, SumsLeaveOutWhatTheCleanLeavesAlone) {
  struct Case {
    const char* name;
    // Item sizes are powers of two in thousands, so each total shows exactly which items were
    // dropped: one under review takes 2000 out of 7000, and one protected takes 1000 out.
    std::vector<Risk> risks;  // of items of 1,000, 2,000, 4,000 bytes
    int64_t total;
  };
  const Case cases[] = {
      {"all safe", {Risk::safe, Risk::safe, Risk::safe}, 7000},
      {"one needs review", {Risk::safe, Risk::review, Risk::safe}, 5000},
      {"one protected", {Risk::protected_, Risk::safe, Risk::safe}, 6000},
      {"none safe", {Risk::review, Risk::review, Risk::protected_}, 0},
  };
  for (const Case& c : cases) {
    JunkFinding finding = findingOf("user-caches", {{"/c/a", 1000}, {"/c/b", 2000}, {"/c/c", 4000}});
    // Each item's verdict is overwritten before the finding is copied into the list below.
    for (size_t i = 0; i < c.risks.size(); ++i) finding.items[i].verdict.risk = c.risks[i];
    // The safe 300-byte trash finding checks that the selection drops only the unsafe items and
    // keeps the rest of what is ticked.
    const std::vector<JunkFinding> findings = {finding, findingOf("trash", {{"/t/a", 300}})};
    EXPECT_EQ(findingTotal(findings[0]), c.total) << c.name;
    EXPECT_EQ(groupTotal(findings, ReviewGroup{JunkGroup::system, {0}}), c.total) << c.name;
    EXPECT_EQ(selectedSize(findings, {"user-caches", "trash"}), c.total + 300) << c.name;
  }
}

// Emptying the Trash takes out of History's reach what Tolvex moved there and nobody restored yet.
TEST(ReviewGroups, TheTrashRowCountsWhatHistoryCouldStillRestore) {
  // Three Trash items, one of them without an extension, so the near-miss history path below can
  // be told apart.
  const JunkFinding trash = findingOf("trash", {{"/T/files/a.txt", 10}, {"/T/files/b", 10}, {"/T/files/c", 10}});
  // Only the trash path and the restored flag vary between entries; the id, time, original path
  // and size stay fixed.
  auto entry = [](std::optional<std::string> trashPath, bool restored = false) {
    return HistoryEntry{"ID", 1.8e9, "/home/al/x", std::move(trashPath), 10, restored};
  };
  struct Case {
    const char* name;
    std::vector<HistoryEntry> entries;
    int64_t count;
    const char* note;
  };
  // An entry counts only when its trash path equals an item path exactly and it is not restored: a
  // null path, a restored entry, another directory and "/T/files/a" against "a.txt" all count 0.
  const Case cases[] = {
      {"no history", {}, 0, "Emptying the Trash can\u2019t be undone."},
      {"removed for good, restored, elsewhere",
       {entry(std::nullopt), entry("/T/files/a.txt", true), entry("/other/files/a.txt"), entry("/T/files/a")},
       0,
       "Emptying the Trash can\u2019t be undone."},
      {"two still there",
       {entry("/T/files/a.txt"), entry("/T/files/c"), entry("/T/files/b", true)},
       2,
       "Emptying the Trash can\u2019t be undone. It also takes 2 items removed with Tolvex that History can still "
       "restore."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(restorableInTrash(trash, c.entries), c.count) << c.name;
    EXPECT_EQ(trashRowNote(c.count), QString::fromUtf8(c.note)) << c.name;
  }
}

TEST(ReviewGroups, EachGroupHasItsSymbol) {
  const std::pair<JunkGroup, const char*> expected[] = {
      {JunkGroup::system, "sparkles"}, {JunkGroup::trash, "trash.fill"},
      {JunkGroup::mail, "paperclip"},  {JunkGroup::developer, "hammer.fill"},
      {JunkGroup::devices, "iphone"},  {JunkGroup::downloads, "arrow.down.circle.fill"},
  };
  for (const auto& [group, symbol] : expected) EXPECT_EQ(junkGroupSymbol(group), symbol);
  // The title carries an ampersand and is checked on its own, apart from the symbol table.
  EXPECT_EQ(junkGroupTitle(JunkGroup::devices), "iPhone & iPad");
}

TEST(QuickCleanTexts, TheStartSentenceAndTheCleanButton) {
  // Sizes use decimal units here: 10^12 bytes reads as 1 TB.
  EXPECT_EQ(idleVolumeSentence(VolumeInfo{"Disk", 1'000'000'000'000, 400'000'000'000, 400'000'000'000}),
            "You have 400 GB free of 1 TB. Tolvex only looks for files that the system and your apps can recreate.");
  // With no volume figures there is no sentence at all.
  EXPECT_FALSE(idleVolumeSentence(std::nullopt));
  // Used space is total minus the third field: 1000 - 250 = 750.
  EXPECT_EQ(idleUsedSpace(VolumeInfo{"Disk", 1000, 250, 250}), 750);
  // INT64_MAX minus -10 would overflow, so the result clamps at INT64_MAX.
  EXPECT_EQ(idleUsedSpace(VolumeInfo{"Disk", INT64_MAX, -10, 0}), INT64_MAX);
  EXPECT_EQ(cleanButtonText(1'500'000), "Clean 1.5 MB");
  EXPECT_EQ(cleanButtonText(0), "Clean Zero KB");
  // A negative size reads like zero instead of showing a minus sign.
  EXPECT_EQ(cleanButtonText(-5), "Clean Zero KB");
}

TEST(QuickCleanTexts, TheResultLines) {
  // Builds a report whose failures and protected skips carry distinct paths, so only their counts
  // matter to the texts.
  auto report = [](int64_t freed, int64_t trashed, int failures, int skipped) {
    DeletionReport r;
    r.freed = freed;
    r.movedToTrash = trashed;
    for (int i = 0; i < failures; ++i) r.failures.push_back({"", "/f" + std::to_string(i), "In use."});
    for (int i = 0; i < skipped; ++i) r.skippedProtected.push_back({"", "/p" + std::to_string(i), "Protected."});
    return r;
  };
  // The third field drives the free-space line, 412,300,000,000 bytes reading as 412.3 GB.
  const std::optional<VolumeInfo> volume = VolumeInfo{"Disk", 1'000'000'000'000, 412'300'000'000, 0};
  struct Case {
    const char* name;
    std::optional<DeletionReport> report;
    std::optional<VolumeInfo> volume;
    DoneTexts texts;
  };
  // Cleaned is freed plus moved to the Trash: 1 MB + 1 MB gives "2 MB cleaned". Protected skips
  // add no untouched line, while failures do, with a thousands separator at 1,234.
  const Case cases[] = {
      {"only in the Trash",
       report(0, 500'000'000, 0, 0),
       volume,
       {"500 MB cleaned", "500 MB is in the Trash until you empty it.", std::nullopt, "You now have 412.3 GB free."}},
      {"all removed for good",
       report(2'000'000, 0, 0, 0),
       volume,
       {"2 MB cleaned", std::nullopt, std::nullopt, "You now have 412.3 GB free."}},
      {"failures are counted",
       report(1'000'000, 1'000'000, 3, 0),
       std::nullopt,
       {"2 MB cleaned", "1 MB is in the Trash until you empty it.",
        "3 items were in use or protected and were left untouched.", std::nullopt}},
      {"protected items skipped are not",
       report(1'000'000, 0, 0, 2),
       std::nullopt,
       {"1 MB cleaned", std::nullopt, std::nullopt, std::nullopt}},
      {"nothing removed",
       report(0, 0, 0, 0),
       std::nullopt,
       {"Zero KB cleaned", std::nullopt, std::nullopt, std::nullopt}},
      {"no report", std::nullopt, volume, {std::nullopt, std::nullopt, std::nullopt, "You now have 412.3 GB free."}},
      {"many failures, grouped",
       report(0, 0, 1234, 0),
       std::nullopt,
       {"Zero KB cleaned", std::nullopt, "1,234 items were in use or protected and were left untouched.",
        std::nullopt}},
  };
  // The whole DoneTexts is compared at once, so a line that should be absent must come back as
  // nullopt.
  for (const Case& c : cases) EXPECT_EQ(doneTexts(c.report, c.volume), c.texts) << c.name;
}

TEST(Spring, SettlesAtOneAndBouncesOnlyBelowFullDamping) {
  struct Case {
    Spring spring;
    bool overshoots;
  };
  // The second field is damping: 1.0 is full damping and must not pass 1, while 0.55 and 0.85 sit
  // below it and must overshoot.
  for (const Case& c : {Case{{0.45, 1.0}, false}, Case{{0.6, 0.55}, true}, Case{{0.5, 0.85}, true}}) {
    EXPECT_EQ(c.spring.value(0), 0);
    double peak = 0;
    // Sampled every 5 ms over 3 s; a peak has to clear 1.001 to count as an overshoot, so rounding
    // just above 1 is not mistaken for one.
    for (int ms = 0; ms <= 3000; ms += 5) peak = std::max(peak, c.spring.value(ms / 1000.0));
    EXPECT_EQ(peak > 1.001, c.overshoots) << c.spring.damping;
    const int settle = c.spring.settleMs();
    // The settle time has to exceed half the response in milliseconds, for example 225 ms for
    // 0.45, and stay under 2 s.
    EXPECT_GT(settle, 1000 * c.spring.response / 2) << c.spring.damping;
    EXPECT_LT(settle, 2000) << c.spring.damping;
    // From the settle time on, samples every 7 ms for a further second stay within 0.005 of 1, so
    // no late bounce is missed.
    for (int ms = settle; ms <= settle + 1000; ms += 7)
      EXPECT_NEAR(c.spring.value(ms / 1000.0), 1.0, 0.005) << c.spring.damping << " at " << ms;
  }
}
