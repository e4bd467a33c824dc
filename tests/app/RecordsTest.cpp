// What must hold across processes and starts: every removal reported to the window is in the history
// after a kill, a quit by signal lets the writes finish, one copy runs per session, and a settings file
// that cannot be read is set aside and never written away.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>
#include <set>
#include <sys/stat.h>

#include "app/SingleInstance.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "support/FileState.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A removal the helper reported: its path and whether it went to the Trash.
struct Reported {
  std::string path;
  bool toTrash = false;
};

std::vector<Reported> reportedBy(QProcess& helper) {
  std::vector<Reported> out;
  for (const QByteArray& line : helper.readAllStandardOutput().split('\n')) {
    const qsizetype space = line.indexOf(' ');
    if (space > 0) out.push_back({line.mid(space + 1).toStdString(), line.left(space) == "trash"});
  }
  return out;
}

void startDeleteLoop(QProcess& helper, const AppFixture& f, const std::string& work, int round) {
  helper.start(QStringLiteral(TOLVEX_RECORDS_HELPER),
               {QStringLiteral("delete-loop"), QString::fromStdString(f.appFolder), f.settingsPath,
                QString::fromStdString(work), QStringLiteral("r%1").arg(round)});
}

// Starts the delete loop again and again (at most `rounds` times, for 3 seconds), each time killing
// it with SIGKILL at a random moment 0-50 ms after it reported removals; collects what it reported.
// Returns how many times it was killed.
int killRepeatedly(const AppFixture& f, const std::string& work, int rounds, std::vector<Reported>& reported) {
  std::mt19937 random(std::random_device{}());
  QElapsedTimer total;
  total.start();
  int round = 0;
  for (; round < rounds && total.elapsed() < 3000; ++round) {
    QProcess helper;
    startDeleteLoop(helper, f, work, round);
    EXPECT_TRUE(helper.waitForStarted());
    EXPECT_TRUE(helper.waitForReadyRead(10000)) << "the helper reported no removal";
    QThread::msleep(std::uniform_int_distribution<int>(0, 50)(random));
    ::kill(static_cast<pid_t>(helper.processId()), SIGKILL);
    EXPECT_TRUE(helper.waitForFinished());
    for (Reported& r : reportedBy(helper)) reported.push_back(std::move(r));
  }
  return round;
}

// Every reported removal has its entry in the history a fresh start shows; one that went to the Trash
// can be put back (the Trash's record names its place and a date within the restore's 2 seconds).
void expectAllInHistory(const AppFixture& f, const std::vector<Reported>& reported) {
  AppState state(f.environment());
  // The removals the start recovers join History once it has found them, off the UI thread.
  const auto allThere = [&] {
    std::set<std::string> paths;
    for (const HistoryEntry& entry : state.history().entries()) paths.insert(entry.originalPath);
    return std::all_of(reported.begin(), reported.end(), [&](const Reported& r) { return paths.contains(r.path); });
  };
  waitUntil(allThere);
  std::map<std::string, const HistoryEntry*> byPath;
  for (const HistoryEntry& entry : state.history().entries()) byPath[entry.originalPath] = &entry;
  size_t lost = 0;
  for (const Reported& r : reported) {
    auto found = byPath.find(r.path);
    if (found == byPath.end()) {
      ++lost;
      ADD_FAILURE() << r.path << " was reported deleted but is not in History";
      continue;
    }
    const HistoryEntry& entry = *found->second;
    EXPECT_EQ(entry.trashPath.has_value(), r.toTrash) << r.path;
    if (!entry.trashPath) continue;
    const auto info = readTrashInfo(*entry.trashPath);
    ASSERT_TRUE(info) << r.path;
    EXPECT_EQ(info->path, r.path);
    EXPECT_TRUE(deletionDateMatches(info->deletionDate, entry.date, 2.0)) << r.path;
  }
  std::printf("[ figures ] %zu reported removals, %zu not in History\n", reported.size(), lost);
  state.waitForBackgroundWork();
}

}  // namespace

