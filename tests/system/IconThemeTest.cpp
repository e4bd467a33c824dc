/*
 * Tests icon lookup by theme name and size against a fake desktop root. IconDesktop writes
 * index.theme files and empty icon files under that root, and IconTheme objects built over those
 * folders are then asked for lists of names at a pixel size. The cases cover the search order:
 * each theme in the inheritance chain, then hicolor, then the pixmap folders. They also cover size
 * matching by sub-folder type, use of a theme's stored index while the theme folder is not newer
 * than it, limits on hostile index files, the choice of theme from GTK or KDE settings, and the
 * Icon= value kept on application records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <utime.h>

#include "support/TestData.h"

#include "support/LinuxDesktop.h"
#include "system/DesktopApps.h"
#include "system/IconTheme.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A desktop with icon themes in its system data folder: "Fixture" (16 and 48 pixel folders, a
// scalable one) inheriting "Parent", hicolor, and a pixmap folder.
struct IconDesktop : LinuxDesktop {
  // Set in the member initializer, so it is ready before the constructor body writes any theme
  // under it.
  std::string icons = inRoot("usr/share/icons");

  // The icon files are empty because lookup goes only by their names and places. sized exists at
  // three sizes, shadowed in both Parent and hicolor, and both in both Fixture and hicolor, so
  // each case in the tests below has exactly one right answer.
  IconDesktop() {
    // The scalable folder's Size of 64 lies inside its 8 to 512 range, which is what lets a
    // request for 100 pixels land on sized.svg.
    theme("Fixture", "Parent", {{"16x16/apps", "Size=16\nType=Fixed"}, {"48x48/apps", "Size=48\nType=Fixed"},
                                {"scalable/apps", "Size=64\nType=Scalable\nMinSize=8\nMaxSize=512"}});
    // Parent's only folder gives a Size and no Type, so that folder is read with whatever type
    // IconTheme assumes by default.
    theme("Parent", "", {{"32/apps", "Size=32"}});
    theme("hicolor", "", {{"48x48/apps", "Size=48\nType=Threshold"}});
    for (const char* file : {"Fixture/16x16/apps/sized.png", "Fixture/48x48/apps/sized.png", "Fixture/scalable/apps/sized.svg",
                             "Fixture/48x48/apps/both.png", "Fixture/48x48/apps/dotted.name.png",
                             "Parent/32/apps/inherited.png", "Parent/32/apps/shadowed.png",
                             "hicolor/48x48/apps/shadowed.png", "hicolor/48x48/apps/fallback.png",
                             "hicolor/48x48/apps/both.png", "hicolor/48x48/apps/early.png"})
      write(icons + "/" + file, "");
    // This legacy.xpm sits in pixmaps, outside every theme, so it can only be reached after the
    // whole chain has been searched.
    write(inRoot("usr/share/pixmaps/legacy.xpm"), "");
  }

  // Writes <icons>/<name>/index.theme. An empty inherits leaves out the Inherits key. Directories
  // lists each path followed by a comma, so two folders give "Directories=16x16/apps,48x48/apps,",
  // and each folder then gets its own section holding the given keys. Calling it again for the
  // same name rewrites that theme's index, which later tests use.
  void theme(const std::string& name, const std::string& inherits,
             const std::vector<std::pair<std::string, std::string>>& directories) {
    std::string text = "[Icon Theme]\nName=" + name + "\n";
    if (!inherits.empty()) text += "Inherits=" + inherits + "\n";
    text += "Directories=";
    for (const auto& [path, keys] : directories) text += path + ",";
    text += "\n";
    for (const auto& [path, keys] : directories) text += "\n[" + path + "]\n" + keys + "\n";
    write(icons + "/" + name + "/index.theme", text);
  }

  // The user's ~/.icons comes before the system folder, so a theme present in both is read from
  // both places; pixmaps is the only fallback folder.
  IconTheme fixtureTheme() { return IconTheme("Fixture", {inHome(".icons"), icons}, {inRoot("usr/share/pixmaps")}); }
};

}  // namespace

TEST(IconTheme, FindsTheNearestSizeAlongTheThemeItsParentsHicolorThenPixmaps) {
  IconDesktop desktop;
  IconTheme theme = desktop.fixtureTheme();
  // hicolor closes the chain although neither Fixture nor Parent names it.
  EXPECT_EQ(theme.chain(), (std::vector<std::string>{"Fixture", "Parent", "hicolor"}));
  const std::string& icons = desktop.icons;
  // A case whose file is nullopt expects no icon at all; the last case holds an absolute path, an
  // empty name and names that climb out of a theme, none of which may resolve.
  struct Case {
    std::vector<std::string> names;
    int size;
    std::optional<std::string> file;
  } cases[] = {
      {{"sized"}, 16, icons + "/Fixture/16x16/apps/sized.png"},
      {{"sized"}, 48, icons + "/Fixture/48x48/apps/sized.png"},
      {{"sized"}, 100, icons + "/Fixture/scalable/apps/sized.svg"},  // scalable from 8 to 512
      {{"sized.png"}, 16, icons + "/Fixture/16x16/apps/sized.png"},  // an Icon= written with its extension
      {{"dotted.name"}, 48, icons + "/Fixture/48x48/apps/dotted.name.png"},
      {{"inherited"}, 16, icons + "/Parent/32/apps/inherited.png"},
      {{"shadowed"}, 48, icons + "/Parent/32/apps/shadowed.png"},  // a parent before hicolor, even of a worse size
      {{"fallback"}, 16, icons + "/hicolor/48x48/apps/fallback.png"},
      {{"legacy"}, 48, desktop.inRoot("usr/share/pixmaps/legacy.xpm")},
      // Every name is tried in a theme before the next theme: the chosen theme's generic icon beats
      // hicolor's specific one.
      {{"early", "both"}, 48, icons + "/Fixture/48x48/apps/both.png"},
      {{"missing", "fallback"}, 48, icons + "/hicolor/48x48/apps/fallback.png"},
      {{"missing"}, 48, std::nullopt},
      {{"/usr/share/pixmaps/legacy.xpm", "", "..", "../Fixture/48x48/apps/sized"}, 48, std::nullopt},
  };
  // The failure message names the first name and the size, so a failing row can be told apart.
  for (const Case& c : cases) EXPECT_EQ(theme.find(c.names, c.size), c.file) << c.names.front() << " at " << c.size;
}

TEST(IconTheme, AThemeSpreadOverFoldersAndALoopOfInheritsAreRead) {
  IconDesktop desktop;
  // Parent now inherits Fixture, which makes a loop; the chain must still list each theme once and
  // then stop.
  desktop.theme("Parent", "Fixture", {{"32/apps", "Size=32"}});  // inherits its own child
  // The user's own copy adds an icon under the same theme name; its index.theme is the system's.
  desktop.write(desktop.inHome(".icons/Fixture/48x48/apps/mine.png"), "");
  IconTheme theme = desktop.fixtureTheme();
  EXPECT_EQ(theme.chain(), (std::vector<std::string>{"Fixture", "Parent", "hicolor"}));
  // mine.png exists only under ~/.icons/Fixture, which has no index.theme of its own; finding it
  // shows that the system copy's index is applied to every folder holding the theme.
  EXPECT_EQ(theme.find({"mine"}, 48), desktop.inHome(".icons/Fixture/48x48/apps/mine.png"));
  EXPECT_EQ(theme.find({"inherited"}, 48), desktop.icons + "/Parent/32/apps/inherited.png");

  // NotInstalled has no folder anywhere, so the theme falls back to hicolor: name() reports
  // hicolor and only hicolor's icons are found.
  IconTheme missing("NotInstalled", {desktop.icons}, {});
  EXPECT_EQ(missing.name(), "hicolor");
  EXPECT_EQ(missing.find({"fallback"}, 48), desktop.icons + "/hicolor/48x48/apps/fallback.png");
  // sized lives only in Fixture, which is not part of this chain.
  EXPECT_EQ(missing.find({"sized"}, 48), std::nullopt);
}

TEST(IconTheme, AThemesOwnIndexOfItsFilesAnswersWithoutListingWhileItIsUpToDate) {
  IconDesktop desktop;
  // The files the committed index was written for, then the index itself, as new as the folder.
  desktop.theme("Cached", "", {{"16x16/apps", "Size=16\nType=Fixed"}, {"48x48/apps", "Size=48\nType=Fixed"},
                               {"scalable/apps", "Size=64\nType=Scalable\nMinSize=8\nMaxSize=512"}});
  // The Cached theme gets the same three sub-folders as Fixture, and the stored index below is
  // expected to describe the files written under them.
  const std::string root = desktop.icons + "/Cached";
  for (const char* file : {"16x16/apps/sized.png", "48x48/apps/sized.png", "scalable/apps/sized.svg",
                           "48x48/apps/only48.png", "48x48/apps/both.png", "scalable/apps/both.svg", "48x48/apps/legacy.xpm"})
    desktop.write(root + "/" + file, "");
  // The stored index comes from test data and is written after the icons. Its answers below show
  // it lists these seven files and not added.png.
  desktop.write(root + "/icon-theme.cache", testData("icons/cached-theme.cache"));
  // Added after the index was written, into a sub-folder (the theme's folder keeps its time).
  desktop.write(root + "/48x48/apps/added.png", "");
  // Setting the theme folder's times back keeps the folder from being newer than the index file
  // just written, so the index counts as up to date.
  const utimbuf old{1'600'000'000, 1'600'000'000};
  // ASSERT stops the test here if the folder time cannot be set, because every expectation after
  // it depends on that time.
  ASSERT_EQ(::utime(root.c_str(), &old), 0);
  {
    // Every answer in this block comes from the index: legacy.xpm is found in a sized folder, and
    // added.png, which is on disk but not listed in the index, is not found.
    IconTheme theme("Cached", {desktop.icons}, {});
    EXPECT_EQ(theme.find({"sized"}, 16), root + "/16x16/apps/sized.png");
    EXPECT_EQ(theme.find({"sized"}, 100), root + "/scalable/apps/sized.svg");
    EXPECT_EQ(theme.find({"both"}, 48), root + "/48x48/apps/both.png");
    EXPECT_EQ(theme.find({"legacy"}, 48), root + "/48x48/apps/legacy.xpm");
    EXPECT_EQ(theme.find({"added"}, 48), std::nullopt) << "the index answers: nothing is listed";
  }
  // A theme folder changed after its index was written: the index is out of date, and is left.
  const utimbuf later{2'000'000'000, 2'000'000'000};
  // The folder's times are moved to a later value, so the index is now older than its folder and
  // is no longer used.
  ASSERT_EQ(::utime(root.c_str(), &later), 0);
  // A new theme object reads the folder again and lists its files, so added.png is found.
  IconTheme theme("Cached", {desktop.icons}, {});
  EXPECT_EQ(theme.find({"added"}, 48), root + "/48x48/apps/added.png");
}

TEST(IconTheme, AHostileThemeStaysInsideItselfAndCostsNoMoreThanARealOne) {
  IconDesktop desktop;
  // Sub-folders that climb out of the theme or lie elsewhere are not sub-folders.
  desktop.write(desktop.icons + "/escape/apps/secret.png", "");
  desktop.write(desktop.inRoot("outside/secret.png"), "");
  desktop.write(desktop.icons + "/Climber/48/placeholder", "");
  // Each listed sub-folder either goes up with "..", is absolute, or mixes "." and empty parts
  // into its path; find must reach none of them.
  desktop.theme("Climber", "", {{"../escape/apps", "Size=48"}, {desktop.inRoot("outside"), "Size=48"},
                                {"48/./../../escape/apps", "Size=48"}, {"48//apps", "Size=48"}});
  IconTheme climber("Climber", {desktop.icons}, {});
  EXPECT_EQ(climber.find({"secret"}, 48), std::nullopt);

  // An index naming thousands of parents, sub-folders and absurd sizes is cut to what real themes use.
  std::string text = "[Icon Theme]\nName=Huge\nInherits=";
  // Five thousand parents and five thousand folders are far past the caps checked below.
  for (int i = 0; i < 5000; ++i) text += "p" + std::to_string(i) + ",";
  text += "\nDirectories=";
  for (int i = 0; i < 5000; ++i) text += "d" + std::to_string(i) + ",";
  // big is listed last with Size and Scale at the int maximum, so its pixel size cannot be
  // computed without overflow; the parse must drop it.
  text += "big\n\n[big]\nSize=2147483647\nScale=2147483647\n";
  for (int i = 0; i < 5000; ++i) text += "[d" + std::to_string(i) + "]\nSize=16\n";
  // parseIndex reads only the text, with no files, so it can be checked on its own.
  const auto index = IconTheme::parseIndex(text);
  ASSERT_TRUE(index);
  // The caps checked are at most 16 parents and at most 2048 folders, whatever the file lists.
  EXPECT_LE(index->parents.size(), 16u);
  EXPECT_LE(index->directories.size(), 2048u);
  EXPECT_TRUE(std::none_of(index->directories.begin(), index->directories.end(),
                           [](const IconTheme::Directory& d) { return d.path == "big"; }))
      << "a size no theme could mean";

  // A chain of 100 themes each inheriting the next is cut to what real chains are.
  for (int i = 0; i < 100; ++i)
    desktop.theme("c" + std::to_string(i), "c" + std::to_string(i + 1), {{"48/apps", "Size=48"}});
  // deep.png exists only in c99, the last theme of the hundred.
  desktop.write(desktop.icons + "/c99/48/apps/deep.png", "");
  IconTheme chain("c0", {desktop.icons}, {});
  // The chain holds at most 33 names, hicolor included, so c99 lies beyond its end and deep.png
  // cannot be found.
  EXPECT_LE(chain.chain().size(), 33u);
  EXPECT_EQ(chain.chain().back(), "hicolor");
  EXPECT_EQ(chain.find({"deep"}, 48), std::nullopt) << "beyond the chain's bound";
}

TEST(IconTheme, SubFoldersMatchAndMeasureSizesByTheirType) {
  using T = IconTheme::SizeType;
  // Each directory is given as path, type, size, two bounds, a threshold and a density. The rows
  // show that the bounds are the scalable range (16 to 256) and that the threshold widens a
  // threshold folder to Size ± Threshold, which is 46 to 50 for Size 48 and Threshold 2.
  struct Case {
    IconTheme::Directory directory;
    int pixels;
    bool matches;
    int distance;
  } cases[] = {
      {{"", T::fixed, 48, 48, 48, 2, 1}, 48, true, 0},
      {{"", T::fixed, 48, 48, 48, 2, 1}, 46, false, 2},
      {{"", T::scalable, 64, 16, 256, 2, 1}, 300, false, 44},
      {{"", T::scalable, 64, 16, 256, 2, 1}, 10, false, 6},
      {{"", T::scalable, 64, 16, 256, 2, 1}, 100, true, 0},
      // Threshold folders measure from Size ± Threshold.
      {{"", T::threshold, 48, 48, 48, 2, 1}, 50, true, 0},
      {{"", T::threshold, 48, 48, 48, 2, 1}, 40, false, 6},
      {{"", T::threshold, 48, 48, 48, 2, 1}, 60, false, 10},
      // A folder drawn for twice the density matches no plain size but measures in its pixels.
      {{"", T::fixed, 16, 16, 16, 2, 2}, 32, false, 0},
  };
  // Worked distances from these rows: fixed 48 at 46 gives 2. Scalable 16–256 at 300 gives
  // 300−256=44, and at 10 gives 16−10=6. Threshold 46–50 at 40 gives 46−40=6, and at 60 gives
  // 60−50=10. Size 16 at density 2 is 32 pixels, so 32 measures 0 away yet does not match a plain
  // request.
  for (const Case& c : cases) {
    EXPECT_EQ(c.directory.matches(c.pixels), c.matches) << c.directory.size << " at " << c.pixels;
    EXPECT_EQ(c.directory.distance(c.pixels), c.distance) << c.directory.size << " at " << c.pixels;
  }
}

TEST(IconTheme, TheDesktopsChoiceIsReadFromGtkOrKdeSettings) {
  IconDesktop desktop;
  // Adwaita and breeze are installed here because a chosen theme is taken only when it exists
  // under an icon folder, as the Uninstalled case below shows.
  desktop.theme("Adwaita", "", {{"16x16/apps", "Size=16"}});
  desktop.theme("breeze", "", {{"16x16/apps", "Size=16"}});
  EXPECT_EQ(IconTheme::forDesktop(desktop.sources("GNOME")).name(), "Adwaita") << "nothing set: GTK's default";
  EXPECT_EQ(IconTheme::forDesktop(desktop.sources("KDE")).name(), "breeze") << "nothing set: KDE's default";

  // The value has spaces around "=", which the read must trim. XFCE has no default of its own
  // here, so it takes the system-wide GTK setting under etc/xdg.
  desktop.write(desktop.inRoot("etc/xdg/gtk-3.0/settings.ini"), "[Settings]\ngtk-icon-theme-name = Parent\n");
  EXPECT_EQ(IconTheme::forDesktop(desktop.sources("XFCE")).name(), "Parent") << "the system's setting";
  // The user's file is read over the system's; the quotes around Fixture are dropped, and
  // gtk-theme-name is not the icon setting.
  desktop.write(desktop.inHome(".config/gtk-3.0/settings.ini"),
                "[Settings]\ngtk-theme-name=Adwaita\ngtk-icon-theme-name=\"Fixture\"\n");
  // KDE's choice comes from the [Icons] group's Theme key; the Name key in [General] has no
  // bearing on it.
  desktop.write(desktop.inHome(".config/kdeglobals"), "[General]\nName=x\n\n[Icons]\nTheme=breeze\n");
  // X-Cinnamon reads the GTK setting, so it gets Fixture with its whole chain.
  IconTheme gtk = IconTheme::forDesktop(desktop.sources("X-Cinnamon"));
  EXPECT_EQ(gtk.chain(), (std::vector<std::string>{"Fixture", "Parent", "hicolor"}));
  EXPECT_EQ(IconTheme::forDesktop(desktop.sources("KDE")).name(), "breeze");

  // Uninstalled has no folder, so GNOME takes the choice in kdeglobals (breeze) before its own
  // default.
  desktop.write(desktop.inHome(".config/gtk-3.0/settings.ini"), "[Settings]\ngtk-icon-theme-name=Uninstalled\n");
  EXPECT_EQ(IconTheme::forDesktop(desktop.sources("GNOME")).name(), "breeze")
      << "a theme that is not installed gives way to the other desktop's choice";
  // The user's own folder holds themes too.
  desktop.write(desktop.inHome(".local/share/icons/Uninstalled/index.theme"), "[Icon Theme]\nName=Mine\nDirectories=\n");
  EXPECT_EQ(IconTheme::forDesktop(desktop.sources("GNOME")).name(), "Uninstalled");
}

TEST(IconTheme, AnApplicationRecordKeepsItsEntrysIcon) {
  LinuxDesktop desktop;
  // Each entry's program is created so the three records are kept, which the size check below
  // relies on.
  desktop.program(desktop.inRoot("usr/bin/maps"));
  desktop.program(desktop.inRoot("usr/bin/shell"));
  desktop.program(desktop.inRoot("usr/bin/plain"));
  desktop.dpkgApp("maps", "org.gnome.Maps.desktop", LinuxDesktop::entry("Maps", "maps", "Icon=org.gnome.Maps\n"), "1", 1);
  desktop.dpkgApp("shell", "shell.desktop", LinuxDesktop::entry("Shell", "shell", "Icon=/usr/share/pixmaps/shell.xpm\n"),
                  "1", 1);
  desktop.dpkgApp("plain", "plain.desktop", LinuxDesktop::entry("Plain", "plain"), "1", 1);
  std::vector<InstalledApp> apps = DesktopInventory::installedApps(desktop.sources(), {});
  // Sorting by name gives Maps, Plain, Shell, which fixes the indexes used below.
  std::sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(apps.size(), 3u);
  EXPECT_EQ(apps[0].iconName, "org.gnome.Maps");
  // Plain's entry has no Icon= line.
  EXPECT_EQ(apps[1].iconName, "application-x-executable") << "the generic icon a menu shows for an entry without one";
  // An absolute Icon= path is kept exactly as written.
  EXPECT_EQ(apps[2].iconName, "/usr/share/pixmaps/shell.xpm");
}
