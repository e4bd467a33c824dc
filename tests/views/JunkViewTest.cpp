// The Junk screen: searching on the first visit, sections and rules, opening rules, ticks, and the
// clean through the reviewed deletion, on findings of a fake finder and on real junk in a fixture home.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/ObjectNames.h"
#include "app/UiText.h"
#include "app/components/PageHeader.h"
#include "app/components/SelectionBar.h"
#include "shell/ConfirmDeletionDialog.h"
#include "support/JunkFixtures.h"
#include "support/qt/FakeEngines.h"
#include "support/qt/ScreenHost.h"
#include "views/ExplorerFixture.h"
#include "views/cleanup/JunkList.h"
#include "views/cleanup/JunkView.h"

namespace tolvex {
namespace {

using namespace tolvex::test;
using Kind = JunkRow::Kind;

// A store whose junk finder answers what the test scripts (the real finder when none is given), and
// the Junk screen in a window of the usual size.
struct JunkHarness : ScreenHost<JunkView> {
  Scripted<std::vector<JunkFinding>> finder;

  explicit JunkHarness(bool fakeFinder = true) {
    AppEnvironment env = f.environment();
    if (fakeFinder)
      env.findJunk = [finder = finder](const std::vector<JunkRule>&, bool, double) { return finder.take(); };
    start(env);
  }

  void waitForFindings() {
    ASSERT_TRUE(waitUntil([&] { return !state->junkLoading(); }));
    settle();
  }

