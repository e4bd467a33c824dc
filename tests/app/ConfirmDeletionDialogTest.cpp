// The deletion confirmation sheet: its groups, texts, tick, keys, and what confirming really deletes.
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTranslator>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "app/ObjectNames.h"
#include "engines/JunkFinder.h"
#include "app/components/SymbolView.h"
#include "model/Formatting.h"
#include "platform/Paths.h"
#include "shell/ConfirmDeletionDialog.h"
#include "support/FileState.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

PlanItem dialogItem(const std::string& path, Risk risk, int64_t size = 1000, const std::string& reason = "because") {
  return PlanItem{path, lastPathComponent(path), size, Removal::trash, SafetyVerdict{risk, reason}};
}

QString bytes(int64_t n) { return QString::fromStdString(formatBytes(n)); }

struct Row {
  bool header;
  Risk risk;
  QString text;  // header text, or the item's name
  qreal opacity;
};

// A store and a window that presents sheets for its plans, as the main window does.
struct SheetFixture {
  AppFixture f;
  std::unique_ptr<AppState> state;
  QWidget window;

  SheetFixture() : state(std::make_unique<AppState>(f.environment())) {
    state->waitForBackgroundWork();
    waitOrFail([&] { return !state->isRestoringScan(); }, "the saved scan is restored");
    window.resize(1040, 680);
    window.show();
  }

  ConfirmDeletionDialog* request(const std::vector<PlanItem>& items,
                                 const QString& title = QStringLiteral("Delete Items")) {
    state->requestDeletion(items, title);
    EXPECT_TRUE(state->plan());
    return present();
  }
  ConfirmDeletionDialog* present() {
    auto* dialog = new ConfirmDeletionDialog(*state, *state->plan(), &window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    QApplication::processEvents();
    return dialog;
  }

  template <typename T>
  static T* child(QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QLatin1String(name));
  }
  static QPushButton* deleteButton(QWidget* d) { return child<QPushButton>(d, names::confirmDelete); }
  static QPushButton* cancelButton(QWidget* d) { return child<QPushButton>(d, names::confirmCancel); }
  static QCheckBox* toggle(QWidget* d) { return child<QCheckBox>(d, names::confirmReviewToggle); }
  static QString total(QWidget* d) { return child<QLabel>(d, names::confirmTotal)->text(); }
  static std::vector<Row> rows(QWidget* d) {
    QAbstractItemModel* model = child<QListView>(d, names::confirmList)->model();
    std::vector<Row> out;
    for (int r = 0; r < model->rowCount(); ++r) {
      const QModelIndex i = model->index(r, 0);
      out.push_back({i.data(ConfirmDeletionModel::IsHeaderRole).toBool(),
                     static_cast<Risk>(i.data(ConfirmDeletionModel::RiskRole).toInt()), i.data().toString(),
                     i.data(ConfirmDeletionModel::IsHeaderRole).toBool()
                         ? 1.0
                         : i.data(ConfirmDeletionModel::OpacityRole).toReal()});
    }
    return out;
  }
  // Keys go where a user's keys go: to the widget with the focus, from where they travel up.
  static void press(QWidget* d, Qt::Key key) {
    QWidget* target = d->focusWidget() ? d->focusWidget() : d;
    QTest::keyClick(target, key);
    QApplication::processEvents();
  }
  void waitForToast() {
    ASSERT_TRUE(waitUntil([&] { return state->toast().has_value(); }));
  }
};

// In `home`, a cache folder reached through a link (~/.cache-link leads to ~/disk2/cache, which holds
// app/blob) and a plain folder holding a file (~/plain/file).
void makeLinkedAndPlainFolders(const std::string& home) {
  ASSERT_TRUE(makeFolders(home + "/disk2/cache/app"));
  ASSERT_TRUE(makeFolders(home + "/plain"));
  ASSERT_EQ(::symlink((home + "/disk2/cache").c_str(), (home + "/.cache-link").c_str()), 0);
  writeBytes(home + "/disk2/cache/app/blob", "x");
  writeBytes(home + "/plain/file", "x");
}

}  // namespace

