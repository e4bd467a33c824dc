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
    xTray_ = xTrayOwned();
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
  if (!present && watchX11_) xTray_ = xTrayOwned();
  if (available() != was || !present) emit changed();
}

bool TrayHost::xTrayOwned() const {
  xcb_connection_t* connection = x11Connection();
  const xcb_atom_t selection = selectionAtom_;
  if (!connection || selection == XCB_ATOM_NONE) return false;
  xcb_get_selection_owner_reply_t* reply =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
  const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
  std::free(reply);
  return owned;
}

// A tray manager that starts announces itself to the root window with a MANAGER client message.
bool TrayHost::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE) return false;
  const auto* client = static_cast<const xcb_client_message_event_t*>(message);
  if (client->format != 32 || managerAtom_ == XCB_ATOM_NONE || client->type != managerAtom_ ||
      client->data.data32[1] != selectionAtom_)
    return false;
  if (!xTray_) {
    xTray_ = true;
    emit changed();
  }
  return false;
}

}  // namespace tolvex
