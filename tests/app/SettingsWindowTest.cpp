// The settings window over a real application state: every control is driven as a user would and
// read back from the settings file, the background services and the desktop fakes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <filesystem>

#include "app/ObjectNames.h"
#include "app/Settings.h"
#include "app/components/SegmentedPicker.h"
#include "app/components/SymbolView.h"
#include "app/components/ToggleSwitch.h"
#include "app/services/UiServices.h"
#include "app/theme/Appearance.h"
#include "shell/AutomationSettings.h"
#include "shell/ExclusionsSettings.h"
#include "shell/SettingsWindow.h"
#include "shell/logic/SettingsChoices.h"
#include "support/qt/AppFixture.h"
#include "support/qt/FakeEngines.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

template <typename T>
T* settingsWindowFind(QWidget* root, const char* name) {
  // findChild searches every descendant, not just direct children, so a name may sit at any depth
  // of the window. A miss records a non-fatal failure and returns null, so the test runs on and
  // reports every missing name; a caller that dereferences the result must check it first.
  T* found = root->findChild<T*>(QLatin1String(name));
  if (!found) ADD_FAILURE() << "no widget named " << name;
  return found;
}

// What the settings ask of the desktop, recorded; the folder chooser answers from a queue.
struct FakeDesktop {
  // A copy of the shared services taken before the lambdas below replace them. The lambdas capture
  // `this`, so the destructor must put this copy back before the fake is gone, or later calls
  // would reach a destroyed object.
  UiServices saved = UiServices::shared();
  int permissionRequests = 0;
  std::vector<QUrl> opened;
  // Each chooser call takes the front answer. An empty queue answers nullopt, as an explicit
  // nullopt entry does, which stands for a cancelled chooser.
  std::deque<std::optional<std::string>> chosenFolders;
  std::vector<std::string> startFolders;  // where each chooser opened
  FakeDesktop() {
    UiServices& services = UiServices::shared();
    services.requestNotificationPermission = [this] { ++permissionRequests; };
    // Every URL is recorded and the call answers false.
    services.openUrl = [this](const QUrl& url) {
      opened.push_back(url);
      return false;
    };
    // The chooser calls `done` before it returns. A click on Add has therefore finished storing
    // its folder by the time the click returns, which is why tests read the settings file straight
    // after `click`.
    services.chooseFolder = [this](QWidget*, const QString&, const std::string& start, UiServices::PathCallback done) {
      startFolders.push_back(start);
      std::optional<std::string> answer;
      if (!chosenFolders.empty()) {
        answer = chosenFolders.front();
        chosenFolders.pop_front();
      }
      done(answer);
    };
  }
  // Puts back the services saved at construction, so a fake's lambdas never outlive it.
  ~FakeDesktop() { UiServices::shared() = saved; }
};

// An application state whose junk search the test scripts, its services started, and its settings
// window shown.
struct SettingsFixture {
  // The order of these members matters. The fixture destroys the window and state first, and
  // `desktop` and `app` are destroyed after them. The fakes therefore stay installed, and the
  // temporary home exists, for as long as anything can call them.
  AppFixture app;
  FakeDesktop desktop;
  Scripted<std::vector<JunkFinding>> junk;
  std::unique_ptr<AppState> state;
  std::unique_ptr<SettingsWindow> window;

  // `adjust` may edit the environment before the state is started. The default, an empty function,
  // is skipped.
  explicit SettingsFixture(std::function<void(AppEnvironment&)> adjust = {}) {
    AppEnvironment env = app.environment();
    env.makeAppWatcher = nullptr;
    auto search = junk;
    // The rules, flag and number passed in are ignored. Each search returns the next scripted
    // answer.
    env.findJunk = [search](const std::vector<JunkRule>&, bool, double) { return search.take(); };
    if (adjust) adjust(env);
    // The order is fixed: the state is started, its services are started with it, and only then is
    // the window built over it and shown.
    state = startedState(env);
    state->services().start(state.get());
    window = std::make_unique<SettingsWindow>(*state);
    window->show();
  }
  // The window goes first so nothing it owns reacts while background work drains. Appearance is
  // app-wide, so it is reset to light; otherwise a test that chose dark would leave it for the
  // next test.
  ~SettingsFixture() {
    window.reset();
    state->waitForBackgroundWork();
    Appearance::apply(AppAppearance::light);
  }

