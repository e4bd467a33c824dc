#include "system/IconTheme.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <set>
#include <sys/stat.h>

#include "platform/AtomicFile.h"
#include "platform/FolderListing.h"
#include "platform/KeyedFile.h"
#include "platform/Paths.h"
#include "system/IconThemeCache.h"

namespace tolvex {

namespace {

// The image formats a theme may hold, in the order a sub-folder's files are preferred.
constexpr std::array<std::string_view, 3> kIconExtensions = {".png", ".svg", ".xpm"};
constexpr std::string_view kThemeGroup = "Icon Theme";
constexpr const char* kFallbackTheme = "hicolor";
// What a theme may ask of us. Real themes stay far below each: a handful of parents, a chain of a
// few themes, a few hundred sub-folders with short names. A theme beyond them is cut to them, so
// that a damaged or hostile one costs no more than a large real one.
constexpr size_t kMostParents = 16;
constexpr size_t kMostThemes = 32;
constexpr size_t kMostDirectories = 2048;
constexpr size_t kLongestName = 255;
// GTK's index of a large theme is a few MiB (Papirus: about 4).
constexpr size_t kLargestCache = 64u << 20;

bool iconPathExists(const std::string& path, bool folder) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
}

// The elements of an index.theme list ("a,b,c", a final "," allowed), trimmed.
std::vector<std::string> splitThemeList(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(start, end - start);
    part.erase(0, part.find_first_not_of(" \t"));
    part.erase(part.find_last_not_of(" \t") + 1);
    if (!part.empty()) parts.push_back(std::move(part));
    start = end + 1;
  }
  return parts;
}

// A size in an index.theme: none unless it is a number a real theme could mean (so that no sum or
// product of sizes can overflow).
std::optional<int> themeNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size() || value < 0 || value > 65536) return std::nullopt;
  return value;
}

