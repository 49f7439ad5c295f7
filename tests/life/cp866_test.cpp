// The font's characters in Unicode, both ways, and written as UTF-8.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "life/cp866.h"

namespace {

TEST(Cp866, CyrillicLettersRoundTrip) {
  // Lower case takes two blocks because its bytes are not contiguous: а to п end at 0xAF and р
  // goes on at 0xE0. Within a block the distance from the first letter is the same on both sides,
  // so U+0416 is 0x80 + 6 = 0x86.
  const struct {
    uint32_t first, last;
    int byte;
  } blocks[] = {
      {0x0410, 0x042F, 0x80}, {0x0430, 0x043F, 0xA0}, {0x0440, 0x044F, 0xE0}};  // А-Я, а-п, р-я
  for (const auto& block : blocks)
    for (uint32_t cp = block.first; cp <= block.last; ++cp) {
      const int byte = cp866FromUnicode(cp);
      EXPECT_EQ(byte, block.byte + static_cast<int>(cp - block.first)) << std::hex << "U+" << cp;
      EXPECT_EQ(cp866ToUnicode(static_cast<uint8_t>(byte)), cp) << std::hex << "U+" << cp;
    }
}

TEST(Cp866, EveryByteRoundTrips) {
  // This can hold just if no two bytes share a code point.
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(cp866FromUnicode(cp866ToUnicode(static_cast<uint8_t>(byte))), byte)
        << std::hex << byte;
}

TEST(Cp866, CharactersOfTheFont) {
  // The other direction is not one to one: U+007F and U+2302 both give byte 0x7F. A result of -1
  // means that the font has no such character, and it also covers values beyond Unicode's last
  // code point.
  const struct {
    uint32_t codepoint;
    int byte;
  } cases[] = {
      {'A', 0x41},    {'~', 0x7E},    {'\r', 0x0D},   {0x7F, 0x7F},      {0x263A, 0x01},  // ☺
      {0x2302, 0x7F},                                                                     // ⌂
      {0x2591, 0xB0}, {0x256C, 0xCE}, {0x2588, 0xDB},                  // ░ ╬ █
      {0x2261, 0xF0}, {0x00B0, 0xF8}, {0x25A0, 0xFE}, {0x00A0, 0xFF},  // ≡ ° ■ NBSP
      {0x0401, -1},   {0x0451, -1},                                    // Ё ё: no glyph
      {0x20AC, -1},   {0x00E9, -1},   {0x110000, -1}, {0xFFFFFFFFu, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cp866FromUnicode(c.codepoint), c.byte) << std::hex << "U+" << c.codepoint;
  EXPECT_EQ(cp866ToUnicode(0x00), 0u);
  EXPECT_EQ(cp866ToUnicode(0x20), 0x20u);
}

// The last code point of each sequence length and the first of the next.
TEST(Cp866, Utf8OfEachLength) {
  // For U+0416 the bits split into 10000 and 010110, which gives 0xD0 and 0x96. The zero character
  // needs a string of explicit length, since a literal would end before it.
  const struct {
    uint32_t codepoint;
    std::string utf8;
  } cases[] = {
      {0x00, std::string(1, '\0')},
      {'A', "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x0416, "\xD0\x96"},
      {0x7FF, "\xDF\xBF"},  // Ж
      {0x800, "\xE0\xA0\x80"},
      {0x263A, "\xE2\x98\xBA"},
      {0xFFFF, "\xEF\xBF\xBF"},  // ☺
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    // Starting from "x" shows that the bytes are appended and earlier text is kept.
    std::string out = "x";
    appendUtf8(out, c.codepoint);
    EXPECT_EQ(out, "x" + c.utf8) << std::hex << "U+" << c.codepoint;
  }
}

}  // namespace
