// The Applications screen and its inspector over a Linux desktop: the kinds' captions and refusals,
// the uninstall plan of an AppImage, and the system apps filter.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "app/AppState.h"
#include "app/ObjectNames.h"
#include "app/components/SymbolView.h"
#include "support/LinuxDesktop.h"
#include "support/qt/AppFixture.h"
#include "system/AppInventory.h"
#include "views/cleanup/AppDetailPane.h"
#include "views/cleanup/ApplicationsView.h"
#include "views/cleanup/RecordTable.h"
#include "views/cleanup/logic/AppList.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// One kibibyte, the unit of the allocated sizes below.
constexpr int64_t KiB = 1024;

// One app of each kind the inventory knows (a system package, a Flatpak, a Snap, an AppImage) on a
// Linux desktop, the Applications screen shown over it, and the paths of the four apps for
// selecting them.
struct DesktopScreen {
  LinuxDesktop desktop;
  std::string maps, paint, notes, krita;
  AppFixture fixture;
  std::unique_ptr<AppState> state;
  std::unique_ptr<ApplicationsView> view;

  DesktopScreen() {
    // Made before the package, so the launcher's command names a program that exists.
    desktop.program(desktop.inRoot("usr/bin/gnome-maps"));
    maps = desktop.dpkgApp("gnome-maps", "org.gnome.Maps.desktop", LinuxDesktop::entry("Maps", "gnome-maps"), "43.0", 2048);
    paint = desktop.flatpak("org.example.Paint", "Paint", 64 * KiB, "2.1");
    // Data of the Flatpak in its per-app folder.
    desktop.homeTree().allocatedFile(".var/app/org.example.Paint/cache/c", 8 * KiB);
    notes = desktop.snap("notes", "7", 64 * KiB, "3.4");
    krita = desktop.appImage("Krita.AppImage", "Krita", 128 * KiB, "Icon=krita-icon\n");
    // The AppImage's settings folder and the icon named by its Icon key; these two, with its
    // launcher, are what its uninstall plan is expected to hold beside the file.
    desktop.homeTree().allocatedFile(".config/krita/kritarc", 8 * KiB);
    desktop.homeTree().allocatedFile(".local/share/icons/hicolor/64x64/apps/krita-icon.png", 4 * KiB);

    AppEnvironment env = fixture.environment();
    const InventoryContext context = desktop.context();
    env.installedApps = [context] { return AppInventory::installedApps(context); };
    env.findLeftovers = [context](const std::vector<InstalledApp>& apps) { return AppInventory::findLeftovers(apps, context); };
    // Nothing is reported running, so no refusal in these tests comes from a running app.
    env.runningApplications = [] { return std::vector<std::string>{}; };
    state = startedState(env);
    view = std::make_unique<ApplicationsView>(*state);
    view->resize(1100, 700);
    view->show();
    // The screen is only checked once the apps are measured and at least one is listed.
    waitOrFail([&] { return !state->appsLoading() && !state->apps().empty(); }, "the applications are measured");
    settle();
  }
  // Background work is waited for and queued events are delivered before the state and view are
  // destroyed.
  ~DesktopScreen() {
    state->waitForBackgroundWork();
    QCoreApplication::processEvents();
  }
  // Selects one path and returns the inspector that selection shows, which may be null.
  AppInspector* select(const std::string& path) {
    view->table()->setSelection({path});
    settle();
    return view->inspector();
  }
  // Names are sorted, so a comparison depends only on which apps are listed and not on the table's
  // order.
  std::vector<std::string> listedNames() const {
    std::vector<std::string> names;
    for (const InstalledApp& app : view->listed()) names.push_back(app.name);
    // The sort is by bytes, so upper-case names come before "notes".
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace

// The filter starts on, hiding the system package; one click shows it. Of the captions, only the
// AppImage's is empty: it was given no version key.
TEST(DesktopAppsView, KindsCaptionsAndTheSystemAppsFilter) {
  DesktopScreen s;
  auto* hide = s.view->findChild<QCheckBox*>(QLatin1String(names::appsHideSystemApps));
  ASSERT_TRUE(hide);
  EXPECT_EQ(hide->text(), QStringLiteral("Hide system apps"));
  EXPECT_EQ(s.listedNames(), (std::vector<std::string>{"Krita", "Paint", "notes"})) << "the system package is hidden";
  // The click turns the filter off; settle lets the list update before it is read.
  hide->click();
  settle();
  EXPECT_EQ(s.listedNames(), (std::vector<std::string>{"Krita", "Maps", "Paint", "notes"}));

  const struct {
    std::string path;
    const char* caption;
  } cases[] = {{s.paint, "v2.1 \u00B7 Flatpak"}, {s.notes, "v3.4 \u00B7 Snap"}, {s.maps, "v43.0 \u00B7 System"}, {s.krita, ""}};
  for (const auto& c : cases) {
    const InstalledApp* app = findApp(s.state->apps(), c.path);
    ASSERT_TRUE(app) << c.path;
    EXPECT_EQ(appCaptionLine(*app), QString::fromUtf8(c.caption)) << c.path;
  }
}

// Each packaged kind is refused with a message naming its own removal tool, through the inspector,
// the context menu and the store alike.
TEST(DesktopAppsView, PackagedAppsAreRefusedWithHowToRemoveThem) {
  DesktopScreen s;
  // The system apps filter is turned off first, so the system package is listed and can be
  // selected.
  s.view->findChild<QCheckBox*>(QLatin1String(names::appsHideSystemApps))->click();
  settle();
  const struct {
    std::string path;
    const char* lock;
  } cases[] = {
      {s.paint, "Installed with Flatpak. Remove it in your software centre or with \u201Cflatpak uninstall\u201D."},
      {s.notes, "Installed as a Snap. Remove it in your software centre or with \u201Csnap remove\u201D."},
      {s.maps, "Installed by the system\u2019s package manager: remove the package \u201Cgnome-maps\u201D with it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    AppInspector* inspector = s.select(c.path);
    ASSERT_TRUE(inspector);
    // A refused app has no uninstall button at all, not merely a disabled one.
    EXPECT_FALSE(inspector->findChild<QPushButton*>(QLatin1String(names::appInspectorUninstall)));
    auto* lock = inspector->findChild<SymbolLabel*>(QLatin1String(names::appInspectorAppleLock));
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->text(), QString::fromUtf8(c.lock));
    // The menu built for the one path has two actions, and the second is disabled.
    std::unique_ptr<QMenu> menu(s.view->buildContextMenu({c.path}));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_FALSE(menu->actions().at(1)->isEnabled());
    // Even asked directly, the store makes no plan: no package tool is ever run, nothing is trashed.
    s.state->planUninstall(*findApp(s.state->apps(), c.path));
    // The store makes no plan even when its uninstall is asked for directly.
    EXPECT_FALSE(s.state->plan());
  }
}

// The AppImage is the one kind this screen uninstalls: the plan moves the file, its launcher, its
// icon and its data to the Trash.
TEST(DesktopAppsView, UninstallingAnAppImagePlansTheFileItsLauncherIconAndData) {
  DesktopScreen s;
  AppInspector* inspector = s.select(s.krita);
  ASSERT_TRUE(inspector);
  auto* button = inspector->findChild<QPushButton*>(QLatin1String(names::appInspectorUninstall));
  ASSERT_TRUE(button);
  ASSERT_TRUE(button->isEnabled());
  // Clicking the enabled button is what makes the plan checked below.
  button->click();
  ASSERT_TRUE(s.state->plan());
  EXPECT_EQ(s.state->plan()->title, QStringLiteral("Uninstall Krita"));
  std::vector<std::string> paths;
  for (const PlanItem& item : s.state->plan()->items) {
    paths.push_back(item.path);
    EXPECT_EQ(item.removal, Removal::trash) << item.path;
  }
  ASSERT_FALSE(paths.empty());
  // The file itself must come first; the rest may come in any order.
  EXPECT_EQ(paths.front(), s.krita) << "the AppImage first";
  // Only the items after the first are sorted, since the first one's place has just been checked.
  std::sort(paths.begin() + 1, paths.end());
  // The settings folder, the launcher file in the user's applications folder and the icon named by
  // the Icon key make up the rest of the plan.
  EXPECT_EQ(std::vector<std::string>(paths.begin() + 1, paths.end()),
            (std::vector<std::string>{s.desktop.inHome(".config/krita"),
                                      s.desktop.inHome(".local/share/applications/appimagekit_0123-Krita.desktop"),
                                      s.desktop.inHome(".local/share/icons/hicolor/64x64/apps/krita-icon.png")}));
}