  JunkList* list() const { return view->list(); }
  JunkListModel* model() const { return list()->junkModel(); }
  int rowCount() const { return model()->rowCount(); }
  QModelIndex index(int row) const { return model()->index(row); }
  Kind kind(int row) const { return static_cast<Kind>(index(row).data(JunkListModel::KindRole).toInt()); }
  QString text(int row) const { return index(row).data().toString(); }
  // The row of the rule `id`.
  int ruleRow(const std::string& id) const {
    for (int r = 0; r < rowCount(); ++r)
      if (kind(r) == Kind::rule && index(r).data(JunkListModel::RuleIdRole).toString() == QString::fromStdString(id))
        return r;
    ADD_FAILURE() << "no row for rule " << id;
    return -1;
  }
  // The rows as the user reads them: "[name]" for sections, the title for rules and items.
  std::vector<QString> sectionTitles() const {
    std::vector<QString> out;
    for (int r = 0; r < rowCount(); ++r)
      if (kind(r) == Kind::section) out.push_back(text(r));
    return out;
  }
  // Clicks like a user: on the chevron or the box of a row, scrolled into view first.
  void click(int row, JunkListDelegate::Hit where) {
    list()->scrollTo(index(row));
    settle();
    const QRect rect = list()->visualRect(index(row));
    const QRect target = where == JunkListDelegate::Hit::chevron
                             ? JunkListDelegate::chevronRect(rect)
                             : JunkListDelegate::checkRect(static_cast<Kind>(kind(row)), rect);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, target.center());
    settle();
  }
  // Shows the screen with what the finder answers and opens the rule `id`: its row.
  int openRule(const std::string& id) {
    open();
    waitForFindings();
    const int rule = ruleRow(id);
    click(rule, JunkListDelegate::Hit::chevron);
    return rule;
  }
  bool checked(int row) const { return index(row).data(JunkListModel::CheckedRole).toBool(); }
  double opacity(int row) const { return index(row).data(JunkListModel::OpacityRole).toDouble(); }
  SelectionBar* bar() const { return view->selectionBar(); }
  QString barCount() const { return bar()->findChild<QLabel*>(QLatin1String(names::selectionBarCount))->text(); }
  void pressBar(const char* name) {
    QTest::mouseClick(bar()->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    settle();
  }
};

std::vector<FoundItem> itemsIn(const std::string& folder, int count, int64_t size = 4096) {
  std::vector<FoundItem> items;
  for (int i = 0; i < count; ++i) items.emplace_back(folder + "/entry" + std::to_string(i), size);
  return items;
}

TEST(JunkView, FirstVisitSearchesOnceLaterVisitsShowWhatWasFoundAndScanAgainAlwaysSearches) {
  JunkHarness h;
  h.finder.answer({findingOf("user-caches", {{"/h/Library/Caches/a", 8192}})});
  auto gate = h.finder.holdCall(1);
  JunkView* view = h.open();
  EXPECT_EQ(view->header()->title(), "Junk");
  EXPECT_EQ(view->header()->subtitle(), QStringLiteral("Everything Quick Clean checks, item by item."));
  EXPECT_EQ(view->scanAgainButton()->text(), "Scan Again");
  EXPECT_EQ(view->scanAgainButton()->property("sfSymbol").toString(), "arrow.clockwise");
  ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
  EXPECT_EQ(h.finder.calls(), 1);
  EXPECT_TRUE(view->isSearchingShown());
  EXPECT_TRUE(view->findChild<QWidget*>(QLatin1String(names::junkSearching))->isVisible());
  EXPECT_FALSE(view->scanAgainButton()->isEnabled());
  gate->open();
  h.waitForFindings();
  EXPECT_FALSE(view->isSearchingShown());
  EXPECT_TRUE(view->scanAgainButton()->isEnabled());
  EXPECT_EQ(h.sectionTitles(), std::vector<QString>{"System Junk"});

  // A later visit shows the findings at once; "Scan Again" searches while they stay on screen.
  view = h.open();
  EXPECT_EQ(h.finder.calls(), 1);
  EXPECT_EQ(h.rowCount(), 2);
  auto second = h.finder.holdCall(2);
  QTest::mouseClick(view->scanAgainButton(), Qt::LeftButton);
  settle();
  ASSERT_TRUE(waitUntil([&] { return second->someoneWaiting(); }));
  EXPECT_EQ(h.finder.calls(), 2);
  EXPECT_FALSE(view->isSearchingShown());
  EXPECT_EQ(h.rowCount(), 2);
  EXPECT_FALSE(view->scanAgainButton()->isEnabled());
  second->open();
  h.waitForFindings();
  EXPECT_TRUE(view->scanAgainButton()->isEnabled());
}

TEST(JunkView, SectionsInCategoryOrderAndNothingFoundIsAnEmptyList) {
  JunkHarness h;
  h.finder.answer({findingOf("old-installers", {{"/h/Downloads/a.dmg", 90000}}),
                   findingOf("npm-cache", {{"/h/.npm/_cacache/x", 50000}}),
                   findingOf("user-logs", {{"/h/Library/Logs/y", 40000}})});
  h.open();
  h.waitForFindings();
  EXPECT_EQ(h.sectionTitles(), (std::vector<QString>{"System Junk", "Developer", "Downloads"}));
  const int logs = h.ruleRow("user-logs");
  EXPECT_EQ(h.text(logs), "X session logs");
  EXPECT_EQ(h.index(logs).data(JunkListModel::CountTextRole).toString(), "1 item");
  EXPECT_EQ(h.index(logs).data(JunkListModel::SizeTextRole).toString(), "40 KB");
  EXPECT_EQ(h.index(logs).data(JunkListModel::ExplanationRole).toString(),
            "What the display server and your X sessions wrote (~/.local/share/xorg, ~/.xsession-errors). Only "
            "useful for diagnosing problems.");

  h.finder.answer({});
  QTest::mouseClick(h.view->scanAgainButton(), Qt::LeftButton);
  h.waitForFindings();
  EXPECT_EQ(h.rowCount(), 0);
  EXPECT_FALSE(h.view->isSearchingShown());
  EXPECT_FALSE(h.bar()->isVisible());
}

// The list's keys (Tab in, arrows, Space) show where they act: a ring round the current row while the
// list has the keyboard, following the arrows; none once the focus has gone.
TEST(JunkView, TheKeyboardsCurrentRowShowsARing) {
  JunkHarness h;
  h.finder.answer({findingOf("user-caches", itemsIn("/h/Library/Caches", 2)),
                   findingOf("user-logs", itemsIn("/h/Library/Logs", 2, 1000))});
  h.open();
  h.waitForFindings();
  JunkList* list = h.list();
  // The ring's colour where the ring's left edge crosses the middle of `row`, or nothing.
  auto ringAt = [&](int row) {
    const QImage shot = list->viewport()->grab().toImage();
    const QRect rect = list->visualRect(h.index(row));
    const QColor seen = shot.pixelColor(rect.left() + CleanupList::kInset - 8 + 1, rect.center().y());
    const QColor ring = list->palette().color(QPalette::Highlight);
    return std::abs(seen.red() - ring.red()) + std::abs(seen.green() - ring.green()) +
               std::abs(seen.blue() - ring.blue()) <
           120;
  };
  h.view->scanAgainButton()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(h.view->scanAgainButton(), Qt::Key_Tab);  // Tab on into the list, as a user does
  settle();
  ASSERT_EQ(QApplication::focusWidget(), list);
  ASSERT_TRUE(list->currentIndex().isValid());
  const int first = list->currentIndex().row();
  EXPECT_TRUE(ringAt(first));
  QTest::keyClick(list, Qt::Key_Down);
  settle();
  const int second = list->currentIndex().row();
  ASSERT_NE(second, first);
  EXPECT_TRUE(ringAt(second));
  EXPECT_FALSE(ringAt(first)) << "the ring moves with the current row";
  // Space ticks the rule under the ring.
  const int rule = h.ruleRow("user-caches");
  list->setCurrentIndex(h.index(rule));
  QTest::keyClick(list, Qt::Key_Space);
  settle();
  EXPECT_TRUE(h.checked(rule));
  EXPECT_TRUE(ringAt(rule));
  // Elsewhere with the keyboard: no ring is left behind.
  h.view->scanAgainButton()->setFocus(Qt::TabFocusReason);
  settle();
  EXPECT_FALSE(ringAt(rule));
}

TEST(JunkView, AnOpenRuleListsAtMost300ItemsAndItsBoxTicksEveryItem) {
  JunkHarness h;
  h.finder.answer({findingOf("user-caches", itemsIn("/h/Library/Caches", 301)),
                   findingOf("user-logs", itemsIn("/h/Library/Logs", 300, 1000))});
  h.open();
  h.waitForFindings();
  const int caches = h.ruleRow("user-caches");
  EXPECT_EQ(h.index(caches).data(JunkListModel::ChevronLabelRole).toString(), "Expand");
  h.click(caches, JunkListDelegate::Hit::chevron);
  EXPECT_EQ(h.view->expanded(), StringSet{"user-caches"});
  EXPECT_EQ(h.index(caches).data(JunkListModel::ChevronLabelRole).toString(), "Collapse");
  EXPECT_EQ(h.list()->chevronAngle("user-caches", true), 90.0);
  EXPECT_EQ(h.kind(caches + 300), Kind::item);
  EXPECT_EQ(h.kind(caches + 301), Kind::more);
  EXPECT_EQ(h.text(caches + 301), QStringLiteral("\u2026 and 1 more"));

  h.click(h.ruleRow("user-logs"), JunkListDelegate::Hit::chevron);
  const int logs = h.ruleRow("user-logs");
  EXPECT_EQ(h.rowCount(), logs + 1 + 300);  // exactly 300: no "more" line

  // The rule's box ticks all 301 items, also the one not listed.
  h.click(caches, JunkListDelegate::Hit::check);
  EXPECT_TRUE(h.checked(caches));
  EXPECT_EQ(h.view->selected().size(), 301u);
  EXPECT_TRUE(h.bar()->isVisible());
  EXPECT_EQ(h.barCount(), "301 selected");
  EXPECT_TRUE(h.checked(caches + 1));

  // One item off: the rule's box shows unticked, dimmed; a click ticks the whole rule again.
  h.click(caches + 1, JunkListDelegate::Hit::check);
  EXPECT_FALSE(h.checked(caches + 1));
  EXPECT_FALSE(h.checked(caches));
  EXPECT_EQ(h.opacity(caches), 0.6);
  EXPECT_EQ(h.barCount(), "300 selected");
  h.click(caches, JunkListDelegate::Hit::check);
  EXPECT_EQ(h.view->selected().size(), 301u);
  EXPECT_EQ(h.opacity(caches), 1.0);
  h.click(caches, JunkListDelegate::Hit::check);
  EXPECT_TRUE(h.view->selected().empty());
  EXPECT_FALSE(h.bar()->isVisible());

  // Closing the rule takes its items away again.
  h.click(caches, JunkListDelegate::Hit::chevron);
  EXPECT_EQ(h.kind(caches + 1), Kind::rule);
  EXPECT_EQ(h.list()->chevronAngle("user-caches", false), 0.0);
}

TEST(JunkView, ItemRowsShowNameDateAndSizeAndRevealFromTheirMenu) {
  JunkHarness h;
  FakeServices services;
  TreeBuilder tree(h.f.home / "Library/Caches");
  const std::string dated = tree.file("dated.cache", 100), epoch = tree.file("epoch.cache", 100);
  h.finder.answer({findingOf("user-caches", {{dated, 9000, 1.7e9}, {epoch, 8000, 0.0}, {h.f.home / "undated", 7000}})});
  h.open();
  h.waitForFindings();
  const int rule = h.ruleRow("user-caches");
  h.click(rule, JunkListDelegate::Hit::chevron);
  EXPECT_EQ(h.text(rule + 1), "dated.cache");
  EXPECT_EQ(h.index(rule + 1).data(JunkListModel::DateTextRole).toString(), "Nov 14, 2023");
  EXPECT_EQ(h.index(rule + 1).data(JunkListModel::SizeTextRole).toString(), "9 KB");
  EXPECT_EQ(h.index(rule + 2).data(JunkListModel::DateTextRole).toString(), QStringLiteral("\u2014"));
  EXPECT_TRUE(h.index(rule + 3).data(JunkListModel::DateTextRole).toString().isEmpty());

  // "Show in Files" from an item's menu; a rule row has no menu; a vanished item shows nothing.
  auto menuAt = [&](int row) {
    h.list()->scrollTo(h.index(row));
    emit h.list()->customContextMenuRequested(h.list()->visualRect(h.index(row)).center());
    settle();
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String(names::junkItemMenu) && w->isVisible()) menu = qobject_cast<QMenu*>(w);
    return menu;
  };
  EXPECT_EQ(menuAt(rule), nullptr);
  QMenu* menu = menuAt(rule + 1);
  ASSERT_TRUE(menu);
  QAction* reveal = menu->findChild<QAction*>(QLatin1String(names::junkMenuReveal));
  ASSERT_TRUE(reveal);
  EXPECT_EQ(reveal->text(), "Show in Files");
  reveal->trigger();
  menu->close();
  menu = menuAt(rule + 3);
  ASSERT_TRUE(menu);
  menu->findChild<QAction*>(QLatin1String(names::junkMenuReveal))->trigger();
  menu->close();
  EXPECT_EQ(services.revealed, std::vector<std::string>{dated});
}

// An item that really lies elsewhere (its rule's folder led there through a link) shows the badge of
// the verdict there, with its reason; the others show only their rule's.
TEST(JunkView, AnItemThatReallyLiesElsewhereShowsItsOwnBadge) {
  JunkHarness h;
  TreeBuilder tree(h.f.home / "Library/Caches");
  JunkFinding finding =
      findingOf("user-caches", {{tree.file("Work", 100), 9000}, {tree.file("plain.cache", 100), 8000}});
  finding.items[0].verdict = SafetyVerdict{Risk::review, "Personal file. Make sure you have a backup if it matters."};
  h.finder.answer({finding});
  h.open();
  h.waitForFindings();
  const int rule = h.ruleRow("user-caches");
  h.click(rule, JunkListDelegate::Hit::chevron);
  EXPECT_EQ(h.index(rule + 1).data(JunkListModel::ItemRiskRole).toInt(), static_cast<int>(Risk::review));
  EXPECT_TRUE(
      h.index(rule + 1).data(Qt::ToolTipRole).toString().endsWith("Make sure you have a backup if it matters."));
  EXPECT_EQ(h.index(rule + 2).data(JunkListModel::ItemRiskRole).toInt(), -1);
}

// A screen reader reads each row as it is painted, with its box ticked, not ticked or, for a rule
// with some of its items ticked, partly ticked, and a rule open or folded; the row the keys move to
// is the list's focused child.
TEST(JunkView, RowsReadWithTheirTicks) {
  JunkHarness h;
  h.finder.answer({findingOf("user-logs", {{"/h/Library/Logs/a.log", 3000}, {"/h/Library/Logs/b.log", 2000}})});
  const int rule = h.openRule("user-logs");
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(h.list());
  ASSERT_TRUE(iface && iface->tableInterface());
  auto cell = [&](int row) { return iface->tableInterface()->cellAt(row, 0); };
  auto state = [&](int row) {
    const QAccessible::State s = cell(row)->state();
    EXPECT_TRUE(s.checkable) << row;
    EXPECT_FALSE(s.checked && s.checkStateMixed) << row;
    return s.checkStateMixed ? "partly ticked" : s.checked ? "ticked" : "not ticked";
  };
  ASSERT_EQ(h.kind(rule + 1), Kind::item);
  EXPECT_TRUE(cell(rule)->state().expandable && cell(rule)->state().expanded);  // opened above
  EXPECT_FALSE(cell(rule + 1)->state().expandable);
  EXPECT_TRUE(cell(rule)->text(QAccessible::Name).contains(bytesText(5000)));
  EXPECT_TRUE(cell(rule + 1)->text(QAccessible::Name).startsWith(QStringLiteral("a.log, ")));
  EXPECT_STREQ(state(rule), "not ticked");
  h.click(rule + 1, JunkListDelegate::Hit::check);
  // Some of its items ticked: the rule reads so, not as unticked.
  EXPECT_STREQ(state(rule), "partly ticked");
  EXPECT_EQ(h.index(rule).data(Qt::CheckStateRole), QVariant(Qt::PartiallyChecked));
  EXPECT_STREQ(state(rule + 1), "ticked");
  EXPECT_STREQ(state(rule + 2), "not ticked");
  h.click(rule, JunkListDelegate::Hit::check);
  EXPECT_STREQ(state(rule), "ticked");
  EXPECT_FALSE(cell(0)->state().checkable);  // the section's title has no box

  EXPECT_EQ(iface->childCount(), h.list()->model()->rowCount());
  h.window->activateWindow();
  h.list()->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(waitUntil([&] { return h.list()->hasFocus(); }));
  h.list()->setCurrentIndex(h.index(rule + 1));
  ASSERT_TRUE(iface->focusChild());
  EXPECT_EQ(iface->focusChild()->text(QAccessible::Name), cell(rule + 1)->text(QAccessible::Name));
  EXPECT_EQ(iface->indexOfChild(iface->focusChild()), rule + 1);
  // Folded again, the rows below the rule are other rows: no cell names a row that went.
  h.click(rule, JunkListDelegate::Hit::chevron);
  EXPECT_TRUE(cell(rule)->state().expandable && !cell(rule)->state().expanded);
  EXPECT_EQ(iface->childCount(), h.list()->model()->rowCount());
  for (int row = 0; row < iface->childCount(); ++row)
    EXPECT_FALSE(cell(row)->text(QAccessible::Name).startsWith(QStringLiteral("a.log"))) << row;
}

// A rule with some of its items ticked draws a box of its own: neither the empty box of a rule with
// none ticked nor the ticked box of one with all, as the screen reader tells it.
TEST(JunkView, APartlyTickedRuleDrawsAPartlyTickedBox) {
  JunkHarness h;
  h.finder.answer({findingOf("user-logs", {{"/h/Library/Logs/a.log", 3000}, {"/h/Library/Logs/b.log", 2000}})});
  const int rule = h.openRule("user-logs");
  // The inside of the rule's box as drawn, without its border.
  auto box = [&] {
    const QImage shot = h.list()->viewport()->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    const QRect inside = JunkListDelegate::checkRect(Kind::rule, h.list()->visualRect(h.index(rule))).adjusted(2, 2, -2, -2);
    return shot.copy(QRect((inside.topLeft() * ratio), inside.size() * ratio));
  };
  // How many pixels of `a` differ clearly from `b`.
  auto differing = [](const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
        if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 30) ++count;
      }
    return count;
  };
  const QImage none = box();
  h.click(rule + 1, JunkListDelegate::Hit::check);
  ASSERT_EQ(h.index(rule).data(Qt::CheckStateRole), QVariant(Qt::PartiallyChecked));
  const QImage partly = box();
  h.click(rule + 2, JunkListDelegate::Hit::check);
  ASSERT_EQ(h.index(rule).data(Qt::CheckStateRole), QVariant(Qt::Checked));
  const QImage all = box();
  const int area = none.width() * none.height();
  ASSERT_GT(area, 0);
  EXPECT_GT(differing(partly, none), area / 5) << "a partly ticked rule draws more than an empty box";
  EXPECT_GT(differing(partly, all), area / 10) << "and not the ticked box either";
  EXPECT_GT(differing(all, none), area / 10);
}