  // The settings file as a fresh reader sees it.
  Settings file() const { return Settings(app.settingsPath); }
  template <typename T>
  T* widget(const char* name) const {
    return settingsWindowFind<T>(window.get(), name);
  }
  // Processing events lets the newly current tab lay out and show its widgets before a test clicks
  // or reads their visibility.
  void showTab(int index) {
    window->tabs()->setCurrentIndex(index);
    QCoreApplication::processEvents();
  }
  // A finding of a rule the automatic clean uses, with one real file.
  void findCacheFile(const std::string& name) {
    // Writes a 10-byte file under Library/Caches in the fixture's home. It then scripts the next
    // junk search to report that file under the first automatic-clean rule, with the rule's id on
    // the item.
    TreeBuilder tree(app.home.home());
    const std::string path = tree.file("Library/Caches/" + name, 10);
    JunkFinding finding;
    finding.rule = BackgroundServices::autoCleanRules().front();
    finding.items.push_back(JunkItem{path, path, finding.rule.id, 10, 1, std::nullopt});
    // Queued for the next search only. A test that never triggers a search leaves it unused.
    junk.answer({finding});
  }
};

// Picks item `index` of a combo box from its list, as a click would.
void choose(QComboBox* combo, int index) {
  // The item is clicked in the open list rather than set with setCurrentIndex. Only a user's pick
  // makes the combo emit `activated`, which the settings react to.
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  // A fatal assertion here only returns from this helper. The calling test goes on after the
  // failure is recorded.
  ASSERT_TRUE(waitUntil([&] { return view->isVisible(); }));
  const QRect rect = view->visualRect(view->model()->index(index, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
  // Waiting for the list to close ensures the pick has been delivered before the caller reads the
  // file.
  ASSERT_TRUE(waitUntil([&] { return !view->isVisible(); }));
}

// A left click at the button's centre, so the button's own click handling runs as for a user.
void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

}  // namespace

// ---- Choices and texts ------------------------------------------------------------------------------

TEST(SettingsChoices, LowSpaceChoicesAndTheirTitles) {
  struct Row {
    int gigabytes;
    const char* title;
  };
  // 0 gigabytes is the "Never" choice. The other values read as whole gigabytes.
  const Row rows[] = {{0, "Never"}, {5, "5 GB"}, {10, "10 GB"}, {20, "20 GB"}, {50, "50 GB"}};
  // Guards the pairing below: adding a choice fails here until a row for it is added too.
  ASSERT_EQ(std::size(rows), kLowSpaceChoices.size());
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(kLowSpaceChoices[i], rows[i].gigabytes);
    EXPECT_EQ(lowSpaceTitle(rows[i].gigabytes), QString::fromUtf8(rows[i].title));
  }
  // The number is grouped as the locale groups it, the unit is the byte formatter's.
  EXPECT_EQ(lowSpaceTitle(1000), QStringLiteral("1,000 GB"));
}

