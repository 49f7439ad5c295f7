// The built-in font's glyphs: the rows fixed by the character set, blanks,
// letters that can be told apart, cell spacing, and line-drawing characters
// whose edges meet their neighbours'.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "gfx/font.h"

namespace {

using Rows = std::array<uint8_t, 8>;

Rows glyph(int code) {
  Rows rows{};
  for (int r = 0; r < 8; ++r) rows[static_cast<size_t>(r)] = builtinFont[code * 8 + r];
  return rows;
}

bool blank(int code) {
  for (uint8_t row : glyph(code))
    if (row != 0) return false;
  return true;
}

std::vector<int> range(int first, int last) {
  std::vector<int> codes;
  for (int c = first; c <= last; ++c) codes.push_back(c);
  return codes;
}

std::vector<int> cyrillicLetters() {
  std::vector<int> codes = range(0x80, 0xAF);
  for (int c : range(0xE0, 0xEF)) codes.push_back(c);
  return codes;
}

TEST(BuiltinFont, FixedRows) {
  const struct {
    int code;
    Rows rows;
  } cases[] = {
      {0x30, {0x7C, 0xCE, 0xDE, 0xF6, 0xE6, 0xE6, 0x7C, 0x00}},
      {0x41, {0x7C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}},
      {0x61, {0x00, 0x00, 0x7C, 0x06, 0x7E, 0xC6, 0x7E, 0x00}},
      {0x80, {0x0E, 0x1E, 0x36, 0x66, 0xFE, 0xC6, 0xC6, 0x00}},
      {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) EXPECT_EQ(glyph(c.code), c.rows) << std::hex << "glyph " << c.code;
}

TEST(BuiltinFont, BlankAndDrawnGlyphs) {
  for (int code : {0x00, 0x20, 0xFF}) EXPECT_TRUE(blank(code)) << std::hex << code;
  std::vector<int> drawn = range(0x01, 0x1F);
  for (int c : range(0x21, 0xFE)) drawn.push_back(c);
  for (int code : drawn) EXPECT_FALSE(blank(code)) << std::hex << "glyph " << code;
}

// Two glyphs of one group are never the same picture; a Cyrillic letter may
// share its picture with a Latin one only where the two letters look alike.
TEST(BuiltinFont, LettersCanBeToldApart) {
  for (const std::vector<int>& group : {range(0x21, 0x7E), cyrillicLetters()}) {
    std::map<Rows, int> seen;
    for (int code : group) {
      auto [at, fresh] = seen.emplace(glyph(code), code);
      EXPECT_TRUE(fresh) << std::hex << "glyphs " << at->second << " and " << code
                         << " are the same";
    }
  }
  const std::set<std::pair<int, int>> lookAlikes = {
      {0x82, 'B'}, {0x85, 'E'}, {0x8A, 'K'}, {0x8C, 'M'}, {0x8D, 'H'},
      {0x8E, 'O'}, {0x90, 'P'}, {0x91, 'C'}, {0x92, 'T'}, {0x95, 'X'},  // В Е К М Н О Р С Т Х
      {0xA0, 'a'}, {0xA5, 'e'}, {0xAE, 'o'}, {0xE0, 'p'}, {0xE1, 'c'},
      {0xE3, 'y'}, {0xE5, 'x'},  // а е о р с у х
  };
  for (int cyrillic : cyrillicLetters())
    for (int latin : range(0x21, 0x7E))
      if (glyph(cyrillic) == glyph(latin)) {
        EXPECT_TRUE(lookAlikes.count({cyrillic, latin}))
            << std::hex << "Cyrillic " << cyrillic << " is drawn like " << latin;
      }
}

// Letters and digits keep the right column clear, so that neighbouring
// characters never touch, and only descenders reach the bottom row.
TEST(BuiltinFont, LettersKeepTheirCell) {
  const std::set<int> descenders = {'g',  'j',  'p',  'q',  'y',  0x84, 0x96, 0x99,  // Д Ц Щ
                                    0xA4, 0xE0, 0xE3, 0xE4, 0xE6, 0xE9};  // д р у ф ц щ
  std::vector<int> letters = cyrillicLetters();
  for (int c : range('0', '9')) letters.push_back(c);
  for (int c : range('A', 'Z')) letters.push_back(c);
  for (int c : range('a', 'z')) letters.push_back(c);
  for (int code : letters) {
    const Rows rows = glyph(code);
    for (int r = 0; r < 8; ++r)
      EXPECT_EQ(rows[static_cast<size_t>(r)] & 0x01, 0) << std::hex << code << " row " << r;
    EXPECT_EQ(rows[7] != 0, descenders.count(code) == 1) << std::hex << "bottom row of " << code;
  }
}

// A line leaves a cell at the same place whichever line-drawing character it
// belongs to: single lines in columns 3-4 or row 3, double lines in columns
// 1-2 and 5-6 or rows 2 and 4.
TEST(BuiltinFont, LineDrawingEdgesMeet) {
  enum Line { None, Single, Double };
  const struct {
    int code;
    Line up, down, left, right;
  } cases[] = {
      {0xB3, Single, Single, None, None},     {0xB4, Single, Single, Single, None},
      {0xB5, Single, Single, Double, None},   {0xB6, Double, Double, Single, None},
      {0xB7, None, Double, Single, None},     {0xB8, None, Single, Double, None},
      {0xB9, Double, Double, Double, None},   {0xBA, Double, Double, None, None},
      {0xBB, None, Double, Double, None},     {0xBC, Double, None, Double, None},
      {0xBD, Double, None, Single, None},     {0xBE, Single, None, Double, None},
      {0xBF, None, Single, Single, None},     {0xC0, Single, None, None, Single},
      {0xC1, Single, None, Single, Single},   {0xC2, None, Single, Single, Single},
      {0xC3, Single, Single, None, Single},   {0xC4, None, None, Single, Single},
      {0xC5, Single, Single, Single, Single}, {0xC6, Single, Single, None, Double},
      {0xC7, Double, Double, None, Single},   {0xC8, Double, None, None, Double},
      {0xC9, None, Double, None, Double},     {0xCA, Double, None, Double, Double},
      {0xCB, None, Double, Double, Double},   {0xCC, Double, Double, None, Double},
      {0xCD, None, None, Double, Double},     {0xCE, Double, Double, Double, Double},
      {0xCF, Single, None, Double, Double},   {0xD0, Double, None, Single, Single},
      {0xD1, None, Single, Double, Double},   {0xD2, None, Double, Single, Single},
      {0xD3, Double, None, None, Single},     {0xD4, Single, None, None, Double},
      {0xD5, None, Single, None, Double},     {0xD6, None, Double, None, Single},
      {0xD7, Double, Double, Single, Single}, {0xD8, Single, Single, Double, Double},
      {0xD9, Single, None, Single, None},     {0xDA, None, Single, None, Single},
  };
  const uint8_t rowOf[3] = {0x00, 0x18, 0x66};  // a vertical line crossing the top or bottom edge
  const uint8_t columnOf[3] = {0x00, 0x10,
                               0x28};  // rows 0-7 as bits 7-0 of a horizontal line's edge
  for (const auto& c : cases) {
    const Rows rows = glyph(c.code);
    uint8_t leftEdge = 0, rightEdge = 0;
    for (int r = 0; r < 8; ++r) {
      if (rows[static_cast<size_t>(r)] & 0x80)
        leftEdge = static_cast<uint8_t>(leftEdge | (0x80 >> r));
      if (rows[static_cast<size_t>(r)] & 0x01)
        rightEdge = static_cast<uint8_t>(rightEdge | (0x80 >> r));
    }
    EXPECT_EQ(rows[0], rowOf[c.up]) << std::hex << "top edge of " << c.code;
    EXPECT_EQ(rows[7], rowOf[c.down]) << std::hex << "bottom edge of " << c.code;
    EXPECT_EQ(leftEdge, columnOf[c.left]) << std::hex << "left edge of " << c.code;
    EXPECT_EQ(rightEdge, columnOf[c.right]) << std::hex << "right edge of " << c.code;
  }
}

TEST(BuiltinFont, BlocksAndShades) {
  const Rows full = glyph(0xDB);
  for (auto [a, b] : {std::pair{0xDC, 0xDF}, std::pair{0xDD, 0xDE}}) {  // ▄ ▀, ▌ ▐
    for (size_t r = 0; r < 8; ++r) {
      EXPECT_EQ(glyph(a)[r] & glyph(b)[r], 0)
          << std::hex << a << " and " << b << " overlap in row " << r;
      EXPECT_EQ(glyph(a)[r] | glyph(b)[r], full[r])
          << std::hex << a << " and " << b << " leave a gap in row " << r;
    }
  }
  auto inked = [](int code) {
    int n = 0;
    for (uint8_t row : glyph(code)) n += __builtin_popcount(row);
    return n;
  };
  EXPECT_LT(inked(0xB0), inked(0xB1));  // ░ ▒
  EXPECT_LT(inked(0xB1), inked(0xB2));  // ▒ ▓
}

}  // namespace
