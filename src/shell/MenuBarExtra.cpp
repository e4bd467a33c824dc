#include "shell/MenuBarExtra.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#include "app/AppState.h"
#include "app/Settings.h"
#include "app/components/MenuMnemonics.h"
#include "app/LaunchRequest.h"
#include "shell/TrayHost.h"
#include "shell/WindowActivation.h"
#include "app/ObjectNames.h"
#include "app/theme/Symbols.h"
#include "shell/MenuBarPanel.h"
#include "shell/logic/MenuBarText.h"

namespace tolvex {

namespace {

constexpr int kIconSize = 22;
// A click on the icon while the panel is open first closes the popup (a click outside it) and
// then activates the icon: an activation this soon after closing is that same click.
constexpr qint64 kSameClickMs = 250;

}  // namespace

MenuBarExtra::MenuBarExtra(AppState& state, QWidget* mainWindow, bool trayAvailable, QObject* parent)
    : QObject(parent), state_(state), mainWindow_(mainWindow), trayAvailable_(trayAvailable) {
  sync();
  connect(&state_.services(), &BackgroundServices::changed, this, &MenuBarExtra::sync);
  if (mainWindow_) mainWindow_->installEventFilter(this);
  // A quit closes every window before it ends the program: the application hears of it first.
  qApp->installEventFilter(this);
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { quitting_ = false; });
}

MenuBarExtra::MenuBarExtra(AppState& state, QWidget* mainWindow, TrayHost* host, QObject* parent)
    : MenuBarExtra(state, mainWindow, host && host->available(), parent) {
  host_ = host;
  if (host_) connect(host_, &TrayHost::changed, this, [this] {
      trayAvailable_ = host_->available();
      sync();
    });
}

void MenuBarExtra::setReachableWithoutTray(bool reachable) {
  reachableWithoutTray_ = reachable;
  sync();
}

bool MenuBarExtra::panelIsPopup() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

MenuBarExtra::~MenuBarExtra() {
  qApp->removeEventFilter(this);
  // The panel still receives events while it is destroyed, when it is no longer a MenuBarPanel:
  // the filter must not look at them.
  if (panel_) panel_->removeEventFilter(this);
  delete panel_;  // a top-level popup: no parent takes it along
  delete menu_;
}

MenuBarPanel* MenuBarExtra::panel() const { return panel_; }

void MenuBarExtra::sync() {
  const bool wanted = trayAvailable_ && state_.services().menuBarEnabled();
  const bool had = icon_ != nullptr;
  if (wanted && !icon_) insert();
  if (!wanted && icon_) remove();
  if (icon_) updateIcon();
  // Without the extra only a second start can bring the window back: closing it quits unless one can.
  const bool keepRunning = icon_ || (reachableWithoutTray_ && state_.services().menuBarEnabled());
  QApplication::setQuitOnLastWindowClosed(!keepRunning);
  if (had != (icon_ != nullptr)) emit presenceChanged();
}

void MenuBarExtra::insert() {
  icon_ = new QSystemTrayIcon(this);
  icon_->setObjectName(QLatin1String(names::trayIcon));
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason != QSystemTrayIcon::Context) togglePanel();
  });
  // Trays that only ever open a menu still reach the panel's actions through it.
  menu_ = new QMenu;
  //: Tray menu item (verb phrase).
  menu_->addAction(tr("Open Tolvex"), this, &MenuBarExtra::showMainWindow);
  //: Tray menu item (verb phrase).
  menu_->addAction(tr("Show Free Space…"), this, &MenuBarExtra::togglePanel);
  menu_->addSeparator();
  //: Tray menu item (verb).
  menu_->addAction(tr("Quit"), qApp, &QApplication::quit);
  giveMenuMnemonics(menu_);  // the desktop's tray shows the menu itself, not as a widget of ours
  icon_->setContextMenu(menu_);
  updateIcon();
  icon_->show();
}

