/*
 * Brings the main window forward for a launch and ends the launcher's X11 start-up notification.
 * bringForward shows, raises and activates the widget, after putting a Wayland activation token
 * into the environment; on X11 it then stamps the time found in the start-up id on the window and
 * asks for _NET_ACTIVE_WINDOW, and last sends the "remove:" message. completeStartup sends only
 * that message, for a start that shows no window. Every X11 step uses Qt's own connection and
 * returns quietly when there is none or an atom cannot be interned.
 */
#include "shell/WindowActivation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include "app/LaunchRequest.h"
#include "shell/X11Connection.h"

namespace tolvex {

namespace {

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The message goes to the root window in pieces of 20 bytes, the first as _NET_STARTUP_INFO_BEGIN,
// from a window of the sender's own, as the start-up notification protocol has it.
void sendStartupMessage(xcb_connection_t* connection, const QByteArray& message) {
  const xcb_window_t root = x11Root(connection);
  const xcb_atom_t begin = x11Atom(connection, QByteArrayLiteral("_NET_STARTUP_INFO_BEGIN"));
  const xcb_atom_t more = x11Atom(connection, QByteArrayLiteral("_NET_STARTUP_INFO"));
  if (root == XCB_WINDOW_NONE || begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE) return;
  const xcb_window_t sender = xcb_generate_id(connection);
  // The 1×1 input-only window off screen is never mapped: it only serves as the sender window the
  // protocol asks for, and is destroyed after the last piece.
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, root, -100, -100, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  // The closing NUL belongs to the message: 25 bytes of text become 26, sent as 20 bytes under
  // _NET_STARTUP_INFO_BEGIN and then 6 under _NET_STARTUP_INFO, the rest zero from the event's
  // value-initialisation.
  const QByteArray bytes = message + '\0';
  for (qsizetype at = 0; at < bytes.size(); at += 20) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = sender;
    event.type = at == 0 ? begin : more;
    std::memcpy(event.data.data8, bytes.constData() + at, size_t(std::min<qsizetype>(20, bytes.size() - at)));
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
  }
  xcb_destroy_window(connection, sender);
  // Without the flush the events and the window's destruction could wait in the connection's
  // buffer.
  xcb_flush(connection);
}

// Asks the window manager to activate `window` as the launch at `time` asked for: an application's
// request with the user's own time, which focus-stealing prevention lets through.
void activateAt(xcb_connection_t* connection, xcb_window_t window, quint32 time) {
  const xcb_atom_t active = x11Atom(connection, QByteArrayLiteral("_NET_ACTIVE_WINDOW"));
  const xcb_atom_t userTime = x11Atom(connection, QByteArrayLiteral("_NET_WM_USER_TIME"));
  if (active == XCB_ATOM_NONE) return;
  if (userTime != XCB_ATOM_NONE)
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, userTime, XCB_ATOM_CARDINAL, 32, 1, &time);
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = active;
  event.data.data32[0] = 1;  // from an application
  event.data.data32[1] = time;
  xcb_send_event(connection, 0, x11Root(connection),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

}  // namespace

QByteArray startupRemoveMessage(const QByteArray& startupId) {
  QByteArray value = startupId;
  bool quote = false;
  // Quoting only when needed: "a b" becomes "\"a b\""; backslashes are doubled before quotes are
  // escaped, so the backslash added before a quote is not doubled again.
  for (char c : startupId) quote = quote || c == ' ' || c == '"' || c == '\\';
  if (quote) {
    value.replace('\\', "\\\\").replace('"', "\\\"");
    value = '"' + value + '"';
  }
  return QByteArrayLiteral("remove: ID=") + value;
}

std::optional<quint32> startupTime(const QByteArray& startupId) {
  // The last "_TIME" counts: for "app-42_TIME12345" the digits after it give 12345; trailing text
  // after the digits, or a time of 0, gives no time.
  const qsizetype at = startupId.lastIndexOf("_TIME");
  if (at < 0) return std::nullopt;
  bool ok = false;
  const quint32 time = startupId.mid(at + 5).toUInt(&ok);
  return ok && time != 0 ? std::optional<quint32>(time) : std::nullopt;
}

void completeStartup(const QByteArray& startupId) {
  // An empty id, or any display but X11, has nothing to end.
  if (startupId.isEmpty() || !onX11()) return;
  if (xcb_connection_t* connection = x11Connection()) sendStartupMessage(connection, startupRemoveMessage(startupId));
}

void bringForward(QWidget* window, const LaunchRequest& request) {
  if (!window) return;
  // Qt's Wayland client spends the token it finds in the environment when the window asks for focus.
  if (!request.activationToken.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    qputenv("XDG_ACTIVATION_TOKEN", request.activationToken);
  // A minimised window is restored; any other one is shown as it was.
  if (window->isMinimized())
    window->showNormal();
  else
    window->show();
  window->raise();
  window->activateWindow();
  // Beyond Qt's own activation, only X11 needs the launch's time and the start-up message.
  if (!onX11()) return;
  xcb_connection_t* connection = x11Connection();
  if (!connection) return;
  // Only a widget that already has a native window, and an id with a time, gets the activation
  // request.
  if (const std::optional<quint32> time = startupTime(request.startupId); time && window->windowHandle())
    activateAt(connection, xcb_window_t(window->winId()), *time);
  // Sent after the activation, so the launcher's busy state ends with the window already forward.
  if (!request.startupId.isEmpty()) sendStartupMessage(connection, startupRemoveMessage(request.startupId));
}

}  // namespace tolvex
