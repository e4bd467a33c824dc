#include "system/IconTheme.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <set>
#include <sys/stat.h>

#include "platform/FolderListing.h"
#include "platform/KeyedFile.h"
#include "platform/Paths.h"

namespace tolvex {

namespace {

// The image formats a theme may hold, in the order a sub-folder's files are preferred.
constexpr std::array<std::string_view, 3> kIconExtensions = {".png", ".svg", ".xpm"};
constexpr std::string_view kThemeGroup = "Icon Theme";
constexpr const char* kFallbackTheme = "hicolor";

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

std::optional<int> themeNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

// One sub-folder's size rules; none without a valid Size.
std::optional<IconTheme::Directory> readDirectory(const KeyedFile& index, const std::string& path) {
  IconTheme::Directory directory;
  directory.path = path;
  const auto size = themeNumber(index.value(path, "Size"));
  if (!size || *size <= 0) return std::nullopt;
  directory.size = *size;
  directory.scale = std::max(1, themeNumber(index.value(path, "Scale")).value_or(1));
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
  };
  std::string name;
  std::vector<std::string> roots;  // the theme's folder in each icon folder that has one
  std::vector<std::string> parents;
  std::vector<Directory> directories;
  // Each sub-folder's file names in byte order, by root then sub-folder, read once at the first
  // look-up: a look-up then costs a binary search per sub-folder and no file-system call.
  std::vector<std::vector<std::vector<std::string>>> listings;

  void list() {
    listings.assign(roots.size(), {});
    for (size_t root = 0; root < roots.size(); ++root) {
      listings[root].resize(directories.size());
      for (size_t directory = 0; directory < directories.size(); ++directory)
        if (auto names = folderNames(appendPath(roots[root], directories[directory].path)))
          listings[root][directory] = std::move(*names);
    }
  }

  // Every file of `iconName`, in search order: sub-folder, then root, then extension.
  std::vector<File> filesOf(std::string_view iconName) {
    if (listings.empty()) list();
    std::vector<File> found;
    std::string fileName(iconName);
    for (size_t directory = 0; directory < directories.size(); ++directory)
      for (size_t root = 0; root < roots.size(); ++root)
        for (size_t extension = 0; extension < kIconExtensions.size(); ++extension) {
          fileName.resize(iconName.size());
          fileName += kIconExtensions[extension];
          const auto& names = listings[root][directory];
          if (std::binary_search(names.begin(), names.end(), fileName)) found.push_back({directory, root, extension});
        }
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
  std::set<std::string> seen{kFallbackTheme};
  // Depth first, each theme once (a loop of Inherits ends at the first repeat).
  auto visit = [&](const std::string& name, auto&& self) -> void {
    if (!seen.insert(name).second) return;
    if (Theme* theme = load(name))
      for (const std::string& parent : std::vector<std::string>(theme->parents)) self(parent, self);
  };
  visit(themeName, visit);
  seen.erase(kFallbackTheme);
  visit(kFallbackTheme, visit);
}

IconTheme::~IconTheme() = default;
IconTheme::IconTheme(IconTheme&&) noexcept = default;
IconTheme& IconTheme::operator=(IconTheme&&) noexcept = default;

IconTheme::Theme* IconTheme::load(const std::string& themeName) {
  if (themeName.empty() || themeName.find('/') != std::string::npos || themeName == "." || themeName == "..")
    return nullptr;
  auto theme = std::make_unique<Theme>();
  theme->name = themeName;
  std::optional<KeyedFile> index;
  for (const std::string& folder : iconFolders_) {
    const std::string root = appendPath(folder, themeName);
    if (!iconPathExists(root, true)) continue;
    theme->roots.push_back(root);
    if (!index) index = KeyedFile::read(appendPath(root, "index.theme"));
  }
  if (!index || !index->hasGroup(kThemeGroup)) return nullptr;
  theme->parents = splitThemeList(index->value(kThemeGroup, "Inherits").value_or(""));
  std::set<std::string> listed;
  for (const char* key : {"Directories", "ScaledDirectories"})
    for (const std::string& path : splitThemeList(index->value(kThemeGroup, key).value_or("")))
      if (listed.insert(path).second)
        if (auto directory = readDirectory(*index, path)) theme->directories.push_back(std::move(*directory));
  themes_.push_back(std::move(theme));
  return themes_.back().get();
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
