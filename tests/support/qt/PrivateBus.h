#pragma once
// Tests that talk to a desktop service over D-Bus run on a private session bus of their own (ctest
// starts them under dbus-run-session with TOLVEX_PRIVATE_BUS=1); anywhere else they skip, so that
// they never reach the user's real desktop.
#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace tolvex::test {

inline bool onPrivateBus() { return qEnvironmentVariable("TOLVEX_PRIVATE_BUS") == QLatin1String("1"); }

// A desktop service a test plays, on a connection of its own as the service's own process would
// have: `start` puts `object` on the bus at `path` under `name`; it leaves the bus with this object.
class BusService {
 public:
  BusService(const QString& connection, const QString& path, const QString& name)
      : connectionName_(connection),
        path_(path),
        name_(name),
        connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection)) {}
  BusService(const BusService&) = delete;
  BusService& operator=(const BusService&) = delete;
  ~BusService() {
    connection_.unregisterService(name_);
    connection_.unregisterObject(path_);
    QDBusConnection::disconnectFromBus(connectionName_);
  }

  bool start(QObject* object, QDBusConnection::RegisterOptions options) {
    return connection_.isConnected() && connection_.registerObject(path_, object, options) &&
           connection_.registerService(name_);
  }
  QDBusError lastError() const { return connection_.lastError(); }

 private:
  const QString connectionName_, path_, name_;
  QDBusConnection connection_;
};

}  // namespace tolvex::test
