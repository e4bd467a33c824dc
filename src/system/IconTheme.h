#pragma once
// The desktop's icon theme: the image file the menus and the file manager show for an icon name
// ("folder", "text-x-generic", an application's Icon= key). A theme is a folder of sized
// sub-folders that its index.theme describes; it inherits from other themes, and "hicolor", then the
// bare pixmap folders, back every theme. Our own reader without a toolkit, so that the lists show the
// theme the user chose whatever Qt's platform plugin knows of the desktop.
//
// A theme's file names come from GTK's index of it (icon-theme.cache) where it has an up-to-date one,
// else from listing its sub-folders once, when a look-up first needs that theme. Every theme is
// untrusted: its sub-folders stay inside it, and its parents, chain and sub-folders are bounded.
// Not thread-safe: one thread at a time (the icon loader's).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/DesktopSources.h"

namespace tolvex {

class IconTheme {
 public:
  // The theme `themeName` and the themes it inherits, looked for in `iconFolders` (best first; a
  // theme may be spread over several of them), then icons without a theme in `pixmapFolders`.
  IconTheme(const std::string& themeName, std::vector<std::string> iconFolders,
            std::vector<std::string> pixmapFolders);
  ~IconTheme();
  IconTheme(IconTheme&&) noexcept;
  IconTheme& operator=(IconTheme&&) noexcept;

  // The theme the user's desktop shows: KDE's choice (kdeglobals [Icons] Theme) on KDE, else GTK's
  // (settings.ini gtk-icon-theme-name, GTK 3 then 4), then the other desktop's; each from the
  // configuration home, then the system's. When none is set or installed: the desktop's default
  // theme (Breeze on KDE, else Adwaita), else hicolor. Icons come from ~/.icons and each data
  // folder's "icons", then its "pixmaps".
  static IconTheme forDesktop(const DesktopSources& sources);

  // The theme in use, and the chain searched: it, what it inherits (depth first), then hicolor;
  // themes that are not installed are left out.
  const std::string& name() const;
  std::vector<std::string> chain() const;

  // The file for the first of `names` that has one, for icons of `size` pixels: each theme of the
  // chain in turn is searched for every name, a theme's file of the nearest size winning; then the
  // pixmap folders. A name written with its extension ("app.png") is read without it. None when no
  // theme has any of the names.
  std::optional<std::string> find(const std::vector<std::string>& names, int size);

  // The sub-folder types of index.theme and the size rules for one sub-folder.
  enum class SizeType : uint8_t { fixed, scalable, threshold };
  struct Directory {
    std::string path;  // relative to the theme's folder
    SizeType type = SizeType::threshold;
    int size = 0, minSize = 0, maxSize = 0, threshold = 2, scale = 1;
    bool matches(int pixels) const;
    int distance(int pixels) const;
  };

  // What an index.theme says of its theme: the themes it inherits and its sub-folders (those that
  // stay inside the theme and have a valid size), each bounded. None without its main group.
  struct Index {
    std::vector<std::string> parents;
    std::vector<Directory> directories;
  };
  static std::optional<Index> parseIndex(std::string_view text);

 private:
  struct Theme;
  Theme* load(const std::string& themeName);
  std::optional<std::string> findInTheme(Theme& theme, std::string_view name, int size);
  std::optional<std::string> findPixmap(std::string_view name) const;

  std::vector<std::string> iconFolders_;
  std::vector<std::string> pixmapFolders_;
  std::vector<std::unique_ptr<Theme>> themes_;  // the chain, in search order
};

}  // namespace tolvex