TEST(SettingsChoices, LastRunIsTheRelativeDateAndTheBytesFreed) {
  // `now` is in seconds since the epoch. `yesterday` is a day and a minute earlier, (1.8e9 -
  // 86460) s, converted to milliseconds for QDateTime.
  const double now = 1.8e9;
  const QDateTime yesterday = QDateTime::fromMSecsSinceEpoch(qint64((now - 86400 - 60) * 1000), Qt::UTC);
  // 1,500,000,000 bytes shows as "1.5 GB", so the unit steps by 1000, not 1024. The date and size
  // are joined by a middle dot.
  EXPECT_EQ(lastRunText(yesterday, 1'500'000'000, now), QStringLiteral("yesterday \u00B7 1.5 GB"));
  // A negative byte count shows as "Zero KB", the same as nothing freed.
  EXPECT_EQ(lastRunText(yesterday, -5, now), QStringLiteral("yesterday \u00B7 Zero KB"));
}

// Each row pairs the list before, the folder chosen, and the text stored, or nullopt when nothing
// is stored.
TEST(SettingsChoices, AddingAFolderFoldsTheDataVolumeAndRefusesWhatIsNotOneLineOfText) {
  const std::vector<std::string> none;
  const std::vector<std::string> some{"/a", "/b"};
  struct Row {
    const std::vector<std::string>* current;
    std::string chosen;
    std::optional<QString> stored;
  };
  // The data volume's prefix is dropped only as a whole path component. "/System/Volumes/Data"
  // becomes "/" and its subfolders lose the prefix, but "/System/Volumes/Database" stays as it is.
  // UTF-8 text such as "Café" is kept. A lone Latin-1 byte (\xE9) is not valid UTF-8 and is
  // refused, as are line breaks and the empty path.
  const Row rows[] = {
      {&none, "/System/Volumes/Data", QStringLiteral("/")},
      {&none, "/System/Volumes/Data/Users/Shared/VMs", QStringLiteral("/Users/Shared/VMs")},
      {&none, "/System/Volumes/Database", QStringLiteral("/System/Volumes/Database")},
      {&none, "/home/me/VMs", QStringLiteral("/home/me/VMs")},
      {&some, "/c", QStringLiteral("/a\n/b\n/c")},
      {&some, "/a", QStringLiteral("/a\n/b\n/a")},  // no check for a folder already listed
      {&none, "/home/me/Caf\xC3\xA9", QStringLiteral("/home/me/Caf\u00E9")},
      // Refused: stored as lines, these would exclude other folders (or none at all).
      {&some, "/home/me/two\nlines", std::nullopt},
      {&some, "/home/me/carriage\rreturn", std::nullopt},
      {&some, "/home/me/latin1-\xE9t\xE9", std::nullopt},
      {&some, "", std::nullopt},
  };
  // Streaming the chosen path names the failing row in the test output.
  for (const Row& row : rows) EXPECT_EQ(exclusionsAdding(*row.current, row.chosen), row.stored) << row.chosen;
}

TEST(SettingsChoices, RemovingDropsEveryEqualEntryAndRewritesTheRest) {
  struct Row {
    std::vector<std::string> current;
    std::optional<std::string> selection;
    QString stored;
  };
  // Every entry equal to the selection goes, so {"/a", "/b", "/a"} minus "/a" stores "/b".
  // Removing the last entry stores an empty string. With no selection, or one no longer listed,
  // the list is stored unchanged.
  const Row rows[] = {
      {{"/a", "/b", "/a"}, "/a", QStringLiteral("/b")},       {{"/a"}, "/a", QString()},
      {{"/a", "/b"}, std::nullopt, QStringLiteral("/a\n/b")}, {{"/a", "/b"}, "/gone", QStringLiteral("/a\n/b")},
      {{"/a", "/ab"}, "/a", QStringLiteral("/ab")},  // exact comparison, not a prefix
  };
  for (const Row& row : rows) EXPECT_EQ(exclusionsRemoving(row.current, row.selection), row.stored);
}

// ---- Window -----------------------------------------------------------------------------------------

TEST(SettingsWindow, HasTheThreeTabsAtItsFixedSize) {
  SettingsFixture f;
  // The window has a fixed size of 580 by 460.
  EXPECT_EQ(f.window->size(), QSize(580, 460));
  QTabWidget* tabs = f.window->tabs();
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Automation"));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("Exclusions"));
  // Every tab carries an icon, not just a title.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(tabs->tabIcon(i).isNull()) << i;
}

// ---- General ----------------------------------------------------------------------------------------

TEST(GeneralSettings, EachSwitchWritesItsSettingAndFollowsItBack) {
  SettingsFixture f;
  BackgroundServices& services = f.state->services();
  struct Row {
    const char* name;
    QString key;
    bool initially;
    // Reads the setting from the object that acts on it, not from the file, so each row checks
    // both.
    std::function<bool()> owner;  // what the owner of the setting reads
  };
  // Each row gives the switch's default: permanent delete starts off, the other two start on.
  const Row rows[] = {
      {names::settingsPermanentDelete, keys::permanentDelete, false, [&] { return f.state->permanentDelete(); }},
      {names::settingsMenuBar, keys::menuBar, true, [&] { return services.menuBarEnabled(); }},
      {names::settingsWatchRemovedApps, keys::watchRemovedApps, true, [&] { return services.watchRemovedApps(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ToggleSwitch* toggle = f.widget<ToggleSwitch>(row.name);
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->isChecked(), row.initially);
    click(toggle);
    // The second argument is the fallback for a missing key. After one click the file must hold
    // the flipped value, whatever the default.
    EXPECT_EQ(f.file().boolValue(row.key, row.initially), !row.initially);
    EXPECT_EQ(row.owner(), !row.initially);
    click(toggle);
    // After the second click the file holds the literal text "true" or "false". A switch back to
    // its default is still written, not removed.
    EXPECT_EQ(f.file().optionalString(row.key), row.initially ? QStringLiteral("true") : QStringLiteral("false"));
    EXPECT_EQ(row.owner(), row.initially);
  }
  // A change made elsewhere shows at once.
  f.state->setPermanentDelete(true);
  services.setMenuBarEnabled(false);
  EXPECT_TRUE(f.widget<ToggleSwitch>(names::settingsPermanentDelete)->isChecked());
  EXPECT_FALSE(f.widget<ToggleSwitch>(names::settingsMenuBar)->isChecked());
}

TEST(GeneralSettings, OpenAtLoginWritesTheAutostartEntryAndReadsItBack) {
  SettingsFixture f;
  // The autostart entry lives under the config home's autostart folder. Its existence is what the
  // switch reads back.
  const std::string entry = f.app.home.configHome() + "/autostart/tolvex.desktop";
  ToggleSwitch* toggle = f.widget<ToggleSwitch>(names::settingsLaunchAtLogin);
  EXPECT_FALSE(toggle->isChecked());
  click(toggle);
  // The entry exists as soon as the click returns. Writing is not deferred.
  EXPECT_TRUE(std::filesystem::exists(entry));
  EXPECT_TRUE(toggle->isChecked());
  click(toggle);
  EXPECT_FALSE(std::filesystem::exists(entry));
  EXPECT_FALSE(toggle->isChecked());
}

TEST(GeneralSettings, OpenAtLoginShowsTheEntryAsItIsWhenWritingFails) {
  SettingsFixture f;
  // A file where the autostart folder should be: the entry cannot be written.
  TreeBuilder(f.app.home.configHome()).file("autostart", 1);
  ToggleSwitch* toggle = f.widget<ToggleSwitch>(names::settingsLaunchAtLogin);
  click(toggle);
  // The switch shows the entry as it is on disk, not the state the user asked for.
  EXPECT_FALSE(toggle->isChecked());
}

TEST(GeneralSettings, AppearanceIsStoredAndAppliedAndSystemFollowsTheDesktopAgain) {
  SettingsFixture f;
  // The desktop is made dark before anything is picked, so "System" can be told apart from "Light"
  // below.
  Appearance::setDesktopDark(true);
  auto* picker = f.widget<SegmentedPicker>(names::settingsAppearance);
  ASSERT_EQ(picker->count(), 3);
  EXPECT_EQ(picker->segment(0)->text(), QStringLiteral("System"));
  EXPECT_EQ(picker->segment(1)->text(), QStringLiteral("Light"));
  EXPECT_EQ(picker->segment(2)->text(), QStringLiteral("Dark"));
  EXPECT_EQ(picker->currentIndex(), 0);

  click(picker->segment(2));
  EXPECT_EQ(f.file().stringValue(keys::appearance), QStringLiteral("dark"));
  // Only the Window role is compared. It is enough to tell which of the two palettes is applied.
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), Appearance::darkPalette().color(QPalette::Window));
  click(picker->segment(1));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), Appearance::lightPalette().color(QPalette::Window));
  // The desktop is dark.
  click(picker->segment(0));
  EXPECT_EQ(f.file().stringValue(keys::appearance), QStringLiteral("system"));
  // "System" applies the desktop's current dark palette and stores "system", not the resolved
  // "dark".
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), Appearance::darkPalette().color(QPalette::Window));
  EXPECT_EQ(picker->currentIndex(), 0);
  Appearance::setDesktopDark(false);
  // With "System" chosen, a change of the desktop alone repaints the app, with no click.
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), Appearance::lightPalette().color(QPalette::Window));
}

