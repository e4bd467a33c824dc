/*
 * Checks how the application inventory reads a Linux desktop that is built inside a temporary
 * tree. LinuxDesktop, and the Fixture derived from it, write desktop entries, dpkg records,
 * Flatpak deploys, snaps, AppImages and home data. AppInventory::installedApps and
 * DesktopInventory then turn those files into InstalledApp records with kinds, sizes, related
 * items and last-use times. Other tests give /proc-like and Flatpak instance trees to
 * cgroupApplications and runningDesktopApplications, and ask findLeftovers for data whose
 * application is gone. The rest drive RemovedAppWatcher, which must be started and then awaited
 * with waitUntilIdle before its known set or its reports are read.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <sys/stat.h>
#include <map>
#include <set>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "platform/HomeFolder.h"
#include "platform/Paths.h"
#include "platform/RunningApps.h"
#include "support/LinuxDesktop.h"
#include "support/RemovedAppReports.h"
#include "system/AppInventory.h"
#include "system/DesktopApps.h"
#include "system/Leftover.h"
#include "system/PackageSources.h"
#include "system/RemovedAppWatcher.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Sizes below are written as multiples of this, so 256 * KiB is 262144 bytes and 2048 * KiB is the
// 2 MiB dpkg reports for Maps.
constexpr int64_t KiB = 1024;

// A desktop with one application of each kind, a broken entry, a system entry the user hid, two
// hand-installed tools that both claim ~/.config/mytool, a Flatpak of an installation listed in
// installations.d, and two programs with two launchers each (one installed by hand, one packaged).
struct Fixture : LinuxDesktop {
  // Each field holds the path a builder call returned, usually the entry or deploy path, so tests
  // can compare it with InstalledApp::path without rebuilding it.
  std::string maps, paint, notes, krita, mytool, beta, extra, tasknote, tasknoteLong, mousepad;

  // Each program is created before the entry that runs it, so the entry's Exec names an executable
  // that exists when the inventory resolves it.
  Fixture() {
    // The test of kinds expects Karten's program to be exactly this path, found from the bare
    // "gnome-maps" in its Exec.
    program(inRoot("usr/bin/gnome-maps"));
    // The tests expect this record under "Karten", so the Name[de] line wins over Name in the
    // context the desktop provides; version and size come from the dpkg record, 2048 giving 2048 *
    // KiB.
    maps = dpkgApp("gnome-maps", "org.gnome.Maps.desktop",
                   entry("Maps", "gnome-maps %U", "Name[de]=Karten\nIcon=org.gnome.Maps\n"), "43.0-1", 2048);
    dpkgApp("viewer", "viewer.desktop", entry("Viewer", "viewer"), "1.0", 10);
    // A user entry with the same desktop ID and Hidden=true hides the packaged Viewer, which is
    // why "Viewer" is absent from the listed names.
    userEntry("viewer.desktop", "[Desktop Entry]\nHidden=true\n");
    // The byte 0xff cannot be valid UTF-8, so this entry's name cannot be read and the entry is
    // left out.
    write(inRoot("usr/share/applications/broken.desktop"), "[Desktop Entry]\nName=\xff\n");
    // OnlyShowIn=KDE keeps this entry out of the list on this desktop.
    write(inRoot("usr/share/applications/kde-only.desktop"), entry("KDE Tool", "kdetool", "OnlyShowIn=KDE;\n"));

    // The deploy file is 256 KiB, but appSize is measured over the whole active deploy, so the
    // test only bounds it between 256 and 512 KiB.
    paint = flatpak("org.example.Paint", "Paint", 256 * KiB, "2.1");
    // Cache 64 KiB, data 16 KiB, config 8 KiB and an empty .ld.so folder: the sizes fix the order
    // of related items, with cache first.
    homeTree().allocatedFile(".var/app/org.example.Paint/cache/c", 64 * KiB);
    homeTree().allocatedFile(".var/app/org.example.Paint/config/settings", 8 * KiB);
    homeTree().allocatedFile(".var/app/org.example.Paint/data/d", 16 * KiB);
    // An empty folder still becomes a related item, labelled "App data".
    homeTree().folder(".var/app/org.example.Paint/.ld.so");

    // Revision "12" is the mounted one; its 128 KiB .snap file gives appSize, and ~/snap/notes
    // becomes the single "Snap data" item.
    notes = snap("notes", "12", 128 * KiB, "3.4");
    homeTree().allocatedFile("snap/notes/common/db", 32 * KiB);

    // X-AppImage-Version gives the 5.2 version; the Icon name matches the icon file written below,
    // and StartupWMClass=krita matches the krita folders in ~/.config and ~/.local/share.
    krita = appImage("Krita-5.2-x86_64.AppImage", "Krita", 512 * KiB,
                     "X-AppImage-Version=5.2\nIcon=appimagekit_0123_krita\nStartupWMClass=krita\n");
    homeTree().allocatedFile(".config/krita/kritarc", 4 * KiB);
    homeTree().allocatedFile(".local/share/krita/brushes", 40 * KiB);
    homeTree().allocatedFile(".local/share/icons/hicolor/256x256/apps/appimagekit_0123_krita.png", 4 * KiB);

    // Two hand-installed programs in one folder: both match ~/.config/mytool, and a folder claimed
    // by two records goes to neither.
    program(inHome("opt/mytool/mytool"));
    program(inHome("opt/mytool/mytool-beta"));
    mytool = userEntry("mytool.desktop", entry("My Tool", inHome("opt/mytool/mytool")));
    // Beta's Icon=mytool is one more way it can be matched to the same config folder.
    beta = userEntry("mytool-beta.desktop", entry("My Tool Beta", inHome("opt/mytool/mytool-beta"), "Icon=mytool\n"));
    homeTree().allocatedFile(".config/mytool/config", 4 * KiB);
    // dconf is a shared folder name, so this file is never anyone's related item even though it
    // sits beside ~/.config/mytool.
    homeTree().allocatedFile(".config/dconf/user", 4 * KiB);  // the desktop's, whatever claims it

    // The extra installation is registered in installations.d; its Flatpak must be read from
    // there, and its ~/.var/app data then counts as live, not as a leftover.
    flatpakInstallation("extra", "opt/flatpak-extra");
    extra = flatpak("org.example.Extra", "Extra", 64 * KiB, "1.0", "opt/flatpak-extra");
    homeTree().allocatedFile(".var/app/org.example.Extra/data/d", 80 * KiB);

    // Both entries run the same program, so the inventory merges them into one application.
    const std::string tasknoteProgram = program(inHome("opt/tasknote/tasknote"));
    tasknoteLong = userEntry("tasknote-long.desktop", entry("TaskNote (long)", tasknoteProgram + " --long"));
    // Its Exec adds only the %F field code while the other adds "--long", so this plainer launcher
    // becomes the record.
    tasknote = userEntry("tasknote.desktop", entry("TaskNote", tasknoteProgram + " %F"));
    homeTree().allocatedFile(".config/tasknote/notes.db", 8 * KiB);

    // Debian's Mousepad: its settings have an entry of their own that runs the same program.
    program(inRoot("usr/bin/mousepad"));
    // dpkgApp writes the application entry and its dpkg records; the settings entry below is
    // written by hand.
    mousepad = dpkgApp("mousepad", "org.xfce.mousepad.desktop", entry("Mousepad", "mousepad %U"), "0.5.10-1", 900);
    write(inRoot("usr/share/applications/org.xfce.mousepad-settings.desktop"),
          entry("Text Editor Settings", "mousepad --preferences"));
    // The list file names both entries and the program as this package's files, which ties the
    // settings entry to Mousepad instead of making it an application of its own.
    write(inRoot("var/lib/dpkg/info/mousepad:amd64.list"),
          "/usr/share/applications/org.xfce.mousepad.desktop\n"
          "/usr/share/applications/org.xfce.mousepad-settings.desktop\n/usr/bin/mousepad\n");
    homeTree().allocatedFile(".config/Mousepad/accels.scm", 4 * KiB);
  }

  // Keys the records by display name; std::map::emplace keeps the first record when two share a
  // name, and the tests rely on names being unique here.
  std::map<std::string, InstalledApp> byName() const {
    std::map<std::string, InstalledApp> apps;
    // installedApps is called again on each use, so a test can change the tree between two calls
    // and see the new state.
    for (InstalledApp& app : AppInventory::installedApps(context())) apps.emplace(app.name, std::move(app));
    return apps;
  }
};

// Maps each related item's path to its label; this throws away the list's order, so "largest
// first" is checked separately through related.front().
std::map<std::string, std::string> itemLabels(const InstalledApp& app) {
  std::map<std::string, std::string> items;
  for (const RelatedItem& item : app.related) items.emplace(item.path, item.label);
  return items;
}

}  // namespace

// The names come back in std::map order, which compares bytes, so every capitalised name sorts
// before the lowercase "notes".
TEST(DesktopApps, OneRecordPerVisibleApplicationOfEachKind) {
  Fixture desktop;
  const auto apps = desktop.byName();
  std::vector<std::string> names;
  for (const auto& [name, app] : apps) names.push_back(name);
  // Localised name; the hidden, broken and KDE-only entries are not listed.
  EXPECT_EQ(names, (std::vector<std::string>{"Extra", "Karten", "Krita", "Mousepad", "My Tool", "My Tool Beta", "Paint",
                                              "TaskNote", "notes"}));

  // refused is the expected result of isUninstallRefused: true for the system package, the two
  // Flatpaks and the snap, false for the AppImage and the hand-installed tool.
  const struct {
    const char* name;
    AppKind kind;
    std::string path;
    const char* bundleID;
    std::optional<std::string> version;
    bool isSystemApp;
    bool isFromStore;
    bool refused;
  } cases[] = {
      {"Karten", AppKind::systemPackage, desktop.maps, "org.gnome.Maps", "43.0-1", true, false, true},
      {"Paint", AppKind::flatpak, desktop.paint, "org.example.Paint", "2.1", false, true, true},
      {"Extra", AppKind::flatpak, desktop.extra, "org.example.Extra", "1.0", false, true, true},
      {"notes", AppKind::snap, desktop.notes, "notes", "3.4", false, true, true},
      {"Krita", AppKind::appImage, desktop.krita, "Krita", "5.2", false, false, false},
      {"My Tool", AppKind::handInstalled, desktop.mytool, "mytool", std::nullopt, false, false, false},
  };
  // SCOPED_TRACE puts the case's name on every failure inside the loop, so a failing field can be
  // told apart from the others.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // at() throws if a name is missing, which fails the test instead of reading a default record.
    const InstalledApp& app = apps.at(c.name);
    EXPECT_EQ(app.kind, c.kind);
    EXPECT_EQ(app.path, c.path);
    EXPECT_EQ(app.bundleID, c.bundleID);
    EXPECT_EQ(app.version, c.version);
    EXPECT_EQ(app.isSystemApp, c.isSystemApp);
    EXPECT_EQ(app.isFromStore, c.isFromStore);
    EXPECT_EQ(app.isUninstallRefused(), c.refused);
  }
  EXPECT_EQ(apps.at("Karten").desktopID, "org.gnome.Maps.desktop");
  // package is empty for a Flatpak, as the next line checks: only a packaged application has a
  // name for its package tool.
  EXPECT_EQ(apps.at("Karten").package, "gnome-maps") << "the name its package tool removes it by";
  EXPECT_EQ(apps.at("Paint").package, "");
  EXPECT_EQ(apps.at("Karten").program, desktop.inRoot("usr/bin/gnome-maps"));
}

TEST(DesktopApps, SizesAndRelatedItemsFromEachKindsOwnSources) {
  Fixture desktop;
  const auto apps = desktop.byName();
  // Installed-Size is given in KiB, so 2048 becomes 2048 * 1024 = 2097152 bytes.
  EXPECT_EQ(apps.at("Karten").appSize, 2048 * KiB) << "dpkg's Installed-Size";
  // Measured, not declared: the 256 KiB file plus whatever else the deploy holds, hence the range
  // instead of an equality.
  EXPECT_GE(apps.at("Paint").appSize, 256 * KiB) << "the active deploy, measured";
  EXPECT_LT(apps.at("Paint").appSize, 512 * KiB);
  EXPECT_EQ(apps.at("notes").appSize, 128 * KiB) << "the mounted revision's .snap file";
  EXPECT_EQ(apps.at("Krita").appSize, 512 * KiB);
  // A hand-installed record with nothing else to measure takes its launcher's 4 KiB, so its size
  // is never zero.
  EXPECT_EQ(apps.at("My Tool").appSize, 4 * KiB) << "its launcher: what an uninstall takes, never Zero KB";

  const std::string home = desktop.home();
  // The .ld.so folder is labelled "App data", unlike the three known subfolders, which get Cache,
  // Configuration and Data.
  EXPECT_EQ(itemLabels(apps.at("Paint")), (std::map<std::string, std::string>{
                                              {home + "/.var/app/org.example.Paint/.ld.so", "App data"},
                                              {home + "/.var/app/org.example.Paint/cache", "Cache"},
                                              {home + "/.var/app/org.example.Paint/config", "Configuration"},
                                              {home + "/.var/app/org.example.Paint/data", "Data"}}));
  // Cache leads because it holds 64 KiB, against 16 KiB of data, 8 KiB of config and an empty
  // .ld.so.
  EXPECT_EQ(apps.at("Paint").related.front().path, home + "/.var/app/org.example.Paint/cache") << "largest first";
  EXPECT_EQ(itemLabels(apps.at("notes")), (std::map<std::string, std::string>{{home + "/snap/notes", "Snap data"}}));
  // Krita gets its launcher and its icon as items, besides the folders matched by its
  // StartupWMClass.
  EXPECT_EQ(itemLabels(apps.at("Krita")),
            (std::map<std::string, std::string>{
                {home + "/.config/krita", "Configuration"},
                {home + "/.local/share/krita", "Data"},
                {home + "/.local/share/applications/appimagekit_0123-Krita.desktop", "Launcher"},
                {home + "/.local/share/icons/hicolor/256x256/apps/appimagekit_0123_krita.png", "Icon"}}));
  // ~/.config/mytool is claimed by both tools, so neither gets it; each keeps its own program.
  EXPECT_EQ(itemLabels(apps.at("My Tool")),
            (std::map<std::string, std::string>{{home + "/opt/mytool/mytool", "Program"}}));
  // Beta's program is its own item even though the config folder both tools match is given to
  // neither.
  EXPECT_EQ(itemLabels(apps.at("My Tool Beta")),
            (std::map<std::string, std::string>{{home + "/opt/mytool/mytool-beta", "Program"}}));
  // Nothing in the home carries Maps' program or package name, so a system package is left with no
  // related items.
  EXPECT_TRUE(itemLabels(apps.at("Karten")).empty());
}

// Two launchers of one program make a single record: the plain one shows, the other is one of its
// items.
TEST(DesktopApps, TheLaunchersOfOneProgramAreOneApplicationThatKeepsItsProgramAndData) {
  Fixture desktop;
  const auto apps = desktop.byName();
  const std::string home = desktop.home();
  // Installed by hand: the plainer launcher is the record, the other one goes with it.
  const InstalledApp& tasknote = apps.at("TaskNote");
  // The record's path is the "%F" entry, not the "--long" one, though the "--long" one is written
  // first.
  EXPECT_EQ(tasknote.path, desktop.tasknote);
  EXPECT_EQ(itemLabels(tasknote), (std::map<std::string, std::string>{
                                      {home + "/.config/tasknote", "Configuration"},
                                      {home + "/opt/tasknote/tasknote", "Program"},
                                      {desktop.tasknoteLong, "Launcher"}}));
  EXPECT_FALSE(apps.contains("TaskNote (long)"));
  // Packaged: the settings entry is the same package's, so the data is the application's.
  EXPECT_FALSE(apps.contains("Text Editor Settings"));
  // The settings entry adds no record and no item, and Mousepad's data in ~/.config/Mousepad stays
  // with the application.
  EXPECT_EQ(itemLabels(apps.at("Mousepad")),
            (std::map<std::string, std::string>{{home + "/.config/Mousepad", "Configuration"}}));
  // appSize stays the package's 900 KiB; the second entry adds nothing to it.
  EXPECT_EQ(apps.at("Mousepad").appSize, 900 * KiB);
}

// A package with several launchers is named after the one that runs its main program or whose
// desktop ID is the package's name, wherever it comes in the folder and however plain the others
// are; without one, the plainest command line.
TEST(DesktopApps, APackageIsNamedAfterTheLauncherOfItsMainProgram) {
  // One launcher: its desktop ID, shown name and Exec line.
  struct Launcher {
    std::string id, name, exec;
  };
  // shown is the name the single record must carry; it is chosen among the launchers of one
  // package.
  struct Case {
    std::string package;
    std::vector<Launcher> launchers;
    std::string shown;
  } cases[] = {
      {"thunar",
       {{"thunar-bulk-rename.desktop", "Bulk Rename", "thunar --bulk-rename %F"},
        {"thunar-settings.desktop", "File Manager Settings", "thunar-settings"},
        {"thunar.desktop", "Thunar File Manager", "thunar %F"}},
       "Thunar File Manager"},
      {"xterm", {{"debian-uxterm.desktop", "UXTerm", "uxterm"}, {"debian-xterm.desktop", "XTerm", "xterm"}}, "XTerm"},
      {"gimp",
       {{"gimp-console.desktop", "GIMP Console", "gimp-console"},
        {"gimp.desktop", "GNU Image Manipulation Program", "gimp-2.10 %U"}},
       "GNU Image Manipulation Program"},
      {"office-suite",
       {{"office-writer.desktop", "Writer", "office --writer %U"}, {"office-start.desktop", "Start Centre", "office"}},
       "Start Centre"},
  };
  // Each case gets a fresh desktop, so the launchers of one package never meet those of another.
  for (const Case& c : cases) {
    LinuxDesktop desktop;
    std::string list = "/usr/share/applications\n";
    for (const Launcher& launcher : c.launchers) {
      // find returns npos when the Exec has no space, and substr(0, npos) keeps the whole string,
      // so "uxterm" stays "uxterm" while "thunar --bulk-rename %F" gives "thunar".
      const std::string program = launcher.exec.substr(0, launcher.exec.find(' '));
      desktop.program(desktop.inRoot("usr/bin/" + program));
      // Every launcher is installed under the same package name; the list file written after the
      // loop names them all as that package's files.
      desktop.dpkgApp(c.package, launcher.id, LinuxDesktop::entry(launcher.name, launcher.exec), "1.0", 100);
      // Each launcher adds its entry and its program to the list, e.g. for xterm the list ends
      // with debian-xterm.desktop and /usr/bin/xterm.
      list += "/usr/share/applications/" + launcher.id + "\n/usr/bin/" + program + "\n";
    }
    // Writing the list only after the loop leaves one file that names every launcher of the
    // package.
    desktop.write(desktop.inRoot("var/lib/dpkg/info/" + c.package + ":amd64.list"), list);
    const auto apps = AppInventory::installedApps(desktop.context());
    // ASSERT stops the case at once when the launchers were not merged, so apps[0] below is never
    // read from an empty vector.
    ASSERT_EQ(apps.size(), 1u) << c.package;
    EXPECT_EQ(apps[0].name, c.shown) << c.package;
    EXPECT_EQ(apps[0].package, c.package);
  }
}

TEST(DesktopApps, AnAppImageReachedThroughALinkIsThatLink) {
  LinuxDesktop desktop;
  // allocatedFile returns the file's full path; chmod 0755 makes it executable, so it can be taken
  // for an installed AppImage.
  const std::string target = desktop.homeTree().allocatedFile("Downloads/Tool-2.0-x86_64.AppImage", 64 * KiB);
  ::chmod(target.c_str(), 0755);
  // The entry names the link in ~/Applications, not the download it points to.
  const std::string link = desktop.homeTree().symlink(target, "Applications/Tool.AppImage");
  // The Exec quotes the link's path and adds %U; the quotes must be taken off before the path is
  // resolved.
  desktop.userEntry("appimagekit_42-Tool.desktop", LinuxDesktop::entry("Tool", "\"" + link + "\" %U"));
  const auto apps = AppInventory::installedApps(desktop.context());
  ASSERT_EQ(apps.size(), 1u);
  EXPECT_EQ(apps[0].kind, AppKind::appImage);
  // Removing the record removes the link only; the target in Downloads stays.
  EXPECT_EQ(apps[0].path, link) << "the plan holds the link, never its target";
  EXPECT_EQ(apps[0].program, target) << "what runs is the target";
  // The target must not come back as a related item either, or removing the application would
  // delete the download.
  for (const RelatedItem& item : apps[0].related) EXPECT_NE(item.path, target);
}

// Data found by name must not use names that are too short, or folders the desktop shares.
TEST(DesktopApps, ByNameDataIgnoresShortNamesAndSharedFolders) {
  LinuxDesktop desktop;
  desktop.program(desktop.inRoot("usr/bin/vi"));
  desktop.program(desktop.inRoot("usr/bin/pulse"));
  desktop.dpkgApp("vi", "vi.desktop", LinuxDesktop::entry("Vi", "vi"), "1", 1);
  // StartupWMClass=Editor adds "editor" as a name to search, even though nothing else about Pulse
  // is called that.
  desktop.dpkgApp("pulse", "pulse.desktop", LinuxDesktop::entry("Pulse", "pulse", "StartupWMClass=Editor\n"), "1", 1);
  desktop.homeTree().allocatedFile(".config/vi/x", 4 * KiB);        // "vi" is too short a name
  desktop.homeTree().allocatedFile(".config/pulse/x", 4 * KiB);     // the desktop's sound settings
  desktop.homeTree().allocatedFile(".config/EDITORrc", 4 * KiB);    // KDE's settings file, any case
  desktop.homeTree().allocatedFile(".editor/state", 4 * KiB);       // an old-style dot folder
  desktop.homeTree().allocatedFile(".local/state/editor/log", 4 * KiB);
  // An autostart entry with the package's name becomes a "Login item", even though ~/.config/pulse
  // is skipped as shared.
  desktop.homeTree().allocatedFile(".config/autostart/pulse.desktop", 4 * KiB);
  std::map<std::string, InstalledApp> apps;
  for (InstalledApp& app : AppInventory::installedApps(desktop.context())) apps.emplace(app.name, std::move(app));
  // Vi gets no item at all: its name is too short, and the fixture makes no other file it could
  // match.
  EXPECT_TRUE(apps.at("Vi").related.empty());
  const std::string home = desktop.home();
  // All three editor matches ignore case: EDITORrc, .editor and .local/state/editor all come from
  // StartupWMClass=Editor.
  EXPECT_EQ(itemLabels(apps.at("Pulse")), (std::map<std::string, std::string>{
                                              {home + "/.config/EDITORrc", "Configuration"},
                                              {home + "/.editor", "Data"},
                                              {home + "/.local/state/editor", "State"},
                                              {home + "/.config/autostart/pulse.desktop", "Login item"}}));
  // Folder and file names used by the desktop itself, GNOME's and KDE's alike, are all shared.
  for (const char* name : {"dconf", "gtk-3.0", "plasmarc", "kdeglobals", "applications", "mimeapps.list"})
    EXPECT_TRUE(DesktopInventory::isSharedFolderName(name)) << name;
  // An ordinary application's name such as krita is not shared.
  EXPECT_FALSE(DesktopInventory::isSharedFolderName("krita"));
}

// Data found by the program's own name: the four places of a program called like its executable; a
// vendor's shared folder gives each product only its own folder inside, which a release channel's
// build finds under the product's name; a folder that is (or holds) one of the user's own is never
// an application's, whatever it is called.
TEST(DesktopApps, DataByTheExecutablesNameAndInsideAVendorsFolder) {
  LinuxDesktop desktop;
  // The program lives outside the search path and is named by its full path in Exec; its name
  // firefox-esr is what data is first searched by.
  desktop.program(desktop.inRoot("usr/lib/firefox-esr/firefox-esr"));
  desktop.dpkgApp("firefox-esr", "firefox-esr.desktop",
                  LinuxDesktop::entry("Firefox ESR", "/usr/lib/firefox-esr/firefox-esr %u",
                                      "Icon=firefox-esr\nStartupWMClass=Firefox-esr\n"),
                  "115.6.0esr-1", 250000);
  desktop.program(desktop.inRoot("usr/bin/scribe"));
  // The desktop ID and the shown name say Writer, but the package and the program are both called
  // scribe.
  desktop.dpkgApp("scribe", "org.example.Writer.desktop", LinuxDesktop::entry("Writer", "scribe %F"), "1", 10);
  // .mozilla/extensions has no Firefox in its name and must not be found; the other Mozilla paths
  // sit under the vendor folder.
  const char* files[] = {".mozilla/firefox/profiles.ini", ".mozilla/extensions/x", ".cache/mozilla/firefox/cache2",
                         ".scribe/x", ".config/scribe/x", ".cache/scribe/x", ".local/share/scribe/x",
                         ".writer/x"};
  for (const char* file : files) desktop.homeTree().allocatedFile(file, 4 * KiB);

  // The test calls listApps and relatedItems directly, so it can pass different sources for the
  // same snapshot.
  const DesktopSources sources = desktop.sources();
  const DpkgDatabase dpkg(desktop.inRoot("var/lib/dpkg"), desktop.root());
  const DesktopSnapshot snapshot = DesktopInventory::listApps(sources, dpkg);
  // relatedItems returns one item list per snapshot app, in snapshot order, so index a pairs items
  // with apps; path and label are joined into a set, so order does not matter.
  auto related = [&](const DesktopSources& where) {
    std::map<std::string, std::set<std::string>> byName;
    const auto items = DesktopInventory::relatedItems(snapshot.apps, where);
    for (size_t a = 0; a < snapshot.apps.size(); ++a)
      for (const RelatedItem& item : items[a]) byName[snapshot.apps[a].name].insert(item.path + " " + item.label);
    return byName;
  };
  const std::string home = desktop.home();
  auto found = related(sources);
  // Only the firefox folder inside .mozilla and inside .cache/mozilla is found;
  // .mozilla/extensions stays with the vendor.
  EXPECT_EQ(found["Firefox ESR"], (std::set<std::string>{home + "/.mozilla/firefox Data",
                                                         home + "/.cache/mozilla/firefox Cache"}));
  // scribe's four standard places plus ~/.writer: ~/.writer is found although neither the package
  // nor the program is called writer.
  EXPECT_EQ(found["Writer"], (std::set<std::string>{home + "/.scribe Data", home + "/.config/scribe Configuration",
                                                    home + "/.cache/scribe Cache", home + "/.local/share/scribe Data",
                                                    home + "/.writer Data"}));
  // The same home whose data folder is ~/.writer: that folder is the user's.
  DesktopSources moved = sources;
  moved.dataHome = home + "/.writer";
  found = related(moved);
  // Once ~/.writer is the data home, it is the user's folder and not an application's.
  EXPECT_FALSE(found["Writer"].contains(home + "/.writer Data"));
  // The other folders are still found, so the exclusion covers the user's own folder only.
  EXPECT_TRUE(found["Writer"].contains(home + "/.scribe Data"));
}

// The data home always comes first, and Flatpak and snap export folders are added at the end when
// XDG_DATA_DIRS does not list them.
TEST(DesktopApps, SearchPathAddsFlatpakAndSnapExportsTheVariableLeavesOut) {
  LinuxDesktop desktop;
  const std::string root = desktop.root();
  auto sources = [&](std::optional<std::string> dataDirs) {
    return DesktopSources::forUser(Places::forHome(desktop.home()),
                                   [dataDirs](const char* name) -> std::optional<std::string> {
                                     if (std::string(name) == "XDG_DATA_DIRS") return dataDirs;
                                     return std::nullopt;
                                   },
                                   root)
        .dataDirs;
  };
  const std::string dataHome = desktop.home() + "/.local/share";
  // Unset: the usual /usr/local/share and /usr/share inside the root, then both Flatpak exports
  // and snapd's desktop folder.
  EXPECT_EQ(sources(std::nullopt),
            (std::vector<std::string>{dataHome, root + "/usr/local/share", root + "/usr/share",
                                      dataHome + "/flatpak/exports/share", root + "/var/lib/flatpak/exports/share",
                                      root + "/var/lib/snapd/desktop"}));
  // Set: "relative" is dropped, the trailing slash of the snapd folder is removed, and that folder
  // is not added a second time; only the two Flatpak exports are appended.
  EXPECT_EQ(sources("/opt/share:" + root + "/var/lib/snapd/desktop/:relative"),
            (std::vector<std::string>{dataHome, "/opt/share", root + "/var/lib/snapd/desktop",
                                      dataHome + "/flatpak/exports/share", root + "/var/lib/flatpak/exports/share"}));
}

// A package counts as installed only if its dpkg status says so; a list file alone, left after
// removal, does not count.
TEST(DesktopApps, DpkgKnowsInstalledPackagesOnly) {
  LinuxDesktop desktop;
  const std::string entry = desktop.dpkgApp("editor", "editor.desktop", LinuxDesktop::entry("Editor", "editor"), "2:1.4", 300);
  // A list file with no matching installed status: this is the state dpkg leaves when only a
  // package's settings remain.
  desktop.write(desktop.inRoot("var/lib/dpkg/info/removed-app.list"), "/usr/share/applications/removed.desktop\n");
  const DpkgDatabase dpkg(desktop.inRoot("var/lib/dpkg"), desktop.root());
  // ownerOf reads the list files and gives the package name for a path one of them lists.
  EXPECT_EQ(dpkg.ownerOf(entry), "editor");
  // A file listed only by the removed package has no owner.
  EXPECT_FALSE(dpkg.ownerOf(desktop.inRoot("usr/share/applications/removed.desktop")));
  EXPECT_FALSE(dpkg.installed("removed-app")) << "only its settings are left";
  const auto package = dpkg.installed("editor");
  ASSERT_TRUE(package);
  // The version keeps its epoch as written, "2:1.4".
  EXPECT_EQ(package->version, "2:1.4");
  // Installed-Size 300 means 300 KiB, that is 307200 bytes.
  EXPECT_EQ(package->installedSize, 300 * KiB);
}

TEST(DesktopApps, LastUseFromTheShellOrFromFiles) {
  Fixture desktop;
  // GNOME Shell's state file gives last-seen as seconds; the second application's "soon" is no
  // number, so it is skipped.
  desktop.write(desktop.inHome(".local/share/gnome-shell/application_state"),
                "<?xml version=\"1.0\"?>\n<application-state>\n<context id=\"\">\n"
                "<application id=\"org.gnome.Maps.desktop\" open-window-count=\"0\" score=\"4\" last-seen=\"1700000000\"/>\n"
                "<application id=\"bad.desktop\" last-seen=\"soon\"/>\n</context>\n</application-state>\n");
  // The two times given for Krita's config folder are equal; its AppImage gets a later one,
  // 1650000000, as the expected lower bound shows.
  desktop.homeTree().times(".config/krita", 1600000000, 1600000000);
  desktop.homeTree().times("Applications/Krita-5.2-x86_64.AppImage", 1500000000, 1650000000);
  const auto seen = DesktopInventory::lastSeen(desktop.sources());
  // Only Maps is kept; the application with an unreadable time leaves no entry.
  EXPECT_EQ(seen, (std::map<std::string, double>{{"org.gnome.Maps.desktop", 1700000000}}));
  const auto apps = desktop.byName();
  // The Maps record takes the shell's time for its desktop ID, 1700000000.
  EXPECT_EQ(apps.at("Karten").lastUsed, 1700000000);
  ASSERT_TRUE(apps.at("Krita").lastUsed);
  // 1650000000 is the later of the AppImage's two times and beats the config folder's 1600000000,
  // so Krita's lastUsed is at least that.
  EXPECT_GE(*apps.at("Krita").lastUsed, 1650000000) << "the program's access, or newer data";
  // A hand-installed program installed lately but not run since: its install date says nothing.
  desktop.homeTree().times("opt/mytool/mytool", 1700000000, 1500000000);
  // The program's times are 1700000000 and 1500000000, and lastUsed must be 1500000000, so the
  // newer time is not used.
  EXPECT_EQ(desktop.byName().at("My Tool").lastUsed, 1500000000) << "the program counts by its access only";
}

// Application IDs are read from a process's cgroup line.
TEST(RunningDesktopApps, ControlGroupsFlatpakInstancesAndExecutables) {
  using Ids = std::vector<std::string>;
  const struct {
    const char* cgroup;
    Ids ids;
  } cases[] = {
      {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-org.gnome.Maps-4321.scope\n",
       Ids{"gnome", "org.gnome.Maps"}},
      {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-flatpak-org.example.Paint-99.scope\n",
       Ids{"flatpak", "org.example.Paint"}},
      {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-my\\x2dtool@ab12.service\n",
       Ids{"gnome", "my-tool"}},
      {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-org.gnome.Terminal.service/sub\n",
       Ids{"org.gnome.Terminal"}},
      {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/snap.notes.notes-1c2d.scope\n", Ids{"notes"}},
      {"0::/system.slice/cron.service\n", Ids{}},
      {"", Ids{}},
  };
  // A launcher's prefix such as "gnome" or "flatpak" is also given as an ID; "\x2d" is decoded to
  // "-", the unit's instance and number suffixes are cut, and a snap scope gives just the snap
  // name; a system service or an empty file gives nothing.
  for (const auto& c : cases) EXPECT_EQ(cgroupApplications(c.cgroup), c.ids) << c.cgroup;

  LinuxDesktop desktop;
  // Process 101 belongs to Maps both by its cgroup and by its executable link.
  desktop.write(desktop.inRoot("proc/101/cgroup"), cases[0].cgroup);
  desktop.rootTree().symlink("/usr/bin/gnome-maps", "proc/101/exe");
  // The kernel adds " (deleted)" to the exe link of a program whose file was replaced; the
  // expected result has the path without it.
  desktop.rootTree().symlink(desktop.inHome("Applications/Krita.AppImage") + " (deleted)", "proc/102/exe");
  // A folder under proc with no numeric name is not a process and is skipped.
  desktop.rootTree().folder("proc/self-is-not-a-process");
  // Flatpak keeps a per-instance info file; its [Application] name is what is reported, here
  // org.example.Paint.
  desktop.write(desktop.inHome("run/.flatpak/7/info"), "[Application]\nname=org.example.Paint\nruntime=x\n");
  const Ids running = runningDesktopApplications(desktop.inRoot("proc"), desktop.inHome("run"));
  // The cgroup gives both "gnome" and org.gnome.Maps, the links give both executables, and the
  // instance file gives Paint.
  EXPECT_EQ(running, (Ids{desktop.inHome("Applications/Krita.AppImage"), "/usr/bin/gnome-maps", "gnome",
                          "org.example.Paint", "org.gnome.Maps"}));
  InstalledApp krita;
  krita.bundleID = "Krita";
  krita.program = desktop.inHome("Applications/Krita.AppImage");
  // Krita's bundle ID is not among the running IDs; its program path is.
  EXPECT_TRUE(krita.isRunning(running)) << "by its executable";
  InstalledApp other;
  other.bundleID = "org.example.Other";
  // A record with no program and a bundle ID nobody reported is not running.
  EXPECT_FALSE(other.isRunning(running));
}

// Any process of the user's may put a FIFO, a link or a huge file where an instance's "info" or a
// process's control group is read: the reader neither waits on it nor follows it, and what stands
// beside it is still found. (A FIFO read as a file would block the background reader for ever.)
TEST(RunningDesktopApps, OnlySmallRegularFilesAreReadAndNoneIsWaitedOn) {
  using Ids = std::vector<std::string>;
  LinuxDesktop desktop;
  // A plain small instance file, which must still be read beside the bad ones.
  desktop.write(desktop.inHome("run/.flatpak/1/info"), "[Application]\nname=org.example.Paint\n");
  desktop.write(desktop.inHome("elsewhere/info"), "[Application]\nname=org.example.Linked\n");
  // 70 KiB of padding after the name: a file that large is skipped, so Huge is not reported.
  desktop.write(desktop.inHome("run/.flatpak/4/info"),
                "[Application]\nname=org.example.Huge\n" + std::string(70 * KiB, '#') + "\n");
  desktop.write(desktop.inRoot("proc/201/cgroup"),
                "0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-org.gnome.Maps-1.scope\n");
  // The folders are made first, since mkfifo and symlink need their parent folder to exist.
  ASSERT_TRUE(makeFolders(desktop.inHome("run/.flatpak/2")));
  ASSERT_TRUE(makeFolders(desktop.inHome("run/.flatpak/3")));
  ASSERT_TRUE(makeFolders(desktop.inRoot("proc/202")));
  // A FIFO where an instance's info is read: opening it for reading would wait for a writer.
  ASSERT_EQ(::mkfifo(desktop.inHome("run/.flatpak/2/info").c_str(), 0600), 0);
  // A link to a readable info file: Linked is not reported, so the link is not followed.
  ASSERT_EQ(::symlink(desktop.inHome("elsewhere/info").c_str(), desktop.inHome("run/.flatpak/3/info").c_str()), 0);
  // A FIFO as a process's cgroup: process 202 gives nothing, and process 201 is still read.
  ASSERT_EQ(::mkfifo(desktop.inRoot("proc/202/cgroup").c_str(), 0600), 0);
  // Only the regular small files count: Paint from its instance, "gnome" and Maps from process
  // 201.
  EXPECT_EQ(runningDesktopApplications(desktop.inRoot("proc"), desktop.inHome("run")),
            (Ids{"gnome", "org.example.Paint", "org.gnome.Maps"}));
}

TEST(DesktopLeftovers, DataOfRemovedFlatpaksAndSnapsAndUnclaimedIdentifiers) {
  Fixture desktop;
  // The Flatpak is uninstalled; its data in ~/.var/app stays behind.
  removeTree(desktop.paint);
  removeTree(desktop.inRoot("var/lib/flatpak/exports/share/applications/org.example.Paint.desktop"));
  desktop.homeTree().allocatedFile("snap/oldsnap/common/db", 80 * KiB);
  // com.example.Gone is reported and com.example.Small is not; the two differ only in size, 80 KiB
  // against 4 KiB.
  desktop.homeTree().allocatedFile(".config/com.example.Gone/settings", 80 * KiB);
  desktop.homeTree().allocatedFile(".config/com.example.Small/settings", 4 * KiB);
  // PlainName differs from com.example.Gone only in having no dots in its name, and it is not
  // reported.
  desktop.homeTree().allocatedFile(".config/PlainName/settings", 80 * KiB);
  desktop.homeTree().allocatedFile(".config/org.gnome.Maps/state", 80 * KiB);  // its desktop ID
  // Each of the next three identifiers is claimed by a system file: a D-Bus service, a GSettings
  // schema and a metainfo file, so none is a leftover.
  desktop.homeTree().allocatedFile(".local/share/org.example.Service/db", 80 * KiB);
  desktop.write(desktop.inRoot("usr/share/dbus-1/services/org.example.Service.service"), "[D-BUS Service]\n");
  desktop.homeTree().allocatedFile(".cache/org.example.Schema/x", 80 * KiB);
  desktop.write(desktop.inRoot("usr/share/glib-2.0/schemas/org.example.Schema.gschema.xml"), "<schemalist/>");
  desktop.homeTree().allocatedFile(".cache/org.example.Tool/x", 80 * KiB);
  desktop.write(desktop.inRoot("usr/share/metainfo/org.example.Tool.metainfo.xml"), "<component/>");
  // Neither this folder nor the next is reported, though no application shown here claims them.
  desktop.homeTree().allocatedFile(".local/state/org.freedesktop.Tracker3/x", 80 * KiB);
  desktop.homeTree().allocatedFile(".local/state/com.tolvex.Tolvex.helper/x", 80 * KiB);
  // Its name starts with Maps' desktop ID followed by a dot, and it is not reported.
  desktop.homeTree().allocatedFile(".cache/org.gnome.Maps.Helper/x", 80 * KiB);  // a helper of an installed app
  // org.example.Extra lives in an installation of installations.d: its ~/.var/app data is live.

  const InventoryContext context = desktop.context();
  const auto apps = AppInventory::installedApps(context);
  std::map<std::string, std::string> found;
  // found keeps one location per identifier; it shows which identifiers were reported and under
  // which label.
  for (const Leftover& leftover : AppInventory::findLeftovers(apps, context)) found[leftover.identifier] = leftover.location;
  // Extra's live data and the claimed identifiers are all absent; only three leftovers remain.
  EXPECT_EQ(found, (std::map<std::string, std::string>{{"org.example.Paint", "Flatpak data"},
                                                       {"oldsnap", "Snap data"},
                                                       {"com.example.Gone", "Configuration"}}));
  // Called again to check order: Paint's folder, 64 + 8 + 16 = 88 KiB, outweighs each 80 KiB
  // leftover.
  const auto leftovers = AppInventory::findLeftovers(apps, context);
  ASSERT_FALSE(leftovers.empty());
  EXPECT_EQ(leftovers.front().path, desktop.inHome(".var/app/org.example.Paint")) << "largest first";
}

namespace {

using Reports = RemovedAppReports;

// A watcher over the fixture desktop, started, its first snapshot taken; every item measures 6 MB.
struct Watching {
  // Must stay declared before watcher, which is constructed from it; members are initialised in
  // declaration order.
  InventoryContext context;
  Reports reports;
  RemovedAppWatcher watcher;
  // The watcher rescans every 50 ms; it is started with the reports' callback and awaited once, so
  // known() already holds the first snapshot.
  explicit Watching(const LinuxDesktop& desktop)
      : context(measuredAt(desktop.context(), 6'000'000)), watcher(context, std::chrono::milliseconds(50)) {
    watcher.start(reports.callback());
    watcher.waitUntilIdle();
  }
  // Takes the context by value and replaces measure, so every path measures the given bytes
  // without touching the tree.
  static InventoryContext measuredAt(InventoryContext context, int64_t bytes) {
    context.measure = [bytes](const std::string&) { return bytes; };
    return context;
  }
};

// Polls every 10 ms for up to 6000 tries, about 60 seconds, then checks once more, so a condition
// that turns true at the last moment still passes.
bool eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 6000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return condition();
}

}  // namespace

TEST(DesktopRemovedApps, UpdatesAndHiddenCopiesAreNotRemovalsARemovedFlatpakIsReportedOnce) {
  Fixture desktop;
  Watching watching(desktop);
  RemovedAppWatcher& watcher = watching.watcher;
  Reports& reports = watching.reports;
  // Paint's deploy path must be known before its removal, or the removal below could not be told.
  ASSERT_TRUE(watcher.known().contains(desktop.paint));

  // dpkg updates an entry beside it and renames it; Flatpak replaces its exported link; the user
  // hides a system application; snapd is caught refreshing a snap. None of these is a removal.
  const std::string mapsEntry = desktop.maps;
  // dpkg writes the new entry beside the old one and renames it over; the entry exists before and
  // after.
  desktop.write(mapsEntry + ".dpkg-new", LinuxDesktop::entry("Maps", "gnome-maps", "Name[de]=Karten\n"));
  ASSERT_EQ(::rename((mapsEntry + ".dpkg-new").c_str(), mapsEntry.c_str()), 0);
  const std::string paintEntry = desktop.inRoot("var/lib/flatpak/exports/share/applications/org.example.Paint.desktop");
  // Flatpak removes and recreates its exported entry; for a moment the entry is missing while the
  // deploy stays.
  removeTree(paintEntry);
  desktop.write(paintEntry, LinuxDesktop::entry("Paint", "flatpak run org.example.Paint", "X-Flatpak=org.example.Paint\n"));
  // A user copy with Hidden=true hides Maps without removing the package.
  desktop.userEntry("org.gnome.Maps.desktop", "[Desktop Entry]\nHidden=true\n");
  // snapd rewrites its entries on a refresh: caught without one, the snap is still mounted.
  removeTree(desktop.inRoot("var/lib/snapd/desktop/applications/notes_notes.desktop"));
  // rescan forces a pass now instead of waiting for the interval; waitUntilIdle makes the result
  // visible before it is checked.
  watcher.rescan();
  watcher.waitUntilIdle();
  // None of the four changes is reported as a removal.
  EXPECT_TRUE(reports.ids().empty());
  EXPECT_FALSE(watcher.known().contains(desktop.maps)) << "hidden, so no longer listed";

  // The Flatpak is uninstalled: its deploy folder and its exported entry go.
  removeTree(desktop.paint);
  removeTree(paintEntry);
  // waitFor(1) waits for the first report; the rescan after it shows a second pass does not report
  // Paint again.
  ASSERT_TRUE(reports.waitFor(1));
  watcher.waitUntilIdle();
  watcher.rescan();
  watcher.waitUntilIdle();
  EXPECT_EQ(reports.ids(), std::vector<std::string>{"org.example.Paint"}) << "once";
  // Its whole folder is offered, as App Leftovers offers it.
  EXPECT_EQ(reports.apps[0].items,
            (std::vector<RelatedItem>{{desktop.inHome(".var/app/org.example.Paint"), "Flatpak data", 6'000'000}}));
}

TEST(DesktopRemovedApps, AnApplicationThatKeepsAnotherLauncherIsNotRemoved) {
  Fixture desktop;
  // An autostart entry with the same name is written before the watcher starts, so it is part of
  // the first snapshot.
  desktop.write(desktop.inHome(".config/autostart/tasknote.desktop"), LinuxDesktop::entry("TaskNote", "tasknote"));
  Watching watching(desktop);
  ASSERT_TRUE(watching.watcher.known().contains(desktop.tasknote));
  // Its main launcher goes; the other launcher of the same program stays: still installed.
  removeTree(desktop.tasknote);
  watching.watcher.rescan();
  watching.watcher.waitUntilIdle();
  EXPECT_TRUE(watching.reports.ids().empty());
  // The other launcher is still known, so the application counts as installed and nothing is
  // reported.
  EXPECT_TRUE(watching.watcher.known().contains(desktop.tasknoteLong));
}

TEST(DesktopRemovedApps, AnApplicationAddedOrRemovedIsToldAsAChange) {
  Fixture desktop;
  InventoryContext context = desktop.context();
  // Every item measures 0 bytes, so a removal can be told as a change without giving a report.
  context.measure = [](const std::string&) -> int64_t { return 0; };  // too little to report a removal
  RemovedAppWatcher watcher(context, std::chrono::milliseconds(50));
  std::mutex mutex;
  std::condition_variable told;
  int changes = 0;
  Reports reports;
  // The second callback runs on the watcher's thread; it counts changes under the mutex and wakes
  // the waiting test.
  watcher.start(reports.callback(), [&] {
    std::lock_guard lock(mutex);
    ++changes;
    told.notify_all();
  });
  watcher.waitUntilIdle();
  // Waits up to 60 seconds for the count to reach the given number; the predicate guards against
  // spurious wakeups.
  auto waitForChanges = [&](int count) {
    std::unique_lock lock(mutex);
    return told.wait_for(lock, std::chrono::seconds(60), [&] { return changes >= count; });
  };
  // Installed, then removed again: each is a change; the removal is too small to report.
  const std::string added = desktop.userEntry("newapp.desktop", LinuxDesktop::entry("New App", "newapp"));
  // The new entry is seen without a rescan call, from the watcher itself.
  ASSERT_TRUE(waitForChanges(1));
  removeTree(added);
  ASSERT_TRUE(waitForChanges(2));
  watcher.waitUntilIdle();
  // A pass that finds nothing new does not call the change callback, so the count stays at 2.
  watcher.rescan();  // nothing changed since: not told
  watcher.waitUntilIdle();
  // The lock is taken before reading changes, since the callback may still run on the watcher's
  // thread.
  std::lock_guard lock(mutex);
  EXPECT_EQ(changes, 2);
  // The removal was told as a change, but with nothing measured there was no report.
  EXPECT_TRUE(reports.ids().empty());
}

TEST(DesktopRemovedApps, AFolderThatAppearsLaterIsWatchedFromThenOn) {
  Fixture desktop;
  Watching watching(desktop);
  RemovedAppWatcher& watcher = watching.watcher;
  Reports& reports = watching.reports;
  // The number of watched sources before the user's Flatpak installation exists.
  const size_t before = watcher.sourceCount();
  // The user's first Flatpak: the user installation and its exports appear only now.
  const std::string installation = desktop.inHome(".local/share/flatpak");
  desktop.homeTree().allocatedFile(".local/share/flatpak/app/org.example.Late/x86_64/stable/c1/files/bin/late", 4096);
  // The current and active links build the deploy layout, current pointing to the branch and
  // active to the commit c1.
  desktop.homeTree().symlink("x86_64/stable", ".local/share/flatpak/app/org.example.Late/current");
  desktop.homeTree().symlink("c1", ".local/share/flatpak/app/org.example.Late/x86_64/stable/active");
  const std::string entry = installation + "/exports/share/applications/org.example.Late.desktop";
  desktop.write(entry, LinuxDesktop::entry("Late", "flatpak run org.example.Late", "X-Flatpak=org.example.Late\n"));
  desktop.homeTree().allocatedFile(".var/app/org.example.Late/data/d", 4096);
  // The new installation folder adds exactly one source, found without a rescan call.
  ASSERT_TRUE(eventually([&] { return watcher.sourceCount() == before + 1; }));
  // waitUntilIdle runs inside the poll, so known() is read only after each pass ends.
  ASSERT_TRUE(eventually([&] {
    watcher.waitUntilIdle();
    return watcher.known().contains(installation + "/app/org.example.Late");
  }));
  // Removing the deploy and its entry from the new source is reported like any other Flatpak
  // removal.
  removeTree(installation + "/app/org.example.Late");
  removeTree(entry);
  ASSERT_TRUE(reports.waitFor(1));
  EXPECT_EQ(reports.ids(), std::vector<std::string>{"org.example.Late"});
}

// While dpkg's database cannot be read, no entry kept outside the home is taken for one the user
// installed (a user's copy of a packaged entry included): each is the system's, its package unknown,
// and none is uninstalled.
TEST(DesktopApps, ADatabaseThatCannotBeReadLeavesEveryPackagedAppTheSystems) {
  Fixture desktop;
  // A user copy of the packaged Maps entry, without Name[de], so the record is named "Maps" in
  // both runs.
  desktop.userEntry("org.gnome.Maps.desktop", LinuxDesktop::entry("Maps", "gnome-maps %U"));
  const auto readable = desktop.byName();
  // With a readable database the user copy still belongs to the gnome-maps package.
  EXPECT_EQ(readable.at("Maps").package, "gnome-maps");

  // A status whose Status field cannot be parsed makes the whole database unreadable.
  desktop.write(desktop.inRoot("var/lib/dpkg/status"), "Package: gnome-maps\nStatus: not a status\n");
  const auto apps = desktop.byName();
  EXPECT_EQ(apps.size(), readable.size()) << "one record per application still";
  // Both packaged applications are kept as system records with no package name, so no uninstall
  // can be started for them.
  for (const char* name : {"Maps", "Mousepad"}) {
    const InstalledApp& app = apps.at(name);
    EXPECT_EQ(app.kind, AppKind::systemPackage) << name;
    EXPECT_EQ(app.package, "") << name;
    EXPECT_TRUE(app.isSystemApp) << name;
    EXPECT_TRUE(app.isUninstallRefused()) << name;
    // No launcher is offered for removal either, not even the user's copy of the Maps entry.
    for (const RelatedItem& item : app.related) EXPECT_NE(item.label, "Launcher") << name;
  }
  // An entry whose program lives in the home is the user's and stays removable.
  EXPECT_EQ(apps.at("My Tool").kind, AppKind::handInstalled) << "only in the home: the user's";
  EXPECT_FALSE(apps.at("My Tool").isUninstallRefused());
}

// An upgrade takes a package's entry away for a moment while dpkg's database cannot be read: the
// application is not reported removed, nor its data offered; once the database reads again, the
// package is still there.
TEST(DesktopRemovedApps, NothingIsReportedRemovedFromADatabaseThatCannotBeRead) {
  Fixture desktop;
  // Data with Maps' program name, which would be offered if Maps were taken for removed.
  desktop.homeTree().allocatedFile(".config/gnome-maps/state.ini", 4 * KiB);
  Watching watching(desktop);
  RemovedAppWatcher& watcher = watching.watcher;
  ASSERT_TRUE(watcher.known().contains(desktop.maps));

  // The database turns unreadable first, then the entry goes, as during an upgrade.
  desktop.write(desktop.inRoot("var/lib/dpkg/status"), "Package: gnome-maps\nStatus: not a status\n");
  removeTree(desktop.maps);
  watcher.rescan();
  watcher.waitUntilIdle();
  EXPECT_TRUE(watching.reports.ids().empty());
  // known() still holds Maps, so the next readable pass compares against a snapshot that includes
  // it.
  EXPECT_TRUE(watcher.known().contains(desktop.maps)) << "the last snapshot read stays";

  // Readable again (another package installed meanwhile), gnome-maps still installed.
  desktop.dpkgApp("viewer2", "viewer2.desktop", LinuxDesktop::entry("Viewer 2", "viewer2"), "1", 1);
  watcher.rescan();
  watcher.waitUntilIdle();
  // The entry removed above stays gone, yet gnome-maps is installed in the database, so nothing is
  // reported.
  EXPECT_TRUE(watching.reports.ids().empty());
}

// An icon the entry names by its absolute path goes with the application only when it is the
// user's own: in the data home, reached through no link, and named by no other entry.
TEST(DesktopApps, AnIconNamedByItsPathGoesWithTheAppOnlyWhenItIsTheUsersOwn) {
  struct Case {
    const char* name;
    std::string icon;  // relative to the home, or absolute
    bool removed;
  };
  // removed says whether the icon is listed as Tool's "Icon" item.
  const Case cases[] = {
      {"in the data home", ".local/share/icons/tool.png", true},
      {"in a theme folder of the data home", ".local/share/icons/hicolor/48x48/apps/tool.png", true},
      {"named by another entry too", ".local/share/icons/shared.png", false},
      {"reached through a link", ".local/share/icons/linked.png", false},
      {"inside a linked folder", ".local/share/linked-folder/tool.png", false},
      {"with \"..\" in its path", ".local/share/icons/../icons/tool.png", false},
      {"elsewhere in the home", "Pictures/tool.png", false},
      {"missing", ".local/share/icons/gone.png", false},
      {"a folder", ".local/share/icons", false},
  };
  // A fresh desktop for each case, with the same files and links, so cases do not share state.
  for (const Case& c : cases) {
    LinuxDesktop desktop;
    for (const char* file : {".local/share/icons/tool.png", ".local/share/icons/hicolor/48x48/apps/tool.png",
                             ".local/share/icons/shared.png", "Pictures/tool.png", "elsewhere/tool.png"})
      desktop.homeTree().allocatedFile(file, 4 * KiB);
    // A link to tool.png inside the icons folder, and a linked folder pointing outside the data
    // home.
    desktop.homeTree().symlink(desktop.inHome(".local/share/icons/tool.png"), ".local/share/icons/linked.png");
    desktop.homeTree().symlink(desktop.inHome("elsewhere"), ".local/share/linked-folder");
    // The icon path is taken as given, so the ".." case keeps its ".." when written into the
    // entry.
    const std::string icon = desktop.inHome(c.icon);
    const std::string tool = desktop.program(desktop.inHome("opt/tool/tool"));
    desktop.userEntry("tool.desktop", LinuxDesktop::entry("Tool", tool, "Icon=" + icon + "\n"));
    const std::string other = desktop.program(desktop.inHome("opt/other/other"));
    // Other names shared.png, so an icon Tool also names is claimed by two entries.
    desktop.userEntry("other.desktop",
                      LinuxDesktop::entry("Other", other, "Icon=" + desktop.inHome(".local/share/icons/shared.png") + "\n"));
    std::map<std::string, InstalledApp> apps;
    for (InstalledApp& app : AppInventory::installedApps(desktop.context())) apps.emplace(app.name, std::move(app));
    const auto labels = itemLabels(apps.at("Tool"));
    // Listed means present with the label "Icon"; a path that shows up with another label does not
    // count.
    const bool listed = labels.contains(icon) && labels.at(icon) == "Icon";
    EXPECT_EQ(listed, c.removed) << c.name;
    const bool shared = c.icon == ".local/share/icons/shared.png";
    // Other keeps shared.png in every case except the one where Tool names it as well; there two
    // entries name it and neither takes it.
    EXPECT_EQ(itemLabels(apps.at("Other")).contains(desktop.inHome(".local/share/icons/shared.png")), !shared) << c.name;
  }
}