TEST(ConfirmDeletionDialog, IsAWindowModalSheetOfThePlan) {
  SheetFixture s;
  QPointer<ConfirmDeletionDialog> d = s.request({dialogItem("/tmp/a", Risk::safe)}, QStringLiteral("Leftovers of Foo"));
  EXPECT_EQ(d->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(SheetFixture::child<QLabel>(d, names::confirmTitle)->text(), QStringLiteral("Leftovers of Foo"));
  EXPECT_EQ(d->planId(), s.state->plan()->id);
  EXPECT_TRUE(SheetFixture::deleteButton(d)->isDefault());
  EXPECT_TRUE(SheetFixture::cancelButton(d)->autoDefault());  // Return on a focused Cancel cancels
  EXPECT_EQ(SheetFixture::child<SymbolView>(d, names::symbolView)->property("sfSymbol").toString(),
            QStringLiteral("trash.circle.fill"));
}

// The sheet opens at its designed size where the screen's free area holds it and within that area
// where it does not; it can be resized, its list scrolls, and its tick and buttons stay in view, down
// to its smallest size. (Run again by ctest at 150 % on a 1280×720 screen, which is 853×480.)
TEST(ConfirmDeletionDialog, FitsTheScreenWithItsListScrollingAndItsButtonsInView) {
  SheetFixture s;
  std::vector<PlanItem> items;
  const Risk risks[] = {Risk::safe, Risk::review, Risk::protected_};
  for (int i = 0; i < 30; ++i) items.push_back(dialogItem("/s/item" + std::to_string(i), risks[i % 3]));
  QPointer<ConfirmDeletionDialog> d = s.request(items);
  const QRect available = d->screen()->availableGeometry();
  const QSize designed(ConfirmDeletionDialog::kWidth, ConfirmDeletionDialog::kHeight);
  SCOPED_TRACE(QStringLiteral("free area %1×%2").arg(available.width()).arg(available.height()).toStdString());
  if (available.width() >= designed.width() && available.height() >= designed.height()) {
    EXPECT_EQ(d->size(), designed);
  }
  EXPECT_TRUE(available.contains(d->frameGeometry()));
  EXPECT_LT(d->minimumSize().height(), d->maximumSize().height()) << "it can be resized";
  EXPECT_LT(d->minimumSize().width(), d->maximumSize().width());
  QListView* list = SheetFixture::child<QListView>(d, names::confirmList);
  auto expectInView = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "the list scrolls";
    EXPECT_GT(list->height(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{SheetFixture::toggle(d), SheetFixture::cancelButton(d),
                                                      SheetFixture::deleteButton(d)}) {
      SCOPED_TRACE(w->objectName().toStdString());
      EXPECT_TRUE(w->isVisible());
      const QRect inSheet(w->mapTo(d, QPoint(0, 0)), w->size());
      EXPECT_TRUE(d->rect().contains(inSheet));
      EXPECT_TRUE(available.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())));
    }
  };
  expectInView("as it opens");
  d->resize(d->minimumSize());
  QApplication::processEvents();
  expectInView("at its smallest");
}