// A sub-folder named by index.theme that stays inside its theme: relative, without "." or ".."
// components or empty ones, and of a sensible length.
bool isThemeSubfolder(const std::string& path) {
  if (path.empty() || path.size() > kLongestName || path.front() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool isThemeName(const std::string& name) {
  return !name.empty() && name.size() <= kLongestName && name.find('/') == std::string::npos && name != "." &&
         name != "..";
}

// GTK's index of the theme's folder `root`, when it is as new as the folder (an older one misses
// what was added since, and is left to the listing, as GTK leaves it).
std::optional<IconThemeCache> readThemeCache(const std::string& root) {
  struct stat folder {};
  if (::stat(root.c_str(), &folder) != 0) return std::nullopt;
  FileRead read = readRegularFile(appendPath(root, "icon-theme.cache"), FileLinks::follow, kLargestCache);
  if (read.error || read.identity.modifiedNs / 1'000'000'000 < folder.st_mtim.tv_sec) return std::nullopt;
  return IconThemeCache::parse(std::move(read.bytes));
}

// One sub-folder's size rules; none without a valid Size.
std::optional<IconTheme::Directory> readDirectory(const KeyedFile& index, const std::string& path) {
  IconTheme::Directory directory;
  directory.path = path;
  const auto size = themeNumber(index.value(path, "Size"));
  if (!size || *size <= 0) return std::nullopt;
  directory.size = *size;
  directory.scale = std::clamp(themeNumber(index.value(path, "Scale")).value_or(1), 1, 64);
  const std::string type = index.value(path, "Type").value_or("Threshold");
  directory.type = type == "Fixed"      ? IconTheme::SizeType::fixed
                   : type == "Scalable" ? IconTheme::SizeType::scalable
                                        : IconTheme::SizeType::threshold;
  directory.minSize = themeNumber(index.value(path, "MinSize")).value_or(*size);
  directory.maxSize = themeNumber(index.value(path, "MaxSize")).value_or(*size);
  directory.threshold = themeNumber(index.value(path, "Threshold")).value_or(2);
  return directory;
}

// A name as written in an Icon= key, without an image extension some entries add; empty for a path.
std::string_view bareIconName(std::string_view name) {
  if (name.find('/') != std::string_view::npos) return {};
  for (std::string_view extension : kIconExtensions)
    if (name.size() > extension.size() && name.ends_with(extension)) return name.substr(0, name.size() - extension.size());
  return name;
}

// The first value `key` has in `group` of the first of `files` that sets it, without quotes.
std::optional<std::string> firstSetting(const std::vector<std::string>& files, std::string_view group,
                                        std::string_view key) {
  for (const std::string& path : files) {
    const auto file = KeyedFile::read(path);
    std::string value = file ? file->value(group, key).value_or("") : "";
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty()) return value;
  }
  return std::nullopt;
}

// The themes to try, best first: the desktop's own setting, the other toolkit's, then defaults.
std::vector<std::string> chosenThemes(const DesktopSources& sources) {
  const std::string etc = sources.systemRoot + "/etc";
  const auto gtk = firstSetting({appendPath(sources.configHome, "gtk-3.0/settings.ini"),
                                 appendPath(sources.configHome, "gtk-4.0/settings.ini"),
                                 etc + "/xdg/gtk-3.0/settings.ini", etc + "/gtk-3.0/settings.ini"},
                                "Settings", "gtk-icon-theme-name");
  const auto kde = firstSetting({appendPath(sources.configHome, "kdeglobals"), etc + "/xdg/kdeglobals"}, "Icons", "Theme");
  const bool onKde = std::find(sources.currentDesktops.begin(), sources.currentDesktops.end(), "KDE") !=
                     sources.currentDesktops.end();
  std::vector<std::string> names;
  for (const auto& choice : onKde ? std::array{kde, gtk} : std::array{gtk, kde})
    if (choice) names.push_back(*choice);
  for (const char* fallback : onKde ? std::array{"breeze", "Adwaita"} : std::array{"Adwaita", "breeze"})
    names.emplace_back(fallback);
  return names;
}

}  // namespace

struct IconTheme::Theme {
  struct File {
    size_t directory, root, extension;
    auto operator<=>(const File&) const = default;
  };
  std::string name;
  std::vector<std::string> roots;  // the theme's folder in each icon folder that has one
  std::vector<std::string> parents;
  std::vector<Directory> directories;
  // Per root: GTK's index of it where one is up to date, with each of its sub-folders' place in
  // `directories` (none for one index.theme does not list).
  std::vector<std::optional<IconThemeCache>> caches;
  std::vector<std::vector<std::optional<size_t>>> cacheDirectories;
  // Per root without an index: each sub-folder's file names in byte order, read once at the first
  // look-up; a look-up then costs a binary search per sub-folder and no file-system call.
  std::vector<std::vector<std::vector<std::string>>> listings;

  void readCaches() {
    for (const std::string& root : roots) {
      caches.push_back(readThemeCache(root));
      std::vector<std::optional<size_t>> places;
      if (caches.back())
        for (const std::string& path : caches.back()->directories()) {
          auto it = std::find_if(directories.begin(), directories.end(),
                                 [&](const Directory& d) { return d.path == path; });
          places.push_back(it == directories.end() ? std::nullopt
                                                   : std::optional<size_t>(it - directories.begin()));
        }
      cacheDirectories.push_back(std::move(places));
    }
  }

  void list() {
    listings.assign(roots.size(), {});
    for (size_t root = 0; root < roots.size(); ++root) {
      if (caches[root]) continue;
      listings[root].resize(directories.size());
      for (size_t directory = 0; directory < directories.size(); ++directory)
        if (auto names = folderNames(appendPath(roots[root], directories[directory].path)))
          listings[root][directory] = std::move(*names);
    }
  }

  void addCached(size_t root, std::string_view iconName, std::vector<File>& found) const {
    // The index's format bits, in our order of extensions (.png, .svg, .xpm).
    constexpr uint16_t kBits[] = {IconThemeCache::png, IconThemeCache::svg, IconThemeCache::xpm};
    for (const IconThemeCache::Image& image : caches[root]->images(iconName))
      if (const auto directory = cacheDirectories[root][image.directory])
        for (size_t extension = 0; extension < kIconExtensions.size(); ++extension)
          if (image.formats & kBits[extension]) found.push_back({*directory, root, extension});
  }

  // Every file of `iconName`, in search order: sub-folder, then root, then extension.
  std::vector<File> filesOf(std::string_view iconName) {
    if (listings.empty()) list();
    std::vector<File> found;
    std::string fileName(iconName);
    for (size_t root = 0; root < roots.size(); ++root) {
      if (caches[root]) {
        addCached(root, iconName, found);
        continue;
      }
      for (size_t directory = 0; directory < directories.size(); ++directory)
        for (size_t extension = 0; extension < kIconExtensions.size(); ++extension) {
          fileName.resize(iconName.size());
          fileName += kIconExtensions[extension];
          const auto& names = listings[root][directory];
          if (std::binary_search(names.begin(), names.end(), fileName)) found.push_back({directory, root, extension});
        }
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  std::string pathOf(const File& file, std::string_view iconName) const {
    return appendPath(appendPath(roots[file.root], directories[file.directory].path),
                      std::string(iconName) + std::string(kIconExtensions[file.extension]));
  }
};

bool IconTheme::Directory::matches(int pixels) const {
  if (scale != 1) return false;
  switch (type) {
    case SizeType::fixed: return pixels == size;
    case SizeType::scalable: return minSize <= pixels && pixels <= maxSize;
    case SizeType::threshold: return size - threshold <= pixels && pixels <= size + threshold;
  }
  return false;
}

int IconTheme::Directory::distance(int pixels) const {
  if (type == SizeType::fixed) return std::abs(size * scale - pixels);
  // Threshold folders measure from the ends of their range (not from MinSize and MaxSize, which
  // they do not set).
  const int low = (type == SizeType::scalable ? minSize : size - threshold) * scale;
  const int high = (type == SizeType::scalable ? maxSize : size + threshold) * scale;
  if (pixels < low) return low - pixels;
  if (pixels > high) return pixels - high;
  return 0;
}

IconTheme::IconTheme(const std::string& themeName, std::vector<std::string> iconFolders,
                     std::vector<std::string> pixmapFolders)
    : iconFolders_(std::move(iconFolders)), pixmapFolders_(std::move(pixmapFolders)) {
  // Depth first, each theme once (a loop of Inherits ends at the first repeat), with a stack of our
  // own rather than recursion, and no more themes than any real chain has; hicolor comes last.
  std::set<std::string> seen{kFallbackTheme};
  std::vector<std::string> waiting{themeName};
  size_t visited = 0;
  while (!waiting.empty() && themes_.size() < kMostThemes && visited < kMostThemes * kMostParents) {
    const std::string name = std::move(waiting.back());
    waiting.pop_back();
    ++visited;
    if (!seen.insert(name).second) continue;
    if (const Theme* theme = load(name)) waiting.insert(waiting.end(), theme->parents.rbegin(), theme->parents.rend());
  }
  load(kFallbackTheme);
}

IconTheme::~IconTheme() = default;
IconTheme::IconTheme(IconTheme&&) noexcept = default;
IconTheme& IconTheme::operator=(IconTheme&&) noexcept = default;

IconTheme::Theme* IconTheme::load(const std::string& themeName) {
  if (!isThemeName(themeName)) return nullptr;
  auto theme = std::make_unique<Theme>();
  theme->name = themeName;
  std::optional<Index> index;
  for (const std::string& folder : iconFolders_) {
    const std::string root = appendPath(folder, themeName);
    if (!iconPathExists(root, true)) continue;
    theme->roots.push_back(root);
    // Through a descriptor, a regular file of at most 1 MiB (a FIFO is no index).
    if (!index)
      if (const auto text = readWholeFile(appendPath(root, "index.theme"), FileLinks::follow, 1 << 20))
        index = parseIndex(*text);
  }
  if (!index) return nullptr;
  theme->parents = std::move(index->parents);
  theme->directories = std::move(index->directories);
  theme->readCaches();
  themes_.push_back(std::move(theme));
  return themes_.back().get();
}

std::optional<IconTheme::Index> IconTheme::parseIndex(std::string_view text) {
  const auto file = KeyedFile::parse(text);
  if (!file || !file->hasGroup(kThemeGroup)) return std::nullopt;
  Index index;
  for (std::string& parent : splitThemeList(file->value(kThemeGroup, "Inherits").value_or("")))
    if (index.parents.size() < kMostParents && isThemeName(parent)) index.parents.push_back(std::move(parent));
  std::set<std::string> listed;
  for (const char* key : {"Directories", "ScaledDirectories"})
    for (const std::string& path : splitThemeList(file->value(kThemeGroup, key).value_or("")))
      if (index.directories.size() < kMostDirectories && isThemeSubfolder(path) && listed.insert(path).second)
        if (auto directory = readDirectory(*file, path)) index.directories.push_back(std::move(*directory));
  return index;
}

IconTheme IconTheme::forDesktop(const DesktopSources& sources) {
  std::vector<std::string> icons{appendPath(sources.home, ".icons")};
  std::vector<std::string> pixmaps;
  for (const std::string& folder : sources.dataDirs) {
    icons.push_back(appendPath(folder, "icons"));
    pixmaps.push_back(appendPath(folder, "pixmaps"));
  }
  for (const std::string& name : chosenThemes(sources))
    for (const std::string& folder : icons)
      if (iconPathExists(appendPath(appendPath(folder, name), "index.theme"), false))
        return IconTheme(name, std::move(icons), std::move(pixmaps));
  return IconTheme(kFallbackTheme, std::move(icons), std::move(pixmaps));
}

const std::string& IconTheme::name() const {
  static const std::string fallback = kFallbackTheme;
  return themes_.empty() ? fallback : themes_.front()->name;
}

std::vector<std::string> IconTheme::chain() const {
  std::vector<std::string> names;
  for (const auto& theme : themes_) names.push_back(theme->name);
  return names;
}

std::optional<std::string> IconTheme::findInTheme(Theme& theme, std::string_view name, int size) {
  const std::vector<Theme::File> found = theme.filesOf(name);
  if (found.empty()) return std::nullopt;
  // A file made for this size, else the one nearest to it; on a tie the first in search order.
  const Theme::File* nearest = nullptr;
  int best = 0;
  for (const Theme::File& file : found) {
    const Directory& directory = theme.directories[file.directory];
    if (directory.matches(size)) return theme.pathOf(file, name);
    const int distance = directory.distance(size);
    if (!nearest || distance < best) {
      nearest = &file;
      best = distance;
    }
  }
  return theme.pathOf(*nearest, name);
}

std::optional<std::string> IconTheme::findPixmap(std::string_view name) const {
  for (const std::string& folder : pixmapFolders_)
    for (std::string_view extension : kIconExtensions) {
      std::string path = appendPath(folder, std::string(name) + std::string(extension));
      if (iconPathExists(path, false)) return path;
    }
  return std::nullopt;
}

std::optional<std::string> IconTheme::find(const std::vector<std::string>& names, int size) {
  std::vector<std::string_view> bare;
  for (const std::string& name : names)
    if (const std::string_view b = bareIconName(name); !b.empty() && b != "." && b != "..") bare.push_back(b);
  for (const auto& theme : themes_)
    for (std::string_view name : bare)
      if (auto path = findInTheme(*theme, name, size)) return path;
  for (std::string_view name : bare)
    if (auto path = findPixmap(name)) return path;
  return std::nullopt;
}

}  // namespace tolvex
