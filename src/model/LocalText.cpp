/*
 * Translates the texts the core composes through one lookup function kept in an atomic pointer.
 * setTextLookup installs the lookup. localText and countedLocalText ask it first and fall back to
 * the caller's English text. fillIn puts arguments into a text's %1 and %2 markers.
 */
#include "model/LocalText.h"

#include <atomic>

namespace tolvex {

namespace {

std::atomic<TextLookup> installedLookup{nullptr};

void replaceAll(std::string& text, std::string_view marker, const std::string& by) {
  // The search resumes after the inserted text, so a replacement that itself holds the marker is
  // not expanded again.
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size()))
    text.replace(at, marker.size(), by);
}

}  // namespace

void setTextLookup(TextLookup lookup) { installedLookup.store(lookup); }

std::string localText(const char* context, const char* text) {
  std::string out;
  if (TextLookup lookup = installedLookup.load(); lookup && lookup(context, text, nullptr, out)) return out;
  return text;
}

std::string countedLocalText(const char* context, const char* one, const char* many, int64_t count,
                             const std::string& shownCount) {
  std::string out;
  if (TextLookup lookup = installedLookup.load(); lookup && lookup(context, many, &count, out)) return out;
  // English fallback: a count of 1 takes `one`, while 0, 2 or a negative count take `many`.
  out = count == 1 ? one : many;
  replaceAll(out, "%Ln", shownCount);
  return out;
}

std::string fillIn(std::string text, const std::string& argument, const std::string& second) {
  // One pass, as QString::arg: what is put in is never read again, so a name holding "%2" or "%20"
  // stays whole. A marker is "%" and one or two digits ("%10" is not "%1" and a "0").
  std::string out;
  out.reserve(text.size() + argument.size() + second.size());
  for (size_t at = 0; at < text.size();) {
    const auto isDigit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    if (text[at] != '%' || !isDigit(at + 1)) {
      out += text[at++];
      continue;
    }
    // At most two digits are read: "%123" is the marker "%12" followed by a plain "3".
    const size_t digits = isDigit(at + 2) ? 2 : 1;
    const std::string_view marker(text.data() + at, digits + 1);
    if (marker == "%1")
      out += argument;
    else if (marker == "%2")
      out += second;
    else
      out += marker;
    at += marker.size();
  }
  return out;
}

}  // namespace tolvex
