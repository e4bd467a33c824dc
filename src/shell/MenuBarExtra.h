#pragma once
// The menu-bar extra: a tray icon that shows the free space of the startup volume (a warning symbol
// below the low-space threshold) and opens the menu-bar panel next to itself. It is there while the
// desktop has a tray and "menuBar" is on, and follows that setting, and a tray that comes or goes, at
// once. While it is there, closing the main window keeps the application running. Without a tray,
// with "menuBar" on, closing the window keeps it running only when a second start can reach it (the
// launcher then brings the window back), and the user is told so the first time; else it quits. A
// quit closes the window too, and tells nothing.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace tolvex {

class AppState;
class MenuBarPanel;
class TrayHost;

class MenuBarExtra : public QObject {
  Q_OBJECT
 public:
  // `trayAvailable`: whether the desktop shows tray icons (tests decide it).
  MenuBarExtra(AppState& state, QWidget* mainWindow, bool trayAvailable, QObject* parent = nullptr);
  // Follows the desktop's tray as `host` sees it.
  MenuBarExtra(AppState& state, QWidget* mainWindow, TrayHost* host, QObject* parent = nullptr);
  ~MenuBarExtra() override;

  // The icon while the extra is inserted, else null.
  QSystemTrayIcon* icon() const { return icon_; }
  // The panel once it has been opened.
  MenuBarPanel* panel() const;

  // Opens the panel beside the icon, or closes it when it is open.
  void togglePanel();
  // Brings the main window to the front.
  void showMainWindow();
  // Whether a second start reaches this copy (the single-instance channel listens): the way back to a
  // closed window when there is no tray.
  void setReachableWithoutTray(bool reachable);
  // The panel's window kind: a popup placed beside the icon, or (where the compositor places windows
  // and gives no icon geometry, Wayland) a window of its own.
  static bool panelIsPopup();

 signals:
  // The icon was inserted or removed.
  void presenceChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sync();
  void insert();
  void remove();
  void updateIcon();
  void tellRunningWithoutTray();

  AppState& state_;
  QPointer<QWidget> mainWindow_;
  bool trayAvailable_;
  QPointer<TrayHost> host_;
  bool reachableWithoutTray_ = false;
  bool quitting_ = false;  // a quit is closing the windows
  QSystemTrayIcon* icon_ = nullptr;
  QMenu* menu_ = nullptr;
  QPointer<MenuBarPanel> panel_;
  QElapsedTimer sinceHidden_;  // since the panel last closed
};

}  // namespace tolvex
