/*
 * Reads a GTK icon-theme cache held whole in memory. `parse` checks the header and the bounds of
 * the hash table and directory list, copies the directory names out once, and keeps the table's
 * offset and bucket count. `images` then hashes a name, walks that bucket's chain and returns the
 * matching image list. Every read goes through `card32`, `card16` or `string`, which return none
 * for a field past the end.
 */
#include "system/IconThemeCache.h"

#include <cstring>

namespace tolvex {

namespace {

// Ends a chain; a bucket holding it is empty.
constexpr uint32_t kNoEntry = 0xffffffff;
// Sub-folders a cache may name: far more than any real theme has (a few hundred), few enough that a
// lying count costs nothing.
constexpr uint32_t kMostCacheDirectories = 65535;
// Longest name `string` accepts, its NUL not counted.
constexpr size_t kLongestCacheName = 4096;

}  // namespace

std::optional<uint32_t> IconThemeCache::card32(uint64_t offset) const {
  if (offset + 4 > bytes_.size()) return std::nullopt;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
  // Big-endian: bytes 00 00 01 02 give 258.
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

std::optional<uint16_t> IconThemeCache::card16(uint64_t offset) const {
  if (offset + 2 > bytes_.size()) return std::nullopt;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
  return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

std::optional<std::string_view> IconThemeCache::string(uint64_t offset) const {
  if (offset >= bytes_.size()) return std::nullopt;
  // At most 4097 bytes are searched, so a 4096-byte name and its NUL still fit, and a longer or
  // unterminated one reads as none.
  const size_t room = std::min(bytes_.size() - static_cast<size_t>(offset), kLongestCacheName + 1);
  const char* start = bytes_.data() + offset;
  const void* end = std::memchr(start, '\0', room);
  if (!end) return std::nullopt;
  return std::string_view(start, static_cast<size_t>(static_cast<const char*>(end) - start));
}

uint32_t IconThemeCache::hash(std::string_view name) {
  uint32_t h = 0;
  // This is h*31 + c modulo 2^32, with each byte sign-extended first, so 0xC3 adds -61; for "ab"
  // it gives 97, then 97*31 + 98 = 3105.
  for (char c : name) h = (h << 5) - h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
  return h;
}

std::optional<IconThemeCache> IconThemeCache::parse(std::string bytes) {
  IconThemeCache cache;
  cache.bytes_ = std::move(bytes);
  const auto major = cache.card16(0);
  const auto hashOffset = cache.card32(4);
  const auto listOffset = cache.card32(8);
  // Only major version 1 is read.
  if (major != 1 || !hashOffset || !listOffset) return std::nullopt;
  const auto buckets = cache.card32(*hashOffset);
  const auto count = cache.card32(*listOffset);
  if (!buckets || *buckets == 0 || !count) return std::nullopt;
  // Every bucket and every directory's offset must lie inside the file.
  if (uint64_t{*hashOffset} + 4 + uint64_t{*buckets} * 4 > cache.bytes_.size()) return std::nullopt;
  if (*count > kMostCacheDirectories || uint64_t{*listOffset} + 4 + uint64_t{*count} * 4 > cache.bytes_.size())
    return std::nullopt;
  cache.hashOffset_ = *hashOffset;
  cache.buckets_ = *buckets;
  cache.directories_.reserve(*count);
  for (uint32_t i = 0; i < *count; ++i) {
    // The bound checked above makes each of these offsets readable, so the dereference holds; a
    // name that cannot be read stays empty.
    const auto name = cache.string(*cache.card32(uint64_t{*listOffset} + 4 + uint64_t{i} * 4));
    cache.directories_.emplace_back(name.value_or(std::string_view()));
  }
  return cache;
}

std::vector<IconThemeCache::Image> IconThemeCache::images(std::string_view name) const {
  std::vector<Image> found;
  // Guards the modulo below for a cache that `parse` did not fill.
  if (buckets_ == 0) return found;
  auto entry = card32(uint64_t{hashOffset_} + 4 + uint64_t{hash(name) % buckets_} * 4);
  // Each entry is 12 bytes: a chain longer than the file could hold loops, and is cut.
  for (uint64_t steps = 0; entry && *entry != kNoEntry && steps <= bytes_.size() / 12; ++steps) {
    const auto next = card32(*entry), nameOffset = card32(uint64_t{*entry} + 4), list = card32(uint64_t{*entry} + 8);
    if (!next || !nameOffset || !list) break;
    if (string(*nameOffset) == name) {
      const auto count = card32(*list);
      // Images lie 8 bytes apart (directory, formats, then 4 unread bytes); the whole list must
      // fit, which lets the `card16` reads below go unchecked.
      if (!count || uint64_t{*list} + 4 + uint64_t{*count} * 8 > bytes_.size()) break;
      for (uint32_t i = 0; i < *count; ++i) {
        const uint64_t at = uint64_t{*list} + 4 + uint64_t{i} * 8;
        const Image image{*card16(at), *card16(at + 2)};
        if (image.directory < directories_.size()) found.push_back(image);
      }
      // Only the first entry with this name is used.
      break;
    }
    entry = next;
  }
  return found;
}

}  // namespace tolvex
