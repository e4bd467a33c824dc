#pragma once
#include <QMainWindow>
#include <QPointer>

class QDialog;

namespace tolvex {

class AppState;
class ConfirmDeletionDialog;
class MenuBarExtra;
class SectionRouter;
class ToastView;
class RemovedAppBanner;
class AccessOnboardingView;
class Sidebar;
class ScanToolbar;
class SettingsWindow;

// The one main window: the sidebar of sections and the screen of the current one, the scan toolbar,
// the menus with their shortcuts, and the sheets and messages the store asks for.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The smallest window the screens are laid out for (less where the screen is smaller).
  static constexpr QSize kDesignedMinimum{1040, 680};
  explicit MainWindow(AppState& state, QWidget* parent = nullptr);
  ~MainWindow() override;

  SectionRouter* router() const { return router_; }
  Sidebar* sidebar() const { return sidebar_; }
  MenuBarExtra* menuBarExtra() const { return menuBarExtra_; }
  void showSettings();
  // "About Tolvex" (one box at a time).
  void showAbout();
  // A start to the tray: the background work begins as it would when the window opens.
  void startHidden() { startServices(); }

 private:
  void buildMenus();
  // Ctrl+Z: the toast's Undo while it offers one, else the newest restorable item of the History screen.
  void undoLastDeletion();
  void restoreWindowState();
  void saveWindowState();
  void fitMinimumToScreen();
  void closeEvent(QCloseEvent* event) override;
  void buildToolbar();
  void buildTray();
  void refreshAccess();
  void presentPlan();
  void presentOnboarding();
  void showEvent(QShowEvent* event) override;
  void startServices();
  bool eventFilter(QObject* watched, QEvent* event) override;
  // A folder dropped anywhere on the window (the Scan button included) is scanned.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  AppState& state_;
  Sidebar* sidebar_;
  SectionRouter* router_;
  ScanToolbar* scanToolbar_ = nullptr;
  MenuBarExtra* menuBarExtra_ = nullptr;
  QPointer<SettingsWindow> settings_;
  QPointer<ConfirmDeletionDialog> planDialog_;
  QPointer<QDialog> about_;
  ToastView* toast_ = nullptr;
  RemovedAppBanner* removedBanner_ = nullptr;
  QPointer<AccessOnboardingView> onboarding_;
  QMetaObject::Connection servicesAfterRestore_;
  QMetaObject::Connection screenWatch_;
  bool servicesWaiting_ = false;
};

}  // namespace tolvex
