/*
 * Parses desktop entry files into a map of groups, each a sorted map of key to raw value, and
 * interprets the values on demand. parse checks size, NUL bytes and UTF-8 first, then reads line
 * by line and stops at the first bad line with a reason naming its number. readDesktopEntry adds
 * the file reading and turns errno values into reasons. Every accessor goes through raw, and
 * escapes are resolved only when a string or list is asked for. execArguments splits an already
 * unescaped Exec value into arguments, and execProgram picks the program out of them.
 */
#include "platform/DesktopEntry.h"

#include <cerrno>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/KeyedFile.h"  // unescapeDesktopString
#include "platform/Utf8.h"

namespace tolvex {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Carriage returns are stripped along with the blanks, so a file with CRLF line ends reads like
// one with LF.
std::string_view withoutBlanks(std::string_view text) {
  while (!text.empty() && (isBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (isBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// "[Name]" with nothing but blanks after the bracket; the name holds no bracket.
std::optional<std::string_view> groupName(std::string_view line) {
  // "[Desktop Entry]  " gives "Desktop Entry", while "[A]x", "[]" and "[a[b]" are refused. Since
  // the first "]" closes the name, "[a]]" leaves a "]" behind and is refused too.
  if (!line.starts_with('[')) return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view name = line.substr(1, close - 1);
  if (name.empty() || name.find('[') != std::string_view::npos) return std::nullopt;
  if (!withoutBlanks(line.substr(close + 1)).empty()) return std::nullopt;
  return name;
}

// A key is letters, digits and "-", with an optional "[locale]" at its end.
bool isKeyName(std::string_view key) {
  // "Name[de]" splits into "Name" and the locale part "de]", which needs at least one character
  // plus the closing bracket. So "Name[]" and "Name[de]x" are refused.
  const size_t open = key.find('[');
  const std::string_view name = key.substr(0, open);
  if (name.empty()) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  if (open == std::string_view::npos) return true;
  const std::string_view locale = key.substr(open + 1);
  if (locale.size() < 2 || !locale.ends_with(']')) return false;
  for (char c : locale.substr(0, locale.size() - 1))
    if (c == '[' || c == ']' || isBlank(c)) return false;
  return true;
}

std::string lineReason(size_t number) {
  return "Line " + std::to_string(number) + " is not a group, a key or a comment.";
}

// Codes that stand for files or URLs given at launch (and the old ones): nothing when only listing.
bool isFileCode(char c) { return std::strchr("fFuUdDnNvm", c) != nullptr && c != '\0'; }

}  // namespace

DesktopEntryRead DesktopEntry::parse(std::string_view bytes) {
  DesktopEntryRead result;
  if (bytes.size() > kMaximumSize) {
    result.reason = "It is larger than 1 MB.";
    return result;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    result.reason = "It holds a NUL byte.";
    return result;
  }
  if (!isValidUtf8(bytes)) {
    result.reason = "It holds bytes that are not UTF-8 text.";
    return result;
  }
  DesktopEntry entry;
  Keys* group = nullptr;
  size_t number = 0;
  // Running up to and including bytes.size() lets a last line without "\n" be read. For "a\nb",
  // "a" is read first, then "b" with end 3, after which start becomes 4 and the loop stops.
  for (size_t start = 0; start <= bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = withoutBlanks(bytes.substr(start, end - start));
    start = end + 1;
    // Blank and comment lines are counted too, so the number in a reason is the line of the file.
    ++number;
    if (line.empty() || line.starts_with('#')) continue;
    // A line opening with "[" can only be a group header, so "[x]=y" is refused rather than read
    // as a key.
    if (line.starts_with('[')) {
      const auto name = groupName(line);
      if (!name) {
        result.reason = lineReason(number);
        return result;
      }
      group = &entry.groups_[std::string(*name)];  // a repeated group adds to the first
      continue;
    }
    const size_t equals = line.find('=');
    // Blanks around "=" belong to neither side: "Name = Foo" sets key "Name" to "Foo". A later
    // line with the same key replaces the earlier value.
    if (equals == std::string_view::npos || !isKeyName(withoutBlanks(line.substr(0, equals)))) {
      result.reason = lineReason(number);
      return result;
    }
    if (!group) {
      result.reason = "Line " + std::to_string(number) + " comes before the first group.";
      return result;
    }
    (*group)[std::string(withoutBlanks(line.substr(0, equals)))] = std::string(withoutBlanks(line.substr(equals + 1)));
  }
  if (!entry.hasGroup(kMainGroup)) {
    result.reason = "It has no [Desktop Entry] group.";
    return result;
  }
  result.entry = std::move(entry);
  return result;
}

const std::string* DesktopEntry::raw(std::string_view key, std::string_view group) const {
  const auto found = groups_.find(group);
  if (found == groups_.end()) return nullptr;
  const auto value = found->second.find(key);
  return value == found->second.end() ? nullptr : &value->second;
}

std::optional<std::string> DesktopEntry::string(std::string_view key, std::string_view group) const {
  const std::string* value = raw(key, group);
  if (!value) return std::nullopt;
  return unescapeDesktopString(*value);
}

std::optional<std::string> DesktopEntry::localeString(std::string_view key,
                                                      const std::vector<std::string>& localeCandidates,
                                                      std::string_view group) const {
  for (const std::string& locale : localeCandidates) {
    // With candidates "de_DE" and "de", "Name[de_DE]" is tried first, then "Name[de]", then plain
    // "Name".
    std::string localised(key);
    localised += '[';
    localised += locale;
    localised += ']';
    if (auto value = string(localised, group)) return value;
  }
  return string(key, group);
}

std::vector<std::string> DesktopEntry::list(std::string_view key, std::string_view group) const {
  const std::string* value = raw(key, group);
  return value ? splitDesktopList(*value) : std::vector<std::string>{};
}

bool DesktopEntry::boolean(std::string_view key, std::string_view group) const {
  const std::string* value = raw(key, group);
  return value && *value == "true";
}

bool DesktopEntry::hasKeyWithPrefix(std::string_view prefix, std::string_view group) const {
  const auto found = groups_.find(group);
  if (found == groups_.end()) return false;
  // Keys are sorted, so any key beginning with "prefix" lies at its lower bound. For keys "Exec"
  // and "X-AppImage-Version" and prefix "X-A", the bound is "X-AppImage-Version", and one
  // comparison answers.
  const auto first = found->second.lower_bound(prefix);
  return first != found->second.end() && first->first.starts_with(prefix);
}

DesktopEntryRead readDesktopEntry(const std::string& path) {
  // The limit is the one parse enforces, so an oversized file is refused before it is read, with
  // the same wording.
  FileRead read = readRegularFile(path, FileLinks::follow, DesktopEntry::kMaximumSize);
  if (read.error == 0) return DesktopEntry::parse(read.bytes);
  DesktopEntryRead refused;
  switch (read.error) {
    case ELOOP: refused.reason = "Its links go round in a loop."; break;
    case EFBIG: refused.reason = "It is larger than 1 MB."; break;
    case EINVAL: refused.reason = "It is not a regular file."; break;
    default: refused.reason = std::string("It can't be read: ") + std::strerror(read.error) + "."; break;
  }
  return refused;
}

std::vector<std::string> localeCandidates(std::string_view locale) {
  // "de_DE.UTF-8" drops its encoding to "de_DE" and gives "de_DE", then "de". The country keeps
  // its "_" and the modifier its "@", so they join back on directly. "_DE", which has no language,
  // gives none.
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string_view modifier;
  if (const size_t at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at);
    locale = locale.substr(0, at);
  }
  if (const size_t dot = locale.find('.'); dot != std::string_view::npos) locale = locale.substr(0, dot);
  std::string_view language = locale;
  std::string_view country;
  if (const size_t underscore = locale.find('_'); underscore != std::string_view::npos) {
    language = locale.substr(0, underscore);
    country = locale.substr(underscore);
  }
  if (language.empty()) return {};
  std::vector<std::string> candidates;
  const std::string lang(language);
  if (!country.empty() && !modifier.empty()) candidates.push_back(lang + std::string(country) + std::string(modifier));
  if (!country.empty()) candidates.push_back(lang + std::string(country));
  if (!modifier.empty()) candidates.push_back(lang + std::string(modifier));
  candidates.push_back(lang);
  return candidates;
}

std::vector<std::string> splitDesktopList(std::string_view raw) {
  std::vector<std::string> elements;
  std::string current;
  bool open = false;  // an element has begun since the last ";"
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    // A backslash at the very end has no next character and is kept as a plain one.
    if (c == '\\' && i + 1 < raw.size()) {
      // "\;" is a ";" of the element; other escapes are resolved with the element below.
      if (raw[i + 1] == ';') {
        current += ';';
      } else {
        // Keeping other escapes whole makes "\\;" an escaped backslash followed by a separator, so
        // "a\\;b" splits into "a\" and "b".
        current += c;
        current += raw[i + 1];
      }
      ++i;
      open = true;
    } else if (c == ';') {
      elements.push_back(unescapeDesktopString(current));
      current.clear();
      // "a;;b" gives "a", "" and "b". After a final ";" nothing is open, so "a;b;" gives only "a"
      // and "b".
      open = false;
    } else {
      current += c;
      open = true;
    }
  }
  if (open) elements.push_back(unescapeDesktopString(current));
  return elements;
}

std::optional<std::vector<std::string>> execArguments(std::string_view exec, const ExecFields& fields) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;  // something other than a field code belongs to the current argument
  bool quoted = false;
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    const bool hasNext = i + 1 < exec.size();
    // Field codes are read before quoting is looked at, so they expand inside quotes as well. A
    // "%" as the last character has no code and is kept as an ordinary one.
    if (c == '%' && hasNext) {
      const char code = exec[++i];
      if (code == '%') {
        current += '%';
        inArgument = true;
      } else if (code == 'i') {
        // Without an icon "%i" leaves no trace. With one, a begun argument is ended first, so
        // "--icon" and the icon stand as two arguments of their own.
        if (fields.icon.empty()) continue;
        if (inArgument) arguments.push_back(std::move(current));
        current.clear();
        inArgument = false;
        arguments.push_back("--icon");
        arguments.push_back(fields.icon);
      } else if (code == 'c' || code == 'k') {
        const std::string& value = code == 'c' ? fields.name : fields.location;
        current += value;
        // An empty name or location alone does not start an argument, so a lone "%c" with no name
        // adds nothing.
        inArgument = inArgument || !value.empty();
      } else if (!isFileCode(code)) {
        current += '%';
        current += code;
        inArgument = true;
      }
      continue;
    }
    if (quoted) {
      // Inside quotes a backslash escapes only a double quote, backquote, dollar sign or
      // backslash; before anything else it is kept.
      if (c == '\\' && hasNext && std::strchr("\"`$\\", exec[i + 1]) != nullptr) {
        current += exec[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        current += c;
      }
      continue;
    }
    if (isBlank(c) || c == '\n') {
      if (inArgument) arguments.push_back(std::move(current));
      current.clear();
      inArgument = false;
    } else if (c == '"') {
      // Setting inArgument here makes an empty pair of quotes an empty argument of its own.
      quoted = true;
      inArgument = true;
    } else if (c == '\\' && hasNext) {
      current += exec[++i];
      inArgument = true;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (quoted) return std::nullopt;
  if (inArgument) arguments.push_back(std::move(current));
  // With app --name=%c %f "a b" and name "X", the result is "app", "--name=X" and "a b". An empty
  // first argument, as from "" app, gives none.
  if (arguments.empty() || arguments.front().empty()) return std::nullopt;
  return arguments;
}

std::optional<std::string> execProgram(const std::vector<std::string>& arguments) {
  size_t first = 0;
  if (!arguments.empty() && (arguments[0] == "env" || arguments[0] == "/usr/bin/env")) {
    first = 1;
    // "env LANG=C FOO=1 app" gives "app". Skipping stops at the first argument without "=" or one
    // starting with "-", and none is given when nothing follows the assignments.
    while (first < arguments.size() && arguments[first].find('=') != std::string::npos &&
           !arguments[first].starts_with('-'))
      ++first;
  }
  if (first >= arguments.size() || arguments[first].empty()) return std::nullopt;
  return arguments[first];
}

}  // namespace tolvex
