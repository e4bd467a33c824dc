#include "shell/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QThreadPool>
#include <QScreen>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/Settings.h"
#include "app/components/MenuMnemonics.h"
#include "app/components/WindowFit.h"
#include "app/components/ReturnClicksButtons.h"
#include "app/services/BackgroundServices.h"
#include "app/services/UiServices.h"
#include "app/theme/Symbols.h"
#include "platform/Identifiers.h"
#include "app/LaunchRequest.h"
#include "app/WarningToast.h"
#include "shell/AboutDialog.h"
#include "shell/AccessOnboardingView.h"
#include "shell/ConfirmDeletionDialog.h"
#include "shell/MenuBarExtra.h"
#include "shell/RemovedAppBanner.h"
#include "shell/ScanToolbar.h"
#include "shell/SectionRouter.h"
#include "shell/SettingsWindow.h"
#include "shell/Sidebar.h"
#include "shell/ToastView.h"
#include "shell/TrayHost.h"
#include "views/cleanup/HistoryView.h"
#include "shell/logic/WindowSize.h"

namespace tolvex {

namespace {
// The window's size, place and state (saveGeometry, base64) in the settings file.
const QString kWindowGeometryKey = QStringLiteral("windowGeometry");
}  // namespace

MainWindow::~MainWindow() { UiServices::shared().showFailure = nullptr; }

MainWindow::MainWindow(AppState& state, QWidget* parent)
    : QMainWindow(parent), state_(state), sidebar_(new Sidebar(state, this)), router_(new SectionRouter(state, this)) {
  setObjectName(names::mainWindow);
  setWindowTitle(QStringLiteral("Tolvex"));
  fitMinimumToScreen();
  setAcceptDrops(true);
  restoreWindowState();

  auto* split = new QSplitter(Qt::Horizontal, this);
  split->setObjectName(names::mainSplit);
  split->setChildrenCollapsible(false);
  split->addWidget(sidebar_);
  split->addWidget(router_);
  split->setStretchFactor(0, 0);
  split->setStretchFactor(1, 1);
  split->setSizes({230, 970});
  setCentralWidget(split);

  buildToolbar();
  buildMenus();
  buildTray();
  qApp->installEventFilter(new ReturnClicksButtons(this));
  qApp->installEventFilter(new MenuMnemonics(this));

  // The toast floats over the bottom of the detail area, above whichever screen is shown.
  toast_ = new ToastView(state_, router_);
  router_->installEventFilter(this);
  toast_->placeIn(router_->rect());
  // A removed application is reported over the top of the detail area.
  removedBanner_ = new RemovedAppBanner(state_, router_);
  removedBanner_->placeIn(router_->rect());
  // What the desktop could not do for a screen (showing a file) is told in the toast.
  UiServices::shared().showFailure = [this](const QString& message) { showWarning(state_, message); };
  connect(&state_, &AppState::accessChanged, this, &MainWindow::presentOnboarding);
  presentOnboarding();
  connect(&state_, &AppState::planChanged, this, &MainWindow::presentPlan);
  presentPlan();
  // Quitting from the tray or the menu closes no window: the state is kept then too.
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (isVisible()) saveWindowState();
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState appState) {
    if (appState == Qt::ApplicationActive) refreshAccess();
  });
}

void MainWindow::buildToolbar() {
  //: Accessible name of the Scan button (verb).
  auto* bar = addToolBar(tr("Scan"));
  bar->setObjectName(names::mainToolbar);
  bar->setMovable(false);
  bar->setFloatable(false);
  auto* spacer = new QWidget(bar);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(spacer);
  scanToolbar_ = new ScanToolbar(state_, bar);
  bar->addWidget(scanToolbar_);
}