// A kill -9 at a random moment (0-50 ms) after removals were reported, again and again: the next start
// finds every reported removal in History, the pending ones recovered from where their items are.
TEST(Records, EveryReportedRemovalSurvivesAKill) {
  AppFixture f;
  const std::string work = f.home / "Work";
  ASSERT_TRUE(makeFolders(work));
  std::vector<Reported> reported;
  killRepeatedly(f, work, 25, reported);
  ASSERT_FALSE(reported.empty());
  expectAllInHistory(f, reported);
}

// Two copies on one app folder (as when one runs without the session's runtime folder): copy B
// removes files all along while copy A is killed 0-50 ms after it reported removals, again and again.
// The next start finds every removal of both in History: no copy rewrote or cleared the other's
// journal, and the journals of the killed copies were recovered only once their writers were gone.
TEST(Records, TwoCopiesOnOneFolderLoseNoRemovalWhenOneIsKilled) {
  AppFixture f;
  const std::string work = f.home / "Work";
  ASSERT_TRUE(makeFolders(work));
  std::vector<Reported> reported;
  QProcess steady;
  startDeleteLoop(steady, f, work, 1000);
  ASSERT_TRUE(steady.waitForStarted());
  const int tries = killRepeatedly(f, work, 24, reported);
  const size_t ofKilled = reported.size();
  ::kill(static_cast<pid_t>(steady.processId()), SIGKILL);
  ASSERT_TRUE(steady.waitForFinished());
  for (Reported& r : reportedBy(steady)) reported.push_back(std::move(r));
  ASSERT_GT(ofKilled, 0u);
  ASSERT_GT(reported.size(), ofKilled) << "the steady copy reported no removal";
  std::printf("[ figures ] %d kills, %zu removals reported by the killed copies, %zu by the steady one\n", tries,
              ofKilled, reported.size() - ofKilled);
  expectAllInHistory(f, reported);
}

// SIGTERM quits as the menu does: the program ends normally and the history file itself holds every
// reported removal (no recovery needed).
TEST(Records, ATermSignalQuitsAndTheWritesFinish) {
  AppFixture f;
  const std::string work = f.home / "Work";
  ASSERT_TRUE(makeFolders(work));
  QProcess helper;
  startDeleteLoop(helper, f, work, 0);
  ASSERT_TRUE(helper.waitForStarted());
  std::vector<Reported> reported;
  QElapsedTimer timer;
  timer.start();
  while (reported.size() < 6 && timer.elapsed() < 10000)
    if (helper.waitForReadyRead(100))
      for (Reported& r : reportedBy(helper)) reported.push_back(std::move(r));
  ASSERT_GE(reported.size(), 6u);
  ::kill(static_cast<pid_t>(helper.processId()), SIGTERM);
  ASSERT_TRUE(helper.waitForFinished(10000));
  EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(helper.exitCode(), 0);
  for (Reported& r : reportedBy(helper)) reported.push_back(std::move(r));

  const DeletionHistory saved(f.appFolder + "/history.json");
  std::set<std::string> paths;
  for (const HistoryEntry& entry : saved.entries()) paths.insert(entry.originalPath);
  for (const Reported& r : reported) EXPECT_TRUE(paths.contains(r.path)) << r.path;
}

// A second launch in the same session (same runtime folder) asks the running copy to raise its window
// and leaves; once the first copy is gone, the next launch is the first again.
TEST(Records, ASecondLaunchRaisesTheFirstAndLeaves) {
  TempHome home;  // a private XDG_RUNTIME_DIR
  ASSERT_TRUE(makeFolders(home / ".run"));
  int raised = 0;
  {
    SingleInstance first;
    ASSERT_TRUE(first.isPrimary());
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });
    QProcess second;
    second.start(QStringLiteral(TOLVEX_RECORDS_HELPER), {QStringLiteral("second-copy")});
    ASSERT_TRUE(waitUntil([&] { return second.state() == QProcess::NotRunning && raised == 1; }, 10000))
        << "exit code " << second.exitCode() << ", raised " << raised;
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    SingleInstance sameProcess;  // a lock is per open file, so this counts as another copy
    EXPECT_FALSE(sameProcess.isPrimary());
  }
  QProcess next;
  next.start(QStringLiteral(TOLVEX_RECORDS_HELPER), {QStringLiteral("second-copy")});
  ASSERT_TRUE(next.waitForFinished(10000));
  EXPECT_EQ(next.exitCode(), 3) << "the first copy's lock went with it";
  EXPECT_EQ(raised, 1);
}

