/*
 * Checks how the download folder and the other personal folders are taken from a user-dirs.dirs
 * text: by the text parser on its own, through Places for the running user, and under the rule
 * that a download folder that is another personal folder counts as none. The pure text tests use a
 * fixed home path. The other tests write the file with writeFileAtomically into a TempHome's
 * config folder and read it back through Places::current() and downloadFolder.
 */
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
  // Only lines of the form KEY="value" whose value is absolute or starts with $HOME/ are read.
  // Escaped quotes and backslashes are unescaped, a trailing slash is dropped, and the last good
  // line for the key wins, while bad later lines are skipped. A longer key, ${HOME}, an unquoted
  // or unclosed value, and any . or .. component each leave the line unread.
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
      // Named through its parents: not the place it seems to be.
      {"XDG_DOWNLOAD_DIR=\"$HOME/..\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"$HOME/./Downloads\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"/data/../home/al/Documents\"\n", std::nullopt},
      {"XDG_DOWNLOAD_DIR=\"$HOME/Good\"\nXDG_DOWNLOAD_DIR=\"$HOME/../x\"\n", "/home/al/Good"},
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
  // The file names the download folder through a link placed in another temporary folder.
  TreeBuilder(other.path()).symlink(home / "real-downloads", "dl");
  ASSERT_EQ(writeFileAtomically(home.configHome() + "/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"" + other / "dl" + "\"\n"),
            0);
  // The link is resolved, so the result is the real folder inside the home.
  EXPECT_EQ(Places::current().downloads, home / "real-downloads");
  // A config folder without the file falls back to Downloads in the home.
  EXPECT_EQ(downloadFolder(home.configHome() + "/missing", home.home()), home / "Downloads");
}

TEST(UserDirs, ThePersonalFoldersAreTheNamedOnesAndTheUsualNames) {
  const std::string text = "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_PICTURES_DIR=\"/data/photos\"\n"
                           "XDG_MUSIC_DIR=\"$HOME\"\nXDG_VIDEOS_DIR=\"$HOME/../x\"\n";
  // Accepted named folders come first, in the file's order; the refused Music and Videos values
  // are skipped. The usual folder names under the home follow in alphabetical order, Desktop
  // included even though Bureau is named as the desktop folder.
  EXPECT_EQ(personalFoldersFromText(text, "/home/al"),
            (std::vector<std::string>{"/home/al/Bureau", "/data/photos", "/home/al/Desktop", "/home/al/Documents",
                                      "/home/al/Downloads", "/home/al/Movies", "/home/al/Music",
                                      "/home/al/Pictures", "/home/al/Public", "/home/al/Templates",
                                      "/home/al/Videos"}));
}

// A download folder that is, lies in, holds or leads to another of the desktop's folders would make
// the user's files downloads: the user then has no download folder.
TEST(UserDirs, ADownloadFolderThatIsAnotherPersonalFolderIsNone) {
  TempHome home;
  TreeBuilder tree(home.home());
  tree.folder("Documents");
  tree.folder("Downloads");
  // Relative links inside the home, one to Documents and one to Downloads.
  tree.symlink("Documents", "dl-documents");  // relative
  tree.symlink("Downloads", "dl-downloads");
  TempDir other;
  TreeBuilder(other.path()).symlink(home / "Documents", "abs-documents");
  struct Case {
    std::string value;
    std::string downloads;  // empty: none
  };
  const Case cases[] = {
      {"$HOME/Documents", ""},
      {"$HOME/Desktop", ""},
      {"$HOME/Bureau", ""},  // the desktop folder by this file
      {"$HOME/Documents/Incoming", ""},
      {"$HOME/dl-documents", ""},
      {other / "abs-documents", ""},
      {"$HOME/..", home / "Downloads"},  // refused: as if absent
      {"$HOME/T\u00E9l\u00E9chargements", home / "T\u00E9l\u00E9chargements"},
      {"$HOME/dl-downloads", home / "dl-downloads"},
  };
  for (const Case& c : cases) {
    // Every case also names Bureau as the desktop folder, so a download folder at Bureau conflicts
    // even though Bureau is not a usual name.
    const std::string text = "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOWNLOAD_DIR=\"" + c.value + "\"\n";
    ASSERT_EQ(writeFileAtomically(home.configHome() + "/user-dirs.dirs", text), 0);
    // Places and downloadFolder must agree. A value that is, lies in or links to Documents,
    // Desktop or the named desktop folder gives none; a refused value falls back to Downloads; a
    // link to Downloads is kept at the link's own path.
    EXPECT_EQ(Places::current().downloads, c.downloads) << c.value;
    EXPECT_EQ(downloadFolder(home.configHome(), home.home()), c.downloads) << c.value;
  }
}
