/*
 * Builds and paints the icon for a path, sharing one QIcon per cache key across the process.
 * loadIcon turns the path and icon name into a key and returns the cached icon if there is one.
 * Otherwise it builds an icon whose engine holds an IconSlot: the source to look up (path, icon
 * name, folder or not) and a fallback symbol. The engine and IconLoader then fetch each size's
 * drawing from the theme. isDirectory stats the path on the calling thread, both when a key is
 * made and when an icon is built.
 */
#include "app/components/FileIcon.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <sys/stat.h>

#include "app/ObjectNames.h"
#include "app/components/IconFileEngine.h"
#include "app/components/IconLoader.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "model/FileKind.h"
#include "model/StorageBucket.h"
#include "platform/Paths.h"

namespace tolvex {
namespace {

QHash<QString, QIcon>& cache() {
  // A function-local static, created on first use and shared by every caller.
  static QHash<QString, QIcon> icons;
  return icons;
}

QString lowerExtension(const std::string& path) { return QString::fromUtf8(pathExtension(path)).toLower(); }

bool isDesktopEntryExtension(const QString& ext) { return ext == QLatin1String("desktop"); }

QString kindSymbol(FileKind kind) {
  // A file of no known kind looks like a plain document here, not like a question.
  return kind == FileKind::other ? QStringLiteral("doc.text") : Symbols::forKind(kind);
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  // A path that cannot be stat'ed counts as no folder; stat follows symlinks, so a link to a
  // folder counts as one.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The symbol drawn where the theme has no icon (no theme is installed, or offscreen tests): an
// application's, a folder's, or the kind's in the kind's colour.
QIcon fallbackIcon(const std::string& path, const QString& ext, const std::string& iconName, bool folder) {
  // Named icons and packages get the application symbol in blue.
  if (!iconName.empty() || (!ext.isEmpty() && isPackageExtension(ext.toStdString())))
    return Symbols::icon(QStringLiteral("app.fill"), Theme::blue(), 32);
  if (folder) return Symbols::icon(QStringLiteral("folder.fill"), Theme::blue(), 32);
  // Any other file gets its kind's symbol, judged from its file name.
  const FileKind kind = kindForFileName(lastPathComponent(path));
  return Symbols::icon(kindSymbol(kind), Theme::colorFor(kind), 32);
}

// The theme's icon, looked up, read and drawn by the loader as each size is first painted.
QIcon makeIcon(const std::string& path, const QString& ext, const std::string& iconName) {
  auto slot = std::make_shared<IconSlot>();
  // A .desktop file and a named icon are never looked up as folders.
  slot->source = {path, iconName, iconName.empty() && !isDesktopEntryExtension(ext) && isDirectory(path)};
  slot->fallback = fallbackIcon(path, ext, iconName, slot->source.folder);
  // The QIcon owns the engine; the engine's copies share one slot through the shared pointer.
  return QIcon(new IconFileEngine(std::move(slot)));
}

}  // namespace

FileIcon::FileIcon(const std::string& path, int size, QWidget* parent, const std::string& iconName)
    : QWidget(parent), path_(path), iconName_(iconName), size_(std::max(size, 1)) {
  setObjectName(QLatin1String(names::fileIcon));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString FileIcon::cacheKey(const std::string& path, const std::string& iconName) {
  // Entries that name the same icon share one cache entry.
  if (!iconName.empty()) return QStringLiteral("icon:") + QString::fromUtf8(iconName);
  const QString ext = lowerExtension(path);
  // Files without an extension, packages and launchers are keyed by full path, since each may show
  // its own icon.
  if (ext.isEmpty() || isPackageExtension(ext.toStdString()) || isDesktopEntryExtension(ext))
    return QString::fromUtf8(path);
  // A folder with an extension shares one key: a directory "photos.old" keys as "folder", not
  // "ext:old".
  if (isDirectory(path)) return QStringLiteral("folder");
  // For example, "Report.PDF" keys as "ext:pdf".
  return QStringLiteral("ext:") + ext;
}

QIcon FileIcon::loadIcon(const std::string& path, const std::string& iconName) {
  const QString key = cacheKey(path, iconName);
  auto& icons = cache();
  auto it = icons.constFind(key);
  if (it != icons.constEnd()) return *it;
  QIcon icon = makeIcon(path, lowerExtension(path), iconName);
  // Once the cache holds more than kCacheLimit entries, it is emptied whole before this insert.
  // Icons already handed out keep their engines.
  if (icons.size() > static_cast<qsizetype>(kCacheLimit)) icons.clear();
  icons.insert(key, icon);
  return icon;
}

size_t FileIcon::cacheSize() { return static_cast<size_t>(cache().size()); }
void FileIcon::clearCache() { cache().clear(); }

void FileIcon::reloadIconTheme() {
  IconLoader::instance().reloadTheme();
  // Cached icons keep the drawings they already have, so the cache is emptied and later lookups
  // build new slots.
  clearCache();
}

void FileIcon::waitForIcons() { IconLoader::instance().waitUntilIdle(); }

void FileIcon::paint(QPainter* painter, const QRect& rect, const std::string& path, const std::string& iconName) {
  const int side = std::min(rect.width(), rect.height());
  // The largest centred square: a 40×24 rect gives a 24×24 square, 8 pixels in from the left.
  const QRect square(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, side, side);
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  loadIcon(path, iconName).paint(painter, square);
  painter->restore();
}

std::string FileIcon::iconPath(const std::string& path, bool folder) {
  // An empty path, or one ending in '/', is returned unchanged; the folder "/home/a/Docs" becomes
  // "/home/a/Docs/".
  return !folder || path.empty() || path.back() == '/' ? path : path + "/";
}

void FileIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(&painter, rect(), path_, iconName_);
}

}  // namespace tolvex
