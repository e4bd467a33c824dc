// The pieces every cleanup screen shares: the group check mark, the junk rule's title line and
// revealing a path that may be gone.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/components/RiskBadge.h"
#include "model/JunkRule.h"
#include "support/TempHome.h"
#include "views/ExplorerFixture.h"
#include "views/cleanup/CleanupPieces.h"
#include "views/cleanup/logic/GroupCheck.h"

namespace tolvex {
namespace {

// Each row pairs a selection with a group: a group wholly inside the selection is all even when
// the selection holds more, a selection with no path of the group is none (an empty selection
// included), and any partial overlap is mixed whichever set is larger.
TEST(GroupCheck, AllNoneAndMixed) {
  struct Case {
    StringSet selection, group;
    GroupCheck expected;
  };
  const Case cases[] = {
      {{"/a", "/b", "/c"}, {"/a", "/b"}, GroupCheck::all},
      {{"/a", "/b"}, {"/a", "/b"}, GroupCheck::all},
      {{"/x"}, {"/a", "/b"}, GroupCheck::none},
      {{}, {"/a"}, GroupCheck::none},
      {{"/a"}, {"/a", "/b"}, GroupCheck::mixed},
      {{"/a", "/x", "/y", "/z"}, {"/a", "/b"}, GroupCheck::mixed},  // larger selection, partly inside
      {{"/b", "/c"}, {"/a", "/b", "/c", "/d"}, GroupCheck::mixed},
  };
  // Each case is checked independently, so one wrong answer does not hide the others.
  for (const Case& c : cases) EXPECT_EQ(groupCheckState(c.selection, c.group), c.expected);
}

// The empty-set edges: every set is a superset of the empty set, the empty set contains no path,
// and any set is disjoint from the empty set.
TEST(GroupCheck, SetTestsOnEmptySets) {
  EXPECT_TRUE(stringSetIsSuperset({}, {}));
  EXPECT_TRUE(stringSetIsSuperset({"/a"}, {}));
  EXPECT_FALSE(stringSetIsSuperset({}, {"/a"}));
  EXPECT_TRUE(stringSetIsDisjoint({}, {}));
  EXPECT_TRUE(stringSetIsDisjoint({"/a"}, {}));
  EXPECT_FALSE(stringSetIsDisjoint({"/a", "/b"}, {"/b"}));
}

TEST(RuleTitleLine, TitleBadgeAndRemovalWording) {
  JunkRule rule;
  rule.title = "User Caches";
  rule.risk = Risk::review;
  rule.removal = Removal::permanent;
  // ruleTitleLine hands back a widget with no parent, so the unique_ptr owns and deletes it at the
  // end of the test.
  std::unique_ptr<QWidget> line(ruleTitleLine(rule));
  EXPECT_EQ(line->findChild<QLabel*>("ruleTitle")->text(), "User Caches");
  // Removal::permanent reads as immediate deletion, and Removal::trash (below) as a move to Trash.
  EXPECT_EQ(line->findChild<QLabel*>("ruleRemoval")->text(), "Deleted immediately");
  ASSERT_NE(line->findChild<RiskBadge*>(), nullptr);
  EXPECT_EQ(line->findChild<RiskBadge*>()->risk(), Risk::review);
  // The full badge says its words itself; only the compact one needs them as its tooltip.
  EXPECT_TRUE(line->findChild<RiskBadge*>()->toolTip().isEmpty());

  rule.removal = Removal::trash;
  EXPECT_EQ(ruleRemovalText(rule), "Moved to Trash");
}

// FakeServices records every path passed to the reveal service; of the three calls, only the
// existing directory reaches it, so the missing file and the empty path are dropped before the
// service is called.
TEST(RevealPath, AnExistingItemIsShownAMissingOneIsNot) {
  test::FakeServices services;
  test::TempDir dir;
  revealPathInFileManager(dir.path());
  revealPathInFileManager(dir / "gone.txt");
  revealPathInFileManager("");
  EXPECT_EQ(services.revealed, std::vector<std::string>{dir.path()});
}

// refreshButtonLabel sets both the visible text and the "sfSymbol" property the button draws its
// icon from.
TEST(RefreshButton, ReadsRefreshWithItsSymbol) {
  QPushButton button;
  refreshButtonLabel(&button);
  EXPECT_EQ(button.text(), "Refresh");
  EXPECT_EQ(button.property("sfSymbol").toString(), "arrow.clockwise");
  EXPECT_FALSE(searchSymbolImage().isNull());
}

}  // namespace
}  // namespace tolvex