// A settings file that Qt cannot read (binary garbage before valid lines) or that is too large to read
// at start is set aside, the user is told once, the values are the defaults, and no tick writes a
// settings file over it.
TEST(Records, AnUnreadableSettingsFileIsSetAsideNotRewritten) {
  const std::string valid = "[General]\ncleanSchedule=daily\nlowSpaceGB=25\n";
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"binary garbage before valid settings", std::string("\x01\x02\xff\xfe\x00\x07garbage", 14) + "\n" + valid},
      {"larger than the limit", valid + "#" + std::string(static_cast<size_t>(Settings::kSizeLimit), 'x') + "\n"},
      // Qt reads the keys and drops these lines silently; the next write would lose them.
      {"a line without \"=\" after valid keys", valid + "a line of the user's\n"},
      {"a comment", "# mine\n" + valid},
  };
  for (const Case& c : cases) {
    AppFixture f;
    const std::string path = f.settingsPath.toStdString();
    ASSERT_TRUE(makeFolders(parentPath(path)));
    writeBytes(path, c.content);
    {
      AppState state(f.environment());
      ASSERT_TRUE(state.toast()) << c.name;
      EXPECT_NE(state.toast()->detail->indexOf(QLatin1String("Tolvex.conf.unreadable-")), -1) << c.name;
      const std::vector<std::string> names = folderNames(parentPath(path));
      ASSERT_EQ(names.size(), 1u) << c.name;
      EXPECT_EQ(readWholeFile(parentPath(path) + "/" + names[0]), c.content) << c.name;
      EXPECT_EQ(state.services().cleanSchedule(), CleanSchedule::off) << c.name;
      EXPECT_EQ(state.services().lowSpaceGB(), 10) << c.name;
      state.services().tick();
      state.services().tick();
      EXPECT_FALSE(fileState(path).exists) << c.name << ": a tick wrote the settings";
      state.waitForBackgroundWork();
    }
    AppState again(f.environment());
    EXPECT_FALSE(again.toast()) << c.name << ": told once";
    again.waitForBackgroundWork();
  }
}

// A file the program wrote is read back as it is, whatever its values hold (lines, commas, quotes,
// brackets, other scripts): nothing in it counts as damage.
TEST(Records, ASettingsFileWeWroteIsReadBackAsItIs) {
  AppFixture f;
  const QString values[] = {QStringLiteral("/a/b\n/c,d\n/e \"f\""), QStringLiteral("[x] = y; z"),
                            QStringLiteral("\u00E9t\u00E9 \u65E5\u672C"), QStringLiteral(" spaced "), QString()};
  {
    Settings settings(f.settingsPath);
    int i = 0;
    for (const QString& value : values) settings.setString(QStringLiteral("key%1").arg(i++), value);
    settings.setBool(keys::permanentDelete, true);
    settings.setDate(keys::lastAutoClean, QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC));
  }
  const std::string bytes = *readWholeFile(f.settingsPath.toStdString());
  Settings again(f.settingsPath);
  EXPECT_FALSE(again.setAsidePath());
  int i = 0;
  for (const QString& value : values) EXPECT_EQ(again.stringValue(QStringLiteral("key%1").arg(i++)), value);
  EXPECT_TRUE(again.boolValue(keys::permanentDelete, false));
  EXPECT_EQ(readWholeFile(f.settingsPath.toStdString()), bytes);
}

