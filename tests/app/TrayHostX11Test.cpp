// The X tray manager as it comes and goes, on a real X server (ctest runs this under Xvfb; on any other
// display it skips). The manager is played by a second X client, as a panel would be.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <cstdlib>
#include <xcb/xcb.h>

#include "shell/TrayHost.h"
#include "shell/X11Connection.h"
#include "support/qt/AppFixture.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// An X tray manager on a connection of its own: a window that owns _NET_SYSTEM_TRAY_S0 and announces
// it to the root window, as the freedesktop tray manager does.
class FakeXTray {
 public:
  FakeXTray() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~FakeXTray() {
    stop();
    xcb_disconnect(connection_);
  }
  bool connected() const { return xcb_connection_has_error(connection_) == 0; }

  void start() {
    const xcb_window_t root = x11Root(connection_);
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = x11Atom(connection_, QByteArrayLiteral("_NET_SYSTEM_TRAY_S0"));
    xcb_set_selection_owner(connection_, window_, selection, XCB_CURRENT_TIME);
    announce(window_, 1);
  }
  // Sends `times` MANAGER messages to the root window naming `owner`, as a manager that starts does
  // once, and returns once the server has sent them on.
  void announce(xcb_window_t owner, int times) {
    const xcb_window_t root = x11Root(connection_);
    xcb_client_message_event_t announce{};
    announce.response_type = XCB_CLIENT_MESSAGE;
    announce.format = 32;
    announce.window = root;
    announce.type = x11Atom(connection_, QByteArrayLiteral("MANAGER"));
    announce.data.data32[0] = XCB_CURRENT_TIME;
    announce.data.data32[1] = x11Atom(connection_, QByteArrayLiteral("_NET_SYSTEM_TRAY_S0"));
    announce.data.data32[2] = owner;
    for (int i = 0; i < times; ++i)
      xcb_send_event(connection_, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&announce));
    roundTrip();
  }
  xcb_window_t window() const { return window_; }
  // A panel that quits: its window, and with it the selection, goes.
  void stop() {
    if (window_ == XCB_WINDOW_NONE) return;
    xcb_destroy_window(connection_, window_);
    roundTrip();
    window_ = XCB_WINDOW_NONE;
  }

 private:
  // Returns once the server has carried out every request sent before.
  void roundTrip() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

  xcb_connection_t* connection_;
  xcb_window_t window_ = XCB_WINDOW_NONE;
};

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace

// A panel that starts after Tolvex brings the X tray; one that quits takes it; a new one brings it back.
TEST(TrayHostX11, TheTrayComesAndGoesWithItsManager) {
  if (!onX11()) GTEST_SKIP() << "needs an X server (ctest runs it under Xvfb)";
  FakeXTray tray;
  ASSERT_TRUE(tray.connected());
  TrayHost host(QDBusConnection(QStringLiteral("no bus")));
  ASSERT_FALSE(host.available());
  QSignalSpy changed(&host, &TrayHost::changed);

  tray.start();
  waitOrFail([&] { return host.available(); }, "the tray that started is seen");
  tray.stop();
  waitOrFail([&] { return !host.available(); }, "the tray that quit is seen gone");
  EXPECT_EQ(changed.count(), 2);
  tray.start();
  waitOrFail([&] { return host.available(); }, "a new tray is seen again");
}

// A manager already there at start is seen at once, and its end followed all the same.
TEST(TrayHostX11, AManagerThereAtStartIsFollowedToItsEnd) {
  if (!onX11()) GTEST_SKIP() << "needs an X server (ctest runs it under Xvfb)";
  FakeXTray tray;
  ASSERT_TRUE(tray.connected());
  tray.start();
  TrayHost host(QDBusConnection(QStringLiteral("no bus")));
  EXPECT_TRUE(host.available());
  tray.stop();
  waitOrFail([&] { return !host.available(); }, "the tray that quit is seen gone");
}

// Any X client may send MANAGER messages. A flood of them, naming the manager followed or windows
// that are no manager, costs a look or two at the selection's owner, not a round trip to the server
// for each.
TEST(TrayHostX11, AFloodOfManagerMessagesIsTakenAsOne) {
  if (!onX11()) GTEST_SKIP() << "needs an X server (ctest runs it under Xvfb)";
  FakeXTray tray;
  ASSERT_TRUE(tray.connected());
  tray.start();
  TrayHost host(QDBusConnection(QStringLiteral("no bus")));
  ASSERT_TRUE(host.available());
  const int before = host.xTrayLooks();
  constexpr int kMessages = 3000;
  tray.announce(tray.window(), kMessages);
  tray.announce(tray.window() + 1, kMessages);
  // Events arrive in order: once the manager's end is seen, every message before it was handled.
  tray.stop();
  waitOrFail([&] { return !host.available(); }, "the tray that quit is seen gone");
  EXPECT_LT(host.xTrayLooks() - before, 40) << "looks at the owner for " << 2 * kMessages << " messages";
}
