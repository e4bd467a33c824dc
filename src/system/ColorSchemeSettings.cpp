/*
 * Turns three desktops' setting texts into light or dark. Gsettings output is compared as a quoted
 * literal. Settings.ini and kdeglobals are parsed with KeyedFile and read for a dark preference, a
 * theme name or the window background colour. Text that does not parse, or a value out of range,
 * gives no answer rather than a guess.
 */
#include "system/ColorSchemeSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "platform/KeyedFile.h"

namespace tolvex {

namespace {

std::string_view trimmedSpace(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool endsWithDark(std::string_view name) {
  name = trimmedSpace(name);
  constexpr std::string_view kDark = "-dark";
  if (name.size() < kDark.size()) return false;
  // Compares the last five characters, lowercasing only the name's side, so "Adwaita-Dark" counts
  // as dark; surrounding spaces are trimmed first.
  return std::equal(kDark.begin(), kDark.end(), name.end() - kDark.size(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

std::optional<ColorScheme> colorSchemeFromGsettings(std::string_view output) {
  const std::string_view value = trimmedSpace(output);
  if (value == "'prefer-dark'") return ColorScheme::dark;
  if (value == "'prefer-light'") return ColorScheme::light;
  return std::nullopt;
}

std::optional<ColorScheme> colorSchemeFromGtkSettings(std::string_view text) {
  const auto file = KeyedFile::parse(text);
  if (!file) return std::nullopt;
  const auto preferDark = file->boolean("Settings", "gtk-application-prefer-dark-theme");
  const auto theme = file->value("Settings", "gtk-theme-name");
  // Prefer-dark set true or a "-dark" theme gives dark; for example, theme "Adwaita" with
  // prefer-dark false gives light.
  if ((preferDark && *preferDark) || (theme && endsWithDark(*theme))) return ColorScheme::dark;
  if (theme || preferDark) return ColorScheme::light;
  return std::nullopt;
}

std::optional<ColorScheme> colorSchemeFromKdeGlobals(std::string_view text) {
  const auto file = KeyedFile::parse(text);
  if (!file) return std::nullopt;
  const auto background = file->value("Colors:Window", "BackgroundNormal");
  if (!background) return std::nullopt;
  std::string_view rest = *background;
  int rgb[3] = {};
  for (int i = 0; i < 3; ++i) {
    const size_t comma = rest.find(',');
    // Each of the first two channels must be followed by a comma, so "40,40" gives no answer.
    if (comma == std::string_view::npos && i < 2) return std::nullopt;
    std::string_view part = trimmedSpace(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), rgb[i]);
    // Rejects empty parts, trailing text such as "12px", and values outside 0 to 255; a leading
    // '+' is stripped first.
    if (error != std::errc() || end != part.data() + part.size() || part.empty() || rgb[i] < 0 || rgb[i] > 255)
      return std::nullopt;
  }
  // The colour's lightness (the mean of its largest and smallest channel) below one half.
  const int largest = std::max({rgb[0], rgb[1], rgb[2]}), smallest = std::min({rgb[0], rgb[1], rgb[2]});
  // Sum against 255 tests lightness below one half without division: "49,54,59" gives 59+49=108,
  // dark; "239,240,241" gives 480, light.
  return largest + smallest < 255 ? ColorScheme::dark : ColorScheme::light;
}

}  // namespace tolvex