TEST(JunkView, CleanPlansTheTickedItemsAsTheirRulesSayAndKeepsTheTicks) {
  JunkHarness h;
  JunkFinding retired = findingOf("user-caches", {{"/h/Library/Retired/thing", 5000}});
  retired.rule.id = "retired-rule";
  retired.items[0].ruleID = "retired-rule";
  h.finder.answer({findingOf("user-logs", {{"/h/Library/Logs/a.log", 3000}, {"/h/Library/Logs/b.log", 2000}}),
                   findingOf("old-installers", {{"/h/Downloads/c.dmg", 1000}}), retired});
  h.open();
  h.waitForFindings();
  for (const char* rule : {"user-logs", "retired-rule"}) h.click(h.ruleRow(rule), JunkListDelegate::Hit::check);
  EXPECT_EQ(h.barCount(), "3 selected");
  EXPECT_EQ(h.bar()->values().actionTitle, QStringLiteral("Clean\u2026"));
  EXPECT_FALSE(h.bar()->values().secondaryTitle);
  // The Delete key asks for the same sheet as the button.
  QTest::keyClick(h.list(), Qt::Key_Delete);
  ASSERT_TRUE(h.state->plan());
  const DeletionPlan byKey = *h.state->plan();
  h.state->dismissPlan();
  settle();
  h.pressBar(names::selectionBarAction);
  ASSERT_TRUE(h.state->plan());
  const DeletionPlan& plan = *h.state->plan();
  EXPECT_EQ(byKey.title, plan.title);
  EXPECT_EQ(byKey.items, plan.items);
  EXPECT_EQ(plan.title, "Clean Junk");
  // The item of a rule the table does not know is not planned: nothing says how it may go.
  ASSERT_EQ(plan.items.size(), 2u);
  EXPECT_EQ(plan.items[0].path, "/h/Library/Logs/a.log");
  EXPECT_EQ(plan.items[0].name, "a.log");
  EXPECT_EQ(plan.items[1].name, "b.log");
  for (const PlanItem& item : plan.items) {
    EXPECT_EQ(item.removal, Removal::permanent);
    EXPECT_EQ(item.verdict, h.state->verdictFor(item.path));
  }
  EXPECT_EQ(h.view->selected().size(), 3u);

  // Cancelling leaves the ticks; "Deselect" empties them and the bar goes.
  h.state->dismissPlan();
  settle();
  EXPECT_EQ(h.view->selected().size(), 3u);
  h.pressBar(names::selectionBarDeselect);
  EXPECT_TRUE(h.view->selected().empty());
  EXPECT_FALSE(h.bar()->isVisible());
  h.state->dismissPlan();
  QTest::keyClick(h.list(), Qt::Key_Delete);  // nothing ticked: nothing asked
  EXPECT_FALSE(h.state->plan());
}

