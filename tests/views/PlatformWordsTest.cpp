// Every text the application shows speaks of the desktop it runs on: each screen is built over a
// Linux home and over a home copied from a Mac, every visible text is collected (labels, buttons,
// tooltips, placeholders, list and table data, menus), and none may name a Mac thing. Only a
// "~/Library" path may appear, and only where that home really has a Library folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <set>

#include "app/AppSection.h"
#include "app/components/ElidedLabel.h"
#include "app/components/ScanningRing.h"
#include "engines/APFSClone.h"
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

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A text naming a Mac thing; "~/Library" is allowed where the home has that folder. A home without
// one has no menu bar, Apple account, Xcode, Mac installers or Photos library either, so its texts
// name none of them.
std::optional<QString> foreignWord(QString text, bool homeHasLibrary, bool linuxHome) {
  if (homeHasLibrary) text.remove(QStringLiteral("~/Library"));
  static const QRegularExpression foreign(QStringLiteral(R"(\bMac\b|macOS|Finder|APFS|System Settings|~/Library)"));
  static const QRegularExpression macOnly(
      QStringLiteral(R"([Mm]enu bar|\bApple\b|\bXcode\b|\bDMG\b|\bPKG\b|Photos library)"));
  QRegularExpressionMatch match = foreign.match(text);
  if (!match.hasMatch() && linuxHome) match = macOnly.match(text);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured();
}

void collectModel(const QAbstractItemModel* model, const QModelIndex& parent, QStringList& out, int depth = 0) {
  if (!model || depth > 4) return;
  for (int row = 0; row < model->rowCount(parent); ++row)
    for (int column = 0; column < std::max(1, model->columnCount(parent)); ++column) {
      const QModelIndex index = model->index(row, column, parent);
      for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole)})
        out << model->data(index, role).toString();
      for (int role = Qt::UserRole; role < Qt::UserRole + 40; ++role) {
        const QVariant value = model->data(index, role);
        if (value.typeId() == QMetaType::QString) out << value.toString();
      }
      if (column == 0) collectModel(model, index, out, depth + 1);
    }
}

void collectActions(const QList<QAction*>& actions, QStringList& out) {
  for (QAction* action : actions) {
    out << action->text() << action->toolTip();
    if (action->menu()) collectActions(action->menu()->actions(), out);
  }
}

// Every text `root` and its visible children show.
QStringList visibleTexts(QWidget* root) {
  QStringList out;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    if (!w->isVisible()) continue;
    out << w->toolTip() << w->windowTitle() << w->accessibleName();
    if (auto* label = qobject_cast<QLabel*>(w)) out << label->text();
    // Widgets that paint their own text.
    if (auto* label = qobject_cast<ElidedLabel*>(w)) out << label->text();
    if (auto* ring = qobject_cast<ScanningRing*>(w)) out << ring->detail();
    if (auto* headline = qobject_cast<SizeHeadline*>(w)) out << headline->text();
    if (auto* lines = qobject_cast<PathLines*>(w)) out << lines->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) out << button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) out << edit->placeholderText() << edit->text();
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) collectModel(view->model(), QModelIndex(), out);
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
      for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i) << tabs->tabToolTip(i);
    collectActions(w->actions(), out);
  }
  out.removeAll(QString());
  return out;
}

// Each text with a foreign word, with where it was seen.
// The Mac's own things are named only where the home holds them; texts the core gives every home
// (the junk rules' and System Data's Mac rows among them) are checked for the words of every home.
QStringList faults(const QStringList& texts, const QString& where, bool homeHasLibrary,
                   bool linuxHome = true) {
  QStringList found;
  for (const QString& text : texts)
    if (auto word = foreignWord(text, homeHasLibrary, linuxHome && !homeHasLibrary)) found << where + ": \"" + text + "\" (" + *word + ")";
  return found;
}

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

// The places System Data can list, each with a size: the Linux desktop's, and the Mac's with `mac`.
std::vector<SystemDataPart> everySystemDataPart(bool mac = true) {
  std::vector<SystemDataPart> parts;
  for (const auto* rows : {&SystemDataPart::all(), &SystemDataPart::linuxRows()})
    if (mac || rows == &SystemDataPart::linuxRows())
      for (const SystemDataPart::Row& row : *rows)
        parts.push_back({row.id, row.title, row.explanation, row.advice, 1'000'000, row.path, row.risk, row.symbol});
  sortSystemDataParts(parts);
  return parts;
}

