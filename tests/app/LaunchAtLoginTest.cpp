#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <sys/stat.h>

#include "app/services/LaunchAtLogin.h"
#include "platform/AtomicFile.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// A program file of the fixture, executable like an installed one.
std::string program(TreeBuilder& tree, const std::string& relative) {
  const std::string path = tree.file(relative, 16);
  ::chmod(path.c_str(), 0755);
  return path;
}

// Writes a text file, making its folder.
void writeText(TreeBuilder& tree, const std::string& relative, const std::string& text) {
  ASSERT_EQ(writeFileAtomically(tree.file(relative), text), 0);
}

std::string entryFile(const QString& path) {
  return readWholeFile(path.toStdString()).value_or("(no entry)");
}

}  // namespace

TEST(LaunchAtLogin, WritesTheEntryAndRemovesIt) {
  TempHome home;
  const QString path = QString::fromStdString(home.configHome() + "/autostart/tolvex.desktop");
  LaunchAtLogin login(path, QStringLiteral("/opt/my \"tolvex\"/tolvex"));
  EXPECT_FALSE(login.isEnabled());
  ASSERT_TRUE(login.setEnabled(true));
  EXPECT_TRUE(login.isEnabled());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nType=Application\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nName=Tolvex\n")));
  EXPECT_FALSE(text.contains(QStringLiteral("\nIcon=")));  // no installed entry to take one from
  EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/my \\\\\"tolvex\\\\\"/tolvex\" --background\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\nTryExec=/opt/my \"tolvex\"/tolvex\n"))) << text.toStdString();
  ASSERT_TRUE(login.setEnabled(false));
  EXPECT_FALSE(login.isEnabled());
  EXPECT_TRUE(login.setEnabled(false));  // already off

  // The standard entry lies in the configuration home given; the running program (not on PATH here)
  // goes in by its absolute path.
  Places places = Places::forHome(home.home());
  places.configHome = home.home() + "/cfg";
  LaunchAtLogin standard = LaunchAtLogin::standard(places);
  EXPECT_EQ(standard.entryPath(), QString::fromStdString(home.home() + "/cfg/autostart/tolvex.desktop"));
  ASSERT_TRUE(standard.setEnabled(true));
  EXPECT_NE(entryFile(standard.entryPath()).find("Exec=\"" + QCoreApplication::applicationFilePath().toStdString() + "\""),
            std::string::npos);
  // Run from the build, with no installed entry: the build's own icon file, by its absolute path.
  EXPECT_NE(entryFile(standard.entryPath()).find("\nIcon=/"), std::string::npos) << entryFile(standard.entryPath());
  EXPECT_TRUE(standard.setEnabled(false));
}

// The copy that PATH starts under the program's name is started by that name; any other copy by its
// absolute path, so that the entry never starts a different Tolvex than the one that wrote it.
TEST(LaunchAtLogin, StartsTheCopyOnPathByNameAndAnyOtherByItsPath) {
  TempDir root;
  TreeBuilder tree(root.path());
  const std::string installed = program(tree, "usr/bin/tolvex");
  const std::string build = program(tree, "src/build/tolvex");
  const std::string linked = program(tree, "opt/tolvex/tolvex");
  tree.symlink("../../../opt/tolvex/tolvex", "usr/local/bin/tolvex");
  tree.folder("empty");
  program(tree, "home/bin/tolvex");

  struct Case {
    const char* what;
    std::string executable;
    std::vector<std::string> searchPath;
    std::string command;
  };
  const std::vector<Case> cases = {
      {"installed, found on PATH", installed, {root / "empty", root / "usr/bin"}, "tolvex"},
      {"a build folder's copy beside an installed one", build, {root / "usr/bin"}, build},
      {"installed through a link on PATH", linked, {root / "usr/local/bin", root / "usr/bin"}, "tolvex"},
      {"the name on PATH starts another copy first", installed, {root / "home/bin", root / "usr/bin"}, installed},
      {"nothing of the name on PATH", build, {root / "empty"}, build},
      {"no PATH", installed, {}, installed},
  };
  for (const Case& c : cases) {
    const LaunchAtLogin::Launcher launcher = LaunchAtLogin::launcherFor({c.executable, c.searchPath, {}});
    EXPECT_EQ(launcher.command.toStdString(), c.command) << c.what;
  }

  // Written out: a name bare, as the installed desktop entry has it; a path quoted.
  TempHome home;
  const QString entry = QString::fromStdString(home.configHome() + "/autostart/tolvex.desktop");
  ASSERT_TRUE(LaunchAtLogin(entry, {installed, {root / "usr/bin"}, {}}).setEnabled(true));
  EXPECT_NE(entryFile(entry).find("\nExec=tolvex --background\nTryExec=tolvex\n"), std::string::npos) << entryFile(entry);
  ASSERT_TRUE(LaunchAtLogin(entry, {build, {root / "usr/bin"}, {}}).setEnabled(true));
  EXPECT_NE(entryFile(entry).find("\nExec=\"" + build + "\" --background\nTryExec=" + build + "\n"), std::string::npos)
      << entryFile(entry);
}

