/*
 * Fills a temporary home with caches, logs, Flatpak and snap data, a trashed file and aged
 * downloads. The constructor writes everything, with every file size a whole multiple of kBlock.
 * expectedNames, scheduledItems and keptPaths return the names and paths in this same tree that
 * tests compare with. keptPaths holds files that sit beside or inside the folders scheduledItems
 * lists.
 */
#include "support/LinuxJunkHome.h"

#include <ctime>
#include <stdexcept>

#include "platform/AtomicFile.h"
#include "platform/Trash.h"

namespace tolvex::test {

// A downloads folder name outside ASCII, written with Unicode escapes; user-dirs.dirs below points
// XDG_DOWNLOAD_DIR at it.
const char* const LinuxJunkHome::kDownloads = "T\u00E9l\u00E9chargements";

LinuxJunkHome::LinuxJunkHome(const TempHome& home, double now) : home_(home), tree_(home.home()) {
  TreeBuilder& t = tree_;
  t.allocatedFile(".cache/mozilla/firefox/x1.default-release/cache2/entries/A1", 24 * kBlock);
  t.allocatedFile(".cache/google-chrome/Default/Cache/Cache_Data/data_1", 16 * kBlock);
  t.allocatedFile(".cache/thumbnails/large/0a1b.png", 6 * kBlock);
  t.allocatedFile(".cache/fontconfig/f0e1-le64.cache-9", 2 * kBlock);
  t.allocatedFile(".cache/pip/http-v2/a/b/c/body", 30 * kBlock);
  t.allocatedFile(".cache/huggingface/hub/models--bert/blobs/weights", 40 * kBlock);
  t.allocatedFile(".cache/Tolvex/previews/p1", 8 * kBlock);
  t.allocatedFile(".var/app/org.gimp.GIMP/cache/gegl-0.4/swap", 12 * kBlock);
  t.allocatedFile(".var/app/org.gimp.GIMP/data/brushes/mine.gbr", 3 * kBlock);
  t.allocatedFile(".var/app/org.gimp.GIMP/config/GIMP/2.10/gimprc", kBlock);
  t.allocatedFile(".var/app/org.example.Notes/config/notes.conf", kBlock);
  t.allocatedFile("snap/firefox/common/.cache/mozilla/firefox/startupCache", 3 * kBlock);
  t.allocatedFile("snap/firefox/4848/.cache/fontconfig/f0e1-le64.cache-9", 2 * kBlock);
  t.allocatedFile("snap/firefox/4848/.mozilla/firefox/profile/places.sqlite", 2 * kBlock);
  // current is a relative link to the 4848 revision, and keptPaths lists the link itself.
  t.symlink("4848", "snap/firefox/current");
  t.allocatedFile(".local/share/xorg/Xorg.0.log.old", 2 * kBlock);
  t.allocatedFile(".xsession-errors", kBlock);
  t.allocatedFile(".xsession-errors.old", kBlock);
  t.allocatedFile(".local/share/Trash/files/old-report.pdf", 5 * kBlock);
  t.folder(".local/share/Trash/info");
  // The trashinfo records the original path percent-encoded, with a deletion date 86'400 seconds
  // (one day) before now.
  const std::string info = "[Trash Info]\nPath=" + percentEncodePath(home / "Documents/old-report.pdf") +
                           "\nDeletionDate=" + trashDeletionDateText(now - 86'400) + "\n";
  if (writeFileAtomically(home / ".local/share/Trash/info/old-report.pdf.trashinfo", info) != 0)
    throw std::runtime_error("write trashinfo");
  // The download folder is set to kDownloads rather than Downloads, while old-setup.deb goes in a
  // plain Downloads folder.
  const std::string dirs = "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
                           "XDG_DOWNLOAD_DIR=\"$HOME/" + std::string(kDownloads) + "\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  if (writeFileAtomically(home / ".config/user-dirs.dirs", dirs) != 0) throw std::runtime_error("write user-dirs");
  const std::string downloads = kDownloads;
  const std::pair<std::string, double> files[] = {{downloads + "/tool_1.0_amd64.deb", 20},
                                                  {downloads + "/Krita-x86_64.AppImage", 9},
                                                  {downloads + "/fresh-1.0.x86_64.rpm", 2},
                                                  {downloads + "/notes.txt", 30},
                                                  {"Downloads/old-setup.deb", 40}};
  // Both times of each file are set to that many days before now; 20 days gives now - 1'728'000 s.
  // expectedNames lists the .deb at 20 days, the AppImage at 9 and old-setup.deb at 40, but not
  // the .rpm at 2 or notes.txt at 30.
  for (const auto& [file, days] : files) {
    t.allocatedFile(file, 4 * kBlock);
    t.times(file, now - days * 86'400, now - days * 86'400);
  }
  t.allocatedFile("Documents/thesis.tex", kBlock);
}

Places LinuxJunkHome::places() const {
  // Keeps the current places and only replaces the system root with the one the TempHome provides.
  Places places = Places::current();
  places.systemRoot = home_.systemRoot();
  return places;
}

std::map<std::string, std::vector<std::string>> LinuxJunkHome::expectedNames() {
  // Names in each group are in ASCII order, so names starting with a dot come first in user-logs.
  return {{"user-caches",
           {"firefox", "fontconfig", "google-chrome", "mozilla", "org.gimp.GIMP", "thumbnails"}},
          {"dot-cache", {"huggingface", "pip"}},
          {"user-logs", {".xsession-errors", ".xsession-errors.old", "Xorg.0.log.old"}},
          {"trash", {"old-report.pdf"}},
          {"old-installers", {"Krita-x86_64.AppImage", "old-setup.deb", "tool_1.0_amd64.deb"}}};
}

std::vector<std::string> LinuxJunkHome::scheduledItems() const {
  // Whole cache folders and single log files, given as full paths in the tree.
  return {tree_.path(".cache/mozilla"),    tree_.path(".cache/google-chrome"),
          tree_.path(".cache/thumbnails"), tree_.path(".cache/fontconfig"),
          tree_.path(".var/app/org.gimp.GIMP/cache"), tree_.path("snap/firefox/common/.cache"),
          tree_.path("snap/firefox/4848/.cache"),     tree_.path(".local/share/xorg/Xorg.0.log.old"),
          tree_.path(".xsession-errors"),             tree_.path(".xsession-errors.old")};
}

std::vector<std::string> LinuxJunkHome::keptPaths() const {
  const std::string downloads = kDownloads;
  // Files inside or beside the scheduled folders, the snap's current link, and the downloads and
  // document that expectedNames does not list.
  return {tree_.path(".cache/pip/http-v2/a/b/c/body"),
          tree_.path(".cache/huggingface/hub/models--bert/blobs/weights"),
          tree_.path(".cache/Tolvex/previews/p1"),
          tree_.path(".var/app/org.gimp.GIMP/data/brushes/mine.gbr"),
          tree_.path(".var/app/org.gimp.GIMP/config/GIMP/2.10/gimprc"),
          tree_.path(".var/app/org.example.Notes/config/notes.conf"),
          tree_.path("snap/firefox/4848/.mozilla/firefox/profile/places.sqlite"),
          tree_.path("snap/firefox/current"),
          tree_.path(downloads + "/fresh-1.0.x86_64.rpm"),
          tree_.path(downloads + "/notes.txt"),
          tree_.path("Documents/thesis.tex")};
}

}  // namespace tolvex::test