// A Linux desktop with applications of each kind and a home with data for every screen; `macLike`
// adds the folders a home copied from a Mac has.
struct WordsFixture {
  AppFixture app;
  LinuxDesktop desktop;
  std::unique_ptr<AppState> state;
  std::unique_ptr<MainWindow> window;

  explicit WordsFixture(bool macLike) {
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
    if (macLike) installers.push_back("setup.dmg");
    for (const std::string& name : installers) {
      home.file("Downloads/" + name, 800'000);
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

    AppEnvironment env = app.environment(Places::forHome(desktop.home()));
    const InventoryContext inventory = desktop.context();
    env.installedApps = [inventory] { return AppInventory::installedApps(inventory); };
    env.findLeftovers = [inventory](const std::vector<InstalledApp>& apps) {
      return AppInventory::findLeftovers(apps, inventory);
    };
    env.runningApplications = [] { return std::vector<std::string>(); };
    // The volume as Linux reports it (the one holding the fixture), with its purgeable figure.
    env.readVolume = [home = desktop.home()] { return VolumeInfo::read(home); };
    env.makeAppWatcher = nullptr;
    state = std::make_unique<AppState>(env);
    waitForVolume(*state);
    waitOrFail([&] { return !state->isRestoringScan(); }, "the last scan is restored");
    window = std::make_unique<MainWindow>(*state);
    const std::string homePath = desktop.home();
    window->router()->setFactory([homePath, macLike](AppSection section, AppState& s) -> QWidget* {
      if (section == AppSection::loginItems) {
        using Scope = LaunchItem::Scope;
        LoginItemsLoaders loaders{
            [homePath] {
              return std::vector<LaunchItem>{
                  launchItem(Scope::userAgent, homePath + "/.config/autostart/notes.desktop", false),
                  launchItem(Scope::systemAgent, "/etc/xdg/autostart/gone.desktop", true),
                  launchItem(Scope::systemDaemon, "/etc/systemd/system/backup.service", false)};
            },
            [](const LaunchItem&) { return LaunchItemRemoval{}; }};
        return new LoginItemsView(s, loaders);
      }
      if (section == AppSection::systemData) {
        SystemDataLoaders loaders{[macLike](const ScanResult*, const SystemDataProgress&) {
                                    return everySystemDataPart(macLike);
                                  },
                                  [] {
                                    return std::vector<LocalSnapshot>{{"root:12", 1.7e9}};
                                  },
                                  [](const LocalSnapshot&) { return std::optional<std::string>(); }};
        return new SystemDataView(s, loaders);
      }
      return SectionRouter::makeScreen(section, s);
    });
    window->resize(1040, 680);
    window->show();
    state->startScan(ScanTarget::folder(desktop.home()));
    waitOrFail([&] { return state->scan().has_value() && !state->isScanning(); }, "the home is scanned", 30'000);
  }

  // Shows the screen of `section` and waits for what it loads: the store's loaders and the screens'
  // own each end in a signal, after which the rows are on screen and no spinner is.
  void showLoaded(AppSection section) {
    state->setSection(section);
    QWidget* screen = window->router()->currentScreen();
    const char* what = "the screen has loaded";
    if (auto* login = qobject_cast<LoginItemsView*>(screen)) {
      if (login->items().empty()) QSignalSpy(login, &LoginItemsView::itemsChanged).wait(10'000);
      waitOrFail([login] { return !login->loading(); }, what, 10'000);
    } else if (auto* systemData = qobject_cast<SystemDataView*>(screen)) {
      if (systemData->parts().empty()) QSignalSpy(systemData, &SystemDataView::partsChanged).wait(10'000);
      waitOrFail([systemData] { return !systemData->loading(); }, what, 10'000);
    } else if (section == AppSection::cloud) {
      // iCloud asks for its report at its first refresh, not when shown.
      waitOrFail([this] { return state->cloud().has_value() && !storeLoading(); }, what, 10'000);
    } else {
      waitOrFail([this] { return !storeLoading(); }, what, 10'000);
    }
    QCoreApplication::processEvents();  // the screen's refresh after the last signal
  }

  // A loader of the store runs (each clears its flag with the signal that publishes its result).
  bool storeLoading() const {
    return state->appsLoading() || state->leftoversLoading() || state->junkLoading() || state->cloudLoading();
  }

  // Every text of every screen, the settings and the tray panel, each with where it was seen.
  QStringList faultsEverywhere(bool homeHasLibrary) {
    QStringList found;
    for (AppSection section : kAllSections) {
      showLoaded(section);
      found << faults(visibleTexts(window.get()), rawValue(section), homeHasLibrary);
    }
    found << faults(visibleTexts(window->menuBar()), QStringLiteral("menus"), homeHasLibrary);
    SettingsWindow settings(*state);
    settings.show();
    for (int tab = 0; tab < settings.tabs()->count(); ++tab) {
      settings.tabs()->setCurrentIndex(tab);  // shows the tab's page at once; nothing there loads
      QCoreApplication::processEvents();
      found << faults(visibleTexts(&settings), QStringLiteral("settings"), homeHasLibrary);
    }
    MenuBarPanel panel(*state);
    panel.show();
    QCoreApplication::processEvents();
    const QStringList trayTexts = visibleTexts(&panel);
    found << faults(trayTexts, QStringLiteral("tray panel"), homeHasLibrary);
    // Nothing is purgeable on Linux, so the tray's purgeable line never shows.
    for (const QString& text : trayTexts)
      if (text.contains(QStringLiteral("purgeable"), Qt::CaseInsensitive)) found << "tray panel: \"" + text + "\"";
    found.removeDuplicates();
    return found;
  }
};

}  // namespace

TEST(PlatformWords, NoScreenNamesAMacThingOnALinuxHome) {
  WordsFixture f(false);
  const QStringList found = f.faultsEverywhere(false);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST(PlatformWords, AHomeFromAMacShowsItsLibraryPathsAndNothingElseOfTheMac) {
  WordsFixture f(true);
  const QStringList found = f.faultsEverywhere(true);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
  // What it allowed is really shown: the places of app data name the home's ~/Library.
  f.showLoaded(AppSection::overview);
  EXPECT_TRUE(visibleTexts(f.window.get())
                  .contains(QStringLiteral(
                      "What apps store in ~/.config, ~/.local/share and ~/Library: databases, settings, containers.")));
}

// The texts the core gives the screens: categories, kinds, junk rules, System Data places, safety
// reasons and failure reasons.
TEST(PlatformWords, CoreTextsNameNoMacThing) {
  QStringList texts;
  for (StorageBucket bucket : kAllStorageBuckets) texts << title(bucket) << detail(bucket);
  for (FileKind kind : kAllFileKinds) texts << title(kind);
  for (const JunkRule& rule : JunkRule::all())
    texts << QString::fromStdString(rule.title) << QString::fromStdString(rule.explanation);
  for (const SystemDataPart& part : everySystemDataPart())
    texts << QString::fromStdString(part.title) << QString::fromStdString(part.explanation)
          << QString::fromStdString(part.advice);
  const SafetyContext safety = SafetyContext::forPlaces(Places::forHome("/home/me"));
  for (const char* path :
       {"/System/x", "/bin/ls", "/usr/bin/ls", "/usr/lib/x", "/usr/libexec/x", "/usr/sbin/x", "/usr/share/x",
        "/private/var/vm/x", "/Library/Extensions/x", "/.Spotlight-V100/x", "/.DocumentRevisions-V100/x",
        "/MobileSoftwareUpdate/x", "/home/me/Library/Accounts/x", "/home/me/Library/Caches", "/etc/x", "/boot/x"})
    texts << QString::fromStdString(SafetyVerdict::forPath(path, safety).reason);
  texts << QString::fromStdString(APFSClone::Failure::unsupported().reason());
  const QStringList found = faults(texts, QStringLiteral("core"), false, false);
  EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(
      QString::fromUtf8(detail(StorageBucket::appData, true)),
      QStringLiteral("What apps store in ~/.config, ~/.local/share and ~/Library: databases, settings, containers."));
}
