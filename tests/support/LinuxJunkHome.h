#pragma once
// A Linux home holding the junk a desktop leaves, built in a temporary home:
//   ~/.cache: mozilla, google-chrome, thumbnails, fontconfig (App caches); pip, huggingface (Tool
//             caches); Tolvex (our own cache, never an item)
//   ~/.var/app/org.gimp.GIMP/cache (App caches, named after the app), its data/ and config/ (never);
//             a Flatpak app without a cache folder
//   ~/snap/firefox: the caches of its common folder and of its revision 4848 (App caches: one item, named after
//             the app), its profile (never) and the link "current"
//   ~/.local/share/xorg/Xorg.0.log.old, ~/.xsession-errors and its .old (X session logs)
//   the Trash holding one file
//   the download folder under its French name (user-dirs.dirs): a .deb and an .AppImage older than a
//             week, a younger .rpm and an old text file
//   ~/Documents/thesis.tex and ~/Downloads/old-setup.deb (an English folder the desktop no longer uses)
#include <map>
#include <string>
#include <vector>

#include "platform/Places.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

namespace tolvex::test {

class LinuxJunkHome {
 public:
  // Builds the junk in `home`, ages judged against `now` (seconds since 1970).
  LinuxJunkHome(const TempHome& home, double now);

  // The running user's places (read from the environment the temporary home set, user-dirs.dirs
  // included), with the temporary home's own system root.
  Places places() const;
  std::string operator/(const std::string& relative) const { return tree_.path(relative); }
  TreeBuilder& tree() { return tree_; }

  // The download folder's name.
  static const char* const kDownloads;
  // The names each rule finds, by rule, as a list shows them (sorted).
  static std::map<std::string, std::vector<std::string>> expectedNames();
  // The paths of the items that are safe, permanent and marked for Quick Clean, the Trash apart: what
  // the scheduled clean removes.
  std::vector<std::string> scheduledItems() const;
  // What must never change: the user's files, the apps' data, our own cache, the young installer.
  std::vector<std::string> keptPaths() const;

 private:
  const TempHome& home_;
  TreeBuilder tree_;
};

}  // namespace tolvex::test
