// Grabs of the Applications and App Leftovers screens over a Linux desktop built in a temporary
// folder, read by the real inventory and leftover search, for looking at them (not run by default):
//   TOLVEX_GALLERY=1 TOLVEX_GALLERY_DIR=/tmp/x test_views --gtest_filter='*DesktopAppsGallery*'
#include <gtest/gtest.h>

#include "support/qt/Gallery.h"

#include <QDir>
#include <fstream>

#include "shell/MainWindow.h"
#include "shell/SectionRouter.h"
#include "app/components/FileIcon.h"
#include "app/theme/Appearance.h"
#include "support/LinuxDesktop.h"
#include "support/qt/AppFixture.h"
#include "system/AppInventory.h"
#include "views/cleanup/AppLeftoversView.h"
#include "views/cleanup/ApplicationsView.h"
#include "views/cleanup/RecordTable.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// The fixed clock the fixture runs at; the last-seen times written to application_state below all
// lie under it, so each of those apps was last seen before this moment.
constexpr double kDesktopAppsGalleryNow = 1.8e9;

// Sizes as a real desktop has them, without writing gigabytes: each path gets a steady made-up size.
int64_t madeUpSize(const std::string& path) {
  // The remainder of the path's hash runs 0 to 2399 and counts millions of bytes on top of
  // 200,000, so sizes fall between 200,000 and 2,399,200,000 bytes; a remainder of 5, for
  // instance, gives 5,200,000, and the same path always gets the same size within a run.
  return 200'000 + static_cast<int64_t>(std::hash<std::string>{}(path) % 2400) * 1'000'000;
}

// A small icon of its own for each application, drawn in its colour with its initial, so that the
// pictures show the icons a desktop's theme gives.
std::string iconSvg(const char* colour, const char* letter) {
  // The colour and letter are joined into the markup unescaped, so they must be plain text with no
  // quote or angle bracket; the result is a 48 by 48 rounded square with the letter centred in
  // white.
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48' viewBox='0 0 48 48'>") +
         "<rect x='3' y='3' width='42' height='42' rx='10' fill='" + colour + "'/>" +
         "<text x='24' y='33' font-family='sans-serif' font-size='24' font-weight='bold' fill='white' " +
         "text-anchor='middle'>" + letter + "</text></svg>";
}

// A desktop with a package of each kind the inventory reads (system packages, Flatpaks, Snaps,
// AppImages, a hand-made launcher), data folders for them and for apps that are gone, a recent-use
// record and themed icons.
struct Desktop : LinuxDesktop {
  // The paths returned for the running Flatpak and for the AppImage, kept so the test can select
  // them in the table.
  std::string gimp, krita;

  // The icons in the root's hicolor theme, each entry naming its own (as a Flatpak's exports do).
  void addIcons() {
    // One scalable directory that serves any size from 16 to 512, so each SVG below can be drawn
    // at whatever size a row or the inspector asks for.
    write(inRoot("usr/share/icons/hicolor/index.theme"),
          "[Icon Theme]\nName=Hicolor\nDirectories=scalable/apps\n\n"
          "[scalable/apps]\nSize=48\nMinSize=16\nMaxSize=512\nType=Scalable\n");
    // Each row pairs a launcher file, relative to the root, with its icon's name; the row without
    // a launcher is for an AppImage whose entry already carries its Icon line.
    const struct {
      const char* entry;
      const char* icon;
      const char* colour;
      const char* letter;
    } icons[] = {
        {"usr/share/applications/firefox-esr.desktop", "firefox-esr", "#e66000", "F"},
        {"usr/share/applications/libreoffice-writer.desktop", "libreoffice-writer", "#2a6fc9", "W"},
        {"usr/share/applications/org.gnome.Maps.desktop", "org.gnome.Maps", "#33a852", "M"},
        {"var/lib/flatpak/exports/share/applications/org.gimp.GIMP.desktop", "org.gimp.GIMP", "#6b5d4f", "G"},
        {"var/lib/flatpak/exports/share/applications/com.spotify.Client.desktop", "com.spotify.Client", "#1db954", "S"},
        {"var/lib/flatpak/exports/share/applications/org.telegram.desktop.desktop", "org.telegram.desktop", "#2aa1da",
         "T"},
        {"var/lib/snapd/desktop/applications/code_code.desktop", "code", "#0078d4", "C"},
        {"var/lib/snapd/desktop/applications/slack_slack.desktop", "slack", "#4a154b", "S"},
        {nullptr, "krita", "#3a8fd6", "K"},
    };
    // Every icon's SVG goes into the root's theme whether or not its row names a launcher.
    for (const auto& icon : icons) {
      write(inRoot(std::string("usr/share/icons/hicolor/scalable/apps/") + icon.icon + ".svg"),
            iconSvg(icon.colour, icon.letter));
      // The launcher is opened for appending, so the Icon line joins the entry written earlier;
      // run before that entry existed, it would create a file holding only this line.
      if (icon.entry) std::ofstream(inRoot(icon.entry), std::ios::app) << "Icon=" << icon.icon << "\n";
    }
  }

