#include "app/components/FileIcon.h"

#include <QHash>
#include <QMimeDatabase>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <sys/stat.h>

#include "app/ObjectNames.h"
#include "app/components/IconFileEngine.h"
#include "app/theme/Symbols.h"
#include "app/theme/Theme.h"
#include "model/FileKind.h"
#include "model/StorageBucket.h"
#include "platform/DesktopEntry.h"
#include "platform/Paths.h"
#include "platform/Places.h"
#include "system/DesktopSources.h"
#include "system/IconTheme.h"

namespace tolvex {
namespace {

// Icons are looked up by device pixels; the size a name is first checked at (any size finds a file
// when the theme has the name at all).
constexpr int kProbePixels = 32;

QHash<QString, QIcon>& cache() {
  static QHash<QString, QIcon> icons;
  return icons;
}

std::optional<IconTheme>& desktopIconTheme() {
  static std::optional<IconTheme> theme;
  if (!theme) theme = IconTheme::forDesktop(DesktopSources::current(Places::current()));
  return theme;
}

QString lowerExtension(const std::string& path) { return QString::fromUtf8(pathExtension(path)).toLower(); }

bool isDesktopEntryExtension(const QString& ext) { return ext == QLatin1String("desktop"); }

QString kindSymbol(FileKind kind) {
  // A file of no known kind looks like a plain document here, not like a question.
  return kind == FileKind::other ? QStringLiteral("doc.text") : Symbols::forKind(kind);
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The theme's icon of the first of `names` it has, drawn from the file made for each size; null
// when the theme has none of them.
QIcon themeIcon(std::vector<std::string> names) {
  names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
  if (names.empty() || !desktopIconTheme()->find(names, kProbePixels)) return {};
  return QIcon(new IconFileEngine([names](int pixels) -> std::optional<QString> {
    const auto file = desktopIconTheme()->find(names, pixels);
    return file ? std::optional<QString>(QString::fromStdString(*file)) : std::nullopt;
  }));
}

// The icon a desktop entry's Icon= names: an image file, or a name looked up in the theme.
QIcon namedIcon(const std::string& iconName) {
  if (!iconName.starts_with('/')) return themeIcon({iconName});
  const QString file = QString::fromStdString(iconName);
  if (IconFileEngine::render(file, kProbePixels).isNull()) return {};
  return QIcon(new IconFileEngine([file](int) { return std::optional<QString>(file); }));
}

QIcon applicationIcon() {
  QIcon icon = themeIcon({"application-x-executable"});
  return icon.isNull() ? Symbols::icon(QStringLiteral("app.fill"), Theme::blue(), 32) : icon;
}

// The Icon= of the desktop entry at `path`; empty when it names none or cannot be read.
std::string desktopEntryIcon(const std::string& path) {
  const DesktopEntryRead read = readDesktopEntry(path);
  return read.entry ? read.entry->string("Icon").value_or("") : std::string();
}

QIcon makeIcon(const std::string& path, const QString& ext, const std::string& iconName) {
  if (!iconName.empty()) {
    QIcon icon = namedIcon(iconName);
    return icon.isNull() ? applicationIcon() : icon;
  }
  // Packages are folders that show as one item: their icon is the application's.
  if (!ext.isEmpty() && isPackageExtension(ext.toStdString())) return applicationIcon();
  // A launcher shows the icon it names, as in the file manager.
  if (isDesktopEntryExtension(ext))
    if (QIcon icon = namedIcon(desktopEntryIcon(path)); !icon.isNull()) return icon;
  // A folder whose name has a dot ("3.2.2", "site.old") is still a folder.
  if (isDirectory(path)) {
    QIcon icon = themeIcon({"folder"});
    return icon.isNull() ? Symbols::icon(QStringLiteral("folder.fill"), Theme::blue(), 32) : icon;
  }
  static const QMimeDatabase mimes;
  const QMimeType mime = mimes.mimeTypeForFile(QString::fromUtf8(path), QMimeDatabase::MatchExtension);
  QIcon icon = themeIcon({mime.iconName().toStdString(), mime.genericIconName().toStdString()});
  if (!icon.isNull()) return icon;
  const FileKind kind = kindForFileName(lastPathComponent(path));
  return Symbols::icon(kindSymbol(kind), Theme::colorFor(kind), 32);
}

}  // namespace

FileIcon::FileIcon(const std::string& path, int size, QWidget* parent, const std::string& iconName)
    : QWidget(parent), path_(path), iconName_(iconName), size_(std::max(size, 1)) {
  setObjectName(QLatin1String(names::fileIcon));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FileIcon::setPath(const std::string& path) {
  path_ = path;
  update();
}

void FileIcon::setIconName(const std::string& iconName) {
  iconName_ = iconName;
  update();
}

QString FileIcon::cacheKey(const std::string& path, const std::string& iconName) {
  if (!iconName.empty()) return QStringLiteral("icon:") + QString::fromUtf8(iconName);
  const QString ext = lowerExtension(path);
  if (ext.isEmpty() || isPackageExtension(ext.toStdString()) || isDesktopEntryExtension(ext))
    return QString::fromUtf8(path);
  if (isDirectory(path)) return QStringLiteral("folder");
  return QStringLiteral("ext:") + ext;
}

QIcon FileIcon::loadIcon(const std::string& path, const std::string& iconName) {
  const QString key = cacheKey(path, iconName);
  auto& icons = cache();
  auto it = icons.constFind(key);
  if (it != icons.constEnd()) return *it;
  QIcon icon = makeIcon(path, lowerExtension(path), iconName);
  if (icons.size() > static_cast<qsizetype>(kCacheLimit)) icons.clear();
  icons.insert(key, icon);
  return icon;
}

size_t FileIcon::cacheSize() { return static_cast<size_t>(cache().size()); }
void FileIcon::clearCache() { cache().clear(); }

void FileIcon::reloadIconTheme() {
  desktopIconTheme().reset();
  clearCache();
}

void FileIcon::paint(QPainter* painter, const QRect& rect, const std::string& path, const std::string& iconName) {
  const int side = std::min(rect.width(), rect.height());
  const QRect square(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, side, side);
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  loadIcon(path, iconName).paint(painter, square);
  painter->restore();
}

void FileIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(&painter, rect(), path_, iconName_);
}

}  // namespace tolvex