// Name and icon come from the installed desktop entry, the first in the data folders' order (a user's
// own copy before the system's); turning the item off removes our entry and nothing else.
TEST(LaunchAtLogin, TakesNameAndIconFromTheInstalledEntryAndRemovesOnlyItsOwn) {
  TempHome home;
  TreeBuilder tree(home.home());
  const std::string executable = program(tree, "usr/bin/tolvex");
  const std::string systemEntry = "[Desktop Entry]\nType=Application\nName=Tolvex\nName[de]=Tolvex\n"
                                  "Exec=tolvex\nIcon=com.tolvex.Tolvex\n";
  writeText(tree, "usr/share/applications/com.tolvex.Tolvex.desktop", systemEntry);
  const std::vector<std::string> dataDirs = {home.dataHome(), tree.path("usr/share")};
  const QString path = QString::fromStdString(home.configHome() + "/autostart/tolvex.desktop");
  const LaunchAtLogin login(path, {executable, {tree.path("usr/bin")}, dataDirs});

  ASSERT_TRUE(login.setEnabled(true));
  std::string text = entryFile(path);
  EXPECT_NE(text.find("\nName=Tolvex\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nIcon=com.tolvex.Tolvex\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nExec=tolvex --background\n"), std::string::npos) << text;

  // The user's own copy of the entry comes first, escapes and all.
  writeText(tree, ".local/share/applications/com.tolvex.Tolvex.desktop",
            "[Desktop Entry]\nType=Application\nName=Tolvex\\sDisk\nExec=tolvex\nIcon=/home/me/tolvex.png\n");
  ASSERT_TRUE(login.setEnabled(true));
  text = entryFile(path);
  EXPECT_NE(text.find("\nName=Tolvex\\sDisk\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nIcon=/home/me/tolvex.png\n"), std::string::npos) << text;

  // Off: the other login items, a copy of our menu entry a desktop's settings put there, and the
  // installed entries all stay.
  const std::string autostart = home.configHome() + "/autostart/";
  writeText(tree, ".config/autostart/other.desktop", "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
  writeText(tree, ".config/autostart/com.tolvex.Tolvex.desktop", systemEntry);
  ASSERT_TRUE(login.setEnabled(false));
  EXPECT_FALSE(login.isEnabled());
  EXPECT_FALSE(pathExists(path.toStdString()));
  EXPECT_TRUE(pathExists(autostart + "other.desktop"));
  EXPECT_TRUE(pathExists(autostart + "com.tolvex.Tolvex.desktop"));
  EXPECT_TRUE(pathExists(home.dataHome() + "/applications/com.tolvex.Tolvex.desktop"));
  EXPECT_TRUE(pathExists(tree.path("usr/share/applications/com.tolvex.Tolvex.desktop")));
}