// A file edited by hand or by a tool keeps the user's settings whatever the order of its keys and
// groups or the spacing around "=": only a line Qt would drop is damage.
TEST(Records, ASettingsFileInAnotherOrderIsReadAsSettings) {
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"keys in another order", "[General]\nlowSpaceGB=25\ncleanSchedule=daily\n"},
      {"no group line, keys reversed", "lowSpaceGB=25\ncleanSchedule=daily\n"},
      {"another group first", "[window]\nsize=3\n\n[General]\nlowSpaceGB=25\ncleanSchedule=daily\n"},
      {"spaces around \"=\", CRLF line ends", "[General]\r\nlowSpaceGB = 25\r\ncleanSchedule =daily\r\n"},
  };
  for (const Case& c : cases) {
    AppFixture f;
    const std::string path = f.settingsPath.toStdString();
    ASSERT_TRUE(makeFolders(parentPath(path)));
    writeBytes(path, c.content);
    Settings settings(f.settingsPath);
    EXPECT_FALSE(settings.setAsidePath()) << c.name;
    EXPECT_EQ(settings.intValue(keys::lowSpaceGB, 10), 25) << c.name;
    EXPECT_EQ(settings.stringValue(keys::cleanSchedule), QStringLiteral("daily")) << c.name;
    EXPECT_EQ(folderNames(parentPath(path)).size(), 1u) << c.name;
  }
}

// A setting that cannot be written (the disk full, the folder gone) is told to the user, not lost in
// silence; it holds for the rest of the run.
TEST(Records, ASettingThatCannotBeWrittenIsToldToTheUser) {
  AppFixture f;
  const std::string folder = parentPath(f.settingsPath.toStdString());
  AppState state(f.environment());
  state.waitForBackgroundWork();
  state.setPermanentDelete(true);
  EXPECT_FALSE(state.toast() && state.toast()->warning) << "written";
  // The settings' folder becomes a file: no write can land there.
  removeTree(folder);
  writeBytes(folder, "in the way");
  state.setPermanentDelete(false);
  ASSERT_TRUE(state.toast());
  EXPECT_TRUE(state.toast()->warning);
  EXPECT_EQ(state.toast()->message, QStringLiteral("A setting couldn’t be saved"));
  EXPECT_FALSE(state.permanentDelete()) << "the change holds while Tolvex runs";

  // Room again: the next change is written with the one that was not, and nobody is told of a failure.
  ::unlink(folder.c_str());
  ASSERT_TRUE(makeFolders(folder));
  state.clearToast(state.toast()->id);
  state.setAccessOnboardingSkipped(true);
  EXPECT_FALSE(state.toast());
  EXPECT_FALSE(Settings(f.settingsPath).boolValue(keys::permanentDelete, true));
  EXPECT_TRUE(Settings(f.settingsPath).boolValue(keys::accessOnboardingSkipped, false));
}

// A setting is written only when its value changes: the background tick and a control set to what it
// already shows leave the file as it was (same inode and date).
TEST(Records, ASettingIsWrittenOnlyWhenItChanges) {
  AppFixture f;
  Settings(f.settingsPath).setString(keys::cleanSchedule, QStringLiteral("weekly"));
  Settings(f.settingsPath).setBool(keys::lowSpaceNotified, true);
  Settings(f.settingsPath).setBool(keys::permanentDelete, false);
  AppState state(f.environment());
  state.services().tick();  // plenty of space: the warning is taken back, once
  waitForVolume(state);
  EXPECT_FALSE(Settings(f.settingsPath).boolValue(keys::lowSpaceNotified, true));
  const FileState before = fileState(f.settingsPath.toStdString());
  state.services().tick();
  waitForVolume(state);
  state.services().setCleanSchedule(CleanSchedule::weekly);
  state.setPermanentDelete(false);
  EXPECT_EQ(fileState(f.settingsPath.toStdString()), before);
  state.waitForBackgroundWork();
}