TEST(JunkView, RealJunkCleanedThroughTheSheetGoesToTheTrashIntoHistoryAndComesBackWithUndo) {
  JunkHarness h(false);
  TreeBuilder home(h.f.home.home());
  const std::string cache = home.allocatedFile("Library/Caches/com.example.editor/blob.bin", 1 << 20);
  const std::string log = home.allocatedFile("Library/Logs/editor.log", 64 << 10);
  home.allocatedFile("Library/Developer/Xcode/Archives/Build.xcarchive/Info.plist", 256 << 10);
  h.open();
  h.waitForFindings();
  EXPECT_EQ(h.sectionTitles(), (std::vector<QString>{"System Junk", "Developer"}));
  const int archives = h.ruleRow("xcode-archives");
  EXPECT_EQ(h.text(archives), QStringLiteral("Xcode \u00B7 Archives"));
  h.click(archives, JunkListDelegate::Hit::check);
  h.click(h.ruleRow("user-logs"), JunkListDelegate::Hit::check);
  const int caches = h.ruleRow("user-caches");
  h.click(caches, JunkListDelegate::Hit::chevron);
  EXPECT_EQ(h.text(caches + 1), "com.example.editor");
  EXPECT_EQ(h.barCount(), "2 selected");
  h.pressBar(names::selectionBarAction);
  ASSERT_TRUE(h.state->plan());

  // Through the sheet, as the window presents it; review items need the tick.
  auto* sheet = new ConfirmDeletionDialog(*h.state, *h.state->plan(), h.window.get());
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->open();
  settle();
  if (auto* review = sheet->findChild<QCheckBox*>(QLatin1String(names::confirmReviewToggle));
      review && review->isVisible())
    QTest::mouseClick(review, Qt::LeftButton);
  QTest::mouseClick(sheet->findChild<QPushButton*>(QLatin1String(names::confirmDelete)), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return h.state->toast().has_value(); }));
  settle();

  // The archive (a rule that moves to the Trash) is in the Trash; the log (deleted for good) is gone.
  const std::string archive = h.f.home / "Library/Developer/Xcode/Archives/Build.xcarchive";
  EXPECT_FALSE(pathExists(archive));
  EXPECT_TRUE(pathExists(h.f.home.dataHome() + "/Trash/files/Build.xcarchive"));
  EXPECT_FALSE(pathExists(log));
  EXPECT_TRUE(pathExists(cache));
  ASSERT_EQ(h.state->history().entries().size(), 2u);
  ASSERT_TRUE(h.state->toast()->undoable.size() == 1u);
  EXPECT_EQ(h.state->toast()->undoable[0].originalPath, archive);

  // The deleted items leave the ticks; their rules stay, empty, unticked at full opacity.
  EXPECT_TRUE(h.view->selected().empty());
  EXPECT_FALSE(h.bar()->isVisible());
  const int emptied = h.ruleRow("xcode-archives");
  EXPECT_EQ(h.index(emptied).data(JunkListModel::CountTextRole).toString(), "0 items");
  EXPECT_EQ(h.index(emptied).data(JunkListModel::SizeTextRole).toString(), "Zero KB");
  EXPECT_FALSE(h.checked(emptied));
  EXPECT_EQ(h.opacity(emptied), 1.0);
  h.click(emptied, JunkListDelegate::Hit::check);
  EXPECT_TRUE(h.view->selected().empty());

  h.state->undoDeletion(h.state->toast()->undoable);
  EXPECT_TRUE(pathExists(archive + "/Info.plist"));
  EXPECT_EQ(h.state->toast()->message, QStringLiteral("1 item restored"));
}

}  // namespace
}  // namespace tolvex