TEST(GeneralSettings, AnUnknownStoredAppearanceShowsSystem) {
  SettingsFixture f([](AppEnvironment&) {});
  f.state->settings().setString(keys::appearance, QStringLiteral("Dark"));
  SettingsWindow window(*f.state);
  EXPECT_EQ(settingsWindowFind<SegmentedPicker>(&window, names::settingsAppearance)->currentIndex(), 0);
}

// Linux has no such permission: no row sends the user to a settings pane that does not exist.
TEST(GeneralSettings, HasNoFullDiskAccessRow) {
  SettingsFixture f;
  // Setting the state to "no access" first ensures no row is hidden merely because access looks
  // granted.
  f.state->setHasFullDiskAccess(false);
  // Every label and push button anywhere in the window is searched, on all tabs.
  for (const QLabel* label : f.window->findChildren<QLabel*>())
    EXPECT_FALSE(label->text().contains(QStringLiteral("Full Disk Access"))) << label->text().toStdString();
  for (const QPushButton* button : f.window->findChildren<QPushButton*>())
    EXPECT_NE(button->text(), QStringLiteral("Grant…"));
}

// ---- Automation -------------------------------------------------------------------------------------

TEST(AutomationSettings, ScheduleIsStoredAndAsksToNotifyOnlyWhenOn) {
  SettingsFixture f;
  f.showTab(1);
  auto* schedule = f.widget<QComboBox>(names::settingsSchedule);
  // The four items are "Off", then the schedules; index 1 is "Every day".
  ASSERT_EQ(schedule->count(), 4);
  EXPECT_EQ(schedule->itemText(1), QStringLiteral("Every day"));
  EXPECT_EQ(schedule->currentText(), QStringLiteral("Off"));
  struct Step {
    int index;
    const char* stored;
    int requests;  // permission requests so far
  };
  // Each step gives the item picked, the text stored, and the total permission requests so far.
  // Picking an active schedule asks every time, even when it is already chosen (the two "daily"
  // steps go from 2 to 3). Picking "off" never asks.
  const Step steps[] = {{2, "weekly", 1}, {0, "off", 1}, {1, "daily", 2}, {1, "daily", 3}, {3, "monthly", 4}};
  for (const Step& step : steps) {
    choose(schedule, step.index);
    EXPECT_EQ(f.file().stringValue(keys::cleanSchedule), QString::fromLatin1(step.stored));
    // The services hold the same schedule as the file, so the pick reaches both.
    EXPECT_EQ(rawValue(f.state->services().cleanSchedule()), QString::fromLatin1(step.stored));
    EXPECT_EQ(f.desktop.permissionRequests, step.requests) << step.stored;
  }
}

