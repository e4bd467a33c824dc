#include "shell/TrayHost.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include "shell/X11Connection.h"

namespace tolvex {

namespace {

QByteArray traySelectionName() { return QByteArrayLiteral("_NET_SYSTEM_TRAY_S0"); }

xcb_window_t xTrayOwner(xcb_connection_t* connection, xcb_atom_t selection) {
  xcb_get_selection_owner_reply_t* reply =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
  const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
  std::free(reply);
  return owner;
}

}  // namespace

TrayHost::TrayHost(const QDBusConnection& bus, bool watchX11, QObject* parent)
    : QObject(parent), watchX11_(watchX11 && QGuiApplication::platformName() == QLatin1String("xcb")) {
  if (bus.isConnected()) {
    const QString name = QLatin1String(kWatcherName);
    watcher_ = new QDBusServiceWatcher(name, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) { setStatusNotifier(!owner.isEmpty()); });
    // Asked once at start (a local call on the bus); from then on the bus tells.
    statusNotifier_ = bus.interface() && bus.interface()->isServiceRegistered(name).value();
  }
  if (xcb_connection_t* connection = watchX11_ ? x11Connection() : nullptr) {
    managerAtom_ = x11Atom(connection, QByteArrayLiteral("MANAGER"));
    selectionAtom_ = x11Atom(connection, traySelectionName());
    xTray_ = followXTray();
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
}

TrayHost::~TrayHost() {
  if (watchX11_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void TrayHost::setStatusNotifier(bool present) {
  if (present == statusNotifier_) return;
  const bool was = available();
  statusNotifier_ = present;
  // A watcher that goes while an X tray stays (or the other way round) leaves a tray all the same;
  // the X tray is looked at again since the panel that went may have held both.
  if (!present && watchX11_) xTray_ = followXTray();
  if (available() != was || !present) emit changed();
}

bool TrayHost::followXTray() {
  xcb_connection_t* connection = x11Connection();
  const xcb_atom_t selection = selectionAtom_;
  if (!connection || selection == XCB_ATOM_NONE) return false;
  ++xTrayLooks_;
  // The manager's window lives as long as its ownership: its DestroyNotify says the tray went. A
  // window that went before it was followed has given the selection up, which the second look sees.
  xTrayOwner_ = xTrayOwner(connection, selection);
  for (int look = 0; look < 3 && xTrayOwner_ != XCB_WINDOW_NONE; ++look) {
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, xTrayOwner_, XCB_CW_EVENT_MASK, &mask);
    const xcb_window_t now = xTrayOwner(connection, selection);
    if (now == xTrayOwner_) return true;
    xTrayOwner_ = now;
  }
  return xTrayOwner_ != XCB_WINDOW_NONE;
}

// A tray manager that starts announces itself to the root window with a MANAGER client message; one
// that ends destroys the window that held the selection. Any X client may send MANAGER messages, and
// each look at the owner is a round trip to the server: an announcement of the window already followed
// is passed over, and every other one that arrives before the next turn of the event loop is taken
// as one.
bool TrayHost::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const uint8_t type = event->response_type & ~0x80;
  if (type == XCB_DESTROY_NOTIFY) {
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (xTrayOwner_ == XCB_WINDOW_NONE || destroyed->window != xTrayOwner_) return false;
  } else if (type == XCB_CLIENT_MESSAGE) {
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != 32 || managerAtom_ == XCB_ATOM_NONE || client->type != managerAtom_ ||
        client->data.data32[1] != selectionAtom_)
      return false;
    if (xTray_ && client->data.data32[2] == xTrayOwner_) return false;
  } else {
    return false;
  }
  if (!lookPending_) {
    lookPending_ = true;
    QMetaObject::invokeMethod(this, &TrayHost::lookAgain, Qt::QueuedConnection);
  }
  return false;
}

// Asked again rather than taken from the events: a new manager may already hold the selection.
void TrayHost::lookAgain() {
  lookPending_ = false;
  const bool was = xTray_;
  xTray_ = followXTray();
  if (xTray_ != was && !statusNotifier_) emit changed();
}

}  // namespace tolvex
