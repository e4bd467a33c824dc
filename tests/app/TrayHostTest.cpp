// The tray as it comes and goes after Tolvex started, and what closing the window does without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <csignal>

#include "app/QuitOnSignals.h"
#include "shell/MenuBarExtra.h"
#include "shell/TrayHost.h"
#include "support/qt/AppFixture.h"
#include "support/qt/PrivateBus.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// An application state whose notifications the test keeps.
struct TrayFixture {
  AppFixture app;
  std::shared_ptr<std::vector<QString>> notified = std::make_shared<std::vector<QString>>();
  std::unique_ptr<AppState> state;
  TrayFixture() {
    AppEnvironment env = app.environment();
    env.makeAppWatcher = nullptr;
    auto spy = notified;
    env.notify = [spy](const QString& title, const QString&) { spy->push_back(title); };
    state = std::make_unique<AppState>(env);
    waitOrFail([&] { return !state->isRestoringScan(); }, "the last scan is restored");
  }
  ~TrayFixture() { state->waitForBackgroundWork(); }
};

// A panel's StatusNotifierWatcher, on a connection of its own as the panel's process would have it.
class FakeWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
};

}  // namespace

// A panel that starts after Tolvex brings the icon; one that quits takes it; a new one brings it back.
TEST(TrayHost, TheIconComesAndGoesWithTheStatusNotifierWatcher) {
  if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
  TrayFixture f;
  QWidget window;
  window.show();
  TrayHost host(QDBusConnection::sessionBus(), false);
  EXPECT_FALSE(host.available());
  MenuBarExtra extra(*f.state, &window, &host);
  EXPECT_EQ(extra.icon(), nullptr);
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
  for (int round = 0; round < 2; ++round) {
    QSignalSpy presence(&extra, &MenuBarExtra::presenceChanged);
    FakeWatcher watcher;
    auto panel = std::make_unique<BusService>(QStringLiteral("panel%1").arg(round), QStringLiteral("/StatusNotifierWatcher"),
                                              QLatin1String(TrayHost::kWatcherName));
    ASSERT_TRUE(panel->start(&watcher, QDBusConnection::ExportAllSlots)) << panel->lastError().message().toStdString();
    ASSERT_TRUE(waitUntil([&] { return extra.icon() != nullptr; })) << "round " << round;
    EXPECT_TRUE(host.available());
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    panel.reset();  // the panel quits
    ASSERT_TRUE(waitUntil([&] { return extra.icon() == nullptr; })) << "round " << round;
    EXPECT_FALSE(host.available());
    EXPECT_EQ(presence.count(), 2);
  }
}

// A watcher already there at start counts at once.
TEST(TrayHost, AWatcherThereAtStartIsSeenAtOnce) {
  if (!onPrivateBus()) GTEST_SKIP() << "needs a private session bus";
  FakeWatcher watcher;
  BusService panel(QStringLiteral("early-panel"), QStringLiteral("/StatusNotifierWatcher"),
                   QLatin1String(TrayHost::kWatcherName));
  ASSERT_TRUE(panel.start(&watcher, QDBusConnection::ExportAllSlots));
  TrayHost host(QDBusConnection::sessionBus(), false);
  EXPECT_TRUE(host.available());
}

// Without a tray, with the menu-bar item on: closing the window keeps Tolvex running only when a
// second start can reach it, and says so once, the first time.
TEST(MenuBarExtra, WithoutATrayClosingKeepsRunningOnlyWhereASecondStartReachesIt) {
  struct Case {
    bool menuBar;
    bool reachable;
    bool keepsRunning;
  };
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    TrayFixture f;
    f.state->services().setMenuBarEnabled(c.menuBar);
    QWidget window;
    window.show();
    MenuBarExtra extra(*f.state, &window, false);
    extra.setReachableWithoutTray(c.reachable);
    EXPECT_EQ(!QApplication::quitOnLastWindowClosed(), c.keepsRunning) << c.menuBar << c.reachable;
    for (int close = 0; close < 2; ++close) {
      window.close();
      window.show();
    }
    EXPECT_EQ(f.notified->size(), c.keepsRunning ? 1u : 0u) << c.menuBar << c.reachable;
  }
  QApplication::setQuitOnLastWindowClosed(true);
}

// A quit, from the menu or by a signal at logout, closes the window on its way out: Tolvex ends, so
// nothing says it is still running, and the one-time notice is kept for a close that leaves it running.
TEST(MenuBarExtra, AQuitClosesTheWindowWithoutSayingTolvexRunsOn) {
  struct Case {
    const char* how;
    void (*quit)();
  };
  const Case cases[] = {
      {"Quit in the Scan menu", [] { QApplication::quit(); }},
      {"SIGTERM at logout", [] { std::raise(SIGTERM); }},
  };
  for (const Case& c : cases) {
    TrayFixture f;
    f.state->services().setMenuBarEnabled(true);
    QWidget window;
    window.show();
    MenuBarExtra extra(*f.state, &window, false);
    extra.setReachableWithoutTray(true);
    QuitOnSignals quitOnSignals;
    QTimer::singleShot(0, qApp, c.quit);
    QApplication::exec();
    EXPECT_FALSE(window.isVisible()) << c.how;
    EXPECT_TRUE(f.notified->empty()) << c.how;
    window.show();
    window.close();
    EXPECT_EQ(f.notified->size(), 1u) << c.how << ": a close that leaves Tolvex running still tells it";
  }
  QApplication::setQuitOnLastWindowClosed(true);
}

#include "TrayHostTest.moc"
