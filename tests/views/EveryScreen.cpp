/*
 * Builds a home on the fake Linux desktop with data for every screen, scans it, and walks the
 * screens and dialogs, collecting every text a widget shows. The constructor fills the home tree,
 * wires the environment to the desktop's inventory and fixed answers, and swaps the login-items
 * and System Data screens for ones fed by fixed loaders before it scans. showLoaded and
 * storeLoading wait until a screen's data has arrived; visitEveryScreen calls the caller's visit
 * on each section, the menu bar, each settings tab and the tray panel. visibleTexts reads labels,
 * buttons, models and actions so a test can check what every screen shows.
 */
#include "views/EveryScreen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <set>

#include "app/AppSection.h"
#include "app/components/ElidedLabel.h"
#include "app/components/ScanningRing.h"
#include "model/JunkRule.h"
#include "model/SafetyVerdict.h"
#include "model/StorageBucket.h"
#include "model/VolumeInfo.h"
#include "platform/Paths.h"
#include "shell/MainWindow.h"
#include "shell/MenuBarPanel.h"
#include "shell/SectionRouter.h"
#include "shell/SettingsWindow.h"
#include "support/LinuxDesktop.h"
#include "support/MacHome.h"
#include "support/qt/AppFixture.h"
#include "system/AppInventory.h"
#include "system/LaunchItem.h"
#include "system/SystemDataPart.h"
#include "views/cleanup/AppDetailPane.h"
#include "views/cleanup/LoginItemsView.h"
#include "views/cleanup/SizeHeadline.h"
#include "views/cleanup/SystemDataView.h"

namespace tolvex::test {

namespace {

// Walks a model's rows depth first, stopping below depth 4, so only five levels of a tree are
// read; a model reporting no columns is still read at column 0.
void collectModel(const QAbstractItemModel* model, const QModelIndex& parent, QStringList& out, int depth = 0) {
  if (!model || depth > 4) return;
  for (int row = 0; row < model->rowCount(parent); ++row)
    for (int column = 0; column < std::max(1, model->columnCount(parent)); ++column) {
      const QModelIndex index = model->index(row, column, parent);
      for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
        out << model->data(index, role).toString();
      // The 40 roles from UserRole are read as well, but only values that hold a QString are kept,
      // so numeric or custom role data is skipped.
      for (int role = Qt::UserRole; role < Qt::UserRole + 40; ++role) {
        const QVariant value = model->data(index, role);
        if (value.typeId() == QMetaType::QString) out << value.toString();
      }
      // Children are looked up under column 0 only, so each parent's subtree is read once rather
      // than once per column.
      if (column == 0) collectModel(model, index, out, depth + 1);
    }
}

// Takes each action's text and tooltip and descends into its submenu, so nested menu entries are
// collected too.
void collectActions(const QList<QAction*>& actions, QStringList& out) {
  for (QAction* action : actions) {
    out << action->text() << action->toolTip();
    if (action->menu()) collectActions(action->menu()->actions(), out);
  }
}

}  // namespace

// The root is prepended because findChildren returns only descendants, and its own title and
// tooltip count as shown text.
QStringList visibleTexts(QWidget* root) {
  QStringList out;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    // isVisible is false for any widget whose ancestor is hidden, so pages of a stacked widget
    // that are not current add nothing.
    if (!w->isVisible()) continue;
    out << w->toolTip() << w->windowTitle() << w->accessibleName() << w->accessibleDescription();
    if (auto* label = qobject_cast<QLabel*>(w)) out << label->text();
    // Widgets that paint their own text.
    if (auto* label = qobject_cast<ElidedLabel*>(w)) out << label->text();
    if (auto* ring = qobject_cast<ScanningRing*>(w)) out << ring->detail();
    if (auto* headline = qobject_cast<SizeHeadline*>(w)) out << headline->text();
    if (auto* lines = qobject_cast<PathLines*>(w)) out << lines->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) out << button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) out << edit->placeholderText() << edit->text();
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) collectModel(view->model(), QModelIndex(), out);
    // Every choice a picker offers, not only the one it shows.
    if (auto* box = qobject_cast<QComboBox*>(w)) collectModel(box->model(), QModelIndex(), out);
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i) << tabs->tabToolTip(i);
    collectActions(w->actions(), out);
  }
  // Empty strings from unset tooltips and titles are dropped; duplicates are kept.
  out.removeAll(QString());
  return out;
}

