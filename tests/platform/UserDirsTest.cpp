#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "platform/Places.h"
#include "platform/UserDirs.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

using namespace tolvex;
using namespace tolvex::test;

TEST(UserDirs, ReadsTheFileAsXdgUserDirsWritesIt) {
  const std::string home = "/home/al";
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", "/home/al/Downloads"},
      {"XDG_DOWNLOAD_DIR=\"$HOME/T\u00E9l\u00E9chargements\"", "/home/al/T\u00E9l\u00E9chargements"},
      {"  XDG_DOWNLOAD_DIR = \"/data/in coming/\"\n", "/data/in coming"},
      {"XDG_DOWNLOAD_DIR=\"$HOME/with \\\"quote\\\" and \\\\\"\n", "/home/al/with \"quote\" and \\"},
      {"XDG_DOWNLOAD_DIR=\"$HOME/First\"\nXDG_DOWNLOAD_DIR=\"$HOME/Second\"\n", "/home/al/Second"},
      {"# XDG_DOWNLOAD_DIR=\"$HOME/Commented\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"$HOME/\"\n", std::nullopt},  // turned off: set to the home
      {"XDG_DOWNLOAD_DIR=\"$HOME\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"relative/path\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"${HOME}/x\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=$HOME/unquoted\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"$HOME/unclosed\n", std::nullopt},
      {"XDG_DOWNLOAD_DIRS=\"$HOME/other\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"$HOME/Good\"\nXDG_DOWNLOAD_DIR=\"broken\"\n", "/home/al/Good"},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(userDirFromText(text, "XDG_DOWNLOAD_DIR", home), expected) << text;
}

TEST(UserDirs, TheDownloadFolderOfTheRunningUser) {
  TempHome home;
  EXPECT_EQ(Places::current().downloads, home / "Downloads");  // no user-dirs.dirs
  ASSERT_EQ(writeFileAtomically(home.configHome() + "/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Descargas\"\n"), 0);
  EXPECT_EQ(Places::current().downloads, home / "Descargas");
  // An absolute folder is taken where it really is.
  TreeBuilder(home.home()).folder("real-downloads");
  TempDir other;
  TreeBuilder(other.path()).symlink(home / "real-downloads", "dl");
  ASSERT_EQ(writeFileAtomically(home.configHome() + "/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"" + other / "dl" + "\"\n"),
            0);
  EXPECT_EQ(Places::current().downloads, home / "real-downloads");
  EXPECT_EQ(downloadFolder(home.configHome() + "/missing", home.home()), home / "Downloads");
}
