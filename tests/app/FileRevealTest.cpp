// "Show in Files": the file manager over D-Bus first, the parent folder next, a message last; with
// fake ports, and over a private session bus where a fake file manager answers, errors or stays silent.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "app/services/FileReveal.h"
#include "app/services/UiServices.h"
#include "support/qt/AppFixture.h"
#include "support/qt/PrivateBus.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// What the ports saw: the item asked for, the folder opened, the message shown.
struct Recorded {
  QStringList asked;
  QStringList opened;
  QStringList failures;
};

FileRevealPorts fakePorts(Recorded& seen, std::optional<bool> fileManagerShows, bool folderOpens) {
  FileRevealPorts ports;
  if (fileManagerShows)
    ports.showItems = [&seen, shown = *fileManagerShows](const QString& uri, std::function<void(bool)> answered) {
      seen.asked << uri;
      answered(shown);
    };
  ports.openFolder = [&seen, folderOpens](const QString& uri) {
    seen.opened << uri;
    return folderOpens;
  };
  ports.failed = [&seen](const QString& message) { seen.failures << message; };
  return ports;
}

}  // namespace

TEST(FileReveal, FileManagerFirstThenTheParentFolderThenAMessage) {
  struct Case {
    const char* what;
    std::optional<bool> fileManagerShows;  // none: no file manager port at all
    bool folderOpens;
    QStringList opened;
    QStringList failures;
  };
  const QString folder = QStringLiteral("file:///home/me/Downloads");
  const QString failure = QStringLiteral("Couldn’t show “report 1.pdf” in Files");
  const Case cases[] = {
      {"the file manager shows it", true, true, {}, {}},
      {"the file manager fails, the folder opens", false, true, {folder}, {}},
      {"nothing works", false, false, {folder}, {failure}},
      {"no file manager port", std::nullopt, false, {folder}, {failure}},
  };
  for (const Case& c : cases) {
    Recorded seen;
    revealInFileManager("/home/me/Downloads/report 1.pdf", fakePorts(seen, c.fileManagerShows, c.folderOpens));
    if (c.fileManagerShows) {
      EXPECT_EQ(seen.asked, QStringList{"file:///home/me/Downloads/report%201.pdf"}) << c.what;
    }
    EXPECT_EQ(seen.opened, c.opened) << c.what;
    EXPECT_EQ(seen.failures, c.failures) << c.what;
  }
}

TEST(FileReveal, NamesThatAreNotUtf8KeepTheirBytesInTheUri) {
  Recorded seen;
  revealInFileManager("/tmp/a\xff.txt", fakePorts(seen, false, false));
  EXPECT_EQ(seen.asked, QStringList{"file:///tmp/a%FF.txt"});
  EXPECT_EQ(seen.opened, QStringList{"file:///tmp"});
  ASSERT_EQ(seen.failures.size(), 1);
  EXPECT_TRUE(seen.failures[0].endsWith(QStringLiteral("” in Files"))) << seen.failures[0].toStdString();
}

// A folder of settings: the file manager where the folder exists, else the desktop's own settings,
// else the folder's default handler, else a message; a folder that is not there is never sent.
TEST(FileReveal, ASettingsFolderGoesToTheFileManagerThenTheDesktopsSettingsThenItsHandler) {
  struct Case {
    const char* what;
    bool exists;
    std::optional<bool> fileManagerShows;  // none: no file manager port
    std::optional<bool> settingsOpen;      // none: the desktop has no settings of its own
    bool folderOpens;
    QStringList steps;
  };
  const Case cases[] = {
      {"the file manager shows it", true, true, true, true, {"show"}},
      {"the file manager fails, the desktop's settings open", true, false, true, true, {"show", "settings"}},
      {"no settings of its own: the folder's handler", true, false, std::nullopt, true, {"show", "open"}},
      {"settings that fail to start: the folder's handler", true, false, false, true, {"show", "settings", "open"}},
      {"nothing works", true, false, false, false, {"show", "settings", "open", "failed"}},
      {"no file manager port", true, std::nullopt, std::nullopt, true, {"open"}},
      {"no folder: the desktop's settings", false, true, true, true, {"settings"}},
      {"no folder and no settings", false, true, std::nullopt, true, {"failed"}},
  };
  const QString uri = QStringLiteral("file:///home/me/.config/autostart");
  for (const Case& c : cases) {
    QStringList steps;
    FolderShowPorts ports;
    if (c.fileManagerShows)
      ports.showFolders = [&steps, &uri, shows = *c.fileManagerShows](const QString& asked,
                                                                     std::function<void(bool)> answered) {
        EXPECT_EQ(asked, uri);
        steps << QStringLiteral("show");
        answered(shows);
      };
    if (c.settingsOpen)
      ports.openSettings = [&steps, opens = *c.settingsOpen] {
        steps << QStringLiteral("settings");
        return opens;
      };
    ports.openFolder = [&steps, &uri, opens = c.folderOpens](const QString& asked) {
      EXPECT_EQ(asked, uri);
      steps << QStringLiteral("open");
      return opens;
    };
    ports.failed = [&steps](const QString& message) {
      EXPECT_EQ(message, QStringLiteral("Couldn’t show “autostart” in Files"));
      steps << QStringLiteral("failed");
    };
    showSettingsFolder("/home/me/.config/autostart", c.exists, ports);
    EXPECT_EQ(steps, c.steps) << c.what;
  }
}

