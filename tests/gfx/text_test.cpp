// Writing text: opaque cells on the screen at the draw target, set pixels
// only into a picture and only inside it, and the start-up's BIOS text.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "gfx/font.h"
#include "gfx/screen.h"
#include "platform/platform.h"

namespace {

using platform::videoMemory;

bool bit(int code, int row, int column) { return builtinFont[code * 8 + row] & (0x80 >> column); }

class TextOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    drawTarget = 0;
    std::memset(videoMemory, 0x55, sizeof videoMemory);
  }
  void TearDown() override { drawTarget = 0; }

  // Every byte outside the cells [x, x + 8 * count) x [y, y + 8) at `origin` is untouched.
  void expectOnlyCells(long origin, int x, int y, int count) {
    std::vector<bool> inside(sizeof videoMemory, false);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8 * count; ++c)
        inside[static_cast<size_t>((origin + (y + r) * 320 + x + c) & 0xFFFF)] = true;
    for (size_t i = 0; i < sizeof videoMemory; ++i)
      if (!inside[i]) {
        ASSERT_EQ(videoMemory[i], 0x55) << "offset " << i;
      }
  }

  // The cell at screen offset `origin` shows glyph `code` in fg on bg.
  void expectCell(long origin, int code, uint8_t fg, uint8_t bg) {
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c)
        ASSERT_EQ(videoMemory[(origin + r * 320 + c) & 0xFFFF], bit(code, r, c) ? fg : bg)
            << std::hex << "glyph " << code << " row " << r << " column " << c;
  }
};

TEST_F(TextOnScreen, EmptyTextChangesNothing) {
  drawText(40, 40, "", 15, 0);
  expectOnlyCells(0, 40, 40, 0);
}

TEST_F(TextOnScreen, BlankPaintsTheBackgroundSquare) {
  drawText(16, 24, " ", 15, 3);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(videoMemory[(24 + r) * 320 + 16 + c], 3);
  expectOnlyCells(0, 16, 24, 1);
}

TEST_F(TextOnScreen, LetterAtTheOrigin) {
  drawText(0, 0, "A", 15, 0);
  EXPECT_EQ(videoMemory[1], 15);  // first row 7Ch
  EXPECT_EQ(videoMemory[0], 0);
  expectCell(0, 'A', 15, 0);
  expectOnlyCells(0, 0, 0, 1);
}

// Control characters and bytes from 80h up are drawn with their own glyphs,
// each cell 8 pixels right of the one before.
TEST_F(TextOnScreen, EveryByteIsAGlyphInARow) {
  drawText(8, 100, "a\x01\x80\xEF\xDB", 200, 7);
  const int codes[] = {'a', 0x01, 0x80, 0xEF, 0xDB};
  for (int i = 0; i < 5; ++i) expectCell(100 * 320 + 8 + 8 * i, codes[i], 200, 7);
  expectOnlyCells(0, 8, 100, 5);
}

TEST_F(TextOnScreen, DrawsAtTheDrawTargetAndWrapsAtTheWindowEnd) {
  drawTarget = 10 * 320;
  drawText(4, 2, "0", 9, 1);
  expectCell(12 * 320 + 4, '0', 9, 1);
  expectOnlyCells(10 * 320, 4, 2, 1);

  std::memset(videoMemory, 0x55, sizeof videoMemory);
  drawTarget = 65536 - 4;  // the cell's first row runs over the end of the window
  drawText(0, 0, "A", 15, 0);
  expectCell(65536 - 4, 'A', 15, 0);
  expectOnlyCells(65536 - 4, 0, 0, 1);
}

// A picture of the given size filled with colour 7.
std::vector<uint8_t> picture(int width, int height) {
  std::vector<uint8_t> image(4 + static_cast<size_t>(width * height), 7);
  image[0] = static_cast<uint8_t>(width - 1);
  image[1] = static_cast<uint8_t>((width - 1) >> 8);
  image[2] = static_cast<uint8_t>(height - 1);
  image[3] = static_cast<uint8_t>((height - 1) >> 8);
  return image;
}

// Each pixel of the picture: colour where glyph `code` drawn with its corner at
// (gx, gy) has a set bit, 7 everywhere else (between the strokes included).
void expectGlyphInPicture(const std::vector<uint8_t>& image, int width, int height, int code,
                          int gx, int gy) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int r = y - gy, c = x - gx;
      const bool set = r >= 0 && r < 8 && c >= 0 && c < 8 && bit(code, r, c);
      ASSERT_EQ(image[4 + static_cast<size_t>(y * width + x)], set ? 105 : 7)
          << "pixel " << x << "," << y;
    }
}

TEST(TextInPicture, SetsOnlyTheGlyphsPixels) {
  std::vector<uint8_t> image = picture(24, 10);
  drawTextInImage(8, 1, "\x86", image.data(), 105);  // Ж
  expectGlyphInPicture(image, 24, 10, 0x86, 8, 1);
}

TEST(TextInPicture, ClipsAtTheRightAndBottom) {
  std::vector<uint8_t> image = picture(16, 8);
  const std::vector<uint8_t> header(image.begin(), image.begin() + 4);
  drawTextInImage(12, 4, "\xDBZ", image.data(), 105);
  // Only the top four rows and left four columns of the full block land.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(image[4 + static_cast<size_t>(y * 16 + x)], x >= 12 && y >= 4 ? 105 : 7)
          << x << "," << y;
  EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 4), header);
}

// Characters wholly or partly left of or above the picture are skipped or cut,
// and the rest of the text is still drawn.
TEST(TextInPicture, WalksOnPastCharactersOutside) {
  std::vector<uint8_t> image = picture(16, 8);
  drawTextInImage(-8, 0, "AB", image.data(), 105);
  expectGlyphInPicture(image, 16, 8, 'B', 0, 0);

  image = picture(16, 8);
  drawTextInImage(-3, -2, "\xDB", image.data(), 105);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(image[4 + static_cast<size_t>(y * 16 + x)], x < 5 && y < 6 ? 105 : 7)
          << x << "," << y;
}

TEST_F(TextOnScreen, BiosTextWritesCellsOnPageZero) {
  drawTarget = 50 * 320;  // the BIOS does not follow the draw target
  biosText(11, 8, "LOADING...", 255, 0);
  const char* loading = "LOADING...";
  for (int i = 0; i < 10; ++i) expectCell(64 * 320 + 88 + 8 * i, loading[i], 255, 0);
  expectOnlyCells(0, 88, 64, 10);

  biosText(11, 8, "          ", 255, 0);
  for (int i = 0; i < 10; ++i) expectCell(64 * 320 + 88 + 8 * i, ' ', 255, 0);
}

// The cursor column is a byte: the character after column 255 lands in column 0.
TEST_F(TextOnScreen, BiosTextColumnWrapsAt256) {
  biosText(255, 2, "AB", 14, 0);
  expectCell(16 * 320, 'B', 14, 0);
  expectOnlyCells(0, 0, 16, 1);
}

}  // namespace
