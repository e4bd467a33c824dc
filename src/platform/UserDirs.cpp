#include "platform/UserDirs.h"

#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/HomeFolder.h"
#include "platform/Paths.h"

namespace tolvex {

namespace {

constexpr size_t kUserDirsLimit = 64 * 1024;

std::string_view trimmedLeft(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The text between the opening quote of `value` and its closing one, backslashes taken away; none when
// the value is not quoted or never closed.
std::optional<std::string> quotedValue(std::string_view value) {
  if (!value.starts_with('"')) return std::nullopt;
  std::string out;
  for (size_t i = 1; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') return out;
    if (c == '\\' && i + 1 < value.size()) {
      out += value[++i];
      continue;
    }
    out += c;
  }
  return std::nullopt;
}

// A "." or ".." component names a folder through another one ("$HOME/..", "/data/../home/al"): what
// it names is not the place it seems to be.
bool namesThroughParents(std::string_view value) {
  for (std::string_view component : pathComponents(value))
    if (component == "." || component == "..") return true;
  return false;
}

// The folder of one line's value: "$HOME/…" below the home, "/…" as written.
std::optional<std::string> folderOfValue(const std::string& value, const std::string& home) {
  if (namesThroughParents(value)) return std::nullopt;
  if (value.starts_with('/')) return withoutTrailingSlashes(value);
  if (value == "$HOME") return home;
  if (value.starts_with("$HOME/")) return withoutTrailingSlashes(appendPath(home, std::string_view(value).substr(6)));
  return std::nullopt;
}

constexpr const char* kDownloadKey = "XDG_DOWNLOAD_DIR";

bool overlaps(const std::string& a, const std::string& b) { return isSameOrInside(a, b) || isSameOrInside(b, a); }

constexpr const char* kPersonalKeys[] = {"XDG_DESKTOP_DIR",   "XDG_DOCUMENTS_DIR", kDownloadKey,
                                         "XDG_MUSIC_DIR",     "XDG_PICTURES_DIR",  "XDG_PUBLICSHARE_DIR",
                                         "XDG_TEMPLATES_DIR", "XDG_VIDEOS_DIR"};

// The personal folders of the text, the download folder's key and usual name left out when `downloads`
// is false.
std::vector<std::string> personalFolders(std::string_view text, const std::string& home, bool downloads) {
  std::vector<std::string> folders;
  auto add = [&](std::string folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  };
  for (const char* key : kPersonalKeys)
    if (downloads || std::string_view(key) != kDownloadKey)
      if (auto folder = userDirFromText(text, key, home)) add(std::move(*folder));
  for (const char* name : kUsualPersonalFolderNames)
    if (downloads || std::string_view(name) != "Downloads") add(appendPath(home, name));
  return folders;
}

// Whether the download folder `folder` is, holds, lies in or leads to one of `others`, by its spelling
// or where it really lies.
bool meetsOtherPersonalFolder(const std::string& folder, const std::vector<std::string>& others) {
  const std::string real = resolvedFolder(folder);
  for (const std::string& other : others) {
    const std::string otherReal = resolvedFolder(other);
    if (overlaps(folder, other) || overlaps(real, other) || overlaps(folder, otherReal) || overlaps(real, otherReal))
      return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> userDirFromText(std::string_view text, std::string_view key, const std::string& home) {
  std::optional<std::string> found;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = trimmedLeft(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.starts_with('#') || !line.starts_with(key)) continue;
    line = trimmedLeft(line.substr(key.size()));
    if (!line.starts_with('=')) continue;
    const auto value = quotedValue(trimmedLeft(line.substr(1)));
    if (!value) continue;
    if (auto folder = folderOfValue(*value, home)) found = std::move(folder);
  }
  // A folder set to the home is one the user turned off.
  if (found && (found->empty() || *found == withoutTrailingSlashes(home) || *found == "/")) return std::nullopt;
  return found;
}

std::vector<std::string> personalFoldersFromText(std::string_view text, const std::string& home) {
  return personalFolders(text, home, true);
}

UserFolders userFolders(const std::string& configHome, const std::string& home) {
  const auto text = readWholeFile(appendPath(configHome, "user-dirs.dirs"), FileLinks::follow, kUserDirsLimit);
  const std::string_view read = text ? std::string_view(*text) : std::string_view();
  UserFolders out;
  out.personal = personalFolders(read, home, true);
  const auto named = userDirFromText(read, kDownloadKey, home);
  // Below the home the resolved home is kept and the folder's own name too, as the rule folders are;
  // elsewhere the place the user named is taken as it really is.
  const std::string folder = !named                   ? appendPath(home, "Downloads")
                             : isInside(*named, home) ? *named
                                                      : resolvedFolder(*named);
  if (!meetsOtherPersonalFolder(folder, personalFolders(read, home, false))) out.downloads = folder;
  return out;
}

std::string downloadFolder(const std::string& configHome, const std::string& home) {
  return userFolders(configHome, home).downloads;
}

}  // namespace tolvex