TEST(AutomationSettings, AnUnknownStoredScheduleShowsOff) {
  SettingsFixture f;
  f.state->settings().setString(keys::cleanSchedule, QStringLiteral("hourly"));
  // The window redraws on a change of the services, not of the raw setting. Setting the low-space
  // threshold is only a trigger for that redraw, here while the tab is not shown.
  f.state->services().setLowSpaceGB(7);  // any change of the services redraws the tab
  EXPECT_EQ(f.widget<QComboBox>(names::settingsSchedule)->currentText(), QStringLiteral("Off"));
}

TEST(AutomationSettings, LowSpaceThresholdIsStoredAndNeverAsksNothing) {
  SettingsFixture f;
  f.showTab(1);
  auto* lowSpace = f.widget<QComboBox>(names::settingsLowSpace);
  ASSERT_EQ(lowSpace->count(), 5);
  // With nothing stored, the threshold shows 10 GB.
  EXPECT_EQ(lowSpace->currentText(), QStringLiteral("10 GB"));
  choose(lowSpace, 0);
  // "Never" is stored as "0", a value, not a removed key, and it asks for no permission.
  EXPECT_EQ(f.file().optionalString(keys::lowSpaceGB), QStringLiteral("0"));
  EXPECT_EQ(f.state->services().lowSpaceGB(), 0);
  EXPECT_EQ(f.desktop.permissionRequests, 0);
  // Index 3 is 20 GB. Picking a real threshold asks for permission once.
  choose(lowSpace, 3);
  EXPECT_EQ(f.state->services().lowSpaceGB(), 20);
  EXPECT_EQ(f.desktop.permissionRequests, 1);
}

// A threshold written by hand is shown as it is, in its place among the choices, not as a blank.
TEST(AutomationSettings, AHandWrittenThresholdIsShownAmongTheChoices) {
  SettingsFixture f;
  f.showTab(1);
  auto* lowSpace = f.widget<QComboBox>(names::settingsLowSpace);
  auto items = [&] {
    QStringList texts;
    for (int i = 0; i < lowSpace->count(); ++i) texts << lowSpace->itemText(i);
    return texts;
  };
  const QStringList choices{"Never", "5 GB", "10 GB", "20 GB", "50 GB"};
  struct Case {
    const char* stored;
    QStringList items;
    QString shown;
  };
  // A value outside the choices is inserted where it sorts: 7 between 5 and 10, 1 before 5, and
  // 1000 at the end, grouped as "1,000". Values below 1 show "Never" with no extra item. A stored
  // value equal to a choice adds nothing.
  const Case cases[] = {
      {"7", {"Never", "5 GB", "7 GB", "10 GB", "20 GB", "50 GB"}, "7 GB"},
      {"1000", {"Never", "5 GB", "10 GB", "20 GB", "50 GB", "1,000 GB"}, "1,000 GB"},
      {"1", {"Never", "1 GB", "5 GB", "10 GB", "20 GB", "50 GB"}, "1 GB"},
      {"-3", choices, "Never"},  // below 1 warns of nothing, as "Never" does
      {"20", choices, "20 GB"},  // back to a choice: the extra item goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    f.state->settings().setString(keys::lowSpaceGB, QLatin1String(c.stored));
    // Setting the services to their own value changes nothing but still redraws, so the list is
    // rebuilt from the new stored text.
    f.state->services().setLowSpaceGB(f.state->services().lowSpaceGB());  // a change of the services redraws
    EXPECT_EQ(items(), c.items);
    EXPECT_EQ(lowSpace->currentText(), c.shown);
  }
  // Choosing the extra item keeps the threshold; choosing a real one replaces it and the extra goes.
  f.state->settings().setString(keys::lowSpaceGB, QStringLiteral("7"));
  f.state->services().setLowSpaceGB(7);
  // With "7" stored, index 2 is the extra "7 GB". Picking it keeps 7.
  choose(lowSpace, 2);
  EXPECT_EQ(f.state->services().lowSpaceGB(), 7);
  // Index 3 is "10 GB" while the extra item is listed. Picking it stores 10, and the rebuilt list
  // drops the extra, leaving the five choices.
  choose(lowSpace, 3);
  EXPECT_EQ(f.state->services().lowSpaceGB(), 10);
  EXPECT_EQ(items(), choices);
  EXPECT_EQ(lowSpace->currentText(), "10 GB");
}