// As Linux desktops lay them out: the first menu holds the work, Settings and Quit; Help holds
// About. No menu is named after the application. Every item has a mnemonic, for Alt and the keys.
void MainWindow::buildMenus() {
  //: Menu title (noun or verb: the menu of scans). & marks the access key.
  QMenu* scan = menuBar()->addMenu(tr("&Scan"));
  scan->setObjectName(names::scanMenuBar);
  QAction* disk = scan->addAction(tr("Scan Entire &Disk"));
  disk->setObjectName(names::scanDiskAction);
  disk->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  connect(disk, &QAction::triggered, this, [this] { state_.startScan(ScanTarget::wholeDisk()); });
  QAction* home = scan->addAction(tr("Scan &Home Folder"));
  home->setObjectName(names::scanHomeAction);
  home->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
  connect(home, &QAction::triggered, this, [this] { state_.startScan(ScanTarget::home()); });
  QAction* folder = scan->addAction(tr("&Choose Folder…"));
  folder->setObjectName(names::scanFolderAction);
  folder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(folder, &QAction::triggered, scanToolbar_, &ScanToolbar::chooseFolder);
  scan->addSeparator();
  QAction* quick = scan->addAction(tr("&Quick Clean"));
  quick->setObjectName(names::quickCleanAction);
  quick->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
  connect(quick, &QAction::triggered, this, [this] { state_.setSection(AppSection::quickClean); });
  scan->addSeparator();
  QAction* settings = scan->addAction(tr("S&ettings…"));
  settings->setObjectName(names::settingsAction);
  settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
  settings->setMenuRole(QAction::PreferencesRole);
  connect(settings, &QAction::triggered, this, &MainWindow::showSettings);
  scan->addSeparator();
  QAction* quit = scan->addAction(tr("Q&uit"));
  quit->setObjectName(names::quitAction);
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  quit->setMenuRole(QAction::QuitRole);
  connect(quit, &QAction::triggered, qApp, &QApplication::quit);

  //: Menu title. & marks the access key.
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->setObjectName(names::helpMenu);
  // "Check for Updates…" stands directly under "About Tolvex".
  QAction* about = help->addAction(tr("&About Tolvex"));
  about->setObjectName(names::aboutAction);
  about->setMenuRole(QAction::AboutRole);
  connect(about, &QAction::triggered, this, &MainWindow::showAbout);
  QAction* updates = help->addAction(tr("Check for &Updates…"));
  updates->setObjectName(names::checkForUpdatesAction);
  connect(updates, &QAction::triggered, this, [this] { UiServices::shared().checkForUpdates(this); });
  // Ctrl+Z takes back the last deletion while its toast offers Undo, and on the History screen the
  // newest item it can still restore (a text field keeps its own Ctrl+Z).
  //: Menu item (verb).
  auto* undo = new QAction(tr("Undo"), this);
  undo->setObjectName(names::undoDeletionAction);
  undo->setShortcut(QKeySequence::Undo);
  connect(undo, &QAction::triggered, this, &MainWindow::undoLastDeletion);
  for (QAction* action : {settings, quit, disk, home, folder, quick, undo})
    addAction(action);  // shortcuts work without the menus
}

void MainWindow::undoLastDeletion() {
  if (state_.toast() && !state_.toast()->undoable.empty()) {
    const std::vector<HistoryEntry> entries = state_.toast()->undoable;  // the undo replaces the toast
    state_.undoDeletion(entries);
    return;
  }
  // On History, the newest item still restorable; with none left, the desktop's alert sound says so.
  auto* history = qobject_cast<HistoryView*>(router_->currentScreen());
  if (history && !history->restoreLatest()) QApplication::beep();
}

// The size, place and maximised state of the last start; the place only where the desktop lets a
// window choose it (not on Wayland). Never larger than the screen, never below the minimum.
void MainWindow::restoreWindowState() {
  const QByteArray stored = QByteArray::fromBase64(state_.settings().stringValue(kWindowGeometryKey).toLatin1());
  if (stored.isEmpty() || !restoreGeometry(stored)) resize(1200, 760);
  if (isMaximized() || isFullScreen()) return;
  const QScreen* shownOn = screen();
  const QRect free = shownOn ? shownOn->availableGeometry() : QRect();
  const QSize size = openingSize(this->size(), minimumSize(), free.size());
  if (size != this->size()) resize(size);
}

void MainWindow::fitMinimumToScreen() {
  // The room less the window's frame, once the window system has told it.
  setMinimumSize(minimumWindowSize(kDesignedMinimum, availableRoom(this)));
  if (isVisible() && !isMaximized() && !isFullScreen()) fitWindowToScreen(this);
}

