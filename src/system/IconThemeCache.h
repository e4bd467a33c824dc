#pragma once
// The index GTK's tools write beside a theme's index.theme (icon-theme.cache): for every icon name,
// the theme's sub-folders that hold a file of it and in which formats. With it a look-up costs a few
// reads of memory and no listing of the theme's folders, which for a large theme (tens of thousands
// of files) is what would otherwise take the time.
//
// The file is untrusted bytes: every offset and count in it is checked against its size, a chain
// that loops is cut, and a file that is not such an index reads as none.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

class IconThemeCache {
 public:
  // The formats an image is in (any of them together).
  enum Format : uint16_t { xpm = 1, svg = 2, png = 4 };
  struct Image {
    uint16_t directory = 0;  // an index into `directories()`
    uint16_t formats = 0;    // of `Format`
  };

  // None when `bytes` has no header of a version we read.
  static std::optional<IconThemeCache> parse(std::string bytes);

  // The sub-folders, relative to the theme's folder, in the file's order; a name that cannot be read
  // is left empty (so that the indices of the others hold).
  const std::vector<std::string>& directories() const { return directories_; }
  // Where `name` has files; empty when nowhere (or the file lies about it).
  std::vector<Image> images(std::string_view name) const;

  // The hash the file's table is built with (of the name's bytes as signed chars).
  static uint32_t hash(std::string_view name);

 private:
  std::optional<uint32_t> card32(uint64_t offset) const;
  std::optional<uint16_t> card16(uint64_t offset) const;
  std::optional<std::string_view> string(uint64_t offset) const;

  std::string bytes_;
  std::vector<std::string> directories_;
  uint32_t hashOffset_ = 0;
  uint32_t buckets_ = 0;
};

}  // namespace tolvex