TEST(AutomationSettings, RunNowCleansShowsCleaningAndThenTheLastRun) {
  SettingsFixture f;
  f.showTab(1);
  f.findCacheFile("stale.cache");
  const std::string cached = f.app.home.home() + "/Library/Caches/stale.cache";
  // While the gate is shut, the scripted search does not answer, so the button can be checked
  // mid-clean. `open()` lets the clean go on.
  auto gate = f.junk.holdCall(1);
  auto* runNow = f.widget<QPushButton>(names::settingsRunNow);
  auto* lastRun = f.widget<QLabel>(names::settingsLastRun);
  EXPECT_EQ(runNow->text(), QStringLiteral("Run Now"));
  EXPECT_FALSE(lastRun->isVisible());

  click(runNow);
  // The button's text and enabled state change within the click, before the search has answered.
  EXPECT_EQ(runNow->text(), QStringLiteral("Cleaning…"));
  EXPECT_FALSE(runNow->isEnabled());
  gate->open();
  // The button comes back only when the clean has ended, which then deletes the file the search
  // reported.
  ASSERT_TRUE(waitUntil([&] { return runNow->isEnabled(); }));
  EXPECT_EQ(runNow->text(), QStringLiteral("Run Now"));
  EXPECT_FALSE(std::filesystem::exists(cached));
  EXPECT_TRUE(lastRun->isVisible());
  // The last run shows the relative date and the bytes freed, joined by a middle dot, as
  // lastRunText formats them.
  EXPECT_EQ(lastRun->text(), QStringLiteral("now \u00B7 1 KB"));
  EXPECT_TRUE(f.file().dateValue(keys::lastAutoClean).has_value());
}

TEST(AutomationSettings, RunNowWhileACleanRunsDoesNothing) {
  SettingsFixture f;
  f.showTab(1);
  auto gate = f.junk.holdCall(1);
  auto* runNow = f.widget<QPushButton>(names::settingsRunNow);
  // A scheduled clean is under way: the button says so and a press starts no second one.
  bool scheduledDone = false;
  // The clean is started through the services, not the button. The button still reflects it, so it
  // follows the services' state rather than its own press.
  f.state->services().runAutoClean([&] { scheduledDone = true; });
  EXPECT_EQ(runNow->text(), QStringLiteral("Cleaning…"));
  EXPECT_FALSE(runNow->isEnabled());
  // A press during another clean returns at once. The tab does not count itself as running.
  f.window->automation()->runNow();
  EXPECT_FALSE(f.window->automation()->isRunning());
  ASSERT_TRUE(waitUntil([&] { return f.junk.calls() == 1; }));
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return scheduledDone; }));
  // Still one search after the scheduled clean ends, so the press queued nothing for later.
  EXPECT_EQ(f.junk.calls(), 1);
  EXPECT_TRUE(runNow->isEnabled());
}

TEST(AutomationSettings, ClosingTheWindowDuringRunNowLetsTheCleanFinish) {
  SettingsFixture f;
  f.findCacheFile("left.cache");
  auto gate = f.junk.holdCall(1);
  f.window->automation()->runNow();
  // The window is destroyed mid-clean. The clean belongs to the services, which outlive it.
  f.window.reset();
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return !f.state->services().isCleaning(); }));
  // The run is recorded and the file removed even with no window to show them.
  EXPECT_TRUE(f.state->services().lastAutoClean().has_value());
  EXPECT_FALSE(std::filesystem::exists(f.app.home.home() + "/Library/Caches/left.cache"));
}

// ---- Exclusions -------------------------------------------------------------------------------------