  // The order matters only at the end: addIcons appends to launchers the calls above have written.
  Desktop() {
    // The programs the system packages' launchers run, so their commands name files that exist in
    // the root.
    for (const char* program : {"firefox-esr", "libreoffice", "gnome-maps"})
      this->program(inRoot(std::string("usr/bin/") + program));
    dpkgApp("firefox-esr", "firefox-esr.desktop", entry("Firefox ESR", "firefox-esr", "StartupWMClass=firefox-esr\n"),
            "115.7.0esr-1~deb12u1", 248'000);
    dpkgApp("libreoffice-writer", "libreoffice-writer.desktop", entry("LibreOffice Writer", "libreoffice --writer"),
            "4:7.4.7-1", 31'000);
    dpkgApp("gnome-maps", "org.gnome.Maps.desktop", entry("Maps", "gnome-maps"), "43.4-1", 6'900);
    // Data folders in the home beside the installed packages, so the leftover search has folders
    // belonging to installed apps as well as ones left by removed apps.
    homeTree().folder(".mozilla");
    homeTree().folder(".cache/mozilla");
    homeTree().folder(".config/libreoffice");
    gimp = flatpak("org.gimp.GIMP", "GNU Image Manipulation Program", 4096, "2.10.36");
    flatpak("com.spotify.Client", "Spotify", 4096, "1.2.31.1205");
    flatpak("org.telegram.desktop", "Telegram Desktop", 4096, "4.14.9");
    // Three folders for each of the three Flatpaks, nine in all, under the per-app folder Flatpaks
    // write to.
    for (const char* id : {"org.gimp.GIMP", "com.spotify.Client", "org.telegram.desktop"})
      for (const char* part : {"cache", "config", "data"})
        homeTree().folder(std::string(".var/app/") + id + "/" + part);
    // The second argument is the Snap's revision; the folder made for it a few lines down uses the
    // same "151".
    snap("code", "151", 4096, "1.86.0");
    snap("slack", "132", 4096, "4.36.140");
    homeTree().folder("snap/code/151");
    homeTree().folder("snap/slack/common");
    // The extra keys give the AppImage a version and the same icon name that addIcons draws for
    // the row without a launcher.
    krita = appImage("krita-5.2.2-x86_64.AppImage", "Krita", 4096, "X-AppImage-Version=5.2.2\nIcon=krita\n");
    // No Icon key here, so addIcons gives this AppImage no themed icon.
    appImage("Obsidian-1.5.3.AppImage", "Obsidian", 4096, "X-AppImage-Version=1.5.3\n");
    homeTree().folder(".config/krita");
    homeTree().folder(".local/share/krita");
    homeTree().folder(".config/obsidian");
    // An app installed by hand: a program in the home and a user launcher that runs it, with a
    // settings folder of its own.
    program(inHome(".local/bin/backup-tool"));
    userEntry("backup-tool.desktop", entry("Backup Tool", inHome(".local/bin/backup-tool")));
    homeTree().folder(".config/backup-tool");
    // Left behind by applications no longer installed.
    homeTree().folder(".var/app/com.skype.Client/data");
    // These folders match none of the installed packages, so they are what the App Leftovers
    // screen has to show.
    homeTree().folder("snap/zoom-client/common");
    homeTree().folder(".config/com.example.OldTool");
    homeTree().folder(".cache/io.github.retired.Viewer");
    // Three apps get a last-seen time, each below the gallery's clock, and the others get none.
    write(inHome(".local/share/gnome-shell/application_state"),
          "<application-state><context id=\"\">"
          "<application id=\"firefox-esr.desktop\" last-seen=\"1799990000\"/>"
          "<application id=\"org.gimp.GIMP.desktop\" last-seen=\"1790000000\"/>"
          "<application id=\"slack_slack.desktop\" last-seen=\"1780000000\"/>"
          "</context></application-state>");
    // Last, because it appends Icon lines to launcher files that the calls above have written.
    addIcons();
  }
};

}  // namespace

TEST(DesktopAppsGallery, GrabsTheScreensOfALinuxDesktopInLightAndDark) {
  TOLVEX_GALLERY_ONLY();
  // Used when the variable is not set; mkpath also makes any missing parent folders.
  const QString dir = qEnvironmentVariable("TOLVEX_GALLERY_DIR", QStringLiteral("/tmp/tolvex-apps"));
  QDir().mkpath(dir);
  Desktop desktop;
  // The desktop's own icons are looked up where its data folders are; the next gallery gets the
  // machine's back.
  const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
  // The data folders are narrowed to the fixture's own share folder, and the theme is reloaded so
  // icons already looked up are found again in the new place.
  qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(desktop.inRoot("usr/share")));
  FileIcon::reloadIconTheme();
  // A destructor puts the machine's value back and reloads the theme even when an assertion below
  // ends the test early; it must be declared after the change it undoes.
  struct RestoreDataDirs {
    QByteArray value;
    ~RestoreDataDirs() {
      qputenv("XDG_DATA_DIRS", value);
      FileIcon::reloadIconTheme();
    }
  } restore{dataDirs};
  AppFixture fixture;
  // The clock is fixed before the state is made, so ages and last-seen times read the same in
  // every grab.
  fixture.now->store(kDesktopAppsGalleryNow);
  AppEnvironment env = fixture.environment();
  env.places = Places::forHome(desktop.home());  // paths show as "~/…", as on the user's own desktop
  InventoryContext context = desktop.context();
  // Sizes come from madeUpSize instead of the files on disk, which are tiny.
  context.measure = madeUpSize;
  // The context is copied into each lambda, so the environment does not depend on this local
  // living on.
  env.installedApps = [context] { return AppInventory::installedApps(context); };
  env.findLeftovers = [context](const std::vector<InstalledApp>& apps) {
    return AppInventory::findLeftovers(apps, context);
  };
  // One app is reported as running, so the grabs show how a running app looks.
  env.runningApplications = [] { return std::vector<std::string>{"org.gimp.GIMP"}; };
  AppState state(env);
  // The state restores an earlier scan at start; the window is made only after that has finished.
  waitUntil([&] { return !state.isRestoringScan(); }, 60000);
  MainWindow window(state);
  window.show();

  // The smallest window and a large one.
  for (const QSize size : {QSize(1040, 680), QSize(1600, 1000)}) {
    // The suffix built from this size keeps the two sizes' grabs apart.
    window.resize(size);
    const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
    for (AppSection section : {AppSection::apps, AppSection::leftovers}) {
      state.setSection(section);
      // Both lists must be loaded whichever section is shown, and the condition that never holds,
      // on the next line, only gives the window a moment to paint.
      waitUntil([&] { return !state.appsLoading() && !state.leftoversLoading(); }, 20000);
      waitUntil([] { return false; }, 100);
      // Only the Applications screen is a table of apps, so the selection is made there and not on
      // the leftovers screen.
      if (auto* apps = qobject_cast<ApplicationsView*>(window.router()->currentScreen()))
        apps->table()->setSelection({desktop.gimp});
      for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
        Appearance::apply(look);
        waitUntil([] { return false; }, 150);
        // Each file is named from the section, the look and the size, so the eight grabs of one
        // size never overwrite each other.
        window.grab().save(dir + "/linux-" + rawValue(section) + "-" + rawValue(look) + suffix + ".png");
      }
      // Back to light, so the next section or size starts in the same look.
      Appearance::apply(AppAppearance::light);
    }
    // The inspector of an AppImage, which Tolvex uninstalls.
    state.setSection(AppSection::apps);
    // The screen shown after returning to Applications is looked up again, since switching
    // sections may have built a new one.
    waitUntil([] { return false; }, 100);
    auto* apps = qobject_cast<ApplicationsView*>(window.router()->currentScreen());
    ASSERT_TRUE(apps);
    apps->table()->setSelection({desktop.krita});
    for (AppAppearance look : {AppAppearance::light, AppAppearance::dark}) {
      Appearance::apply(look);
      waitUntil([] { return false; }, 150);
      window.grab().save(dir + "/linux-inspector-appimage-" + rawValue(look) + suffix + ".png");
    }
    Appearance::apply(AppAppearance::light);
  }
  // Waits for work still running against the state before the window and the state are destroyed.
  state.waitForBackgroundWork();
}