void MenuBarExtra::remove() {
  if (panel_) panel_->hide();
  delete icon_;
  icon_ = nullptr;
  delete menu_;
  menu_ = nullptr;
  // Turned off while the window was closed: the window is the only way back in. A tray that went
  // leaves Tolvex running where a second start can still reach it.
  const bool stillReachable = reachableWithoutTray_ && state_.services().menuBarEnabled();
  if (mainWindow_ && !mainWindow_->isVisible() && !stillReachable) showMainWindow();
}

void MenuBarExtra::updateIcon() {
  const BackgroundServices& services = state_.services();
  const MenuBarLabelContent label = menuBarLabel(services.volume(), services.lowSpaceGB());
  if (icon_->property("sfSymbol").toString() != label.symbol) {
    // Named symbolic icons, which the panel recolours to its own text colour; drawn ones only where
    // no theme has them (a copy run from its build folder).
    const bool warning = label.symbol == QLatin1String("exclamationmark.triangle.fill");
    const QString name = warning ? QStringLiteral("dialog-warning-symbolic") : QStringLiteral("com.tolvex.Tolvex-symbolic");
    const QIcon drawn = warning ? Symbols::icon(label.symbol, Theme::warning(), kIconSize) : Symbols::icon(label.symbol, kIconSize);
    icon_->setIcon(QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : drawn);
    icon_->setProperty("sfSymbol", label.symbol);
  }
  //: Tray tooltip; %1 is the free space.
  icon_->setToolTip(label.title ? tr("Tolvex: %1 free").arg(*label.title) : QStringLiteral("Tolvex"));
}

void MenuBarExtra::togglePanel() {
  if (!panel_) {
    panel_ = new MenuBarPanel(state_);
    panel_->setWindowFlags(panelIsPopup() ? Qt::Popup : Qt::Window);
    panel_->setWindowTitle(tr("Tolvex: Free Space"));
    connect(panel_, &MenuBarPanel::mainWindowRequested, this, [this] {
      panel_->hide();
      showMainWindow();
    });
    connect(panel_, &MenuBarPanel::quitRequested, qApp, &QApplication::quit, Qt::QueuedConnection);
    panel_->installEventFilter(this);
  }
  if (panel_->isVisible()) {
    panel_->hide();
    return;
  }
  if (sinceHidden_.isValid() && sinceHidden_.elapsed() < kSameClickMs) return;
  panel_->adjustSize();
  if (!panelIsPopup()) {
    // Wayland gives neither the pointer's place nor the icon's: the compositor places the window.
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
    return;
  }
  const QPoint cursor = QCursor::pos();
  QScreen* screen = QGuiApplication::screenAt(cursor);
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), panel_->size());
  const QRect iconRect = icon_ ? icon_->geometry() : QRect();
  panel_->move(popupPosition(iconRect, panel_->size(), area, cursor));
  panel_->show();
  panel_->activateWindow();
}

bool MenuBarExtra::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::Quit) {
    // Until the event loop ends; a window that refuses to close cancels the quit, and the program
    // runs on, where a later close of the window is one that leaves it running.
    quitting_ = true;
    QTimer::singleShot(0, this, [this] { quitting_ = false; });
  }
  if (watched == panel_ && event->type() == QEvent::Hide) sinceHidden_.start();
  // A quit (its menu item, the tray's, a signal at logout) closes the window too, but Tolvex ends.
  if (watched == mainWindow_ && event->type() == QEvent::Close && !icon_ && !QApplication::quitOnLastWindowClosed() &&
      !quitting_)
    tellRunningWithoutTray();
  return QObject::eventFilter(watched, event);
}

// Once, the first time the window closes without a tray: where Tolvex went and how to get it back.
void MenuBarExtra::tellRunningWithoutTray() {
  const QString told = QStringLiteral("toldRunningWithoutTray");
  if (state_.settings().boolValue(told, false)) return;
  state_.settings().setBool(told, true);
  if (state_.environment().notify)
    state_.environment().notify(tr("Tolvex is still running"),
                                tr("It keeps watching your disk's free space. Open Tolvex again from the "
                                   "applications menu to bring its window back; Quit in its Scan menu ends it."));
}

void MenuBarExtra::showMainWindow() { bringForward(mainWindow_, {}); }

}  // namespace tolvex
