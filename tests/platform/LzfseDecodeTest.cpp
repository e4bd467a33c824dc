/*
 * Tests the LZFSE decoder: lzfseDecode on stored vectors and hand-built streams, and LzfseReader,
 * which hands out the output in pieces, against the whole decode. Small helpers write
 * little-endian fields and build the three block kinds: stored ("bvx-"), LZVN ("bvxn") and
 * compressed ("bvx2"). The compressed kind comes from Bvx2Block, whose frequency tables BitPacker
 * packs. A case changes one field of the default block and expects either a given output or a
 * refusal. The helpers never add the "bvx$" end marker; each caller appends it. Randomized tests
 * use fixed seeds, so a failing round repeats.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/lzfse/Lzfse.h"
#include "support/TestData.h"

using namespace tolvex;

namespace {

// Each vector is a pair: name.bin holds the expected output and name.lzfse the stream that decodes
// to it.
std::string vector(const std::string& name) { return test::testData("lzfse/" + name); }

const char* const kVectors[] = {"one",         "short-text",      "small-text", "text-200k",
                                "random-300k", "repetitive-1.6m", "records-2m"};

// Least significant byte first: 0x01020304 is written as 04 03 02 01.
void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}
// Only the low 16 bits of v are written; higher bits are dropped.
void put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v));
  out.push_back(static_cast<char>(v >> 8));
}
// Low 32 bits first, so all eight bytes are little-endian.
void put64(std::string& out, uint64_t v) {
  put32(out, static_cast<uint32_t>(v));
  put32(out, static_cast<uint32_t>(v >> 32));
}

// 12 bytes of header (magic, declared output size, payload size) and then the payload. Nothing
// checks that the payload fits the sizes, which lets cases write blocks that disagree with
// themselves.
std::string lzvnBlock(uint32_t rawSize, const std::string& payload) {
  std::string out = "bvxn";
  put32(out, rawSize);
  put32(out, static_cast<uint32_t>(payload.size()));
  return out + payload;
}
// 8 bytes of header (magic and length), then the data as it is.
std::string rawBlock(const std::string& data) {
  std::string out = "bvx-";
  put32(out, static_cast<uint32_t>(data.size()));
  return out + data;
}
// Every LZVN payload here ends with these eight bytes; the "no eos" and "eos cut short" cases drop
// all of them or the last one.
const std::string kEos("\x06\0\0\0\0\0\0\0", 8);

// A bit string written LSB-first, as the frequency tables of a bvx2 header are.
class BitPacker {
 public:
  // Bits go in from bit 0 of value upward. A new zero byte starts whenever count_ is a multiple of
  // 8, so writing 3 bits after 6 fills bits 6 and 7 of one byte and bit 0 of the next.
  void write(uint32_t value, unsigned bits) {
    for (unsigned i = 0; i < bits; ++i) {
      if (count_ % 8 == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() = static_cast<char>(bytes_.back() | (1 << (count_ % 8)));
      ++count_;
    }
  }
  // The low bits give v's range and the rest hold v minus the range's start. For example, 5 is
  // written as 3 | (1 << 3) = 11 in 5 bits, and 0 as two zero bits. The last form leaves 10 bits
  // for v - 24, so it reaches up to 1047.
  void frequency(uint32_t v) {
    if (v < 2)
      write(v << 1, 2);
    else if (v < 4)
      write(1 | ((v - 2) << 2), 3);
    else if (v < 8)
      write(3 | ((v - 4) << 3), 5);
    else if (v < 24)
      write(7 | ((v - 8) << 4), 8);
    else
      write(15 | ((v - 24) << 4), 14);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  // Bits written so far; the last byte holds count_ % 8 of them, with zeros above.
  size_t count_ = 0;
};

// Frequency indices in a header: L 0-19, M 20-39, D 40-103, literals 104-359.
constexpr int L(int s) { return s; }
constexpr int M(int s) { return 20 + s; }
constexpr int D(int s) { return 40 + s; }
// 104 + 256 = 360 indices, the length of the table that build() fills.
constexpr int Lit(int byte) { return 104 + byte; }

// A hand-made bvx2 block. By default every table has one symbol owning all its states, so no state
// bits are read: 4 literals "aaaa" (0 bits each), one triple L = 4, M = 3, D = 3, giving "aaaaaaa".
struct Bvx2Block {
  // 4 literals plus 3 matched bytes.
  uint32_t rawSize = 7;
  uint32_t literalCount = 4;
  uint32_t matchCount = 1;
  // Index and frequency pairs; any index not listed gets 0. The sums 64, 64, 256 and 1024 are the
  // sizes of the L, M, D and literal tables, as the "above the table size" cases show by going one
  // over.
  std::vector<std::pair<int, uint32_t>> freqs = {{L(4), 64}, {M(3), 64}, {D(3), 256}, {Lit('a'), 1024}};
  // Start states of the four literal streams, 10 bits each in the header.
  uint32_t literalStates[4] = {0, 0, 0, 0};
  uint32_t lState = 0, mState = 0, dState = 0;
  std::string literalPayload;
  // Stored plus 7 in the top 4 bits of a header word, so only -7 to 8 fit; lmdAdj is stored the
  // same way.
  int literalAdj = 0;
  // With one symbol per table no state bits are read, so these zero bytes only need to be present.
  // Some cases clear them or set the last one.
  std::string lmdPayload = std::string(8, '\0');
  int lmdAdj = 0;
  // Zero bytes after the packed tables, counted in the header size.
  int unusedTableBytes = 0;
  // Added to the declared header size only; the bytes written stay the same, so the header
  // disagrees with the data.
  int64_t headerSizeChange = 0;
  // Added to the declared lmd payload size only, as headerSizeChange is to the header size.
  int64_t lmdSizeChange = 0;
  // Writes no frequency bits at all, leaving a 32-byte header.
  bool noTables = false;

  std::string build() const {
    BitPacker tables;
    if (!noTables) {
      std::vector<uint32_t> f(360, 0);
      for (auto [i, v] : freqs) f[i] = v;
      for (uint32_t v : f) tables.frequency(v);
    }
    std::string tableBytes = tables.bytes() + std::string(unusedTableBytes, '\0');
    // The header is the magic, the raw size and three 64-bit words, 4 + 4 + 24 = 32 bytes, plus
    // the tables. Payloads are not counted, and only the low 32 bits of the size are stored.
    const uint64_t headerSize = 32 + tableBytes.size() + headerSizeChange;
    std::string out = "bvx2";
    put32(out, rawSize);
    // First word: literal count in bits 0-19, literal payload size in bits 20-39, triple count in
    // bits 40-59, adjusted literal bit count in bits 60-63.
    put64(out, uint64_t{literalCount} | (uint64_t{literalPayload.size()} << 20) | (uint64_t{matchCount} << 40) |
                   (uint64_t(literalAdj + 7) << 60));
    // Second word: the four literal states at bits 0, 10, 20 and 30, then the lmd payload size
    // (with lmdSizeChange) from bit 40, and lmdAdj + 7 on top.
    put64(out, uint64_t{literalStates[0]} | (uint64_t{literalStates[1]} << 10) | (uint64_t{literalStates[2]} << 20) |
                   (uint64_t{literalStates[3]} << 30) | (uint64_t(lmdPayload.size() + lmdSizeChange) << 40) |
                   (uint64_t(lmdAdj + 7) << 60));
    // Third word: header size in bits 0-31, then the L, M and D states at bits 32, 42 and 52.
    put64(out,
          (headerSize & 0xFFFFFFFF) | (uint64_t{lState} << 32) | (uint64_t{mState} << 42) | (uint64_t{dState} << 52));
    // Header and tables, then the literal payload, then the lmd payload.
    return out + tableBytes + literalPayload + lmdPayload;
  }
};

}  // namespace

TEST(LzfseDecode, EveryVectorDecodesToItsInput) {
  for (const char* name : kVectors) {
    SCOPED_TRACE(name);
    const std::string expected = vector(std::string(name) + ".bin");
    const auto decoded = lzfseDecode(vector(std::string(name) + ".lzfse"));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->size(), expected.size());
    // Compared with EXPECT_TRUE rather than EXPECT_EQ, so a mismatch does not print megabytes of
    // output.
    EXPECT_TRUE(*decoded == expected);
  }
}

// The plain-header form of an LZFSE block: text-200k's single block with its 772-byte header written
// out field by field (the values of its packed header).
TEST(LzfseDecode, PlainHeaderBlock) {
  const std::string packed = vector("text-200k.lzfse");
  // 177 bytes come before the payloads, then 81 + 1101 payload bytes and 4 for "bvx$": 177 + 1182
  // + 4 = 1363. The vector is one block and the end marker.
  ASSERT_EQ(packed.size(), 1363u);
  const uint16_t lFreq[20] = {55, 2, 0, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1};
  const uint16_t mFreq[20] = {1, 0, 0, 0, 0, 0, 5, 8, 4, 2, 6, 1, 3, 5, 2, 1, 12, 5, 0, 9};
  const uint16_t dFreq[43] = {31, 1,  0,  0,  0, 6, 1, 3, 6, 7, 3, 2, 11, 10, 8, 8, 17, 15, 9, 11, 12, 11,
                              10, 10, 13, 12, 9, 5, 8, 6, 2, 2, 1, 0, 0,  1,  1, 1, 1,  0,  1, 0,  1};
  const std::pair<char, uint16_t> literalFreq[] = {
      {'\0', 15}, {' ', 59}, {'.', 37}, {'A', 7},  {'C', 7},  {'D', 22},  {'L', 15}, {'M', 7},  {'S', 7},
      {'T', 7},   {'U', 7},  {'_', 7},  {'a', 59}, {'b', 7},  {'c', 29},  {'d', 37}, {'e', 80}, {'f', 7},
      {'g', 7},   {'h', 29}, {'i', 44}, {'j', 7},  {'l', 22}, {'m', 29},  {'n', 22}, {'o', 73}, {'p', 59},
      {'r', 51},  {'s', 44}, {'t', 44}, {'u', 22}, {'v', 15}, {'x', 133}, {'y', 7}};
  // Only literalAdj and the first literal state vary. The fixed part is 4 + 7 × 4 + 4 × 2 + 4 + 3
  // × 2 = 50 bytes, the 20 + 20 + 64 + 256 frequencies take 720, and 2 zero bytes follow, 772 in
  // all.
  auto header = [&](int32_t literalAdj, uint32_t literalState0) {
    std::string h = "bvx1";
    put32(h, 200000);
    put32(h, 81 + 1101);
    put32(h, 140);
    put32(h, 589);
    put32(h, 81);
    put32(h, 1101);
    put32(h, static_cast<uint32_t>(literalAdj));
    for (uint32_t s : {literalState0, 626u, 534u, 85u}) put16(h, s);
    put32(h, static_cast<uint32_t>(-3));
    for (uint32_t s : {63u, 16u, 47u}) put16(h, s);
    for (uint16_t f : lFreq) put16(h, f);
    for (uint16_t f : mFreq) put16(h, f);
    // The D table has 64 entries; dFreq gives the first 43 and the rest are 0.
    for (int i = 0; i < 64; ++i) put16(h, i < 43 ? dFreq[i] : 0);
    std::vector<uint16_t> lit(256, 0);
    // Going through uint8_t keeps each character in 0-255 whether char is signed or not.
    for (auto [c, f] : literalFreq) lit[static_cast<uint8_t>(c)] = f;
    for (uint16_t f : lit) put16(h, f);
    h += std::string(2, '\0');
    EXPECT_EQ(h.size(), 772u);
    return h;
  };
  // The payloads are taken from the packed block unchanged, so only the header form differs.
  const std::string payloads = packed.substr(177, 81 + 1101);
  const auto decoded = lzfseDecode(header(-2, 277) + payloads + "bvx$");
  ASSERT_TRUE(decoded.has_value());
  EXPECT_TRUE(*decoded == vector("text-200k.bin"));

  // The plain header's adjustments and states are full integers: out-of-range values are refused.
  EXPECT_FALSE(lzfseDecode(header(-8, 277) + payloads + "bvx$"));
  // 1 is above the adjustment range, as -8 is below it.
  EXPECT_FALSE(lzfseDecode(header(1, 277) + payloads + "bvx$"));
  // 1024 is one past the last of the 1024 literal states.
  EXPECT_FALSE(lzfseDecode(header(-2, 1024) + payloads + "bvx$"));
  // One header byte short, with no payloads or end marker after it.
  EXPECT_FALSE(lzfseDecode(header(-2, 277).substr(0, 771)));
}

TEST(LzfseDecode, StreamFraming) {
  struct Case {
    const char* what;
    std::string stream;
    std::optional<std::string> expected;
  };
  // nullopt means refused. The fourth case's LZVN block copies all 8 bytes from the stored block
  // before it. The "beyond the data" case declares 0x64 = 100 bytes and gives 5.
  const Case cases[] = {
      {"end marker alone", "bvx$", ""},
      {"empty uncompressed block", rawBlock("") + "bvx$", ""},
      {"bytes after the end marker are ignored", rawBlock("ab") + "bvx$garbage", "ab"},
      {"blocks of different kinds in a row, a match reaching into the block before",
       rawBlock("abcdefgh") + lzvnBlock(8, "\x28\x08" + kEos) + rawBlock("!") + "bvx$", "abcdefghabcdefgh!"},
      {"empty input", "", std::nullopt},
      {"three bytes", "bvx", std::nullopt},
      {"no end marker", rawBlock("a"), std::nullopt},
      {"end marker cut short", rawBlock("a") + "bvx", std::nullopt},
      {"unknown magic", "bvx3" + std::string(8, '\0') + "bvx$", std::nullopt},
      {"magic in the wrong case", "BVX$", std::nullopt},
      {"uncompressed size beyond the data", "bvx-\x64\0\0\0abcde" + std::string("bvx$"), std::nullopt},
      {"uncompressed size of 4 GiB", std::string("bvx-\xFF\xFF\xFF\xFF", 8) + "bvx$", std::nullopt},
      {"uncompressed header cut short", std::string("bvx-\x01\0", 6), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Comparing optionals checks presence too, so an empty output where a refusal is expected
    // fails.
    EXPECT_EQ(lzfseDecode(c.stream), c.expected);
  }
}

TEST(LzfseDecode, LzvnBlocks) {
  struct Case {
    const char* what;
    std::string stream;
    std::optional<std::string> expected;
  };
  // The "literals only" case shows this is an instruction giving the three bytes "abc".
  const std::string abc =
      "\xE3"
      "abc";
  // Declared sizes must match the output exactly: one byte more or fewer is refused. In the last
  // case the 24-byte block is cut to 14 bytes, leaving 2 of its 12 payload bytes.
  const Case cases[] = {
      {"literals only", lzvnBlock(3, abc + kEos), "abc"},
      {"no-op before an instruction", lzvnBlock(3, "\x0E" + abc + kEos), "abc"},
      {"overlapping match repeats the last bytes", lzvnBlock(9, abc + std::string("\x18\x03", 2) + kEos), "abcabcabc"},
      {"short match at the previous distance", lzvnBlock(11, abc + std::string("\x00\x03", 2) + "\xF5" + kEos),
       "abcabcabcab"},
      {"distance before the start of the output", lzvnBlock(6, abc + std::string("\x00\x05", 2) + kEos), std::nullopt},
      {"distance zero", lzvnBlock(6, abc + std::string("\x00\x00", 2) + kEos), std::nullopt},
      {"short match before any distance", lzvnBlock(6, abc + "\xF3" + kEos), std::nullopt},
      {"previous-distance opcode before any distance", lzvnBlock(4, "\x46x" + kEos), std::nullopt},
      {"undefined opcode 0x70", lzvnBlock(3, abc + "\x70" + kEos), std::nullopt},
      {"undefined opcode 0x1E", lzvnBlock(3, "\x1E" + abc + kEos), std::nullopt},
      {"payload left after the eos", lzvnBlock(3, abc + kEos + "x"), std::nullopt},
      {"no eos", lzvnBlock(3, abc), std::nullopt},
      {"eos cut short", lzvnBlock(3, abc + kEos.substr(0, 7)), std::nullopt},
      {"no-op as the last byte", lzvnBlock(3, abc + "\x0E"), std::nullopt},
      {"literals running past the payload",
       lzvnBlock(5,
                 "\xE5"
                 "ab"),
       std::nullopt},
      {"empty block", lzvnBlock(0, kEos), std::nullopt},
      {"declared size larger than produced", lzvnBlock(4, abc + kEos), std::nullopt},
      {"declared size smaller than produced", lzvnBlock(2, abc + kEos), std::nullopt},
      {"declared size no payload can produce", lzvnBlock(0xFFFFFFFF, abc + kEos), std::nullopt},
      {"payload size beyond the data", lzvnBlock(3, abc + kEos).substr(0, 14), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The end marker is added here, so each case tests its block alone.
    EXPECT_EQ(lzfseDecode(c.stream + "bvx$"), c.expected);
  }
}

namespace {

// A block made by hand, changed by `change`, after the blocks `before`, decodes to `expected` (none:
// the stream is refused).
struct LzfseBlockCase {
  const char* what;
  std::function<void(Bvx2Block&)> change;
  std::optional<std::string> expected;
  // Blocks put ahead of the hand-made one, so its matches can reach back into their output.
  std::string before = "";
};

void expectBlocksDecode(const std::vector<LzfseBlockCase>& cases) {
  for (const LzfseBlockCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh default block for each case, so changes never carry over.
    Bvx2Block block;
    c.change(block);
    EXPECT_EQ(lzfseDecode(c.before + block.build() + "bvx$"), c.expected);
  }
}

}  // namespace

TEST(LzfseDecode, LzfseBlocks) {
  expectBlocksDecode({
      {"hand-made block", [](Bvx2Block&) {}, "aaaaaaa"},
      {"repeated distance",
       [](Bvx2Block& b) {
         // Two triples of 4 literals and 3 matched bytes each: 8 literals and 2 × 7 = 14 bytes.
         b.matchCount = 2, b.literalCount = 8, b.rawSize = 14;
         b.freqs = {{L(4), 64}, {M(3), 64}, {D(0), 128}, {D(3), 128}, {Lit('a'), 1024}};
         b.dState = 128;  // D = 3 first (1 state bit), then state 0 or 1: repeat
       },
       std::string(14, 'a')},
      {"frequencies below the table size",
       [](Bvx2Block& b) {
         // Accepted with the start state 0. The same table with lState 40 is refused below.
         b.freqs[0] = {L(4), 32};
       },
       "aaaaaaa"},
      {"match reaching into the previous block",
       [](Bvx2Block& b) {
         // Here "xyz" comes from the stored block before, so the three matched bytes "yza" start
         // before this block's own output.
         b.freqs[2] = {D(5), 256};
       },
       "xyzaaaayza", rawBlock("xyz")},
      {"no tables and nothing in the block",
       [](Bvx2Block& b) { b.noTables = true, b.rawSize = 0, b.literalCount = 0, b.matchCount = 0; }, ""},
  });
}

TEST(LzfseDecode, DamagedLzfseBlocksAreRefused) {
  expectBlocksDecode({
      {"distance before the start of the output",
       [](Bvx2Block& b) {
         // The same change is accepted above where "xyz" came first; alone, the distance lands
         // before the output's start.
         b.freqs[2] = {D(5), 256};
       },
       std::nullopt},
      {"distance beyond the output with no match",
       [](Bvx2Block& b) {
         // M 0 makes the triple copy nothing, yet its distance is still checked against the 4
         // bytes there.
         b.freqs[1] = {M(0), 64}, b.freqs[2] = {D(12), 256}, b.rawSize = 4;
       },
       std::nullopt},
      {"repeat in the first triple",
       [](Bvx2Block& b) {
         // D 0 repeats the previous distance, as the "repeated distance" case uses it, and a first
         // triple has none.
         b.freqs[2] = {D(0), 256};
       },
       std::nullopt},
      {"literals running past those decoded",
       [](Bvx2Block& b) {
         // L 8 asks for 8 literals when 4 are decoded; rawSize 11 = 8 + 3, so only the literal
         // shortage is wrong.
         b.freqs[0] = {L(8), 64}, b.rawSize = 11;
       },
       std::nullopt},
      {"declared size larger than produced", [](Bvx2Block& b) { b.rawSize = 8; }, std::nullopt},
      {"declared size smaller than produced", [](Bvx2Block& b) { b.rawSize = 6; }, std::nullopt},
      {"declared size no block can produce", [](Bvx2Block& b) { b.rawSize = 0xFFFFFFFF; }, std::nullopt},
      {"frequency sum above the table size",
       [](Bvx2Block& b) {
         // One over the L table's 64 states.
         b.freqs[0] = {L(4), 65};
       },
       std::nullopt},
      {"literal frequency sum above the table size",
       [](Bvx2Block& b) {
         // One literal state over the 1024 already given to 'a'.
         b.freqs.push_back({Lit('b'), 1});
       },
       std::nullopt},
      {"state landing on an undefined entry",
       [](Bvx2Block& b) {
         // With 32 of 64 states given out, state 40 has no symbol.
         b.freqs[0] = {L(4), 32}, b.lState = 40;
       },
       std::nullopt},
      {"L state out of range", [](Bvx2Block& b) { b.lState = 64; }, std::nullopt},
      {"D state out of range", [](Bvx2Block& b) { b.dState = 256; }, std::nullopt},
      {"too many literals", [](Bvx2Block& b) { b.literalCount = 40004; }, std::nullopt},
      {"too many triples", [](Bvx2Block& b) { b.matchCount = 10001; }, std::nullopt},
      // Work that no output pays for: a damaged archive is read at every start, and small blocks like
      // these made the decoder work a thousand times their size for nothing.
      {"more literals than the block produces", [](Bvx2Block& b) { b.literalCount = 40000; }, std::nullopt},
      {"more triples than the block produces bytes",
       [](Bvx2Block& b) {
         // L 0 and M 0 make each of the 10000 triples produce nothing. The default block before
         // gives distance 3 bytes to point at, so only the unpaid work is left to refuse.
         b.freqs = {{L(0), 64}, {M(0), 64}, {D(3), 256}, {Lit('a'), 1024}};
         b.literalCount = 0, b.matchCount = 10000, b.rawSize = 0;
       },
       std::nullopt, Bvx2Block{}.build()},
      {"header size below 32", [](Bvx2Block& b) { b.noTables = true, b.headerSizeChange = -1; }, std::nullopt},
      {"header size zero and nothing else",
       [](Bvx2Block& b) { b.noTables = true, b.headerSizeChange = -32, b.lmdPayload.clear(); }, std::nullopt},
      {"header size beyond the data", [](Bvx2Block& b) { b.headerSizeChange = 1 << 20; }, std::nullopt},
      {"a whole unused byte after the tables", [](Bvx2Block& b) { b.unusedTableBytes = 1; }, std::nullopt},
      {"tables cut short", [](Bvx2Block& b) { b.headerSizeChange = -1; }, std::nullopt},
      {"triples without tables", [](Bvx2Block& b) { b.noTables = true; }, std::nullopt},
      {"payload beyond the data", [](Bvx2Block& b) { b.lmdSizeChange = 1; }, std::nullopt},
      {"nonzero padding bits", [](Bvx2Block& b) { b.lmdAdj = -1, b.lmdPayload[7] = '\x80'; }, std::nullopt},
      {"bit stream running out",
       [](Bvx2Block& b) {
         // The lmd payload is emptied, leaving no bits for the triple to read.
         b.freqs[2] = {D(12), 256}, b.lmdPayload.clear();
       },
       std::nullopt},
      {"literal bit stream running out",
       [](Bvx2Block& b) {
         // Two literal symbols of 512 states each mean every literal needs a state bit, but the
         // literal payload is empty.
         b.freqs[3] = {Lit('a'), 512}, b.freqs.push_back({Lit('b'), 512});
       },
       std::nullopt},
  });
}

// Every proper prefix of a valid stream is refused (the end marker is missing at least).
TEST(LzfseDecode, EveryTruncationFails) {
  for (const char* name : {"one", "short-text", "small-text", "text-200k"}) {
    SCOPED_TRACE(name);
    const std::string stream = vector(std::string(name) + ".lzfse");
    // Lengths from 0 to one short of the whole; ASSERT stops at the first prefix accepted.
    for (size_t n = 0; n < stream.size(); ++n) ASSERT_FALSE(lzfseDecode(std::string_view(stream).substr(0, n))) << n;
  }
}

// Damaged streams give an answer (usually none) and nothing else: the sanitizer builds check that no
// damage makes the decoder read or write outside its buffers.
TEST(LzfseDecode, DamagedStreamsAreHandled) {
  // A fixed seed gives the same damage on each run.
  std::mt19937 random(12345);
  for (const char* name : {"small-text", "text-200k", "repetitive-1.6m"}) {
    SCOPED_TRACE(name);
    const std::string stream = vector(std::string(name) + ".lzfse");
    for (int round = 0; round < 300; ++round) {
      std::string damaged = stream;
      // One to four changes per round, each either one flipped bit or a random byte.
      const int changes = 1 + static_cast<int>(random() % 4);
      for (int i = 0; i < changes; ++i) {
        const size_t at = random() % damaged.size();
        if (random() % 2)
          damaged[at] = static_cast<char>(damaged[at] ^ (1 << (random() % 8)));
        else
          damaged[at] = static_cast<char>(random());
      }
      const auto decoded = lzfseDecode(damaged);
      if (decoded) {
        // Any damaged stream that still decodes must stay within 64 MiB of output.
        EXPECT_LE(decoded->size(), 64u << 20);
      }
    }
  }
}

TEST(LzfseDecode, OutputLimit) {
  const std::string stream = vector("text-200k.lzfse");
  EXPECT_FALSE(lzfseDecode(stream, 199999));
  // The limit counts inclusively: exactly 200000 bytes is allowed and 199999 is not.
  ASSERT_TRUE(lzfseDecode(stream, 200000));
  EXPECT_EQ(lzfseDecode(stream, 200000)->size(), 200000u);
}

// A block producing more than the room made up front (32 MiB) grows its output as it goes.
TEST(LzfseDecode, LargeBlockGrowsItsOutput) {
  std::string payload =
      "\xE1"
      "a"
      "\x38\x01";                     // 'a', then 10 bytes from 1 back
  const size_t longMatches = 124000;  // 271 bytes each at the same distance
  for (size_t i = 0; i < longMatches; ++i) payload += "\xF0\xFF";
  payload += kEos;
  // 'a' and its 10 copies give 11, and 124000 × 271 = 33604000 more, 33604011 in all, above 32 MiB
  // = 33554432.
  const uint32_t size = static_cast<uint32_t>(11 + 271 * longMatches);
  ASSERT_GT(size, 32u << 20);
  // The stored "xy" comes first, so the output is size + 2 bytes and the check starts at index 2.
  const auto decoded = lzfseDecode(rawBlock("xy") + lzvnBlock(size, payload) + "bvx$");
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->size(), size + 2u);
  EXPECT_EQ(decoded->find_first_not_of('a', 2), std::string::npos);
  // One declared byte more than the payload makes is refused even at this size.
  EXPECT_FALSE(lzfseDecode(lzvnBlock(size + 1, payload) + "bvx$"));
}

namespace {

// Everything a reader gives, taken in pieces of changing sizes (some far larger than a block), then
// the rest of the stream checked; none when either step refuses it.
std::optional<std::string> readInPieces(std::string_view stream, std::mt19937& random, size_t limit = kLzfseNoLimit,
                                        LzfseReader::Decoding decoding = LzfseReader::Decoding::asTaken) {
  LzfseReader reader(stream, limit, decoding);
  std::string out;
  for (;;) {
    // One time in four the piece is up to 299999 bytes, otherwise under 100.
    const size_t n = random() % 4 == 0 ? random() % 300000 : random() % 100;
    const uint8_t* piece = reader.take(n);
    // The first refusal ends the loop.
    if (!piece) break;
    out.append(reinterpret_cast<const char*>(piece), n);
  }
  // The last piece asked for more than was left: take the rest one byte at a time.
  while (const uint8_t* byte = reader.take(1)) out.push_back(static_cast<char>(*byte));
  // finish() decides whether the rest of the stream is sound; pieces already taken do not count as
  // success.
  if (!reader.finish()) return std::nullopt;
  return out;
}

}  // namespace

// Piece by piece the output is the whole decode's, also where matches reach back across the output
// already let go (a long stream of records that repeat from up to 200 KB back), and the same streams
// are refused: cut short, damaged, or past the output limit. The same holds when the decoding runs
// on a thread of its own, ahead of the reader.
class LzfsePieces : public ::testing::TestWithParam<LzfseReader::Decoding> {};

TEST_P(LzfsePieces, AgreeWithTheWholeDecode) {
  const LzfseReader::Decoding decoding = GetParam();
  std::mt19937 random(7);
  std::string records;
  // After 300000 bytes, one step in three copies 8 to 127 bytes from up to 200000 back. Every
  // other step adds a "node-" record with 1 to 8 filler bytes.
  while (records.size() < (12u << 20)) {
    if (records.size() > 300000 && random() % 3 == 0) {
      const size_t back = 1 + random() % 200000;
      records += records.substr(records.size() - back, 8 + random() % 120);
    } else {
      records += "node-" + std::to_string(random() % 100000) + std::string(1 + random() % 8, '\x01');
    }
  }
  std::vector<std::pair<std::string, std::string>> streams;  // stream, its output
  // The records go through lzfseEncode, and every stored vector is added with its expected output.
  streams.emplace_back(lzfseEncode(records), records);
  for (const char* name : kVectors)
    streams.emplace_back(vector(std::string(name) + ".lzfse"), vector(std::string(name) + ".bin"));

  for (const auto& [stream, expected] : streams) {
    SCOPED_TRACE(expected.size());
    const auto whole = readInPieces(stream, random, kLzfseNoLimit, decoding);
    ASSERT_TRUE(whole.has_value());
    EXPECT_TRUE(*whole == expected);
    // What the headers announce is what is left to take.
    LzfseReader reader(stream, kLzfseNoLimit, decoding);
    // Checked only when one byte could be taken, so an empty output skips it.
    if (reader.take(1)) {
      EXPECT_EQ(reader.announcedLeft(), expected.size() - 1);
    }
    // An output limit equal to the size passes; one byte less must be refused.
    EXPECT_TRUE(readInPieces(stream, random, expected.size(), decoding).has_value());
    if (!expected.empty()) {
      EXPECT_FALSE(readInPieces(stream, random, expected.size() - 1, decoding));
    }
    // Cut to nothing, to a third, and one byte short.
    for (size_t cut : {size_t{0}, stream.size() / 3, stream.size() - 1})
      EXPECT_FALSE(readInPieces(std::string_view(stream).substr(0, cut), random, kLzfseNoLimit, decoding)) << cut;
  }
  const std::string stream = vector("text-200k.lzfse");
  // 200 single-bit flips of one vector: the reader and the whole decode must agree on refusal and,
  // where both decode, on every byte.
  for (int round = 0; round < 200; ++round) {
    std::string damaged = stream;
    damaged[random() % damaged.size()] ^= static_cast<char>(1 << (random() % 8));
    const auto whole = lzfseDecode(damaged);
    const auto pieces = readInPieces(damaged, random, kLzfseNoLimit, decoding);
    ASSERT_EQ(pieces.has_value(), whole.has_value()) << round;
    if (whole) {
      EXPECT_TRUE(*pieces == *whole);
    }
  }
}

// A reader let go in the middle of a long stream, with its decoding thread waiting ahead, ends at once.
TEST_P(LzfsePieces, LetGoInTheMiddle) {
  std::string data;
  for (size_t i = 0; data.size() < (12u << 20); ++i) data += "entry " + std::to_string(i * 7919 % 100003) + "\n";
  const std::string stream = lzfseEncode(data);
  // Nothing taken, one byte, then 5 MiB. Each reader goes out of scope with most of the 12 MiB
  // untaken and finish() never called.
  for (size_t taken : {size_t{0}, size_t{1}, size_t{5} << 20}) {
    LzfseReader reader(stream, kLzfseNoLimit, GetParam());
    if (taken > 0) {
      const uint8_t* piece = reader.take(taken);
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(piece), taken), std::string_view(data).substr(0, taken));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Decoding, LzfsePieces,
                         ::testing::Values(LzfseReader::Decoding::asTaken, LzfseReader::Decoding::onItsOwnThread),
                         [](const auto& info) {
                           // Names the two instances by their decoding mode in test output.
                           return info.param == LzfseReader::Decoding::asTaken ? "AsTaken" : "OnItsOwnThread";
                         });
