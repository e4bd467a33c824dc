#include "engines/CopyMark.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tolvex {

namespace {

bool copyMarkIsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool copyMarkEndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The name without its extension, where the extension may be one part (".flac") or several
// (".tar.gz"); a leading dot (".bashrc") is part of the name, not an extension.
std::array<std::string_view, 3> copyMarkStems(std::string_view name) {
  const size_t last = name.rfind('.');
  const size_t first = name.find('.', 1);
  return {name, last == std::string_view::npos || last == 0 ? name : name.substr(0, last),
          first == std::string_view::npos ? name : name.substr(0, first)};
}

// " (N)" at the end of the stem, with N a number: what browsers and file managers add.
bool endsWithNumberInBrackets(std::string_view stem) {
  if (!copyMarkEndsWith(stem, ")")) return false;
  const size_t open = stem.rfind(" (");
  return open != std::string_view::npos && open > 0 && copyMarkIsDigits(stem.substr(open + 2, stem.size() - open - 3));
}

// A word mark at the end of the stem, optionally followed by a number: " copy", " copy 2", " - Copy",
// " - Copy (2)", " (copy)", " (copy 2)", " (another copy)", " (3rd copy)".
bool endsWithCopyWord(std::string_view stem) {
  if (endsWithNumberInBrackets(stem)) stem = stem.substr(0, stem.rfind(" ("));
  if (const size_t space = stem.rfind(' '); space != std::string_view::npos && copyMarkIsDigits(stem.substr(space + 1)))
    if (copyMarkEndsWith(stem.substr(0, space), "copy") || copyMarkEndsWith(stem.substr(0, space), "Copy"))
      stem = stem.substr(0, space);
  if (copyMarkEndsWith(stem, ")") && stem.size() > 1) {
    const size_t open = stem.rfind(" (");
    if (open == std::string_view::npos || open == 0) return false;
    std::string_view inside = stem.substr(open + 2, stem.size() - open - 3);
    if (const size_t space = inside.rfind(' '); space != std::string_view::npos && copyMarkIsDigits(inside.substr(space + 1)))
      inside = inside.substr(0, space);
    return inside == "copy" || inside == "another copy" ||
           (copyMarkEndsWith(inside, " copy") && inside.size() > 5 && std::isdigit(static_cast<unsigned char>(inside[0])));
  }
  constexpr std::array<std::string_view, 3> kWordMarks = {" copy", " Copy", " - Copy"};
  return std::any_of(kWordMarks.begin(), kWordMarks.end(), [&](std::string_view mark) {
    return stem.size() > mark.size() && copyMarkEndsWith(stem, mark);
  });
}

}  // namespace

bool hasCopyMark(std::string_view name) {
  constexpr std::string_view kCopyOf = "Copy of ";
  if (name.size() > kCopyOf.size() && name.substr(0, kCopyOf.size()) == kCopyOf) return true;
  const auto stems = copyMarkStems(name);
  return std::any_of(stems.begin(), stems.end(),
                     [](std::string_view stem) { return endsWithNumberInBrackets(stem) || endsWithCopyWord(stem); });
}

}  // namespace tolvex
