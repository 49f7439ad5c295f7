// Pictures on the screen (opaque, keyed, XOR, save-under) and picture-to-picture copies.
#include <vector>

#include "gfx_fixture.h"

using namespace gfxtest;

namespace {

class BlitTest : public GfxTest {};

TEST_F(BlitTest, ImageSizeIsSixteenBits) {
  struct Case {
    int width, height;
    uint16_t size;
  };
  for (Case c : {Case{1, 1, 5}, Case{320, 200, 64004}, Case{8, 1, 12}, Case{256, 256, 4}}) {
    uint8_t header[4] = {
        static_cast<uint8_t>(c.width - 1), static_cast<uint8_t>((c.width - 1) >> 8),
        static_cast<uint8_t>(c.height - 1), static_cast<uint8_t>((c.height - 1) >> 8)};
    EXPECT_EQ(imageWidth(header), c.width);
    EXPECT_EQ(imageHeight(header), c.height);
    EXPECT_EQ(imageSize(header), c.size) << c.width << "x" << c.height;
  }
}

TEST_F(BlitTest, DrawImagePlacesRowsOneScreenRowApart) {
  auto image = makeImage(3, 2, [](int x, int y) { return static_cast<uint8_t>(10 * y + x + 1); });
  auto before = videoCopy();
  drawImage(5, 7, image.data());
  for (int y = 6; y <= 9; ++y)
    for (int x = 4; x <= 8; ++x) {
      int offset = y * 320 + x;
      bool inside = x >= 5 && x < 8 && y >= 7 && y < 9;
      uint8_t expected = inside ? static_cast<uint8_t>(10 * (y - 7) + (x - 5) + 1) : before[offset];
      EXPECT_EQ(platform::videoMemory[offset], expected) << x << "," << y;
    }
}

TEST_F(BlitTest, KeyedPixelsLeaveTheScreenAlone) {
  auto allKey = makeImage(16, 10, [](int, int) { return uint8_t{0}; });
  auto before = videoCopy();
  drawImageKeyed(40, 30, allKey.data(), 0);
  EXPECT_EQ(videoCopy(), before);

  auto checker =
      makeImage(4, 4, [](int x, int y) { return static_cast<uint8_t>((x + y) % 2 ? 77 : 0); });
  drawImageKeyed(40, 30, checker.data(), 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      int offset = (30 + y) * 320 + 40 + x;
      EXPECT_EQ(platform::videoMemory[offset], (x + y) % 2 ? 77 : before[offset]);
    }
}

TEST_F(BlitTest, SaveRectThenDrawImageRestoresTheScreen) {
  auto before = videoCopy();
  std::vector<uint8_t> saved(4 + 16 * 12);
  saveRect(30, 40, 16, 12, saved.data());
  EXPECT_EQ(imageWidth(saved.data()), 16);
  EXPECT_EQ(imageHeight(saved.data()), 12);
  EXPECT_EQ(saved[4 + 13], before[40 * 320 + 43]);
  EXPECT_EQ(saved[4 + 16 * 11], before[51 * 320 + 30]);

  fillRect(25, 35, 50, 60, 9);
  auto caret = makeImage(1, 8, [](int, int) { return uint8_t{255}; });
  xorImage(33, 44, caret.data());
  drawImage(30, 40, saved.data());
  auto after = videoCopy();
  for (int y = 40; y < 52; ++y)
    for (int x = 30; x < 46; ++x)
      ASSERT_EQ(after[y * 320 + x], before[y * 320 + x]) << x << "," << y;
}

TEST_F(BlitTest, XorImageTwiceRestoresAndTheCaretInvertsOneColumn) {
  auto before = videoCopy();
  auto caret = makeImage(1, 8, [](int, int) { return uint8_t{255}; });
  xorImage(100, 50, caret.data());
  for (int y = 49; y <= 58; ++y)
    for (int x = 99; x <= 101; ++x) {
      int offset = y * 320 + x;
      bool inverted = x == 100 && y >= 50 && y < 58;
      EXPECT_EQ(platform::videoMemory[offset], inverted ? 255 - before[offset] : before[offset]);
    }
  xorImage(100, 50, caret.data());
  EXPECT_EQ(videoCopy(), before);

  auto picture = makeImage(7, 5, [](int x, int y) { return static_cast<uint8_t>(x * 31 + y * 5); });
  xorImage(310, 198, picture.data());  // runs past the screen's corner: wraps, and still undoes
  xorImage(310, 198, picture.data());
  EXPECT_EQ(videoCopy(), before);
}

// Destination 10 x 6 filled with 1, source 8 x 4 whose pixel (x, y) is 100 + 10y + x,
// with key 0 at source (2, 1).
struct BlitCase {
  const char* name;
  int sx, sy, width, height, dx, dy;
  int copiedColumns, copiedRows;
};

TEST_F(BlitTest, ImageToImageClipsAtTheDestinationsRightAndBottom) {
  const BlitCase cases[] = {
      {"inside", 0, 0, 4, 3, 1, 1, 4, 3},
      {"from inside the source", 3, 1, 3, 2, 0, 0, 3, 2},
      {"past the right edge", 0, 0, 8, 4, 6, 0, 4, 4},
      {"past the bottom edge", 0, 0, 5, 4, 0, 4, 5, 2},
      {"past both", 0, 0, 8, 4, 7, 3, 3, 3},
  };
  auto source = makeImage(8, 4, [](int x, int y) {
    return static_cast<uint8_t>(x == 2 && y == 1 ? 0 : 100 + 10 * y + x);
  });
  for (const BlitCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto dest = makeImage(10, 6, [](int, int) { return uint8_t{1}; });
    std::vector<uint8_t> guarded(dest);
    guarded.resize(dest.size() + 64, 0xEE);  // spare after the record catches an overrun
    blitImageToImage(c.sx, c.sy, c.width, c.height, c.dx, c.dy, source.data(), guarded.data(), 0);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 10; ++x) {
        int col = x - c.dx, row = y - c.dy;
        bool copied = col >= 0 && col < c.copiedColumns && row >= 0 && row < c.copiedRows;
        int srcX = c.sx + col, srcY = c.sy + row;
        bool key = srcX == 2 && srcY == 1;
        uint8_t expected = copied && !key ? static_cast<uint8_t>(100 + 10 * srcY + srcX) : 1;
        EXPECT_EQ(guarded[4 + y * 10 + x], expected) << x << "," << y;
      }
    for (size_t i = dest.size(); i < guarded.size(); ++i) ASSERT_EQ(guarded[i], 0xEE);
  }
}

