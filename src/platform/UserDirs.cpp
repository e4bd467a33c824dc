#include "platform/UserDirs.h"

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

// The folder of one line's value: "$HOME/…" below the home, "/…" as written.
std::optional<std::string> folderOfValue(const std::string& value, const std::string& home) {
  if (value.starts_with('/')) return withoutTrailingSlashes(value);
  if (value == "$HOME") return home;
  if (value.starts_with("$HOME/")) return withoutTrailingSlashes(appendPath(home, std::string_view(value).substr(6)));
  return std::nullopt;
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

std::string downloadFolder(const std::string& configHome, const std::string& home) {
  const auto text = readWholeFile(appendPath(configHome, "user-dirs.dirs"), FileLinks::follow, kUserDirsLimit);
  const auto folder = text ? userDirFromText(*text, "XDG_DOWNLOAD_DIR", home) : std::nullopt;
  if (!folder) return appendPath(home, "Downloads");
  // Below the home the resolved home is kept and the folder's own name too, as the rule folders are;
  // elsewhere the place the user named is taken as it really is.
  return isInside(*folder, home) ? *folder : resolvedFolder(*folder);
}

}  // namespace tolvex