TEST(ExclusionsSettings, AddsRemovesAndKeepsTheSelection) {
  SettingsFixture f;
  f.showTab(2);
  auto* list = f.widget<QAbstractItemView>(names::exclusionsList);
  auto* add = f.widget<QToolButton>(names::exclusionsAdd);
  auto* remove = f.widget<QToolButton>(names::exclusionsRemove);
  EXPECT_EQ(list->model()->rowCount(), 0);
  EXPECT_FALSE(remove->isEnabled());

  // Four answers for four clicks: the first is folded to "/Users/Shared/VMs", the second and third
  // repeat a path, and the fourth is nullopt, a cancelled chooser that stores nothing.
  f.desktop.chosenFolders = {"/System/Volumes/Data/Users/Shared/VMs", "/srv/cache", "/srv/cache", std::nullopt};
  for (int i = 0; i < 4; ++i) click(add);  // the last chooser is cancelled
  // Each chooser opens at the home folder, not at the last folder chosen.
  EXPECT_EQ(f.desktop.startFolders, std::vector<std::string>(4, f.app.home.home())) << "each opens in the home folder";
  // The repeated "/srv/cache" is stored twice, since adding never checks for a folder already
  // listed.
  EXPECT_EQ(f.file().stringValue(keys::excludedPaths), QStringLiteral("/Users/Shared/VMs\n/srv/cache\n/srv/cache"));
  ASSERT_EQ(list->model()->rowCount(), 3);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("/Users/Shared/VMs"));

  // Setting the current index selects the row, which is what `selection()` and the Remove button
  // go by.
  list->setCurrentIndex(list->model()->index(1, 0));
  EXPECT_EQ(f.window->exclusions()->selection(), std::optional<std::string>("/srv/cache"));
  ASSERT_TRUE(remove->isEnabled());
  click(remove);
  // One removal drops both "/srv/cache" entries, and the state's list follows the file.
  EXPECT_EQ(f.file().stringValue(keys::excludedPaths), QStringLiteral("/Users/Shared/VMs"));
  EXPECT_EQ(f.state->excludedPaths(), std::vector<std::string>{"/Users/Shared/VMs"});
  // The selection names a path no longer listed; the button stays and stores the list unchanged.
  EXPECT_TRUE(remove->isEnabled());
  // A stale selection still enables Remove. A click stores the list unchanged.
  click(remove);
  EXPECT_EQ(f.file().stringValue(keys::excludedPaths), QStringLiteral("/Users/Shared/VMs"));

  list->setCurrentIndex(list->model()->index(0, 0));
  click(remove);
  // Removing the last entry leaves an empty list and no rows.
  EXPECT_EQ(f.file().optionalString(keys::excludedPaths), QString());
  EXPECT_EQ(list->model()->rowCount(), 0);
}

// Folders and files in the home show as "~/…"; the selection is still the stored path, never the
// text shown. A file excluded from the Explorer is listed and removed as a folder is.
TEST(ExclusionsSettings, ShowsTheHomeAsATildeAndRemovesTheStoredPath) {
  SettingsFixture f;
  f.showTab(2);
  const std::string home = f.app.home.home();
  // The whole home (shown "~"), a folder under it and a file under it are listed next to a path
  // outside it.
  f.state->setExcludedRaw(QString::fromStdString(home + "/VMs\n/srv/cache\n" + home + "\n" + home + "/disk.img"));
  auto* list = f.widget<QAbstractItemView>(names::exclusionsList);
  ASSERT_EQ(list->model()->rowCount(), 4);
  const QStringList shown{"~/VMs", "/srv/cache", "~", "~/disk.img"};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(list->model()->index(row, 0).data().toString(), shown[row]);
  list->setCurrentIndex(list->model()->index(0, 0));
  EXPECT_EQ(f.window->exclusions()->selection(), std::optional<std::string>(home + "/VMs"));
  click(f.widget<QToolButton>(names::exclusionsRemove));
  // Removing row 0 removes the full stored path, not "~/VMs".
  EXPECT_EQ(f.state->excludedPaths(), (std::vector<std::string>{"/srv/cache", home, home + "/disk.img"}));
  // After that removal, row 2 is "~/disk.img".
  list->setCurrentIndex(list->model()->index(2, 0));
  click(f.widget<QToolButton>(names::exclusionsRemove));
  EXPECT_EQ(f.state->excludedPaths(), (std::vector<std::string>{"/srv/cache", home}));
}