TEST(ConfirmDeletionDialog, GroupsSafeReviewProtectedInPlanOrderWithHeadersAndRowTexts) {
  SheetFixture s;
  const std::string home = s.f.home.home();
  // Requested out of group order; within a group the plan's order must be kept, never sorted.
  QPointer<ConfirmDeletionDialog> d = s.request({
      dialogItem(home + "/z-review", Risk::review, 400),
      dialogItem(home + "/b-safe", Risk::safe, 500'000'000),
      dialogItem(home + "/p-protected", Risk::protected_, 7),
      dialogItem(home + "/a-safe", Risk::safe, 500'000'000),
      dialogItem(home + "/c-safe", Risk::safe, 500'000'000, "Caches are rebuilt when needed."),
  });
  const auto rows = SheetFixture::rows(d);
  ASSERT_EQ(rows.size(), 8u);
  // The header of three items of 1.5 GB together: the count, " · ", the formatter's text.
  EXPECT_TRUE(rows[0].header);
  EXPECT_EQ(rows[0].risk, Risk::safe);
  EXPECT_EQ(rows[0].text, QStringLiteral("3 · ") + bytes(1'500'000'000));
  EXPECT_EQ(rows[0].text, QStringLiteral("3 · 1.5 GB"));
  EXPECT_EQ(rows[1].text, QStringLiteral("b-safe"));
  EXPECT_EQ(rows[2].text, QStringLiteral("a-safe"));
  EXPECT_EQ(rows[3].text, QStringLiteral("c-safe"));
  EXPECT_TRUE(rows[4].header);
  EXPECT_EQ(rows[4].risk, Risk::review);
  EXPECT_EQ(rows[4].text, QStringLiteral("1 · 1 KB"));
  EXPECT_EQ(rows[5].text, QStringLiteral("z-review"));
  EXPECT_TRUE(rows[6].header);
  EXPECT_EQ(rows[6].risk, Risk::protected_);
  EXPECT_EQ(rows[7].text, QStringLiteral("p-protected"));

  // An item row: the reason, the path as displayed (home as "~"), the size clamped at zero.
  QAbstractItemModel* model = SheetFixture::child<QListView>(d, names::confirmList)->model();
  const QModelIndex c = model->index(3, 0);
  EXPECT_EQ(c.data(ConfirmDeletionModel::ReasonRole).toString(), QStringLiteral("Caches are rebuilt when needed."));
  EXPECT_EQ(c.data(ConfirmDeletionModel::DisplayPathRole).toString(), QStringLiteral("~/c-safe"));
  EXPECT_EQ(c.data(ConfirmDeletionModel::SizeTextRole).toString(), QStringLiteral("500 MB"));
  // Rows are not selectable: the sheet is read, not edited.
  EXPECT_FALSE(model->flags(c) & Qt::ItemIsSelectable);
}

// An item whose folder was reached through a link (a cache folder moved to another disk) shows where
// it really lies under its path; an item in a plain folder shows no such line.
TEST(ConfirmDeletionDialog, AnItemReachedThroughALinkShowsWhereItReallyLies) {
  SheetFixture s;
  const std::string home = s.f.home.home();
  makeLinkedAndPlainFolders(home);
  const SafetyContext safety = s.f.home.safety();
  PlanItem deeper = dialogItem(home + "/.cache-link/app/blob", Risk::review);
  deeper.within = FolderAnchor{home + "/.cache-link", *folderIdentity(home + "/.cache-link")};
  struct Case {
    const char* name;
    PlanItem item;
    QString expected;
  };
  const Case cases[] = {
      {"its folder is a link", plannedWhereItLies(home + "/.cache-link/app", "app", 1, Removal::trash, safety),
       QStringLiteral("Reached through a link: ~/disk2/cache/app")},
      {"a link above the folder judged", deeper, QStringLiteral("Reached through a link: ~/disk2/cache/app/blob")},
      {"a plain folder", plannedWhereItLies(home + "/plain/file", "file", 1, Removal::trash, safety), QString()},
      {"judged by its path alone", dialogItem(home + "/.cache-link/app", Risk::review), QString()},
  };
  for (const Case& c : cases) {
    QPointer<ConfirmDeletionDialog> d = s.request({c.item});
    QAbstractItemModel* model = SheetFixture::child<QListView>(d, names::confirmList)->model();
    const QModelIndex row = model->index(1, 0);
    EXPECT_EQ(row.data(ConfirmDeletionModel::LinkedLocationRole).toString(), c.expected) << c.name;
    d->reject();
    QApplication::processEvents();
  }
}

// A screen reader hears the list by its name, each group's header with its risk as the badge shows
// it, and each item's name, size and reason, then the lines under them.
TEST(ConfirmDeletionDialog, AScreenReaderHearsWhatEachRowShows) {
  SheetFixture s;
  const std::string home = s.f.home.home();
  QPointer<ConfirmDeletionDialog> d = s.request({
      dialogItem(home + "/a-safe", Risk::safe, 500'000'000, "Caches are rebuilt when needed."),
      dialogItem(home + "/b-safe", Risk::safe, 1'000'000'000, ""),
      dialogItem(home + "/z-review", Risk::review, 4000, "Check before deleting."),
      dialogItem(home + "/p-protected", Risk::protected_, 7, "Part of the system."),
  });
  QListView* list = SheetFixture::child<QListView>(d, names::confirmList);
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Items to delete"));
  QAccessibleTableInterface* table = view->tableInterface();
  ASSERT_NE(table, nullptr);
  const struct {
    int row;
    QString name, description;
  } cases[] = {
      {0, QStringLiteral("Safe: 2 items, ") + bytes(1'500'000'000), QString()},
      {1, QStringLiteral("a-safe, ") + bytes(500'000'000) + QStringLiteral(": Caches are rebuilt when needed."),
       QStringLiteral("~/a-safe")},
      {2, QStringLiteral("b-safe, ") + bytes(1'000'000'000), QStringLiteral("~/b-safe")},
      {3, QStringLiteral("Review: 1 item, ") + bytes(4000), QString()},
      {4, QStringLiteral("z-review, ") + bytes(4000) + QStringLiteral(": Check before deleting."),
       QStringLiteral("~/z-review")},
      {5, QStringLiteral("Protected: 1 item, ") + bytes(7), QString()},
      {6, QStringLiteral("p-protected, ") + bytes(7) + QStringLiteral(": Part of the system."),
       QStringLiteral("~/p-protected")},
  };
  ASSERT_EQ(table->rowCount(), 7);
  for (const auto& c : cases) {
    QAccessibleInterface* cell = table->cellAt(c.row, 0);
    ASSERT_NE(cell, nullptr) << c.row;
    EXPECT_EQ(cell->text(QAccessible::Name), c.name) << c.row;
    EXPECT_EQ(cell->text(QAccessible::Description), c.description) << c.row;
  }
}

// A Snap app's caches are one junk item of several folders, planned as one row for each: every row
// says which folder it is, on screen and to a screen reader.
TEST(ConfirmDeletionDialog, EachFolderOfAnItemOfSeveralSaysWhichItIs) {
  SheetFixture s;
  const std::string snap = s.f.home.home() + "/snap/firefox";
  for (const char* holder : {"common", "4848"}) ASSERT_TRUE(makeFolders(snap + "/" + holder + "/.cache"));
  JunkItem item;
  item.id = item.url = snap + "/common/.cache";
  item.ruleID = "user-caches";
  item.size = 3000;
  item.shownName = "firefox";
  item.isFolder = true;
  item.moreParts = {JunkPart{snap + "/4848/.cache", 1000}};
  QPointer<ConfirmDeletionDialog> d = s.request(plannedJunkItems(item, Removal::trash, s.f.home.safety()));
  QListView* list = SheetFixture::child<QListView>(d, names::confirmList);
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
  ASSERT_NE(table, nullptr);
  std::map<QString, QString> spoken;  // a row's name → what a screen reader reads for it
  for (int r = 0; r < list->model()->rowCount(); ++r) {
    const QModelIndex index = list->model()->index(r, 0);
    if (!index.data(ConfirmDeletionModel::IsHeaderRole).toBool())
      spoken[index.data().toString()] = table->cellAt(r, 0)->text(QAccessible::Name);
  }
  ASSERT_EQ(spoken.size(), 2u) << "two rows, each of its own name";
  for (const QString& name : {QStringLiteral("firefox \u00B7 common"), QStringLiteral("firefox \u00B7 4848")}) {
    ASSERT_TRUE(spoken.contains(name)) << name.toStdString();
    EXPECT_TRUE(spoken[name].startsWith(name + QStringLiteral(", "))) << spoken[name].toStdString();
  }
}

TEST(ConfirmDeletionDialog, NegativeSizesAndEmptyGroupsAndAnEmptyPlan) {
  SheetFixture s;
  QPointer<ConfirmDeletionDialog> d =
      s.request({dialogItem("/x/neg", Risk::safe, -5000), dialogItem("/x/pos", Risk::safe, 2000)});
  const auto rows = SheetFixture::rows(d);
  ASSERT_EQ(rows.size(), 3u);                              // no review and no protected section
  EXPECT_EQ(rows[0].text, QStringLiteral("2 · Zero KB"));  // the sum −3000 clamped at zero
  EXPECT_EQ(SheetFixture::child<QListView>(d, names::confirmList)
                ->model()
                ->index(1, 0)
                .data(ConfirmDeletionModel::SizeTextRole),
            QStringLiteral("Zero KB"));
  EXPECT_EQ(SheetFixture::total(d), QStringLiteral("Total: Zero KB"));
  EXPECT_TRUE(SheetFixture::deleteButton(d)->isEnabled());  // two items can be deleted, whatever their sizes
  EXPECT_EQ(SheetFixture::toggle(d), nullptr);
  EXPECT_EQ(SheetFixture::child<QWidget>(d, names::confirmProtectedNote), nullptr);

  // A plan with no items: an empty list, zero, nothing to confirm; only Cancel leaves.
  DeletionPlan empty;
  empty.id = "EMPTY";
  empty.title = QStringLiteral("Nothing");
  ConfirmDeletionDialog sheet(*s.state, empty, &s.window);
  EXPECT_EQ(sheet.model()->rowCount(), 0);
  EXPECT_EQ(SheetFixture::total(&sheet), QStringLiteral("Total: Zero KB"));
  EXPECT_FALSE(SheetFixture::deleteButton(&sheet)->isEnabled());
}

TEST(ConfirmDeletionDialog, OnlyProtectedItemsShowTheNoteAndNothingCanBeDeleted) {
  SheetFixture s;
  TreeBuilder tree(s.f.home / "files");
  const std::string a = tree.file("a", 10), b = tree.file("b", 10);
  QPointer<ConfirmDeletionDialog> d =
      s.request({dialogItem(a, Risk::protected_, 3000), dialogItem(b, Risk::protected_, 4000)});
  const auto rows = SheetFixture::rows(d);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].risk, Risk::protected_);
  EXPECT_EQ(rows[1].opacity, 0.55);
  EXPECT_EQ(rows[2].opacity, 0.55);
  auto* note = SheetFixture::child<QWidget>(d, names::confirmProtectedNote);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->property("sfSymbol").toString(), QStringLiteral("lock.fill"));
  EXPECT_EQ(note->findChild<QLabel*>(QLatin1String(names::symbolLabelText))->text(),
            QStringLiteral("2 protected items won’t be touched."));
  EXPECT_EQ(SheetFixture::toggle(d), nullptr);
  EXPECT_EQ(SheetFixture::total(d), QStringLiteral("Total: Zero KB"));
  EXPECT_FALSE(SheetFixture::deleteButton(d)->isEnabled());

  // Return does nothing while nothing can be deleted; Escape always cancels.
  SheetFixture::press(d, Qt::Key_Return);
  EXPECT_TRUE(d && d->isVisible());
  EXPECT_TRUE(s.state->plan());
  SheetFixture::press(d, Qt::Key_Escape);
  EXPECT_FALSE(s.state->plan());
  EXPECT_TRUE(!d || !d->isVisible());
  s.state->waitForBackgroundWork();
  QApplication::processEvents();
  EXPECT_TRUE(pathExists(a) && pathExists(b));
  EXPECT_FALSE(s.state->toast());  // nothing ran
}

TEST(ConfirmDeletionDialog, OnlyReviewItemsNeedTheTickWhichRaisesTheTotalAndOpacity) {
  SheetFixture s;
  QPointer<ConfirmDeletionDialog> d =
      s.request({dialogItem("/r/one", Risk::review, 1'000'000), dialogItem("/r/two", Risk::review, 500'000)});
  QCheckBox* box = SheetFixture::toggle(d);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->isChecked());
  auto* text = SheetFixture::child<QLabel>(d, names::confirmReviewText);
  EXPECT_EQ(text->textFormat(), Qt::RichText);
  EXPECT_EQ(text->text(), QStringLiteral("I’ve reviewed the 2 items marked <b>Review</b> and want to delete them"));
  QPushButton* confirm = SheetFixture::deleteButton(d);
  EXPECT_FALSE(confirm->isEnabled());
  EXPECT_EQ(SheetFixture::total(d), QStringLiteral("Total: Zero KB"));
  EXPECT_EQ(SheetFixture::rows(d)[1].opacity, 0.55);

  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(d->acceptedReview());
  EXPECT_TRUE(confirm->isEnabled());
  EXPECT_EQ(SheetFixture::total(d), QStringLiteral("Total: 1.5 MB"));
  EXPECT_EQ(SheetFixture::rows(d)[1].opacity, 1.0);
  EXPECT_EQ(SheetFixture::rows(d)[2].opacity, 1.0);

  // Clicking the words toggles the box too, and unticking reverses all three at once.
  QTest::mouseClick(text, Qt::LeftButton);
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(confirm->isEnabled());
  EXPECT_EQ(SheetFixture::total(d), QStringLiteral("Total: Zero KB"));
  EXPECT_EQ(SheetFixture::rows(d)[1].opacity, 0.55);
  EXPECT_TRUE(s.state->plan());  // nothing was confirmed along the way
}

// Confirming really deletes: the safe items always, the review items only with the tick, protected
// items never. Once by clicking, once by Return.
TEST(ConfirmDeletionDialog, ConfirmDeletesSafeAndReviewOnlyWhenTickedNeverProtected) {
  for (bool tick : {false, true}) {
    SCOPED_TRACE(tick ? "ticked, Return" : "unticked, click");
    SheetFixture s;
    TreeBuilder tree(s.f.home / "files");
    const std::string safe = tree.file("safe.txt", 10), safe2 = tree.file("more/safe2.txt", 10),
                      review = tree.file("review.txt", 10), kept = tree.file("protected.txt", 10);
    QPointer<ConfirmDeletionDialog> d = s.request({dialogItem(safe, Risk::safe), dialogItem(review, Risk::review),
                                                   dialogItem(kept, Risk::protected_), dialogItem(safe2, Risk::safe)});
    EXPECT_EQ(SheetFixture::total(d), QStringLiteral("Total: 2 KB"));
    EXPECT_FALSE(SheetFixture::cancelButton(d)->hasFocus()) << "Return on a sheet just opened confirms";
    if (tick) {
      QTest::mouseClick(SheetFixture::toggle(d), Qt::LeftButton);
      EXPECT_EQ(SheetFixture::total(d), QStringLiteral("Total: 3 KB"));
      SheetFixture::press(d, Qt::Key_Return);
    } else {
      QTest::mouseClick(SheetFixture::deleteButton(d), Qt::LeftButton);
    }
    EXPECT_FALSE(s.state->plan());
    EXPECT_TRUE(!d || !d->isVisible());
    EXPECT_EQ(d ? d->result() : QDialog::Accepted, QDialog::Accepted);
    s.waitForToast();
    EXPECT_FALSE(pathExists(safe));
    EXPECT_FALSE(pathExists(safe2));
    EXPECT_EQ(pathExists(review), !tick);
    EXPECT_TRUE(pathExists(kept));
    EXPECT_EQ(s.state->history().entries().size(), tick ? 3u : 2u);
  }
}

TEST(ConfirmDeletionDialog, SubtitleAndButtonFollowPermanentDeleteLive) {
  SheetFixture s;
  const QString trash = QStringLiteral(
      "They'll go to the Trash (regenerable caches are deleted directly). You can undo this from History.");
  const QString permanent = QStringLiteral("These will be deleted permanently. They can't be recovered.");
  QPointer<ConfirmDeletionDialog> d = s.request({dialogItem("/p/a", Risk::safe)});
  auto* subtitle = SheetFixture::child<QLabel>(d, names::confirmSubtitle);
  EXPECT_EQ(subtitle->text(), trash);
  EXPECT_EQ(SheetFixture::deleteButton(d)->text(), QStringLiteral("Delete"));
  s.state->setPermanentDelete(true);
  EXPECT_EQ(subtitle->text(), permanent);
  EXPECT_EQ(SheetFixture::deleteButton(d)->text(), QStringLiteral("Delete Permanently"));
  QApplication::processEvents();  // the layout runs before the next paint
  EXPECT_GE(SheetFixture::deleteButton(d)->width(), SheetFixture::deleteButton(d)->sizeHint().width() - 1)
      << "the longer title is not clipped";
  s.state->setPermanentDelete(false);
  EXPECT_EQ(subtitle->text(), trash);
  EXPECT_EQ(SheetFixture::deleteButton(d)->text(), QStringLiteral("Delete"));

  // A sheet opened while the setting is on starts with the permanent texts.
  s.state->setPermanentDelete(true);
  d->reject();
  QPointer<ConfirmDeletionDialog> again = s.request({dialogItem("/p/b", Risk::safe)});
  EXPECT_EQ(SheetFixture::child<QLabel>(again, names::confirmSubtitle)->text(), permanent);
  EXPECT_EQ(SheetFixture::deleteButton(again)->text(), QStringLiteral("Delete Permanently"));
}

// Items that are removed for good whatever the setting (a rule's regenerable folders) are not
// promised the Trash and an undo: when every item that would go is one of them, the sheet speaks as
// with "permanentDelete" on. Which items would go follows the review tick.
TEST(ConfirmDeletionDialog, APlanRemovedForGoodIsToldSoWhateverTheSetting) {
  const QString trash = QStringLiteral(
      "They'll go to the Trash (regenerable caches are deleted directly). You can undo this from History.");
  const QString permanent = QStringLiteral("These will be deleted permanently. They can't be recovered.");
  auto gone = [](const char* path, Risk risk) {
    PlanItem i = dialogItem(path, risk);
    i.removal = Removal::permanent;
    return i;
  };
  struct Case {
    const char* what;
    std::vector<PlanItem> items;
    bool permanentUnticked;
    bool permanentTicked;  // the same plan with the review tick on (where there is one)
  };
  const Case cases[] = {
      {"every item permanent", {gone("/p/a", Risk::safe), gone("/p/b", Risk::safe)}, true, true},
      {"one trash item among permanent ones", {gone("/p/a", Risk::safe), dialogItem("/p/b", Risk::safe)}, false, false},
      {"the ticked review item goes to the Trash",
       {gone("/p/a", Risk::safe), dialogItem("/p/r", Risk::review)},
       true,
       false},
      {"a permanent review item counts only when ticked",
       {dialogItem("/p/a", Risk::safe), gone("/p/r", Risk::review)},
       false,
       false},
      {"only review items, all permanent", {gone("/p/r", Risk::review)}, false, true},
      {"a protected permanent item is never removed",
       {dialogItem("/p/a", Risk::safe), gone("/p/x", Risk::protected_)},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SheetFixture s;
    QPointer<ConfirmDeletionDialog> d = s.request(c.items);
    auto* subtitle = SheetFixture::child<QLabel>(d, names::confirmSubtitle);
    auto expect = [&](bool forGood) {
      EXPECT_EQ(subtitle->text(), forGood ? permanent : trash);
      EXPECT_EQ(SheetFixture::deleteButton(d)->text(),
                forGood ? QStringLiteral("Delete Permanently") : QStringLiteral("Delete"));
    };
    expect(c.permanentUnticked);
    if (QCheckBox* tick = SheetFixture::toggle(d)) {
      QTest::mouseClick(tick, Qt::LeftButton);
      expect(c.permanentTicked);
      QTest::mouseClick(tick, Qt::LeftButton);
      expect(c.permanentUnticked);
    }
    // The setting on makes every plan permanent; off again, the plan's own removals speak.
    s.state->setPermanentDelete(true);
    expect(true);
    s.state->setPermanentDelete(false);
    expect(c.permanentUnticked);
    d->reject();
  }
}

// With "delete permanently" on, an item a link led to goes to the Trash all the same: its row says so,
// the sentence over the list says which go where, and confirming does what they say.
TEST(ConfirmDeletionDialog, WithDeletePermanentlyOnWhatALinkLedToIsToldItGoesToTheTrash) {
  const QString trash = QStringLiteral(
      "They'll go to the Trash (regenerable caches are deleted directly). You can undo this from History.");
  const QString permanent = QStringLiteral("These will be deleted permanently. They can't be recovered.");
  const QString mixed = QStringLiteral(
      "These will be deleted permanently, except those a link led to: they go to the Trash, and you can undo that "
      "from History.");
  const QString toTrash = QStringLiteral("Goes to the Trash, as a link led to it");
  struct Case {
    const char* what;
    bool plain, linked;
    QString subtitle, button;
  };
  const Case cases[] = {
      {"a linked item among others", true, true, mixed, QStringLiteral("Delete Permanently")},
      {"only a linked item", false, true, trash, QStringLiteral("Delete")},
      {"no linked item", true, false, permanent, QStringLiteral("Delete Permanently")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SheetFixture s;
    const std::string home = s.f.home.home();
    makeLinkedAndPlainFolders(home);
    const SafetyContext safety = s.f.home.safety();
    std::vector<PlanItem> items;
    if (c.plain) items.push_back(plannedWhereItLies(home + "/plain/file", "file", 1, Removal::trash, safety));
    if (c.linked) items.push_back(plannedWhereItLies(home + "/.cache-link/app", "app", 1, Removal::trash, safety));
    for (PlanItem& item : items) item.verdict.risk = Risk::safe;
    s.state->setPermanentDelete(true);
    QPointer<ConfirmDeletionDialog> d = s.request(items);
    EXPECT_EQ(SheetFixture::child<QLabel>(d, names::confirmSubtitle)->text(), c.subtitle);
    EXPECT_EQ(SheetFixture::deleteButton(d)->text(), c.button);
    QAbstractItemModel* model = SheetFixture::child<QListView>(d, names::confirmList)->model();
    std::map<std::string, bool> toldTrash;  // by the item's name: History holds where it really lay
    for (int row = 1; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, 0);
      const QString fate = index.data(ConfirmDeletionModel::FateRole).toString();
      const bool linked = index.data().toString() == QStringLiteral("app");
      EXPECT_EQ(fate, linked ? toTrash : QString()) << row;
      EXPECT_EQ(index.data(Qt::AccessibleDescriptionRole).toString().endsWith(toTrash), linked) << row;
      toldTrash[index.data().toString().toStdString()] = !fate.isEmpty();
    }
    // The setting off: everything goes to the Trash, and no row needs to say it.
    s.state->setPermanentDelete(false);
    EXPECT_EQ(SheetFixture::child<QLabel>(d, names::confirmSubtitle)->text(), trash);
    for (int row = 1; row < model->rowCount(); ++row)
      EXPECT_EQ(model->index(row, 0).data(ConfirmDeletionModel::FateRole).toString(), QString()) << row;
    s.state->setPermanentDelete(true);

    QTest::mouseClick(SheetFixture::deleteButton(d), Qt::LeftButton);
    s.waitForToast();
    const auto& entries = s.state->history().entries();
    ASSERT_EQ(entries.size(), items.size());
    for (const auto& entry : entries)
      EXPECT_EQ(entry.trashPath.has_value(), toldTrash.at(lastPathComponent(entry.originalPath))) << entry.originalPath;
  }
}

TEST(ConfirmDeletionDialog, CancelEscapeAndClosingDismissThePlanAndDeleteNothing) {
  struct Case {
    const char* how;
    std::function<void(ConfirmDeletionDialog*)> leave;
  };
  const Case cases[] = {
      {"Cancel", [](ConfirmDeletionDialog* d) { QTest::mouseClick(SheetFixture::cancelButton(d), Qt::LeftButton); }},
      {"Escape", [](ConfirmDeletionDialog* d) { SheetFixture::press(d, Qt::Key_Escape); }},
      {"close", [](ConfirmDeletionDialog* d) { d->close(); }},
      // Return goes to the focused button: a user who moved to Cancel never deletes with Return.
      {"Return on Cancel",
       [](ConfirmDeletionDialog* d) {
         QPushButton* cancel = SheetFixture::cancelButton(d);
         for (int tab = 0; tab < 20 && !cancel->hasFocus(); ++tab) SheetFixture::press(d, Qt::Key_Tab);
         ASSERT_TRUE(cancel->hasFocus());
         SheetFixture::press(d, Qt::Key_Return);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SheetFixture s;
    TreeBuilder tree(s.f.home / "files");
    const std::string a = tree.file("a", 10);
    QPointer<ConfirmDeletionDialog> d = s.request({dialogItem(a, Risk::safe)});
    c.leave(d);
    QApplication::processEvents();
    EXPECT_FALSE(s.state->plan());
    EXPECT_TRUE(!d || !d->isVisible());
    EXPECT_TRUE(!d || d->result() == QDialog::Rejected);
    s.state->waitForBackgroundWork();
    QApplication::processEvents();
    EXPECT_TRUE(pathExists(a));
    EXPECT_EQ(s.state->history().entries().size(), 0u);
  }
}

// A sheet belongs to one plan. A newer plan closes the old sheet without dismissing the
// new plan, gets a sheet of its own with the tick off, and the old sheet can no longer delete.
TEST(ConfirmDeletionDialog, ANewPlanNeverInheritsTheTickOrTheOldSheet) {
  SheetFixture s;
  TreeBuilder tree(s.f.home / "files");
  const std::string first = tree.file("first-review", 10), second = tree.file("second-review", 10);
  QPointer<ConfirmDeletionDialog> old = s.request({dialogItem(first, Risk::review)}, QStringLiteral("First"));
  QTest::mouseClick(SheetFixture::toggle(old), Qt::LeftButton);
  ASSERT_TRUE(old->acceptedReview());
  const DeletionPlan stale = old->plan();

  s.state->requestDeletion({dialogItem(second, Risk::review)}, QStringLiteral("Second"));
  QApplication::processEvents();
  EXPECT_TRUE(!old || !old->isVisible()) << "the old sheet closes when its plan is replaced";
  ASSERT_TRUE(s.state->plan());
  EXPECT_EQ(s.state->plan()->title, QStringLiteral("Second")) << "closing the old sheet kept the new plan";

  QPointer<ConfirmDeletionDialog> fresh = s.present();
  EXPECT_NE(fresh->planId(), stale.id);
  EXPECT_FALSE(fresh->acceptedReview());
  EXPECT_FALSE(SheetFixture::toggle(fresh)->isChecked());
  EXPECT_FALSE(SheetFixture::deleteButton(fresh)->isEnabled());

  // A late confirmation of the stale plan deletes nothing and leaves the new plan pending.
  s.state->confirmDeletion(stale, true);
  s.state->waitForBackgroundWork();
  QApplication::processEvents();
  EXPECT_TRUE(pathExists(first));
  EXPECT_TRUE(s.state->plan());
  EXPECT_TRUE(fresh && fresh->isVisible());
  // Closing a sheet whose plan is gone does not dismiss the current one.
  if (old) old->reject();
  EXPECT_TRUE(s.state->plan());
  fresh->reject();
  EXPECT_FALSE(s.state->plan());
}

TEST(ConfirmDeletionArithmetic, CountsAndTotalsFollowTheTick) {
  DeletionPlan plan;
  plan.items = {dialogItem("/a", Risk::safe, 100), dialogItem("/b", Risk::review, 20),
                dialogItem("/c", Risk::protected_, 3), dialogItem("/d", Risk::review, 40)};
  EXPECT_EQ(confirm::deletableCount(plan, false), 1);
  EXPECT_EQ(confirm::deletableCount(plan, true), 3);
  EXPECT_EQ(confirm::bytesToDelete(plan, false), 100);
  EXPECT_EQ(confirm::bytesToDelete(plan, true), 160);
  EXPECT_EQ(confirm::itemsOf(plan, Risk::review).size(), 2u);
  // Sums of absurd sizes saturate instead of wrapping to a negative (shown as zero) total.
  plan.items = {dialogItem("/x", Risk::safe, INT64_MAX), dialogItem("/y", Risk::safe, INT64_MAX)};
  EXPECT_EQ(confirm::bytesToDelete(plan, false), INT64_MAX);
  EXPECT_EQ(confirm::groupText(confirm::itemsOf(plan, Risk::safe)).left(4), QStringLiteral("2 · "));
  EXPECT_NE(confirm::groupText(confirm::itemsOf(plan, Risk::safe)), QStringLiteral("2 · Zero KB"));
}

// A group's header is one text a translator words, its count grouped as the user's locale groups it.
TEST(ConfirmDeletionArithmetic, AGroupsHeaderIsOneTranslatableTextWithTheCountInTheLocale) {
  const std::vector<PlanItem> many(1234, dialogItem("/m", Risk::safe, 1000));
  std::vector<const PlanItem*> group;
  for (const PlanItem& item : many) group.push_back(&item);
  const QString size = bytes(1'234'000);
  // A catalogue that words the header its own way.
  struct Reworded : QTranslator {
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override {
      return QByteArray(source) == "%Ln · %1" ? QStringLiteral("%1 in %Ln") : QString();
    }
  };
  const QLocale saved;
  const struct {
    QLocale locale;
    bool reworded;
    QString expected;
  } cases[] = {
      {QLocale(QLocale::English, QLocale::UnitedStates), false, QStringLiteral("1,234 · ") + size},
      {QLocale(QLocale::German, QLocale::Germany), false, QStringLiteral("1.234 · ") + size},
      {QLocale(QLocale::English, QLocale::UnitedStates), true, size + QStringLiteral(" in 1,234")},
  };
  for (const auto& c : cases) {
    QLocale::setDefault(c.locale);
    Reworded catalogue;
    if (c.reworded) QCoreApplication::installTranslator(&catalogue);
    EXPECT_EQ(confirm::groupText(group), c.expected) << c.locale.name().toStdString();
    QCoreApplication::removeTranslator(&catalogue);
  }
  QLocale::setDefault(saved);
}

// ---- Gallery (the tolvex_gallery target runs it) ----------------

#include <QDir>

#include "app/theme/Appearance.h"
#include "model/FolderSize.h"

TEST(ConfirmDeletionGallery, GrabsTheSheetInLightAndDark) {
  TOLVEX_GALLERY_ONLY();
  struct Pick {
    const char* path;
    Risk risk;
    const char* reason;
  };
  const Pick picks[] = {
      {"/home/anna/Pictures/Import_2024/DSC_00004.ARW", Risk::safe,
       "A raw photo: the underscores and descenders (gjpqy_) show whole."},
      {"/usr/share/doc", Risk::safe, "Documentation installed with packages; it can be fetched again."},
      {"/usr/share/man", Risk::safe, "Manual pages; reinstalling the packages restores them."},
      {"/usr/share/locale", Risk::safe, "Translations for languages you don’t use."},
      {"/usr/share/icons", Risk::safe, "Icon caches are rebuilt when needed."},
      {"/usr/share/fonts", Risk::review, "Fonts may be used by documents you open later. Check before deleting."},
      {"/usr/share/zoneinfo", Risk::review, "Time zone data some programs read at start-up."},
      {"/usr/include", Risk::review,
       "Headers needed to build software on this machine; a very long reason that has to wrap onto a second line and "
       "then be cut."},
      {"/usr/share/cmake-3.25", Risk::review, "Build tool modules."},
      {"/usr/lib", Risk::protected_, "Part of the operating system."},
      {"/usr/bin", Risk::protected_, "Part of the operating system."},
      {"/usr/sbin", Risk::protected_, "Part of the operating system."},
      {"/usr/share/common-licenses/GPL-3", Risk::protected_, "Part of the operating system."},
  };
  std::vector<PlanItem> items;
  for (const Pick& p : picks) {
    const FolderSize size = folderSize(p.path);
    items.push_back(PlanItem{p.path, lastPathComponent(p.path), size.bytes > 0 ? size.bytes : 35'000, Removal::trash,
                             SafetyVerdict{p.risk, p.reason}});
  }
  // A Snap app's caches, one row for each of its folders, as Junk plans them.
  JunkItem snap;
  snap.id = snap.url = "/home/anna/snap/firefox/common/.cache";
  snap.size = 620'000'000;
  snap.shownName = "firefox";
  snap.verdict = SafetyVerdict{Risk::safe, "Caches are rebuilt when needed."};
  snap.moreParts = {JunkPart{"/home/anna/snap/firefox/4848/.cache", 210'000'000}};
  const std::vector<PlanItem> snapRows =
      plannedJunkItems(snap, Removal::trash, SafetyContext::forPlaces(Places::forHome("/home/anna")));
  items.insert(items.begin() + 1, snapRows.begin(), snapRows.end());
  // Where /lib is a link (a merged /usr), an item below it is shown where it really lies.
  if (auto lib = folderIdentity("/lib"))
    items.insert(items.begin() + 5, PlanItem{"/lib/firmware", "firmware", 35'000, Removal::trash,
                                             SafetyVerdict{Risk::review, "Firmware some devices load at start-up."},
                                             FolderAnchor{"/lib", *lib}, true});
  const QPalette saved = QApplication::palette();
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp"));
  for (AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
    Appearance::apply(appearance);
    for (bool ticked : {false, true}) {
      SheetFixture s;
      if (ticked) s.state->setPermanentDelete(true);
      QPointer<ConfirmDeletionDialog> d = s.request(items, QStringLiteral("Delete Items"));
      if (ticked) QTest::mouseClick(SheetFixture::toggle(d), Qt::LeftButton);
      QApplication::processEvents();
      QTest::qWait(50);
      const QString file = QDir(dir).filePath(
          QStringLiteral("tolvex-confirm-%1%2.png").arg(rawValue(appearance), ticked ? "-ticked" : ""));
      EXPECT_TRUE(d->grab().save(file)) << file.toStdString();
      // What of it lies on the screen's free area (all of it, unless the screen is too small for it).
      const QRect onScreen =
          QRect(d->mapFromGlobal(d->screen()->availableGeometry().topLeft()), d->screen()->availableGeometry().size())
              .intersected(d->rect());
      const QString screen = QString(file).replace(QStringLiteral(".png"), QStringLiteral("-on-screen.png"));
      EXPECT_TRUE(d->grab(onScreen).save(screen)) << screen.toStdString();
      // The row of an item reached through a link, with its second path line.
      QListView* list = SheetFixture::child<QListView>(d, names::confirmList);
      for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (index.data(ConfirmDeletionModel::LinkedLocationRole).toString().isEmpty()) continue;
        list->scrollTo(index, QAbstractItemView::PositionAtCenter);
        QApplication::processEvents();
        const QString linked = QString(file).replace(QStringLiteral(".png"), QStringLiteral("-linked.png"));
        EXPECT_TRUE(d->grab().save(linked)) << linked.toStdString();
      }
      list->scrollToBottom();
      QApplication::processEvents();
      const QString bottom = QString(file).replace(QStringLiteral(".png"), QStringLiteral("-bottom.png"));
      EXPECT_TRUE(d->grab().save(bottom)) << bottom.toStdString();
      d->reject();
    }
  }
  QApplication::setPalette(saved);
}