TEST(FileReveal, WithoutASessionBusTheFolderIsOpened) {
  Recorded seen;
  FileRevealPorts ports = fakePorts(seen, std::nullopt, true);
  ports.showItems = fileManagerShowItems(QDBusConnection(QStringLiteral("no such connection")));
  revealInFileManager("/srv/data/x.bin", ports);
  EXPECT_EQ(seen.opened, QStringList{"file:///srv/data"});
  EXPECT_TRUE(seen.failures.isEmpty());
}

// ---- Over a private session bus -------------------------------------------------------------------

namespace {

// Stands for the desktop's file manager: it shows what it is asked, answers with an error, or
// keeps the call waiting for ever.
class FakeFileManager : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
 public:
  enum class Mode { shows, errors, silent };
  Mode mode = Mode::shows;
  QStringList shown;
  QStringList folders;
 public slots:
  void ShowFolders(const QStringList& uris, const QString&) { folders << uris; }
  void ShowItems(const QStringList& uris, const QString&) {
    shown << uris;
    if (mode == Mode::errors)
      sendErrorReply(QDBusError::Failed, QStringLiteral("cannot show it"));
    else if (mode == Mode::silent)
      setDelayedReply(true);  // and never reply
  }
};

// The file manager on its own connection, as another program on the bus.
struct BusFixture {
  FakeFileManager manager;
  BusService service{QStringLiteral("fileManager"), QStringLiteral("/org/freedesktop/FileManager1"),
                     QStringLiteral("org.freedesktop.FileManager1")};

  bool start() { return service.start(&manager, QDBusConnection::ExportAllSlots); }
};

// How long the file manager may take to answer where the test waits for its answer: a loaded machine
// must not turn a slow answer into a silent one, and a passing test ends on the answer.
constexpr int kPatientReplyMs = 4 * kWaitCeilingMs;

// Reveals through the session bus and waits until the file manager's answer (or its absence) was
// handled; the folder port always fails, so a failure message follows any fallback.
Recorded revealOverTheBus(const std::string& path, int replyMs) {
  Recorded seen;
  bool handled = false;
  const auto showItems = fileManagerShowItems(QDBusConnection::sessionBus(), replyMs);
  FileRevealPorts ports;
  ports.showItems = [&handled, showItems](const QString& uri, std::function<void(bool)> answered) {
    showItems(uri, [&handled, answered](bool shown) {
      answered(shown);
      handled = true;
    });
  };
  ports.openFolder = [&seen](const QString& uri) {
    seen.opened << uri;
    return false;
  };
  ports.failed = [&seen](const QString& message) { seen.failures << message; };
  revealInFileManager(path, ports);
  EXPECT_TRUE(waitUntil([&] { return handled; })) << "no answer within the wait";
  return seen;
}

}  // namespace

TEST(FileRevealBus, TheFileManagerShowsTheItem) {
  if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
  BusFixture bus;
  ASSERT_TRUE(bus.start()) << bus.service.lastError().message().toStdString();
  const Recorded seen = revealOverTheBus("/home/me/a b.txt", kPatientReplyMs);
  EXPECT_EQ(bus.manager.shown, QStringList{"file:///home/me/a%20b.txt"});
  EXPECT_TRUE(seen.opened.isEmpty());
  EXPECT_TRUE(seen.failures.isEmpty());
}

TEST(FileRevealBus, AnErrorOrSilenceOpensTheFolderInstead) {
  if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
  for (auto mode : {FakeFileManager::Mode::errors, FakeFileManager::Mode::silent}) {
    BusFixture bus;
    bus.manager.mode = mode;
    ASSERT_TRUE(bus.start()) << bus.service.lastError().message().toStdString();
    QElapsedTimer timer;
    timer.start();
    const Recorded seen = revealOverTheBus("/home/me/x.txt", 300);
    EXPECT_EQ(bus.manager.shown, QStringList{"file:///home/me/x.txt"});
    EXPECT_EQ(seen.opened, QStringList{"file:///home/me"});
    EXPECT_EQ(seen.failures, QStringList{"Couldn’t show “x.txt” in Files"});
    if (mode == FakeFileManager::Mode::silent) {
      EXPECT_GE(timer.elapsed(), 250);
    }
  }
}

TEST(FileRevealBus, TheFileManagerShowsAFolder) {
  if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
  BusFixture bus;
  ASSERT_TRUE(bus.start()) << bus.service.lastError().message().toStdString();
  std::optional<bool> answer;
  fileManagerShowFolders(QDBusConnection::sessionBus())(QStringLiteral("file:///home/me/.config/autostart"),
                                                        [&answer](bool shown) { answer = shown; });
  ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }, 10'000));
  EXPECT_TRUE(*answer);
  EXPECT_EQ(bus.manager.folders, QStringList{"file:///home/me/.config/autostart"});
  EXPECT_TRUE(bus.manager.shown.isEmpty());
}

// "No such service" comes back at once: the folder opens long before the reply window would end
// (which is longer than the wait in `revealOverTheBus`).
TEST(FileRevealBus, WithoutAFileManagerTheFolderOpensAtOnce) {
  if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
  const Recorded seen = revealOverTheBus("/home/me/x.txt", kPatientReplyMs);
  EXPECT_EQ(seen.opened, QStringList{"file:///home/me"});
  EXPECT_EQ(seen.failures, QStringList{"Couldn’t show “x.txt” in Files"});
}

#include "FileRevealTest.moc"