// The list paints its rows as the screens' tables do: a ring round the row the keys act on while the
// list has the keyboard, nothing once it has gone. A screen reader hears the list and each row by
// name, and finds a row focused only while the list has the focus.
TEST(ExclusionsSettings, TheCurrentRowShowsOnlyWhileTheListHasTheKeysAndEachRowIsNamed) {
  SettingsFixture f;
  f.showTab(2);
  const std::string home = f.app.home.home();
  f.state->setExcludedRaw(QString::fromStdString(home + "/VMs\n/srv/cache\n" + home + "/disk.img"));
  auto* list = f.widget<QAbstractItemView>(names::exclusionsList);
  auto* add = f.widget<QToolButton>(names::exclusionsAdd);
  f.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
  auto shot = [&] {
    QCoreApplication::processEvents();
    return list->viewport()->grab().toImage();
  };
  // The reference image is taken while another widget has the focus, so no ring is drawn.
  add->setFocus(Qt::TabFocusReason);
  const QImage untouched = shot();

  list->setFocus(Qt::TabFocusReason);
  // NoUpdate makes row 1 current without selecting it, so any change in the image comes from the
  // ring alone.
  list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
  // Shift moves nothing, but it is a key press on the list, after which the current row is shown
  // as the one the keys act on.
  QTest::keyClick(list, Qt::Key_Shift);  // a key that moves nothing: the keys act on the current row
  ASSERT_TRUE(list->hasFocus());
  ASSERT_FALSE(list->selectionModel()->hasSelection()) << "the ring alone, without the selection's tint";
  const QImage keyed = shot();
  // The images are compared whole, so any drawn difference passes. The test does not check where
  // the ring is.
  EXPECT_NE(keyed, untouched) << "a ring round the current row";

  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(view, nullptr);
  // The list's accessible name is the same whatever the rows hold.
  EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Excluded folders and files"));
  QAccessibleTableInterface* table = view->tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 3);
  const QStringList shown{"~/VMs", "/srv/cache", "~/disk.img"};
  // Each cell is named by its shown text, with the home as "~", as drawn.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(table->cellAt(row, 0)->text(QAccessible::Name), shown[row]);
  // Row 1, the current row, reports focus while the list has the keyboard.
  EXPECT_TRUE(table->cellAt(1, 0)->state().focused);

  add->setFocus(Qt::TabFocusReason);
  // Moving the focus away must redraw the list exactly as it was before.
  EXPECT_EQ(shot(), untouched) << "no current row is shown once the keys have gone";
  // No cell keeps the focused state once the list has lost the focus.
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(table->cellAt(row, 0)->state().focused) << row;
}

TEST(ExclusionsSettings, RefusesAPathThatIsNotOneLineOfText) {
  SettingsFixture f;
  f.showTab(2);
  f.state->setExcludedRaw(QStringLiteral("/kept"));
  auto* message = f.widget<QLabel>(names::exclusionsMessage);
  EXPECT_FALSE(message->isVisible());
  // One path has a line break, the other a Latin-1 byte that is not valid UTF-8. Each must leave
  // "/kept" stored and show a non-empty message.
  for (const char* path : {"/home/me/two\nlines", "/home/me/latin1-\xE9t\xE9"}) {
    f.desktop.chosenFolders = {std::string(path)};
    click(f.widget<QToolButton>(names::exclusionsAdd));
    EXPECT_EQ(f.file().stringValue(keys::excludedPaths), QStringLiteral("/kept"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_FALSE(message->text().isEmpty());
  }
  f.desktop.chosenFolders = {std::string("/fine")};
  click(f.widget<QToolButton>(names::exclusionsAdd));
  EXPECT_EQ(f.file().stringValue(keys::excludedPaths), QStringLiteral("/kept\n/fine"));
  // A successful add hides the message left by an earlier refusal.
  EXPECT_FALSE(message->isVisible());
}

TEST(ExclusionsSettings, BlankLinesAreNotShownAndTheNextChangeDropsThem) {
  SettingsFixture f;
  f.showTab(2);
  auto* list = f.widget<QAbstractItemView>(names::exclusionsList);
  // Leading, repeated and trailing blank lines are skipped when listing.
  f.state->setExcludedRaw(QStringLiteral("\n/a\n\n\n/b\n"));
  ASSERT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("/b"));
  f.desktop.chosenFolders = {std::string("/c")};
  click(f.widget<QToolButton>(names::exclusionsAdd));
  // The next write stores only the listed entries, so the blank lines go.
  EXPECT_EQ(f.file().stringValue(keys::excludedPaths), QStringLiteral("/a\n/b\n/c"));
  // A value of only blank lines lists no rows.
  f.state->setExcludedRaw(QStringLiteral("\n\n"));
  EXPECT_EQ(list->model()->rowCount(), 0);
}

TEST(ExclusionsSettings, TheNextScanSkipsAnAddedFolder) {
  SettingsFixture f;
  TreeBuilder tree(f.app.home / "scan");
  // Each folder holds one 1 MiB file (1 << 20 bytes), allocated on disk, so both would show in a
  // scan without the exclusion.
  tree.allocatedFile("kept/a.bin", 1 << 20);
  tree.allocatedFile("skipped/b.bin", 1 << 20);
  f.desktop.chosenFolders = {tree.path("skipped")};
  click(f.widget<QToolButton>(names::exclusionsAdd));
  // The scan starts after the folder is added, so it runs with the new exclusion.
  f.state->startScan(ScanTarget::folder(tree.base()));
  ASSERT_TRUE(waitUntil([&] { return f.state->scan().has_value(); }, 20000));
  std::vector<std::string> names;
  for (const FileNode* child : f.state->scan()->root->children) names.emplace_back(child->name.view());
  // Only "kept" is left among the root's children. The excluded folder is absent, not shown empty.
  EXPECT_EQ(names, std::vector<std::string>{"kept"});
}
