#include "app/services/Notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QVariantMap>

#include "app/AppIdentity.h"

namespace tolvex {

void postNotification(const QString& title, const QString& body) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout (-1: the server's).
  // The icon is the installed application icon's name; the desktop entry's name lets the desktop group
  // Tolvex's notifications under it and the user mute them there.
  const QString id = QLatin1String(AppIdentity::kDesktopId);
  const QVariantMap hints{{QStringLiteral("desktop-entry"), id}};
  call << QStringLiteral("Tolvex") << 0u << id << title << body << QStringList() << hints << -1;
  // Sent without waiting: a missing server only produces an error reply nobody reads.
  bus.asyncCall(call);
}

}  // namespace tolvex
