/*
 * Decides whether a file node passes the list's conditions: size, kind, category, age, a
 * case-insensitive text query and a folder prefix. Text is compared through containsIgnoringCase,
 * which compares bytes directly when both sides are ASCII and otherwise decodes UTF-8 into code
 * points lowered with a locale made once. FileFilter::matches checks the conditions that need no
 * path first and builds a node's full path only when needsPath says a condition reads it.
 * InFolders gives the same answers for files met folder by folder: enter caches what the folder's
 * path decides, and matches re-enters whenever a file's parent differs from the cached folder.
 */
#include "model/FileFilter.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <locale.h>
#include <string>

#include "model/DisplayPath.h"

namespace tolvex {

namespace {

// A Unicode-aware lower-casing locale, made once.
locale_t utf8Locale() {
  // The static is initialised once, on first call; if neither locale can be made it stays null,
  // and folded then leaves non-ASCII characters as they are.
  static const locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (!l) l = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    return l;
  }();
  return loc;
}

// Decodes one UTF-8 sequence at `i`; an invalid byte decodes as itself, moved above the Unicode
// range so that it never equals a real character.
char32_t decode(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  auto continuation = [&](size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
  auto invalid = [&] {
    ++i;
    return static_cast<char32_t>(0x110000 + b0);
  };
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  // Lead bytes 0xC0, 0xC1 and 0xF5 and above, and stray continuation bytes 0x80–0xBF, give length
  // 0 and decode as invalid.
  int length = b0 >= 0xF0 && b0 < 0xF5 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
  if (length == 0) return invalid();
  for (int k = 1; k < length; ++k)
    if (!continuation(i + k)) return invalid();
  // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. For "é" (C3 A9): 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
  char32_t c = b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  // Overlong three- and four-byte forms, values past 0x10FFFF and UTF-16 surrogates are rejected,
  // so each character has one accepted encoding.
  if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c < 0xE000))
    return invalid();
  i += static_cast<size_t>(length);
  return c;
}

std::u32string folded(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  locale_t loc = utf8Locale();
  for (size_t i = 0; i < s.size();) {
    char32_t c = decode(s, i);
    if (c < 0x80)
      out += (c >= 'A' && c <= 'Z') ? c + 32 : c;
    else if (c < 0x110000 && loc)
      out += static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), loc));
    else
      out += c;
  }
  return out;
}

bool allAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

bool containsIgnoringCase(std::string_view text, std::string_view query) {
  if (query.empty()) return true;
  // Both ASCII: a plain sliding comparison over bytes, with no decoding or allocation.
  if (allAscii(text) && allAscii(query)) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (query.size() > text.size()) return false;
    for (size_t start = 0; start + query.size() <= text.size(); ++start) {
      size_t k = 0;
      while (k < query.size() && lower(text[start + k]) == lower(query[k])) ++k;
      if (k == query.size()) return true;
    }
    return false;
  }
  // Folding both sides the same way lets a plain code-point search stand for a case-insensitive
  // one.
  return folded(text).find(folded(query)) != std::u32string::npos;
}

std::u32string lowercasedForComparison(std::string_view text) { return folded(text); }

bool FileFilter::matches(const FileNode& node, double now) const {
  // The path is built by walking up the parents, so the cheaper conditions run first and the path
  // only when a condition needs it.
  return matchesWithoutPath(node, now) && (!needsPath() || matchesPath(node.path()));
}

bool FileFilter::needsPath() const { return pathPrefix.has_value() || query.find('/') != std::string::npos; }

bool FileFilter::matchesWithoutPath(const FileNode& node, double now) const {
  if (get(node.size) < minSize) return false;
  if (!kinds.empty() && !kinds.contains(node.kind)) return false;
  if (bucket && get(node.bucket) != *bucket) return false;
  // A node passes only if modified at or before now minus the days; 30 days puts the limit
  // 2,592,000 seconds before now.
  if (modifiedOlderThanDays && get(node.modified) > now - static_cast<double>(*modifiedOlderThanDays) * 86400.0)
    return false;
  // A query without "/" is looked for in the name; one with "/" in the path.
  return query.empty() || query.find('/') != std::string::npos || containsIgnoringCase(node.name, query);
}

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Whether `text` starts with `lowerPrefix` (lower case), ASCII letters compared without case.
bool startsWithLower(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (size_t i = 0; i < lowerPrefix.size(); ++i)
    if (lowerAscii(text[i]) != lowerPrefix[i]) return false;
  return true;
}

}  // namespace