namespace {

// An item that runs at load; its label is the last component of `path`.
LaunchItem launchItem(LaunchItem::Scope scope, const std::string& path, bool orphan) {
  LaunchItem item;
  item.path = path;
  item.label = lastPathComponent(path);
  item.program = "/usr/bin/true";
  item.scope = scope;
  item.runAtLoad = true;
  item.isOrphan = orphan;
  return item;
}

}  // namespace

// Linux rows are always taken, the rows of all() only when `mac` is set; every part gets 1'000'000
// as its size, so the final order is whatever sortSystemDataParts makes of equal sizes.
std::vector<SystemDataPart> everySystemDataPart(bool mac) {
  std::vector<SystemDataPart> parts;
  for (const auto* rows : {&SystemDataPart::all(), &SystemDataPart::linuxRows()})
    if (mac || rows == &SystemDataPart::linuxRows())
      for (const SystemDataPart::Row& row : *rows)
        parts.push_back({row.id, row.title, row.explanation, row.advice, 1'000'000, row.path, row.risk, row.symbol});
  sortSystemDataParts(parts);
  return parts;
}

EveryScreenFixture::EveryScreenFixture(bool macLike) {
  TreeBuilder home(desktop.home());
  home.file(".cache/pip/wheels/big.whl", 400'000);
  home.file(".config/org.example.Notes/settings.ini", 2'000);
  home.file(".local/share/org.example.Notes/notes.db", 300'000);
  home.file("Documents/report.pdf", 600'000);
  home.file("Documents/copy of report.pdf", 600'000);
  home.file("Pictures/holiday.png", 900'000);
  home.file("code/site/node_modules/lib/index.js", 700'000);
  // Installers; a disk image from a Mac only where the home came from one (its kind is "DMG").
  std::vector<std::string> installers = {"tool_1.0_amd64.deb", "Tool-x86_64.AppImage"};
  // Added only here so the installers list shows a DMG only in the Mac-like fixture.
  if (macLike) installers.push_back("setup.dmg");
  for (const std::string& name : installers) {
    home.file("Downloads/" + name, 800'000);
    // Each installer is aged 30 days, after it is written.
    setAgeInDays(desktop.inHome("Downloads/" + name), 30);
  }
  desktop.flatpak("org.example.Notes", "Notes", 4096 * 1000, "1.2");
  desktop.appImage("Tool-x86_64.AppImage", "Tool", 4096 * 600);
  desktop.dpkgApp("gedit", "org.gnome.gedit.desktop", LinuxDesktop::entry("Text Editor", "gedit"), "44.2", 9000);
  if (macLike) {
    home.file("Library/Caches/com.example.Notes/cache.db", 500'000);
    home.file("Library/Logs/Notes/notes.log", 100'000);
    home.file("Library/Application Support/com.example.Gone/data.bin", 200'000);
    home.file("Library/Developer/Xcode/DerivedData/Site/x.o", 300'000);
  }

  // The environment reads the fixture home's places; the hooks set below replace its services
  // before the state is started.
  AppEnvironment env = app.environment(Places::forHome(desktop.home()));
  const InventoryContext inventory = desktop.context();
  // The inventory context is captured by value so the loader does not depend on the desktop
  // object's later changes.
  env.installedApps = [inventory] { return AppInventory::installedApps(inventory); };
  env.findLeftovers = [inventory](const std::vector<InstalledApp>& apps) {
    return AppInventory::findLeftovers(apps, inventory);
  };
  // No application is reported running.
  env.runningApplications = [] { return std::vector<std::string>(); };
  // The volume as Linux reports it (the one holding the fixture), with its purgeable figure.
  env.readVolume = [home = desktop.home()] { return VolumeInfo::read(home); };
  // No app watcher is made.
  env.makeAppWatcher = nullptr;
  state = startedState(env);
  window = std::make_unique<MainWindow>(*state);
  const std::string homePath = desktop.home();
  // Installed before the window shows any screen, so the login-items and System Data sections use
  // the fixed loaders below and every other section falls back to SectionRouter::makeScreen.
  window->router()->setFactory([homePath, macLike](AppSection section, AppState& s) -> QWidget* {
    if (section == AppSection::loginItems) {
      using Scope = LaunchItem::Scope;
      LoginItemsLoaders loaders{[homePath] {
                                  return std::vector<LaunchItem>{
                                      launchItem(Scope::user, homePath + "/.config/autostart/notes.desktop", false),
                                      launchItem(Scope::shared, "/etc/xdg/autostart/gone.desktop", true),
                                      launchItem(Scope::system, "/etc/systemd/system/backup.service", false)};
                                },
                                [](const LaunchItem&) { return LaunchItemRemoval{}; }};
      return new LoginItemsView(s, loaders);
    }
    if (section == AppSection::systemData) {
      SystemDataLoaders loaders{
          [macLike](const ScanResult*, const SystemDataProgress&) { return everySystemDataPart(macLike); },
          [] {
            // One local snapshot of 1.7e9 bytes.
            return std::vector<LocalSnapshot>{{"root:12", 1.7e9}};
          },
          [](const LocalSnapshot&) { return std::optional<std::string>(); }};
      return new SystemDataView(s, loaders);
    }
    return SectionRouter::makeScreen(section, s);
  });
  // A fixed window size, so every screen is laid out the same way on each run.
  window->resize(1040, 680);
  window->show();
  // The scan runs only after the window is shown, and the constructor waits up to 30 seconds for
  // it to finish, so every visit sees a scanned home.
  state->startScan(ScanTarget::folder(desktop.home()));
  waitOrFail([&] { return state->scan().has_value() && !state->isScanning(); }, "the home is scanned", 30'000);
}

// Shows the screen of `section` and waits for what it loads: the store's loaders and the screens'
// own each end in a signal, after which the rows are on screen and no spinner is.
void EveryScreenFixture::showLoaded(AppSection section) {
  state->setSection(section);
  QWidget* screen = window->router()->currentScreen();
  const char* what = "the screen has loaded";
  if (auto* login = qobject_cast<LoginItemsView*>(screen)) {
    // The spy is made only when no items are there yet; its wait returns on the signal or after 10
    // seconds, and the loading flag is checked afterward either way.
    if (login->items().empty()) QSignalSpy(login, &LoginItemsView::itemsChanged).wait(10'000);
    waitOrFail([login] { return !login->loading(); }, what, 10'000);
  } else if (auto* systemData = qobject_cast<SystemDataView*>(screen)) {
    if (systemData->parts().empty()) QSignalSpy(systemData, &SystemDataView::partsChanged).wait(10'000);
    waitOrFail([systemData] { return !systemData->loading(); }, what, 10'000);
  } else if (section == AppSection::developer) {
    // The screen asks for its rows at its next refresh, which findings published meanwhile set off:
    // asked here as well, the rows of the findings on screen are waited for too.
    waitOrFail(
        [this] {
          // Asked again on every poll, so findings published while waiting are loaded before the
          // flag is read.
          state->loadDeveloperArtifacts();
          return !storeLoading();
        },
        what, 10'000);
  } else if (section == AppSection::cloud) {
    // iCloud asks for its report at its first refresh, not when shown.
    waitOrFail([this] { return state->cloud().has_value() && !storeLoading(); }, what, 10'000);
  } else {
    waitOrFail([this] { return !storeLoading(); }, what, 10'000);
  }
  // Runs the refresh queued by the last signal, so rows are laid out before the caller reads them.
  QCoreApplication::processEvents();  // the screen's refresh after the last signal
}

// A loader of the store runs (each clears its flag with the signal that publishes its result).
bool EveryScreenFixture::storeLoading() const {
  // True while any of the six store loaders is still running.
  return state->appsLoading() || state->leftoversLoading() || state->junkLoading() || state->cloudLoading() ||
         state->recommendationsLoading() || state->developerArtifactsLoading();
}

// Every screen, the menus, each tab of the settings and the tray panel, shown in turn.
void EveryScreenFixture::visitEveryScreen(const ScreenVisit& visit) {
  // Each section is loaded before its visit, and the visit is named by the section's raw value.
  for (AppSection section : kAllSections) {
    showLoaded(section);
    visit(window.get(), rawValue(section));
  }
  // The menu bar is visited once, after all the sections.
  visit(window->menuBar(), QStringLiteral("menus"));
  // Local, so the settings window is destroyed when this method returns.
  SettingsWindow settings(*state);
  settings.show();
  // The tab count is read on each pass; each tab is made current, then the events are run before
  // its visit.
  for (int tab = 0; tab < settings.tabs()->count(); ++tab) {
    settings.tabs()->setCurrentIndex(tab);  // shows the tab's page at once; nothing there loads
    QCoreApplication::processEvents();
    visit(&settings, QStringLiteral("settings ") + settings.tabs()->tabText(tab));
  }
  // The tray panel is visited last, after running the events once so it is painted.
  MenuBarPanel panel(*state);
  panel.show();
  QCoreApplication::processEvents();
  visit(&panel, QStringLiteral("tray panel"));
}

}  // namespace tolvex::test
