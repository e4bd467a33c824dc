#pragma once
// Whether the desktop shows tray icons now, followed as it changes: a panel that starts after Tolvex
// (the usual order at login), or one that quits or restarts. A tray is a StatusNotifierWatcher on the
// session bus (every desktop's panel that hosts status icons) or, on X11, an X tray manager (the
// owner of the _NET_SYSTEM_TRAY selection). Both are followed through the events they send (the bus's
// NameOwnerChanged; the manager's MANAGER announcement and the destruction of its window, which ends
// its ownership), never by asking again and again.
//
// Qt decides once, at its first look, whether its tray icons go over D-Bus; the host therefore looks
// for itself and lets Qt look only once a tray is there.
#include <QAbstractNativeEventFilter>
#include <QDBusConnection>
#include <QObject>

class QDBusServiceWatcher;

namespace tolvex {

class TrayHost : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT
 public:
  static constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";

  // `watchX11`: also follow an X tray manager (on X11 only).
  explicit TrayHost(const QDBusConnection& bus = QDBusConnection::sessionBus(), bool watchX11 = true,
                    QObject* parent = nullptr);
  ~TrayHost() override;

  bool available() const { return statusNotifier_ || xTray_; }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
  // How many times the X tray's owner was looked up (each look waits on the X server).
  int xTrayLooks() const { return xTrayLooks_; }

 signals:
  void changed();

 private:
  void setStatusNotifier(bool present);
  // Looks at who owns the X tray now and follows that window's end; false when nobody owns it.
  bool followXTray();
  void lookAgain();

  QDBusServiceWatcher* watcher_ = nullptr;
  bool statusNotifier_ = false;
  bool watchX11_ = false;
  bool xTray_ = false;
  quint32 managerAtom_ = 0, selectionAtom_ = 0;  // "MANAGER" and the tray selection, on X11
  quint32 xTrayOwner_ = 0;                         // the window of the X tray manager followed
  bool lookPending_ = false;                       // a look at the owner is queued
  int xTrayLooks_ = 0;
};

}  // namespace tolvex