TEST_F(BlitTest, ImageToImageCopiesNothingFrom128RowsOn) {
  // The row count is a signed byte: this is how the program has always behaved.
  auto source = makeImage(2, 130, [](int, int) { return uint8_t{9}; });
  auto dest = makeImage(2, 130, [](int, int) { return uint8_t{1}; });
  blitImageToImage(0, 0, 2, 130, 0, 0, source.data(), dest.data(), 0);
  for (size_t i = 4; i < dest.size(); ++i) ASSERT_EQ(dest[i], 1);
  blitImageToImage(0, 0, 2, 127, 0, 0, source.data(), dest.data(), 0);
  EXPECT_EQ(dest[4 + 2 * 126], 9);
  EXPECT_EQ(dest[4 + 2 * 127], 1);
}

TEST_F(BlitTest, RecolourReplacesExactMatchesOnly) {
  auto image = makeImage(5, 3, [](int x, int) { return static_cast<uint8_t>(x % 3 + 4); });
  recolourImage(image.data(), 5, 200);
  EXPECT_EQ(imageWidth(image.data()), 5);
  EXPECT_EQ(imageHeight(image.data()), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      uint8_t original = static_cast<uint8_t>(x % 3 + 4);
      EXPECT_EQ(image[4 + y * 5 + x], original == 5 ? 200 : original);
    }
}

}  // namespace