void MainWindow::saveWindowState() {
  state_.settings().setString(kWindowGeometryKey, QString::fromLatin1(saveGeometry().toBase64()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  saveWindowState();
  QMainWindow::closeEvent(event);
}

void MainWindow::buildTray() {
  menuBarExtra_ = new MenuBarExtra(state_, this, new TrayHost(QDBusConnection::sessionBus(), true, this), this);
}

void MainWindow::showSettings() {
  if (!settings_) settings_ = new SettingsWindow(state_, this);
  settings_->show();
  settings_->raise();
  settings_->activateWindow();
}

void MainWindow::showAbout() {
  if (!about_) {
    about_ = new AboutDialog(this);
    about_->setAttribute(Qt::WA_DeleteOnClose);
  }
  about_->open();
  about_->raise();
  about_->activateWindow();
}

void MainWindow::refreshAccess() {
  state_.setHasFullDiskAccess(state_.environment().accessProbe());
  if (state_.showAccessOnboarding() && state_.hasFullDiskAccess()) {
    state_.setShowAccessOnboarding(false);
    state_.startScan();
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Moved to another screen, the window may be made as small as that screen needs.
  if (QWindow* handle = windowHandle(); handle && !screenWatch_)
    screenWatch_ = connect(handle, &QWindow::screenChanged, this, &MainWindow::fitMinimumToScreen);
  fitMinimumToScreen();
  // The background work starts whenever the window opens (at launch and when it is reopened): a
  // tick at once and a fresh timer. A window brought back from the dock was never closed.
  if (event->spontaneous()) return;
  startServices();
}

void MainWindow::startServices() {
  servicesWaiting_ = false;
  if (!state_.isRestoringScan()) {
    state_.services().start(&state_);
    return;
  }
  // At launch the saved scan is read first: the services' first round (the volume, the removed
  // applications watcher's inventory of every installed package) would compete with that read,
  // and none of it is needed to show the scan. It begins a while after the scan is shown.
  servicesWaiting_ = true;
  if (servicesAfterRestore_) return;
  servicesAfterRestore_ = connect(&state_, &AppState::scanningChanged, this, [this] {
    if (state_.isRestoringScan()) return;
    disconnect(servicesAfterRestore_);
    servicesAfterRestore_ = {};
    QTimer::singleShot(state_.environment().timings.servicesAfterRestoreMs, this, [this] {
      if (servicesWaiting_ && isVisible()) startServices();
    });
  });
}

void MainWindow::presentOnboarding() {
  if (state_.showAccessOnboarding() && !onboarding_) {
    onboarding_ = new AccessOnboardingView(state_, this);
    onboarding_->setAttribute(Qt::WA_DeleteOnClose);
    onboarding_->open();
  } else if (!state_.showAccessOnboarding() && onboarding_) {
    onboarding_->accept();
  }
}

void MainWindow::presentPlan() {
  // One sheet per plan: a new plan gets a fresh sheet with its review box off; the old sheet closes
  // itself once its plan is no longer the pending one.
  const auto& plan = state_.plan();
  if (!plan || (planDialog_ && planDialog_->planId() == plan->id)) return;
  planDialog_ = new ConfirmDeletionDialog(state_, *plan, this);
  planDialog_->setAttribute(Qt::WA_DeleteOnClose);  // a closed sheet is never shown again
  planDialog_->open();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == router_ && toast_) {
    if (event->type() == QEvent::Resize) {
      toast_->placeIn(router_->rect());
      if (removedBanner_) removedBanner_->placeIn(router_->rect());
    }
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::LayoutRequest) {
      toast_->raise();
      if (removedBanner_) removedBanner_->raise();
    }
    // A new screen: the toast looks again for the controls it must not cover.
    if (event->type() == QEvent::LayoutRequest && toast_->isVisible()) toast_->placeIn(router_->rect());
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tolvex

namespace tolvex {

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Whether it is a folder is found out on the drop, off this thread: a look at a network folder may hang.
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && urls.constFirst().isLocalFile()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.constFirst().isLocalFile()) return;
  event->acceptProposedAction();
  const QByteArray address = urls.constFirst().toEncoded();
  QPointer<MainWindow> window(this);
  QThreadPool::globalInstance()->start([window, address] {
    const LaunchFolder folder = resolveLaunchFolder(address, "/");
    QMetaObject::invokeMethod(qApp, [window, folder] {
      if (!window) return;
      if (folder.folder) window->state_.startScan(ScanTarget::folder(*folder.folder));
      if (!folder.notice.isEmpty()) showWarning(window->state_, folder.notice);
    });
  });
}

}  // namespace tolvex
