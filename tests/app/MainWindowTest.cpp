/*
 * Drives the main window over an AppState built from AppFixture's environment and checks what the
 * user sees: the sidebar's rows and headers, the menus, the scan toolbar during and after a scan,
 * the disk footer, toasts, confirmation sheets, the About box and the remembered window geometry.
 * Slow or outside work is replaced through environment hooks (walk, readVolume, readArchive,
 * steadyClock), often held on a Gate so a test can look at the window while the work is still in
 * flight. UiServices::shared() is process-wide, so FakeChooser swaps its folder chooser only for
 * one object's lifetime. Many tests end with waitForBackgroundWork so no worker is still running
 * when the state is destroyed.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QMenu>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/ObjectNames.h"
#include "app/components/ActivitySpinner.h"
#include "app/components/ElidedLabel.h"
#include "app/services/UiServices.h"
#include "app/theme/Appearance.h"
#include "model/SafetyVerdict.h"
#include "platform/Paths.h"
#include "shell/ConfirmDeletionDialog.h"
#include "app/components/WindowFit.h"
#include "shell/MainWindow.h"
#include "shell/ScanToolbar.h"
#include "shell/SectionRouter.h"
#include "shell/Sidebar.h"
#include "shell/ToastView.h"
#include "shell/logic/WindowSize.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Searches all descendants by object name; yields null when no child has that name or the child is
// not a T, so callers assert before using the result where it could be missing.
template <typename T>
T* mainWindowFind(QWidget& root, const char* name) {
  return root.findChild<T*>(QString::fromLatin1(name));
}

// Matches on the section stored under Sidebar::kSectionRole as an int; header and spacer rows
// carry no such data and never match. Null means the sidebar has no row for that section, as for
// the cloud section without its folder.
QListWidgetItem* rowFor(QListWidget* list, AppSection section) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->data(Sidebar::kSectionRole) == QVariant(static_cast<int>(section))) return list->item(i);
  return nullptr;
}

// Replaces the folder chooser for the life of the object.
struct FakeChooser {
  // Member initialisers run before the constructor body, so this copy holds the services as they
  // were before chooseFolder is replaced; the destructor writes the whole copy back.
  UiServices saved = UiServices::shared();
  std::vector<std::string> startFolders;  // where each chooser opened
  explicit FakeChooser(std::optional<std::string> answer) {
    // The lambda keeps this, so the chooser must not be called after the object is gone. It calls
    // done before returning, so the chosen folder arrives within the call that opened the chooser.
    UiServices::shared().chooseFolder = [this, answer](QWidget*, const QString&, const std::string& start,
                                                       UiServices::PathCallback done) {
      startFolders.push_back(start);
      done(answer);
    };
  }
  ~FakeChooser() { UiServices::shared() = saved; }
};

}  // namespace

// iCloud Drive is forced present here, so all fifteen sections get a row; the absent case is
// covered separately below.
TEST(MainWindow, SidebarListsTheFifteenSectionsAndFollowsTheState) {
  AppFixture f;
  auto env = f.environment();
  env.hasICloudDrive = [] { return true; };
  AppState state(env);
  MainWindow window(state);
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tolvex"));
  EXPECT_EQ(window.minimumSize(),
            minimumWindowSize(MainWindow::kDesignedMinimum, availableRoom(&window)));
  auto* list = mainWindowFind<QListWidget>(window, names::sidebarList);
  ASSERT_TRUE(list);
  int rows = 0;
  for (int i = 0; i < list->count(); ++i) {
    // Adds 1 for each row that names a section and 0 for headers and spacers.
    rows += list->item(i)->data(Sidebar::kSectionRole).isValid();
    // A screen reader reads the title alone, not an internal name beside it.
    EXPECT_FALSE(list->item(i)->data(Qt::AccessibleDescriptionRole).isValid()) << i;
  }
  EXPECT_EQ(rows, 15);
  QStringList headers;
  // Headers are the rows with no section that still show text; empty rows are spacing and are
  // skipped.
  for (int i = 0; i < list->count(); ++i)
    if (!list->item(i)->data(Sidebar::kSectionRole).isValid() && !list->item(i)->text().isEmpty())
      headers << list->item(i)->text();
  EXPECT_EQ(headers, (QStringList{"Simple", "Analyze", "Apps", "Clean Up"}));

  for (AppSection section : kAllSections) {
    QListWidgetItem* row = rowFor(list, section);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(), title(section));
    // Clicking the row's centre goes through the list's own mouse handling, so the section change
    // must come from the sidebar rather than from a direct state call.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
    EXPECT_EQ(state.section(), section);
    // Pending events are handled before the router is asked for its current screen.
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.router()->currentScreen());
    EXPECT_EQ(window.router()->currentScreen()->property("section").toString(), rawValue(section));
  }
  // The other direction: a change made in the state moves the list's current row.
  state.setSection(AppSection::junk);
  EXPECT_EQ(list->currentItem(), rowFor(list, AppSection::junk));
}

// Without an iCloud Drive folder the sidebar leaves its row out and keeps every other one; the folder
// is looked for in the home folder of the environment.
TEST(MainWindow, SidebarListsICloudDriveOnlyWhereItsFolderExists) {
  // Each pass builds its own fixture, so the folder made in the true pass does not leak into a
  // later one.
  for (const bool hasFolder : {false, true}) {
    AppFixture f;
    if (hasFolder) {
      ASSERT_TRUE(QDir().mkpath(QString::fromStdString(f.home.home() + "/Library/Mobile Documents")));
    }
    AppState state(f.environment());
    MainWindow window(state);
    auto* list = mainWindowFind<QListWidget>(window, names::sidebarList);
    ASSERT_TRUE(list);
    int rows = 0;
    for (int i = 0; i < list->count(); ++i) rows += list->item(i)->data(Sidebar::kSectionRole).isValid();
    EXPECT_EQ(rows, hasFolder ? 15 : 14) << hasFolder;
    // The cloud row exists exactly when the folder does; every other section keeps its row either
    // way.
    EXPECT_EQ(rowFor(list, AppSection::cloud) != nullptr, hasFolder);
    for (AppSection section : kAllSections)
      if (section != AppSection::cloud) {
        EXPECT_TRUE(rowFor(list, section)) << rawValue(section).toStdString();
      }
  }
}

// Each opening of the window starts the background services again: one tick at once (the volume is
// read) and a fresh timer.
TEST(MainWindow, EveryOpeningStartsTheBackgroundServices) {
  AppFixture f;
  auto env = f.environment();
  // Shared and atomic, since the wrapped reader may be called away from the test thread and must
  // outlive this scope.
  auto reads = std::make_shared<std::atomic<int>>(0);
  // Wraps the fixture's own reader, so volume information still arrives while each call is
  // counted.
  env.readVolume = [reads, read = env.readVolume] {
    ++*reads;
    return read();
  };
  AppState state(env);
  // The restore is awaited first because the services do not start before the saved scan is read;
  // the count taken after that is the baseline. Example: with atStart 1, the first show makes it 2
  // and the second show 3.
  ASSERT_TRUE(waitUntil([&] { return !state.isRestoringScan(); }));
  waitForVolume(state);
  const int atStart = reads->load();
  MainWindow window(state);
  window.show();
  waitForVolume(state);
  EXPECT_EQ(reads->load(), atStart + 1);
  window.hide();
  window.show();
  waitForVolume(state);
  EXPECT_EQ(reads->load(), atStart + 2);
}

// The archive read blocks on a Gate and then reports no saved scan, which keeps the window in its
// reading phase for as long as the test wants.
TEST(MainWindow, AtLaunchTheServicesWaitUntilTheSavedScanIsRead) {
  AppFixture f;
  auto env = f.environment();
  auto reading = std::make_shared<Gate>();
  env.readArchive = [reading](const std::string&) {
    reading->wait();
    return std::optional<std::pair<ScanResult, ScanTarget>>();
  };
  AppState state(env);
  MainWindow window(state);
  window.show();
  // Waiting for someoneWaiting proves the read is underway before the absence of the services'
  // timer is checked.
  ASSERT_TRUE(waitUntil([&] { return reading->someoneWaiting(); }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(state.services().findChild<QTimer*>()) << "started during the read";
  window.hide();
  window.show();  // shown again while still reading: still one start, later
  reading->open();
  ASSERT_TRUE(waitUntil([&] { return state.services().findChild<QTimer*>() != nullptr; }));
  // The extra hide and show while reading did not start the services twice: exactly one timer
  // after the read ends.
  EXPECT_EQ(state.services().findChildren<QTimer*>().size(), 1u);
  EXPECT_TRUE(state.services().volume());
}

// The walk only counts calls and returns no result, so each scan ends at once without touching the
// disk.
TEST(MainWindow, ShortcutsScanAndSwitchToQuickClean) {
  AppFixture f;
  auto env = f.environment();
  std::atomic<int> walks{0};
  std::string lastRoot;
  env.walk = [&](Scanner&, const std::string& root, const std::set<std::string>&, const Scanner::Progress&) {
    ++walks;
    lastRoot = root;
    return std::optional<ScanResult>();
  };
  AppState state(env);
  MainWindow window(state);
  window.show();
  // The window is made active so the key clicks reach its shortcuts.
  QApplication::setActiveWindow(&window);
  state.setSection(AppSection::history);
  QTest::keyClick(&window, Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(state.section(), AppSection::quickClean);
  QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(state.scanTarget(), ScanTarget::home());
  // The home scan must end before Ctrl+R, otherwise the second request could meet a running scan;
  // both walks are counted, 2 in all.
  ASSERT_TRUE(waitUntil([&] { return !state.isScanning(); }));
  QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(state.scanTarget(), ScanTarget::wholeDisk());
  state.waitForBackgroundWork();
  EXPECT_EQ(walks.load(), 2);
}

TEST(MainWindow, ChoosingAFolderScansItWithProgressThenShowsTheResult) {
  AppFixture f;
  TreeBuilder tree(f.home / "Projects");
  // Three thousand small files and one 1 MiB file give the real walk enough work to be seen as a
  // scan in progress.
  for (int i = 0; i < 3000; ++i) tree.file("many/f" + std::to_string(i), 1);
  tree.allocatedFile("big.bin", 1024 * 1024);
  auto env = f.environment();
  auto gate = std::make_shared<Gate>();
  auto walk = env.walk;
  env.walk = [gate, walk](Scanner& s, const std::string& root, const std::set<std::string>& ex,
                          const Scanner::Progress& progress) {
    // A fixed progress report of 1024 files and 4096 bytes before blocking makes the toolbar text
    // predictable: "1,024 files · 4 KB".
    progress(1024, 4096, root + "/many");
    gate->wait();
    return walk(s, root, ex, progress);
  };
  AppState state(env);
  MainWindow window(state);
  window.show();
  waitOrFail([&] { return !state.isRestoringScan(); }, "the saved scan is restored");
  auto* scan = mainWindowFind<QToolButton>(window, names::scanButton);
  ASSERT_TRUE(scan);
  EXPECT_EQ(scan->text(), QStringLiteral("Scan"));
  auto* toolbar = mainWindowFind<QWidget>(window, names::mainToolbar);
  // Recorded before the scan starts, to prove later that neither the progress view nor the result
  // changes the toolbar's height.
  const int toolbarHeight = toolbar->height();
  EXPECT_EQ(scan->toolTip(), QStringLiteral("Scan: Entire disk"));

  // The fake chooser answers with the Projects folder and records where it was opened, which must
  // be the fixture's home.
  FakeChooser chooser(tree.base());
  QAction* choose = window.findChild<QAction*>(QString::fromLatin1(names::scanMenuFolder));
  ASSERT_TRUE(choose);
  choose->trigger();
  EXPECT_EQ(chooser.startFolders, std::vector<std::string>{f.home.home()}) << "it opens in the home folder";
  EXPECT_TRUE(state.isScanning());
  ASSERT_TRUE(waitUntil([&] { return state.progress().files == 1024; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(scan->isVisible());
  auto* counts = mainWindowFind<QLabel>(window, names::scanProgressCounts);
  ASSERT_TRUE(counts && counts->isVisible());
  EXPECT_EQ(counts->text(), QStringLiteral("1,024 files · 4 KB"));
  EXPECT_EQ(
      mainWindowFind<QWidget>(window, names::scanToolbar)->findChild<QWidget*>(names::scanStopButton)->isVisible(),
      true);
  // Starting a scan keeps the toolbar's height; the path line gets all the height it asks for; the
  // busy indicator is a small spinner, not a bar.
  EXPECT_EQ(toolbar->height(), toolbarHeight);
  auto* path = mainWindowFind<ElidedLabel>(window, names::scanProgressPath);
  EXPECT_GE(path->height(), path->sizeHint().height());
  auto* spinner = mainWindowFind<ActivitySpinner>(window, names::scanSpinner);
  ASSERT_TRUE(spinner && spinner->isVisible());
  EXPECT_EQ(spinner->width(), spinner->height());

  // Opening the gate lets the real walk run over the tree and produce a result.
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return state.scan().has_value(); }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(scan->isVisible());
  EXPECT_EQ(toolbar->height(), toolbarHeight);
  EXPECT_EQ(scan->text(), QStringLiteral("Rescan"));
  // After the scan the tooltip names the scanned folder by its last component instead of "Entire
  // disk".
  EXPECT_EQ(scan->toolTip(), QStringLiteral("Scan: Projects"));
  EXPECT_TRUE(mainWindowFind<QLabel>(window, names::diskFooterFree)->text().endsWith(QStringLiteral(" free")));
  EXPECT_EQ(mainWindowFind<QLabel>(window, names::diskFooterName)->text(), QStringLiteral("Disk"));
  state.waitForBackgroundWork();
}

// The walk blocks until the gate opens, so Stop is clicked while a scan is certainly running.
TEST(MainWindow, StopEndsTheScanAndBringsBackTheButton) {
  AppFixture f;
  TreeBuilder tree(f.home / "Projects");
  tree.file("a.txt", 10);
  auto env = f.environment();
  auto gate = std::make_shared<Gate>();
  auto walk = env.walk;
  env.walk = [gate, walk](Scanner& s, const std::string& root, const std::set<std::string>& ex,
                          const Scanner::Progress& progress) {
    gate->wait();
    return walk(s, root, ex, progress);
  };
  AppState state(env);
  MainWindow window(state);
  window.show();
  state.startScan(ScanTarget::folder(tree.base()));
  ASSERT_TRUE(waitUntil([&] { return gate->someoneWaiting(); }));
  auto* stop = mainWindowFind<QPushButton>(window, names::scanStopButton);
  ASSERT_TRUE(stop && stop->isVisible());
  QTest::mouseClick(stop, Qt::LeftButton);
  // Stopping takes effect at once in the state, even though the walk thread is still blocked.
  EXPECT_FALSE(state.isScanning());
  EXPECT_TRUE(mainWindowFind<QToolButton>(window, names::scanButton)->isVisible());
  gate->open();
  state.waitForBackgroundWork();
  QCoreApplication::processEvents();
  // The result the walk produces after the gate opens is discarded: no scan is kept.
  EXPECT_FALSE(state.scan());
}

// A scan that ends just before the user's click on Stop arrives: the click lands on the split button
// that took Stop's place and must not start the scan again. A click after that moment does. The
// moment is measured on the environment's steady clock, which the test steps.
TEST(MainWindow, AClickMeantForStopDoesNotStartTheScanAgain) {
  AppFixture f;
  TreeBuilder tree(f.home / "Projects");
  tree.file("a.txt", 10);
  AppEnvironment env = f.environment();
  // The steady clock reads a shared atomic count of seconds starting at 100, so the test moves
  // time forward by hand instead of sleeping.
  auto seconds = std::make_shared<std::atomic<double>>(100.0);
  env.steadyClock = [seconds] { return seconds->load(); };
  AppState state(env);
  MainWindow window(state);
  window.show();
  waitOrFail([&] { return !state.isRestoringScan(); }, "the saved scan is restored");
  auto* scan = mainWindowFind<QToolButton>(window, names::scanButton);
  ASSERT_TRUE(scan);
  // Each step: how long after the scan ended the click comes, and whether it starts a rescan.
  struct Step {
    qint64 afterMs;
    bool rescans;
  };
  constexpr qint64 kLate = ScanToolbar::kLateClickMs;
  // Clicks 0 and kLateClickMs minus 1 ms after the scan ended are taken as meant for Stop and
  // ignored; at exactly kLateClickMs the click rescans, so the boundary counts as late.
  for (const Step step : {Step{0, false}, Step{kLate - 1, false}, Step{kLate, true}}) {
    SCOPED_TRACE(step.afterMs);
    state.startScan(ScanTarget::folder(tree.base()));
    ASSERT_TRUE(waitUntil([&] { return !state.isScanning() && scan->isVisible(); }));
    state.waitForBackgroundWork();
    QCoreApplication::processEvents();
    // The revision is read after the scan's work is finished, so any later change can only come
    // from the click.
    const int64_t revision = state.revision();
    *seconds = seconds->load() + static_cast<double>(step.afterMs) / 1000;
    QTest::mouseClick(scan, Qt::LeftButton);
    // A rescan of this small tree may already be over when this is checked, so either a running
    // scan or a changed revision counts as one.
    EXPECT_EQ(state.isScanning() || state.revision() != revision, step.rescans);
    // Each step starts from an idle window.
    ASSERT_TRUE(waitUntil([&] { return !state.isScanning(); }));
  }
  state.waitForBackgroundWork();
}

TEST(DiskFooter, LowSpaceAndMissingVolume) {
  struct Case {
    int64_t total, available;
    bool low;
  };
  // Per these cases, 99 free of 1000 is low and 100 of 1000 is not; a zero total or a negative
  // free figure is always treated as low.
  for (const Case& c :
       {Case{1000, 99, true}, Case{1000, 100, false}, Case{0, 0, true}, Case{0, -5, true}, Case{1000, -1, true}})
    EXPECT_EQ(DiskFooter::isLow(c.total, c.available), c.low) << c.total << "/" << c.available;

  AppFixture f;
  auto env = f.environment();
  // Without a volume the footer hides rather than showing empty or zero figures.
  env.readVolume = [] { return std::optional<VolumeInfo>(); };
  AppState state(env);
  MainWindow window(state);
  window.show();
  EXPECT_FALSE(mainWindowFind<QWidget>(window, names::diskFooter)->isVisible());
  state.waitForBackgroundWork();
}

// The footer paints its bar inside its margins: the text row above starts and ends where the bar does.
TEST(DiskFooter, TextRowLinesUpWithTheBar) {
  AppFixture f;
  AppState state(f.environment());
  MainWindow window(state);
  // A fixed size that fits the minimum gives the footer a definite layout to measure.
  window.resize(1040, 680);
  window.show();
  QCoreApplication::processEvents();
  auto* footer = mainWindowFind<QWidget>(window, names::diskFooter);
  ASSERT_TRUE(footer && footer->isVisible());
  const QMargins m = footer->contentsMargins();
  EXPECT_EQ(mainWindowFind<QWidget>(window, names::diskFooterIcon)->geometry().left(), m.left());
  // QRect::right() is the last pixel inside, hence the added 1 before comparing with the width
  // less the right margin.
  EXPECT_EQ(mainWindowFind<QWidget>(window, names::diskFooterFree)->geometry().right() + 1,
            footer->width() - m.right());
  state.waitForBackgroundWork();
}

// "Show in Files" that found neither a file manager nor a folder handler says so in the toast.
TEST(MainWindow, AFailedRevealIsToldInAWarningToastWhileTheWindowLives) {
  AppFixture f;
  AppState state(f.environment());
  {
    MainWindow window(state);
    ASSERT_TRUE(UiServices::shared().showFailure);
    UiServices::shared().showFailure(QStringLiteral("Couldn’t show “a.txt” in Files"));
    ASSERT_TRUE(state.toast());
    EXPECT_EQ(state.toast()->message, QStringLiteral("Couldn’t show “a.txt” in Files"));
    EXPECT_TRUE(state.toast()->warning);
  }
  EXPECT_FALSE(UiServices::shared().showFailure);
}

// Negative bytes are shown as zero, one file takes the singular, and counts get thousands
// separators.
TEST(ScanToolbar, ProgressTextClampsNegativeBytes) {
  EXPECT_EQ(ScanToolbar::progressText(0, -5), QStringLiteral("0 files · Zero KB"));
  EXPECT_EQ(ScanToolbar::progressText(1, 4096), QStringLiteral("1 file · 4 KB"));
  EXPECT_EQ(ScanToolbar::progressText(1234567, 1500000), QStringLiteral("1,234,567 files · 1.5 MB"));
}

TEST(MainWindow, PlansOpenOneSheetEachAndEndInAToastThatTimesOut) {
  AppFixture f;
  TreeBuilder tree(f.home / "files");
  const std::string safe = tree.file("safe.txt", 10), review = tree.file("review.txt", 10),
                    kept = tree.file("kept.txt", 10);
  auto env = f.environment();
  // A 300 ms toast lets the test see the toast both appear and time out.
  env.timings.toastMs = 300;
  AppState state(env);
  MainWindow window(state);
  window.show();
  state.waitForBackgroundWork();
  auto item = [](const std::string& path, Risk risk) {
    return PlanItem{path, lastPathComponent(path), 1000, Removal::trash, SafetyVerdict{risk, "why"}};
  };
  // One item per risk: only the safe one may go without the review tick, and the protected one
  // never goes.
  state.requestDeletion({item(safe, Risk::safe), item(review, Risk::review), item(kept, Risk::protected_)},
                        QStringLiteral("Delete Items"));
  auto sheets = window.findChildren<ConfirmDeletionDialog*>();
  // The first plan opens exactly one sheet.
  ASSERT_EQ(sheets.size(), 1);
  ConfirmDeletionDialog* sheet = sheets[0];
  EXPECT_TRUE(sheet->isVisible());
  // A second plan replaces the sheet; its tick starts off.
  state.requestDeletion({item(safe, Risk::safe), item(review, Risk::review), item(kept, Risk::protected_)},
                        QStringLiteral("Delete Items"));
  QCoreApplication::processEvents();
  // The replaced sheet may still exist until its deferred deletion, so the visible one is taken as
  // the current sheet.
  ConfirmDeletionDialog* second = nullptr;
  for (auto* s : window.findChildren<ConfirmDeletionDialog*>())
    if (s->isVisible()) second = s;
  ASSERT_TRUE(second);
  EXPECT_EQ(second->planId(), state.plan()->id);
  EXPECT_FALSE(second->acceptedReview());
  // Return confirms with the review tick still off, so only the safe file is removed; the review
  // and protected files stay.
  QTest::keyClick(second, Qt::Key_Return);  // confirms without the review items
  ASSERT_TRUE(waitUntil([&] { return state.toast().has_value(); }));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(safe)));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(review)));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(kept)));
  auto* toast = window.findChild<ToastView*>();
  ASSERT_TRUE(toast);
  QCoreApplication::processEvents();
  EXPECT_TRUE(toast->isVisible());
  EXPECT_TRUE(state.toast()->message.endsWith(QStringLiteral(" moved to the Trash")));
  EXPECT_TRUE(waitUntil([&] { return !state.toast().has_value(); }, 3000));  // the scaled timeout
}

// However a sheet ends (Cancel, Escape, a newer plan, Delete), it is gone afterwards: asking for
// many deletions leaves no windows behind.
TEST(MainWindow, ConfirmationSheetsAreDeletedWhenTheyEnd) {
  // Each case opens one sheet, ends it one way and then expects no sheet left.
  AppFixture f;
  TreeBuilder tree(f.home / "files");
  AppState state(f.environment());
  MainWindow window(state);
  window.show();
  state.waitForBackgroundWork();
  auto plan = [&](const std::string& path) {
    state.requestDeletion(
        {PlanItem{path, lastPathComponent(path), 10, Removal::trash, SafetyVerdict{Risk::safe, "ok"}}},
        QStringLiteral("Delete Items"));
    QCoreApplication::processEvents();
  };
  auto open = [&] {
    ConfirmDeletionDialog* shown = nullptr;
    for (auto* sheet : window.findChildren<ConfirmDeletionDialog*>())
      if (sheet->isVisible()) shown = sheet;
    return shown;
  };
  auto live = [&] {
    // Sheets are removed through deferred deletion, so those events are flushed before counting,
    // or a finished sheet would still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.findChildren<ConfirmDeletionDialog*>().size();
  };
  struct Case {
    const char* how;
    std::function<void(ConfirmDeletionDialog*)> end;
  };
  const Case cases[] = {
      {"Cancel",
       [](ConfirmDeletionDialog* d) {
         QTest::mouseClick(d->findChild<QPushButton*>(names::confirmCancel), Qt::LeftButton);
       }},
      {"Escape", [](ConfirmDeletionDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
      {"a newer plan",
       [&](ConfirmDeletionDialog*) {
         // A newer plan replaces the open sheet; dismissing it then closes the newer sheet too,
         // leaving none open.
         plan(tree.file("newer.txt", 10));
         state.dismissPlan();
       }},
      {"Delete",
       [](ConfirmDeletionDialog* d) {
         QTest::mouseClick(d->findChild<QPushButton*>(names::confirmDelete), Qt::LeftButton);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Each case deletes its own file, named after the case, so the Delete case never meets a file
    // already removed.
    plan(tree.file(std::string(c.how) + ".txt", 10));
    ConfirmDeletionDialog* sheet = open();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(live(), 1);
    c.end(sheet);
    state.waitForBackgroundWork();
    QCoreApplication::processEvents();
    EXPECT_EQ(live(), 0);
  }
  state.waitForBackgroundWork();
}

// As on a Linux desktop: the first menu holds the scans, Settings… (Ctrl+,) and Quit (Ctrl+Q), Help
// holds About, and no menu is named after the application.
TEST(MainWindow, TheMenusFollowLinuxConventionsAndAboutOpensOneBox) {
  AppFixture f;
  AppState state(f.environment());
  MainWindow window(state);
  window.show();
  QStringList titles;
  // Mnemonic ampersands are removed so titles compare as displayed.
  for (QAction* a : window.menuBar()->actions()) titles << a->text().remove(QLatin1Char('&'));
  EXPECT_EQ(titles, (QStringList{"Scan", "Help"}));
  auto entries = [&](const char* name) {
    QStringList texts;
    auto* menu = mainWindowFind<QMenu>(window, name);
    // A missing menu gives an empty list, which fails the comparison below instead of crashing.
    if (!menu) return texts;
    for (QAction* a : menu->actions())
      texts << (a->isSeparator() ? QStringLiteral("—")
                                 : QString(a->text()).remove(QLatin1Char('&')) +
                                       (a->shortcut().isEmpty() ? QString() : " " + a->shortcut().toString()));
    return texts;
  };
  EXPECT_EQ(entries(names::scanMenuBar),
            (QStringList{"Scan Entire Disk Ctrl+R", "Scan Home Folder Ctrl+Shift+R", "Choose Folder… Ctrl+O", "—",
                         "Quick Clean Ctrl+1", "—", "Settings… Ctrl+,", "—", "Quit Ctrl+Q"}));
  // "Check for Updates…" directly after "About Tolvex", with nothing between them.
  EXPECT_EQ(entries(names::helpMenu), (QStringList{"About Tolvex", "Check for Updates…"}));

  QAction* about = window.findChild<QAction*>(QString::fromLatin1(names::aboutAction));
  ASSERT_TRUE(about);
  about->trigger();
  // Triggering About twice must leave a single box, which is counted by its object name.
  about->trigger();  // a second time brings the same box forward
  QCoreApplication::processEvents();
  const auto boxes = window.findChildren<QDialog*>(QString::fromLatin1(names::aboutDialog));
  ASSERT_EQ(boxes.size(), 1);
  QDialog* box = boxes.front();
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->windowTitle(), QStringLiteral("About Tolvex"));
  EXPECT_EQ(mainWindowFind<QLabel>(*box, names::aboutName)->text(), QStringLiteral("Tolvex"));
  EXPECT_EQ(mainWindowFind<QLabel>(*box, names::aboutVersion)->text(), QStringLiteral("Version " TOLVEX_VERSION));
  EXPECT_FALSE(QStringLiteral(TOLVEX_VERSION).isEmpty());
  EXPECT_TRUE(mainWindowFind<QLabel>(*box, names::aboutText)->text().contains(QStringLiteral("disk")));
  QTest::keyClick(box, Qt::Key_Escape);
  // The box is deleted later, so deferred deletions are flushed before checking that none remains.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.findChildren<QDialog*>(QString::fromLatin1(names::aboutDialog)).isEmpty());
  state.waitForBackgroundWork();
}

TEST(WindowSize, OpensWithinTheScreenAndNeverBelowTheMinimum) {
  // The minimum matches the size used for the DiskFooter layout test above.
  const QSize minimum(1040, 680);
  struct Case {
    QSize wanted, available, opens;
  };
  // Per these cases, the wanted size is cut to the screen and then raised to the minimum, which
  // wins over a small screen; an unknown (0x0) screen leaves the wanted size. Example: 3000x700 on
  // 1366x740 gives width 1366 and keeps the height 700, which already fits.
  const Case cases[] = {
      {{1200, 760}, {1920, 1050}, {1200, 760}},  // fits
      {{3000, 2000}, {1920, 1050}, {1920, 1050}},  // from a larger screen
      {{3000, 700}, {1366, 740}, {1366, 700}},
      {{900, 600}, {1920, 1050}, {1040, 680}},   // below the minimum
      {{1200, 760}, {800, 600}, {1040, 680}},    // a screen smaller than the minimum: the minimum
      {{1200, 760}, {0, 0}, {1200, 760}},        // no screen known
  };
  for (const Case& c : cases)
    EXPECT_EQ(openingSize(c.wanted, minimum, c.available), c.opens) << c.wanted.width() << "x" << c.wanted.height();
}

// The window opens as it was left: its size, its place where the desktop allows one, maximised or
// not; fitted to the screen it opens on. (Run again on a wide offscreen screen by ctest.)
TEST(MainWindow, RemembersItsSizePlaceAndMaximisedStateAcrossStarts) {
  AppFixture f;
  // One state is shared by all four windows, so what one window leaves behind is what the next one
  // opens with.
  AppState state(f.environment());
  const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
  {
    MainWindow first(state);
    EXPECT_EQ(first.size(), openingSize({1200, 760}, first.minimumSize(), free));  // the first start
    first.show();
    first.resize(1100, 700);
    first.move(30, 20);
    first.close();
  }
  {
    MainWindow second(state);
    EXPECT_EQ(second.size(), openingSize({1100, 700}, second.minimumSize(), free));
    EXPECT_FALSE(second.isMaximized());
    second.show();
    // The position is only checked when the remembered size fits the screen, since otherwise the
    // window is moved to fit.
    if (free.width() >= 1100 && free.height() >= 700) {
      EXPECT_EQ(second.pos(), QPoint(30, 20));
    }
    second.resize(4000, 3000);  // as on a larger screen
    second.close();
  }
  {
    MainWindow third(state);
    // A size remembered from a larger screen is fitted to this one, but never below the minimum
    // width.
    EXPECT_EQ(third.size(), openingSize({4000, 3000}, third.minimumSize(), free));
    EXPECT_LE(third.width(), std::max(free.width(), third.minimumWidth()));
    third.show();
    third.showMaximized();
    third.close();
  }
  // The third window closed maximised, so the fourth opens maximised.
  MainWindow fourth(state);
  fourth.show();
  EXPECT_TRUE(fourth.isMaximized());
  state.waitForBackgroundWork();
}

// The desktop's own choosers open where they are told (the home folder), not in the folder the
// process happened to be started from.
TEST(UiServices, TheStandardChoosersOpenInTheFolderTheyAreGiven) {
  // A fresh folder that differs from the process's working folder, so a dialog opening in the
  // wrong place shows up.
  TempDir start;
  QWidget parent;
  parent.show();
  const UiServices standard = UiServices::standard();
  standard.chooseFolder(&parent, QStringLiteral("Scan"), start.path(), [](std::optional<std::string>) {});
  standard.chooseSaveFile(&parent, start.path(), QStringLiteral("Tolvex-files.csv"), [](std::optional<std::string>) {});
  // Both dialogs are children of parent, which lets them be found and checked here.
  const auto dialogs = parent.findChildren<QFileDialog*>();
  ASSERT_EQ(dialogs.size(), 2);
  for (QFileDialog* dialog : dialogs) {
    EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(start.path()));
    if (dialog->acceptMode() == QFileDialog::AcceptSave) {
      // The save dialog also preselects the suggested file name inside the given folder.
      EXPECT_EQ(dialog->selectedFiles().value(0), QString::fromStdString(start / "Tolvex-files.csv"));
    }
    // Each dialog is rejected so none is left open when the test ends.
    dialog->reject();
  }
}

// The sidebar's rows are drawn in the text colour of the appearance in use, also after a switch
// while the window is open (light text on the dark sidebar, dark on the light one).
TEST(MainWindow, SidebarTextFollowsAnAppearanceSwitch) {
  AppFixture f;
  AppState state(f.environment());
  MainWindow window(state);
  window.show();
  auto* list = mainWindowFind<QListWidget>(window, names::sidebarList);
  ASSERT_TRUE(list);
  // The lightness of the row title's strokes: the extreme farthest from the sidebar's background.
  auto textLightness = [&](AppAppearance look) {
    Appearance::apply(look);
    QCoreApplication::processEvents();
    const QRect row = list->visualItemRect(rowFor(list, AppSection::overview));
    const QRect inWindow(list->viewport()->mapTo(&window, row.topLeft()), row.size());
    const QImage image = window.grab(inWindow).toImage();
    int darkest = 255, lightest = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = image.width() / 4; x < image.width(); ++x) {
        const int lightness = QColor(image.pixel(x, y)).lightness();
        darkest = std::min(darkest, lightness);
        lightest = std::max(lightest, lightness);
      }
    return look == AppAppearance::dark ? lightest : darkest;
  };
  // Switching back and forth twice checks the colour follows each switch while the window stays
  // open, not only the first one.
  for (AppAppearance look : {AppAppearance::light, AppAppearance::dark, AppAppearance::light, AppAppearance::dark}) {
    const int lightness = textLightness(look);
    if (look == AppAppearance::dark)
      EXPECT_GT(lightness, 180) << "dark";
    else
      EXPECT_LT(lightness, 80) << "light";
  }
  // The light appearance is applied again so later tests start from it.
  Appearance::apply(AppAppearance::light);
}
