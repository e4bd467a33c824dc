#pragma once
// The icon the file manager shows for a path, in a size × size frame.
//
// Icons come from the desktop's icon theme (IconTheme): a file's by its MIME type (the type's icon,
// then its generic icon), a folder's is "folder", a desktop entry's and an application's the icon its
// entry names (a theme's icon or an image file). Where the theme has none (no theme is installed, or
// offscreen tests), a file gets the symbol of its kind in the kind's colour, a folder the folder
// symbol and an application the application symbol. The theme is read, and each icon looked up and
// drawn, off the UI thread (IconLoader): an icon first painted draws once it has come. Icons are cached process-wide: files by
// extension ("ext:" + lower-case extension), so a long table asks once per extension; paths without
// an extension, packages and desktop entries (whose icon is their own) by path; named icons by name.
// Above 4000 entries the cache is emptied before the next one is stored.
#include <QIcon>
#include <QWidget>
#include <string>

namespace tolvex {

class FileIcon : public QWidget {
  Q_OBJECT
 public:
  FileIcon(const std::string& path, int size, QWidget* parent = nullptr, const std::string& iconName = {});

  const std::string& path() const { return path_; }

  static QIcon loadIcon(const std::string& path, const std::string& iconName = {});
  static QString cacheKey(const std::string& path, const std::string& iconName = {});
  static size_t cacheSize();
  static void clearCache();
  // Reads which icon theme the desktop uses afresh (from the environment) and empties the cache.
  static void reloadIconTheme();
  // Blocks until every icon asked for so far has come (tests and screenshots).
  static void waitForIcons();
  static constexpr size_t kCacheLimit = 4000;
  // The icon of `path` (or the one `iconName` names) drawn into `rect` (for table cells).
  static void paint(QPainter* painter, const QRect& rect, const std::string& path, const std::string& iconName = {});
  // The path to ask for the icon of what lies at `path`: a folder asks with a trailing "/", so a
  // folder named like a file ("com.app.Cache", "node_modules.old") still gets the folder icon. Whether
  // it is a folder is told by the caller, who read it off the UI thread, never looked up here.
  static std::string iconPath(const std::string& path, bool folder);

  QSize sizeHint() const override { return {size_, size_}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string path_;
  std::string iconName_;
  int size_;
};

}  // namespace tolvex
