/*
 * Checks that the virtual disk size is read correctly from hand-built headers of qcow, VDI, VMDK
 * (a sparse extent or a text descriptor), VHD and VHDX images, and that damaged or foreign headers
 * give no size. Each header is built with `Image`, which sets fields at byte offsets and fills the
 * gaps with zero bytes, so a case writes only the fields the parser looks at. Most cases write
 * their header to one temporary file and call `readDiskImageVirtualSize` on that path. The last
 * test calls `diskImageVirtualSize` with a recording read callback instead, to check how many
 * reads are made and how long each one is.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "engines/DiskImageSize.h"
#include "support/TempHome.h"

using namespace tolvex;
using namespace tolvex::test;

namespace {

// Expected sizes are multiples of this, so 20 * kGiB is 21474836480 bytes.
constexpr int64_t kGiB = int64_t{1} << 30;

// An image's first bytes, written field by field.
struct Image {
  // The buffer grows only when a field needs it, and every byte not written stays zero.
  std::string bytes;
  // Growing first keeps `replace` inside the string, so text(8, "ab") on an empty image gives 10
  // bytes, of which the first 8 are zero.
  Image& text(size_t at, std::string_view value) {
    grow(at + value.size());
    bytes.replace(at, value.size(), value);
    return *this;
  }
  // Writes the lowest byte first, so little(0, 0x0102, 2) gives the bytes 02 01.
  Image& little(size_t at, uint64_t value, size_t width) {
    grow(at + width);
    for (size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return *this;
  }
  // Writes the highest byte first, so big(4, 3, 4) gives 00 00 00 03 at offsets 4 to 7.
  Image& big(size_t at, uint64_t value, size_t width) {
    grow(at + width);
    for (size_t i = 0; i < width; ++i) bytes[at + width - 1 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return *this;
  }
  // Never shrinks the buffer, so padding to a length already passed does nothing.
  void grow(size_t length) {
    if (bytes.size() < length) bytes.resize(length, '\0');
  }
};

// Writes the magic, a big-endian version at 4, the value 16 at 20 and the size at 24, then pads to
// 104 bytes; the "cut short" case below stops at byte 28 and gives no size.
Image qcow(uint64_t version, uint64_t size) {
  Image image;
  image.text(0, "QFI\xfb").big(4, version, 4).big(20, 16, 4).big(24, size, 8).grow(104);
  return image;
}

// The size field moves with the major version (version >> 16): 0x00010001 has major 1, so the size
// goes at 0x170, while version 0 puts it at 0x160; the last write pads the image to 0x204 bytes.
Image vdi(uint32_t version, uint64_t size) {
  Image image;
  image.text(0, "<<< Oracle VM VirtualBox Disk Image >>>\n").little(0x40, 0xBEDA107F, 4).little(0x44, version, 4);
  return image.little(version >> 16 == 1 ? 0x170 : 0x160, size, 8).little(0x178, 1 << 20, 4).little(0x200, 0, 4);
}

// Little-endian fields: the capacity in 512-byte sectors at 12, and the sector and length of an
// embedded descriptor at 28 and 36; 125829120 sectors × 512 bytes is 60 GiB.
Image vmdkSparse(uint64_t capacitySectors, uint64_t descriptorSector = 0, uint64_t descriptorSectors = 0) {
  return Image()
      .text(0, "KDMV")
      .little(4, 1, 4)
      .little(8, 3, 4)
      .little(12, capacitySectors, 8)
      .little(20, 128, 8)
      .little(28, descriptorSector, 8)
      .little(36, descriptorSectors, 8)
      .little(508, 0, 4);
}

// 16-byte identifiers that `vhdx` writes into the region-table entries and metadata entries that
// locate each region and item.
constexpr std::string_view kVhdxMetadataRegion{"\x06\xA2\x7C\x8B\x90\x47\x9A\x4B\xB8\xFE\x57\x5F\x05\x0F\x88\x6E", 16};
constexpr std::string_view kVhdxBatRegion{"\x66\x77\xC2\x2D\x23\xF6\x00\x42\x9D\x64\x11\x5E\x9B\xFD\x4A\x08", 16};
constexpr std::string_view kVhdxFileParameters{"\x37\x67\xA1\xCA\x36\xFA\x43\x4D\xB3\xB6\x33\xF0\xAA\x44\xE7\x6B", 16};
constexpr std::string_view kVhdxDiskSize{"\x24\x42\xA5\x2F\x1B\xCD\x76\x48\xB2\x11\x5D\xBE\xD8\x3B\xF4\xB8", 16};
// Both region tables point the metadata region at this 2 MiB offset, and every metadata field
// below is written relative to it.
constexpr size_t kMetadataAt = 2 * 1024 * 1024;

// The defaults describe a valid 64 GiB image, and each failing case changes one field.
struct VhdxShape {
  uint64_t size = 64 * kGiB;
  bool firstTableDamaged = false;
  uint32_t regionEntries = 2;
  // The default lands 8 bytes after the block size written at offset 65536, which is exactly where
  // `vhdx` stores the size.
  uint32_t itemOffset = 65536 + 8;  // within the metadata region
  uint32_t itemFlags = 6;           // virtual-disk and required; bit 0 would make it a user's item
};

// Writes the file signature, then identical region tables at 192 KiB and 256 KiB with a 1 MiB BAT
// region at 3 MiB and a 1 MiB metadata region at 2 MiB, then a two-entry metadata table and the
// two items it points to.
Image vhdx(const VhdxShape& shape) {
  Image image;
  image.text(0, "vhdxfile").text(8, "T\0o\0l\0v\0e\0x\0");
  for (size_t table : {size_t{192 * 1024}, size_t{256 * 1024}}) {
    if (table == 192 * 1024 && shape.firstTableDamaged) {
      // A wrong table signature, so the size can only come from the table at 256 KiB; the damaged
      // case expects 3 GiB from it.
      image.text(table, "regX");
      continue;
    }
    image.text(table, "regi").little(table + 8, shape.regionEntries, 4);
    image.text(table + 16, kVhdxBatRegion).little(table + 32, 3 * 1024 * 1024, 8).little(table + 40, 1 << 20, 4);
    image.text(table + 48, kVhdxMetadataRegion).little(table + 64, kMetadataAt, 8).little(table + 72, 1 << 20, 4);
  }
  // The 2-byte entry count at offset 10 of the metadata header; the two entries follow at 32 and
  // 64.
  image.text(kMetadataAt, "metadata").little(kMetadataAt + 10, 2, 2);
  image.text(kMetadataAt + 32, kVhdxFileParameters).little(kMetadataAt + 48, 65536, 4).little(kMetadataAt + 52, 8, 4);
  image.text(kMetadataAt + 64, kVhdxDiskSize)
      .little(kMetadataAt + 80, shape.itemOffset, 4)
      .little(kMetadataAt + 84, 8, 4)
      .little(kMetadataAt + 88, shape.itemFlags, 4);
  image.little(kMetadataAt + 65536, 32 << 20, 4);  // the block size
  // The size is always written at 65536 + 8, whatever itemOffset says; with itemOffset = (1 << 20)
  // - 4, the 8-byte item would end 4 bytes past the 1 MiB region.
  return image.little(kMetadataAt + 65536 + 8, shape.size, 8);
}

// Every case uses the same name, so each write replaces the previous case's file.
std::string writeImage(const TempDir& dir, const std::string& name, const Image& image) {
  const std::string path = dir / name;
  std::ofstream(path, std::ios::binary) << image.bytes;
  return path;
}

}  // namespace

TEST(DiskImageSize, ReadsTheDiskSizeEachFormatRecords) {
  // Three extents of 4192256, 4192256 and 8192 sectors (one read-only, one tab-separated, one
  // FLAT) sum to 8392704 sectors, which is 4297064448 bytes; the lines that are not extents add
  // nothing.
  const std::string descriptor =
      "# Disk DescriptorFile\nversion=1\nCID=fffffffe\ncreateType=\"twoGbMaxExtentSparse\"\n\n# Extent description\n"
      "RW 4192256 SPARSE \"disk-s001.vmdk\"\n  RDONLY 4192256 SPARSE \"disk-s002.vmdk\"\nRW\t8192 FLAT \"tail.vmdk\" 0\n"
      "\nddb.virtualHWVersion = \"4\"\nddb.geometry.cylinders = \"1044\"\n";
  struct Case {
    const char* name;
    Image image;
    int64_t expected;
  };
  // Each case pairs a header with its expected size; "qcow version 1" keeps the 512 extra bytes,
  // showing the size is not rounded to a whole GiB.
  const std::vector<Case> cases = {
      {"qcow2 version 3", qcow(3, 20 * kGiB), 20 * kGiB},
      {"qcow version 1", qcow(1, 10 * kGiB + 512), 10 * kGiB + 512},
      {"VDI 1.1", vdi(0x00010001, 32 * kGiB), 32 * kGiB},
      {"VDI 0.0", vdi(0, 8 * kGiB), 8 * kGiB},
      {"VMDK sparse extent", vmdkSparse(125829120), 60 * kGiB},
      {"VMDK sparse extent with its descriptor inside", vmdkSparse(0, 1, 2).text(512, descriptor),
       (4192256 * 2 + 8192) * int64_t{512}},
      {"VMDK descriptor", Image().text(0, descriptor), (4192256 * 2 + 8192) * int64_t{512}},
      {"VHD (dynamic)", Image().text(0, "conectix").big(8, 2, 4).big(40, 127 * kGiB, 8).big(48, 127 * kGiB, 8),
       127 * kGiB},
      {"VHDX", vhdx({}), 64 * kGiB},
      {"VHDX whose first region table is damaged", vhdx({.size = 3 * kGiB, .firstTableDamaged = true}), 3 * kGiB},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = writeImage(dir, "image", c.image);
    EXPECT_EQ(readDiskImageVirtualSize(path), std::optional<int64_t>(c.expected)) << c.name;
  }
}

// Each header is wrong in exactly one way: 1 << 63 exceeds int64_t, 2^62 sectors × 512 overflows,
// a descriptor of 4096 sectors is 2 MiB, 5000 region entries is too many, and flag bit 0 marks a
// user's item.
TEST(DiskImageSize, DamagedOrForeignHeadersGiveNoSize) {
  struct Case {
    const char* name;
    Image image;
  };
  const std::vector<Case> cases = {
      {"empty", Image()},
      {"text", Image().text(0, "just some text, long enough to be looked at as a header\n")},
      {"a raw disk's boot sector", Image().little(510, 0xAA55, 2)},
      {"qcow2 cut short", Image().text(0, "QFI\xfb").big(4, 3, 4).big(24, 1, 4)},
      {"qcow2 of an unknown version", qcow(9, 20 * kGiB)},
      {"qcow2 of no size", qcow(3, 0)},
      {"qcow2 beyond any disk", qcow(3, uint64_t{1} << 63)},
      {"VDI of an unknown version", vdi(0x00020000, 8 * kGiB)},
      {"VMDK whose sectors overflow", vmdkSparse(uint64_t{1} << 62)},
      {"VMDK descriptor far beyond the file", vmdkSparse(0, uint64_t{1} << 61, 1)},
      {"VMDK descriptor larger than a read", vmdkSparse(0, 1, 4096)},
      {"VMDK descriptor whose extents overflow",
       vmdkSparse(0, 1, 1).text(512, "RW 99999999999999999999999 SPARSE \"a.vmdk\"\n")},
      {"VMDK descriptor without extents", Image().text(0, "# Disk DescriptorFile\nversion=1\n")},
      {"VHDX with too many regions", vhdx({.regionEntries = 5000})},
      {"VHDX whose size lies outside its metadata", vhdx({.itemOffset = (1 << 20) - 4})},
      {"VHDX whose only size is a user's item", vhdx({.itemFlags = 7})},
      {"VHDX of no size", vhdx({.size = 0})},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string path = writeImage(dir, "image", c.image);
    EXPECT_EQ(readDiskImageVirtualSize(path), std::nullopt) << c.name;
  }
}

// Only a path naming a regular file gives a size: a symlink to a valid image, a FIFO, a missing
// path and a directory all give nullopt.
TEST(DiskImageSize, ReadsOnlyARegularFileItself) {
  TempDir dir;
  const std::string image = writeImage(dir, "disk.qcow2", qcow(3, 20 * kGiB));
  ASSERT_EQ(::symlink(image.c_str(), (dir / "link.qcow2").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir / "pipe.qcow2").c_str(), 0600), 0);
  EXPECT_EQ(readDiskImageVirtualSize(image), 20 * kGiB);
  EXPECT_EQ(readDiskImageVirtualSize(dir / "link.qcow2"), std::nullopt);  // a link is not followed
  EXPECT_EQ(readDiskImageVirtualSize(dir / "pipe.qcow2"), std::nullopt);  // nor a pipe waited on
  EXPECT_EQ(readDiskImageVirtualSize(dir / "missing.qcow2"), std::nullopt);
  EXPECT_EQ(readDiskImageVirtualSize(dir.path()), std::nullopt);
}

// The callback serves slices of an in-memory VHDX and records each requested offset and length;
// parsing it must take at most four reads of at most 64 KiB each.
TEST(DiskImageSize, EveryReadIsBounded) {
  const Image image = vhdx({});
  std::vector<std::pair<uint64_t, size_t>> reads;
  const ImageReadAt read = [&](uint64_t offset, size_t length, std::string& out) {
    reads.emplace_back(offset, length);
    // An offset past the end returns true with empty data, so a short image is not reported as a
    // failed read.
    out = offset < image.bytes.size() ? image.bytes.substr(offset, length) : std::string();
    return true;
  };
  EXPECT_EQ(diskImageVirtualSize(read), 64 * kGiB);
  EXPECT_LE(reads.size(), 4u);
  for (const auto& [offset, length] : reads) EXPECT_LE(length, size_t{64 * 1024}) << offset;
  // A read that fails gives no size, rather than a guess.
  EXPECT_EQ(diskImageVirtualSize([](uint64_t, size_t, std::string&) { return false; }), std::nullopt);
}
