/*
 * Reads and writes the text of .trashinfo files: Path= is percent-encoded byte by byte and
 * DeletionDate= is a local "YYYY-MM-DDThh:mm:ss" time. parseTrashInfo scans lines, keeps the first
 * Path= and DeletionDate= found inside a "[Trash Info]" group, decodes the path, makes it absolute
 * against topdir and refuses any ".." component. Date texts go through parseTrashDateText into
 * fields, then localTimeOf into a struct tm, then mktime in deletionDateMatches and
 * trashDeletionDate.
 */
#include "platform/TrashInfo.h"

#include <cmath>
#include <ctime>

#include "platform/Paths.h"

namespace tolvex {

namespace {

struct TrashDateFields {
  int year, month, day, hour, minute, second;
};

std::optional<TrashDateFields> parseTrashDateText(std::string_view text) {
  // Exactly "YYYY-MM-DDThh:mm:ss".
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // Any non-digit makes the result -1, which the range checks below always reject; "20a4" for the
  // year gives -1.
  auto number = [&](size_t at, size_t length) -> int {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  TrashDateFields f{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
  // Day 31 passes for every month; mktime normalizes such a day, and deletionDateMatches then
  // refuses it because the fields no longer agree. A second of 60 admits a leap second.
  if (f.year < 0 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour < 0 || f.hour > 23 ||
      f.minute < 0 || f.minute > 59 || f.second < 0 || f.second > 60)
    return std::nullopt;
  return f;
}

// The local time the fields name, with `isdst` as mktime's daylight-saving guess.
struct tm localTimeOf(const TrashDateFields& fields, int isdst) {
  struct tm local {};
  local.tm_year = fields.year - 1900;
  local.tm_mon = fields.month - 1;
  local.tm_mday = fields.day;
  local.tm_hour = fields.hour;
  local.tm_min = fields.minute;
  local.tm_sec = fields.second;
  local.tm_isdst = isdst;
  return local;
}

}  // namespace

std::string percentEncodePath(std::string_view bytes) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  // Iterating as unsigned char keeps c >> 4 within 0..15 for bytes above 0x7F: byte 0xE9 becomes
  // "%E9" and a space becomes "%20".
  for (unsigned char c : bytes) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

std::optional<std::string> percentDecodePath(std::string_view text) {
  auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      if (text[i] == '\0') return std::nullopt;
      out += text[i];
      continue;
    }
    // Two characters must follow the '%'. With size 5, a '%' at index 2 passes because 4 < 5,
    // while a '%' at index 3 fails.
    if (i + 2 >= text.size()) return std::nullopt;
    int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
    // "%00" is refused, as is a raw NUL above, so a decoded path never holds a NUL byte.
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::string trashDeletionDateText(double secondsSince1970) {
  // floor rather than truncation, so -0.5 gives the second -1 and not 0.
  time_t t = static_cast<time_t>(std::floor(secondsSince1970));
  struct tm local {};
  localtime_r(&t, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &local);
  return buffer;
}

std::optional<TrashInfo> parseTrashInfo(std::string_view text, std::string_view topdir) {
  bool inGroup = false, sawGroup = false;
  std::optional<std::string> pathValue;
  std::string date;
  bool sawDate = false;
  size_t start = 0;
  // The `<=` lets a last line without a newline still be read. After a trailing "\n", start equals
  // the size, the empty line is skipped and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // Any other group header turns reading off. A later "[Trash Info]" turns it on again.
      inGroup = line == "[Trash Info]";
      sawGroup = sawGroup || inGroup;
      continue;
    }
    if (!inGroup) continue;
    auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    // Only the first Path= counts. One that fails to decode or decodes to nothing makes the whole
    // file fail.
    if (key == "Path" && !pathValue) {
      auto decoded = percentDecodePath(value);
      if (!decoded || decoded->empty()) return std::nullopt;
      pathValue = std::move(*decoded);
    } else if (key == "DeletionDate" && !sawDate) {
      date = std::string(value);
      sawDate = true;
    }
    if (end == text.size()) break;
  }
  if (!sawGroup || !pathValue) return std::nullopt;
  // front() is reached only with a non-empty path, which the check on decoding guarantees.
  std::string path = pathValue->front() == '/' ? *pathValue : appendPath(topdir, *pathValue);
  // The ".." check runs after joining, so it covers absolute and relative values alike.
  for (auto component : pathComponents(path))
    if (component == "..") return std::nullopt;
  return TrashInfo{std::move(path), std::move(date)};
}

std::string trashInfoText(std::string_view pathValue, double deletionDate) {
  return "[Trash Info]\nPath=" + percentEncodePath(pathValue) +
         "\nDeletionDate=" + trashDeletionDateText(deletionDate) + "\n";
}

bool deletionDateMatches(std::string_view deletionDate, double secondsSince1970, double tolerance) {
  auto fields = parseTrashDateText(deletionDate);
  if (!fields) return false;
  // -1 lets mktime choose, while 0 and 1 force each reading, so both readings of a repeated hour
  // get tried.
  for (int isdst : {-1, 0, 1}) {
    struct tm local = localTimeOf(*fields, isdst);
    time_t t = mktime(&local);
    if (t == static_cast<time_t>(-1)) continue;
    // Only a reading that names this very wall-clock time counts (a wrong DST guess shifts it).
    if (local.tm_year != fields->year - 1900 || local.tm_mon != fields->month - 1 || local.tm_mday != fields->day ||
        local.tm_hour != fields->hour || local.tm_min != fields->minute)
      continue;
    // With tolerance 2, t of 1000 and a moment of 1001.5, the difference 1.5 is within tolerance
    // and gives true.
    if (std::fabs(static_cast<double>(t) - secondsSince1970) <= tolerance) return true;
  }
  return false;
}

std::optional<double> trashDeletionDate(std::string_view deletionDate) {
  auto fields = parseTrashDateText(deletionDate);
  if (!fields) return std::nullopt;
  // With -1, mktime decides daylight saving itself; in a repeated hour it settles on one of the
  // two readings.
  struct tm local = localTimeOf(*fields, -1);
  const time_t t = mktime(&local);
  if (t == static_cast<time_t>(-1)) return std::nullopt;
  return static_cast<double>(t);
}

}  // namespace tolvex
