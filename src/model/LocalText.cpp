#include "model/LocalText.h"

#include <atomic>

namespace tolvex {

namespace {

std::atomic<TextLookup> installedLookup{nullptr};

void replaceAll(std::string& text, std::string_view marker, const std::string& by) {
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
  out = count == 1 ? one : many;
  replaceAll(out, "%Ln", shownCount);
  return out;
}

std::string fillIn(std::string text, const std::string& argument, const std::string& second) {
  replaceAll(text, "%1", argument);
  replaceAll(text, "%2", second);
  return text;
}

}  // namespace tolvex
