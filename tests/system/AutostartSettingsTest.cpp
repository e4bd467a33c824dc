#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/TempHome.h"
#include "support/TreeBuilder.h"
#include "system/AutostartSettings.h"

using namespace tolvex;
using namespace tolvex::test;

// The desktop's own autostart settings: the first desktop named that has them installed, its best
// program found along the search path; none for a desktop without them or with them not installed.
TEST(AutostartSettings, TheFirstNamedDesktopsOwnSettingsThatAreInstalled) {
  TempDir dir;
  TreeBuilder tree(dir.path());
  const std::string first = dir / "bin", second = dir / "usr/bin";
  for (const std::string& program : {first + "/kcmshell5", second + "/systemsettings", first + "/xfce4-session-settings",
                                     second + "/gnome-session-properties", first + "/lxqt-config-session"}) {
    tree.file(program.substr(dir.path().size() + 1), 1);
    ::chmod(program.c_str(), 0755);
  }
  tree.file("bin/mate-session-properties", 1);  // not executable: not installed
  const std::vector<std::string> path{first, second};
  struct Case {
    std::vector<std::string> desktops;
    std::optional<std::vector<std::string>> command;
  } cases[] = {
      {{"KDE"}, std::vector<std::string>{second + "/systemsettings", "kcm_autostart"}},
      {{"XFCE"}, std::vector<std::string>{first + "/xfce4-session-settings"}},
      {{"ubuntu", "GNOME"}, std::vector<std::string>{second + "/gnome-session-properties"}},
      {{"LXQt"}, std::vector<std::string>{first + "/lxqt-config-session"}},
      {{"MATE"}, std::nullopt},
      {{"X-Cinnamon"}, std::nullopt},
      {{"Pantheon"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(autostartSettingsCommand(c.desktops, path), c.command) << (c.desktops.empty() ? "" : c.desktops.back());
  EXPECT_EQ(autostartSettingsCommand({"KDE"}, {}), std::nullopt) << "nowhere to look";
}