// Only ASCII letters are lowered, matching the ASCII comparisons that read lowerQuery_.
FileFilter::InFolders::InFolders(const FileFilter& filter) : filter_(filter), lowerQuery_(filter.query) {
  for (char& c : lowerQuery_) c = lowerAscii(c);
  lastSlash_ = lowerQuery_.rfind('/');
}

void FileFilter::InFolders::enter(const FileNode& folder) {
  folder_ = &folder;
  path_ = folder.path();
  if (path_.empty() || path_.back() != '/') path_ += '/';
  folded_ = std::string(foldedPathView(path_));
  const std::string& query = filter_.query;
  // A query without "/" puts no condition on the path, so it counts as a hit for every folder.
  queryHit_ = query.find('/') == std::string::npos || containsIgnoringCase(folded_, query);
  prefixHit_ = filter_.pathPrefix && folded_.starts_with(*filter_.pathPrefix);
  ascii_ = allAscii(folded_) && allAscii(query);
  if (ascii_ && !queryHit_) {
    // Reached only for a query with "/", so lastSlash_ is a real index. For query "docs/rep" the
    // head is "docs/": a folder folding to "/home/docs/" ends with it, and a name starting with
    // "rep" then matches.
    const std::string_view head = std::string_view(lowerQuery_).substr(0, lastSlash_ + 1);
    endsAsQuery_ = folded_.size() >= head.size() &&
                   startsWithLower(std::string_view(folded_).substr(folded_.size() - head.size()), head);
  }
  // With both texts ASCII, a character is a byte: a match ending in the name starts at most one
  // query length before it.
  tail_ = ascii_ ? folded_.size() - std::min(folded_.size(), query.size()) : 0;
}

bool FileFilter::InFolders::matches(const FileNode& file, double now) {
  if (!filter_.matchesWithoutPath(file, now)) return false;
  if (!filter_.needsPath()) return true;
  // folder_ null with a parentless file compares equal, so !folder_ also sends that case here; a
  // file with no parent gets the full-path check.
  if (file.parent != folder_ || !folder_) {
    if (!file.parent) return filter_.matchesPath(file.path());
    enter(*file.parent);
  }
  return matchesPath(file.name);
}

bool FileFilter::InFolders::matchesPath(std::string_view name) {
  // The one path the folding treats whole rather than by its start.
  if (path_.size() + name.size() == kDataVolume.size()) return filter_.matchesPath(path_ + std::string(name));
  if (const auto& prefix = filter_.pathPrefix) {
    // A folded path at least as long as the prefix decides alone; a shorter one must begin the
    // prefix, with the name carrying the rest. Prefix "/data/pro" and folder "/data/" need a name
    // starting with "pro".
    const bool hit = folded_.size() >= prefix->size()
                         ? prefixHit_
                         : prefix->starts_with(folded_) && name.starts_with(prefix->substr(folded_.size()));
    if (!hit) return false;
  }
  if (queryHit_) return true;
  if (ascii_ && allAscii(name))
    return endsAsQuery_ && startsWithLower(name, std::string_view(lowerQuery_).substr(lastSlash_ + 1));
  // text_ is reused between files. With ASCII texts it holds only the last query-length bytes of
  // the path, e.g. 12 of a 20-byte path for an 8-byte query, plus the name; otherwise tail_ is 0
  // and the whole path is searched.
  text_.assign(folded_, tail_);
  text_ += name;
  return containsIgnoringCase(text_, filter_.query);
}

bool FileFilter::matchesPath(std::string_view fullPath) const {
  const std::string_view folded = foldedPathView(fullPath);
  // Checked on the folded whole path, the same text InFolders reads in pieces.
  if (query.find('/') != std::string::npos && !containsIgnoringCase(folded, query)) return false;
  return !pathPrefix || folded.starts_with(*pathPrefix);
}

}  // namespace tolvex
