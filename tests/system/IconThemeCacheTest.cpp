// GTK's index of an icon theme (icon-theme.cache), read from one gtk-update-icon-cache wrote for a
// small theme (tests/data/icons/cached-theme.cache: 16x16/apps, 48x48/apps, scalable/apps holding
// sized.png at 16 and 48, sized.svg, only48.png, both.png and both.svg, legacy.xpm), and from that
// file damaged in every way a hostile one could be.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestData.h"
#include "system/IconThemeCache.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

using Image = IconThemeCache::Image;

// The images of `name` as "directory:formats" texts, sorted.
std::vector<std::string> imagesOf(const IconThemeCache& cache, const std::string& name) {
  std::vector<std::string> out;
  for (const Image& image : cache.images(name))
    out.push_back(cache.directories()[image.directory] + ":" + std::to_string(image.formats));
  std::sort(out.begin(), out.end());
  return out;
}

void putCard32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

}  // namespace

TEST(IconThemeCache, ReadsWhereEachIconIsAndInWhichFormats) {
  const auto cache = IconThemeCache::parse(testData("icons/cached-theme.cache"));
  ASSERT_TRUE(cache);
  EXPECT_EQ(cache->directories(), (std::vector<std::string>{"16x16/apps", "48x48/apps", "scalable/apps"}));
  const int png = IconThemeCache::png, svg = IconThemeCache::svg, xpm = IconThemeCache::xpm;
  struct Case {
    std::string name;
    std::vector<std::string> images;
  } cases[] = {
      {"sized", {"16x16/apps:" + std::to_string(png), "48x48/apps:" + std::to_string(png),
                 "scalable/apps:" + std::to_string(svg)}},
      {"both", {"48x48/apps:" + std::to_string(png), "scalable/apps:" + std::to_string(svg)}},
      {"only48", {"48x48/apps:" + std::to_string(png)}},
      {"legacy", {"48x48/apps:" + std::to_string(xpm)}},
      {"missing", {}},
      {"", {}},
      {"sized.png", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(imagesOf(*cache, c.name), c.images) << c.name;
  // The table's hash, as GTK computes it, of bytes as signed chars.
  EXPECT_EQ(IconThemeCache::hash("a"), 97u);
  EXPECT_EQ(IconThemeCache::hash("ab"), 97u * 31 + 98);
  EXPECT_EQ(IconThemeCache::hash("\xe9"), static_cast<uint32_t>(-23));
}

TEST(IconThemeCache, ADamagedOrHostileFileReadsAsNoneOrAsLessNeverOutside) {
  const std::string good = testData("icons/cached-theme.cache");
  ASSERT_EQ(good.size(), 268u);
  // Cut anywhere: whatever is read stays inside what is there.
  for (size_t size = 0; size < good.size(); ++size) {
    const auto cache = IconThemeCache::parse(good.substr(0, size));
    if (!cache) continue;
    for (const char* name : {"sized", "both", "only48", "legacy"})
      for (const Image& image : cache->images(name)) EXPECT_LT(image.directory, cache->directories().size()) << size;
  }
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    bool parses;
    size_t at2 = 0;  // a second change, where one is needed
    uint32_t value2 = 0;
  } cases[] = {
      {"another major version", 0, 0x00020000, false},
      {"the hash table past the end", 4, 0x7fffffff, false},
      {"the directory list past the end", 8, 0xfffffff0, false},
      {"more buckets than the file holds", 0x0c, 0x10000000, false},
      {"more directories than the file holds", 0xd4, 0x40000000, false},
      {"a directory's name past the end", 0xd8, 0x7fffffff, true},
      {"an image list longer than the file", 0x50, 0x20000000, true},
      {"an image in a directory not listed", 0x54, 0x00090002, true},
      {"an entry whose name lies past the end", 0x40, 0xfffffff0, true},
      // The entry in "sized"'s bucket renamed and pointing at itself: a look-up of "sized" would
      // follow it for ever.
      {"a chain that loops", 0x3c, 0x3c, true, 0x40, 0x78},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    putCard32(bytes, c.at, c.value);
    if (c.at2) putCard32(bytes, c.at2, c.value2);
    const auto cache = IconThemeCache::parse(bytes);
    ASSERT_EQ(cache.has_value(), c.parses) << c.what;
    if (!cache) continue;
    for (const char* name : {"sized", "both", "only48", "legacy", "missing"})
      for (const Image& image : cache->images(name)) EXPECT_LT(image.directory, cache->directories().size()) << c.what;
  }
}
