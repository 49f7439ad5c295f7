/*
 * Checks encodeLf and decodeLf against one byte layout: a 139-byte header, a cell block whose
 * length follows from the field size word, and an optional 8-byte trailer that starts with "L2".
 * The tests build their input with distinctPattern, then either send it through both functions and
 * compare with expectSame, or look at single bytes and error texts. Expected offsets and sizes are
 * written as plain numbers, so a changed layout constant in the codec makes a test fail instead of
 * moving the expectation along with it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "life/lf_codec.h"

namespace {

// A pattern whose every field holds a value of its own, so that a field read
// from or written to the wrong place shows.
LfPattern distinctPattern(int fieldSize, bool trailer) {
  LfPattern p;
  for (int n = 0; n < LF_DESCRIPTION_LINES; ++n) {
    std::memset(p.description[n], 'a' + n, LF_LINE_BYTES);
    p.description[n][10] = '\0';  // bytes after the terminator are kept too
  }
  // Password bytes are held as they stand in the file. The offset test expects ~'p' at byte 100,
  // so the codec must pass them on without inverting them.
  for (int k = 0; k < LF_PASSWORD_BYTES; ++k) p.password[k] = static_cast<char>(~('p' + k));
  p.colourStep = 0x0163;
  p.fieldSize = static_cast<int16_t>(fieldSize);
  // The three rule tables get separate ranges, so swapped tables show. The values also go beyond 0
  // and 1, so a codec that reduced them to flags would fail.
  for (int k = 0; k < 8; ++k) p.rule.neighbours[k] = static_cast<uint8_t>(0x10 + k);
  for (int k = 0; k < 9; ++k) p.rule.birth[k] = static_cast<uint8_t>(0x20 + k);
  for (int k = 0; k < 9; ++k) p.rule.survival[k] = static_cast<uint8_t>(0x30 + k);
  p.cells.resize(lfFileBytes(fieldSize, false) - LF_HEADER_BYTES);
  // Neighbouring bytes differ by 7 modulo 256, so a block shifted by one byte shows, and "L2"
  // (0x4C, 0x32) cannot turn up among these cells by chance.
  for (size_t k = 0; k < p.cells.size(); ++k) p.cells[k] = static_cast<uint8_t>(k * 7 + 1);
  p.hasTrailer = trailer;
  // A negative value checks the sign on the way back: -2 is written as FE FF and must not return
  // as 65534.
  p.paletteRotation = -2;
  p.colourCycling = 0x0201;
  p.colourScheme = 15;
  return p;
}

void expectSame(const LfPattern& a, const LfPattern& b) {
  EXPECT_EQ(0, std::memcmp(a.description, b.description, sizeof a.description));
  EXPECT_EQ(0, std::memcmp(a.password, b.password, sizeof a.password));
  EXPECT_EQ(a.colourStep, b.colourStep);
  EXPECT_EQ(a.fieldSize, b.fieldSize);
  EXPECT_EQ(0, std::memcmp(a.rule.neighbours, b.rule.neighbours, sizeof a.rule.neighbours));
  EXPECT_EQ(0, std::memcmp(a.rule.birth, b.rule.birth, sizeof a.rule.birth));
  EXPECT_EQ(0, std::memcmp(a.rule.survival, b.rule.survival, sizeof a.rule.survival));
  EXPECT_EQ(a.cells, b.cells);
  EXPECT_EQ(a.hasTrailer, b.hasTrailer);
  // Without a trailer the file has no place for these three values, so the original's settings are
  // not expected back.
  if (a.hasTrailer) {
    EXPECT_EQ(a.paletteRotation, b.paletteRotation);
    EXPECT_EQ(a.colourCycling, b.colourCycling);
    EXPECT_EQ(a.colourScheme, b.colourScheme);
  }
}

bool decode(const std::vector<uint8_t>& bytes, LfPattern* p, std::string* error) {
  return decodeLf(bytes.data(), bytes.size(), p, error);
}

TEST(LfCodec, EveryFieldSizeWithAndWithoutTrailerRoundTrips) {
  const struct {
    int fieldSize;
    size_t cellBytes;
  } sizes[] = {{0, 320}, {1, 1296}, {2, 5184}};
  for (const auto& s : sizes)
    for (bool trailer : {true, false}) {
      SCOPED_TRACE("field size " + std::to_string(s.fieldSize) + (trailer ? " with" : " without") +
                   " trailer");
      const LfPattern original = distinctPattern(s.fieldSize, trailer);
      const std::vector<uint8_t> bytes = encodeLf(original);
      // One bit per cell gives the block sizes: 64 * 40 / 8 = 320, 128 * 81 / 8 = 1296 and 256 *
      // 162 / 8 = 5184. The large field with a trailer is 139 + 320 + 8 = 467 bytes.
      ASSERT_EQ(bytes.size(), 139 + s.cellBytes + (trailer ? 8 : 0));
      LfPattern read;
      std::string error;
      ASSERT_TRUE(decode(bytes, &read, &error)) << error;
      expectSame(original, read);
      EXPECT_EQ(encodeLf(read), bytes);
    }
}

TEST(LfCodec, FieldsSitAtTheirOffsetsLowByteFirst) {
  const LfPattern p = distinctPattern(0, true);
  const std::vector<uint8_t> b = encodeLf(p);
  EXPECT_EQ(b[0], 'a');
  EXPECT_EQ(b[25], 'b');
  EXPECT_EQ(b[75 + 10], 0);
  EXPECT_EQ(b[100], static_cast<uint8_t>(~'p'));
  EXPECT_EQ(b[109], 0x63);  // colour step 0x0163
  EXPECT_EQ(b[110], 0x01);
  EXPECT_EQ(b[111], 0x00);  // field size
  EXPECT_EQ(b[112], 0x00);
  EXPECT_EQ(b[113], 0x10);
  EXPECT_EQ(b[120], 0x17);
  EXPECT_EQ(b[121], 0x20);
  EXPECT_EQ(b[129], 0x28);
  EXPECT_EQ(b[130], 0x30);
  EXPECT_EQ(b[138], 0x38);
  EXPECT_EQ(b[139], p.cells[0]);
  // The last cell byte is at 139 + 319 = 458, so the trailer begins at 459.
  EXPECT_EQ(b[458], p.cells[319]);
  const std::vector<uint8_t> trailer(b.begin() + 459, b.end());
  EXPECT_EQ(trailer, (std::vector<uint8_t>{'L', '2', 0xFE, 0xFF, 0x01, 0x02, 0x0F, 0x00}));
}

TEST(LfCodec, TrailerIsReadFromTheLastEightBytes) {
  // A file longer than its layout: the cell block is read at 139, the
  // trailer where "L2" stands 8 bytes before the end.
  std::vector<uint8_t> bytes = encodeLf(distinctPattern(1, false));
  // The cells end at 139 + 1296 = 1435. Two filler bytes follow, which puts "L2" at 1437 in a file
  // of 1445 bytes; a reader looking right behind the cells would find 0xAA.
  bytes.insert(bytes.end(), {0xAA, 0xBB, 'L', '2', 1, 0, 0, 0, 7, 0});
  LfPattern p;
  std::string error;
  ASSERT_TRUE(decode(bytes, &p, &error)) << error;
  EXPECT_TRUE(p.hasTrailer);
  EXPECT_EQ(p.paletteRotation, 1);
  EXPECT_EQ(p.colourCycling, 0);
  EXPECT_EQ(p.colourScheme, 7);
  EXPECT_EQ(p.cells, distinctPattern(1, false).cells);
}

TEST(LfCodec, LTwoInsideTheCellsOfAFileWithoutTrailerIsCells) {
  // A bare 64x40 file whose cell bytes 8 before the end happen to read "L2":
  // there is no room for a trailer after the cell block, so these are cells.
  LfPattern bare = distinctPattern(0, false);
  // Cell 312 lands at byte 139 + 312 = 451, which is 459 - 8, just where a trailer would start.
  bare.cells[312] = 'L';
  bare.cells[313] = '2';
  const std::vector<uint8_t> bytes = encodeLf(bare);
  ASSERT_EQ(bytes.size(), 459u);
  ASSERT_EQ(bytes[451], 'L');
  LfPattern p;
  std::string error;
  ASSERT_TRUE(decode(bytes, &p, &error)) << error;
  EXPECT_FALSE(p.hasTrailer);
  EXPECT_EQ(p.cells, bare.cells);
}

TEST(LfCodec, RefusesFilesThatDoNotHoldTheirLayout) {
  auto withFieldSize = [](int16_t word, size_t size) {
    std::vector<uint8_t> b(size, 0);
    // A shorter buffer has no bytes 111 and 112 to write to; the empty case of the table does not
    // use this helper at all.
    if (size >= 113) {
      b[111] = static_cast<uint8_t>(word & 0xFF);
      b[112] = static_cast<uint8_t>((word >> 8) & 0xFF);
    }
    return b;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "file is 0 bytes, shorter than the 139-byte header"},
      {"header cut", withFieldSize(0, 138), "file is 138 bytes, shorter than the 139-byte header"},
      {"field size 3", withFieldSize(3, 467), "field size word is 3, not 0, 1 or 2"},
      {"field size -1", withFieldSize(-1, 467), "field size word is -1, not 0, 1 or 2"},
      {"large cells cut", withFieldSize(0, 458),
       "file is 458 bytes, shorter than the 459 bytes of a 64x40 pattern"},
      {"medium cells cut", withFieldSize(1, 467),
       "file is 467 bytes, shorter than the 1435 bytes of a 128x81 pattern"},
      {"small header only", withFieldSize(2, 139),
       "file is 139 bytes, shorter than the 5323 bytes of a 256x162 pattern"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The target starts out filled and with a trailer, so a decoder that stored header fields
    // before it checked the length would be caught.
    LfPattern p = distinctPattern(2, true);
    const LfPattern before = p;
    std::string error;
    EXPECT_FALSE(decode(c.bytes, &p, &error));
    EXPECT_EQ(error, c.reason);
    expectSame(before, p);  // a refused file leaves the pattern alone
  }
}

TEST(LfCodec, EncoderWritesExactlyTheFieldsCellBlock) {
  LfPattern p = distinctPattern(0, true);
  // Too few cells are filled up with zeros: byte 148 is the tenth cell, and 149 to 458 must be 0.
  p.cells.resize(10);
  std::vector<uint8_t> bytes = encodeLf(p);
  ASSERT_EQ(bytes.size(), 467u);
  EXPECT_EQ(bytes[139 + 9], p.cells[9]);
  EXPECT_EQ(bytes[139 + 10], 0);
  EXPECT_EQ(bytes[458], 0);

  p.cells.assign(5184, 0xFF);  // a whole grid on a 64x40 field: only the field goes out
  bytes = encodeLf(p);
  ASSERT_EQ(bytes.size(), 467u);
  EXPECT_EQ(bytes[459], 'L');

  // No layout belongs to field size 3, so the encoder reports failure by an empty result.
  p.fieldSize = 3;
  EXPECT_TRUE(encodeLf(p).empty());
}

}  // namespace
