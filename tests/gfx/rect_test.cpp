// Filled rectangles and outlines.
#include <vector>

#include "gfx_fixture.h"

using namespace gfxtest;

namespace {

class RectTest : public GfxTest {};

TEST_F(RectTest, FillRectTakesItsCornersInAnyOrder) {
  struct Corners {
    int x1, y1, x2, y2;
  };
  for (Corners c : {Corners{10, 10, 20, 15}, Corners{20, 15, 10, 10}, Corners{20, 10, 10, 15},
                    Corners{10, 15, 20, 10}}) {
    SetUp();
    auto before = videoCopy();
    fillRect(c.x1, c.y1, c.x2, c.y2, 42);
    int changed = 0;
    for (int offset = 0; offset < platform::VIDEO_MEMORY_SIZE; ++offset) {
      int x = offset % 320, y = offset / 320;
      bool inside = x >= 10 && x <= 20 && y >= 10 && y <= 15;
      ASSERT_EQ(platform::videoMemory[offset], inside ? 42 : before[offset])
          << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " at " << x << "," << y;
      changed += inside;
    }
    EXPECT_EQ(changed, 11 * 6);
  }
}

TEST_F(RectTest, FillRectComparesCornersAsSignedNumbers) {
  fillRect(3, 0, -3, 0, 8);  // columns -3..3 of row 0: the last three bytes of the window and 0..3
  for (int offset : {65533, 65534, 65535, 0, 1, 2, 3})
    EXPECT_EQ(platform::videoMemory[offset], 8) << offset;
  EXPECT_EQ(platform::videoMemory[4], backgroundAt(4));
  EXPECT_EQ(platform::videoMemory[65532], backgroundAt(65532));
}

TEST_F(RectTest, FillRectInBufferStaysInsideTheBuffer) {
  std::vector<uint8_t> buffer(SCREEN_BYTES, 0);
  fillRectInBuffer(buffer.data(), 300, 190, 400, 250, 6);  // runs off the right and the bottom
  fillRectInBuffer(buffer.data(), 2, 3, 4, 5, 7);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      uint8_t expected = x >= 300 && y >= 190 ? 6 : x >= 2 && x <= 4 && y >= 3 && y <= 5 ? 7 : 0;
      ASSERT_EQ(buffer[y * 320 + x], expected) << x << "," << y;
    }
}

TEST_F(RectTest, XorFrameKeepsTheCornersAndUndoesItself) {
  auto before = videoCopy();
  xorFrame(10, 10, 20, 15, 0x5A);
  for (int y = 8; y <= 17; ++y)
    for (int x = 8; x <= 22; ++x) {
      int offset = y * 320 + x;
      bool onOutline = ((y == 10 || y == 15) && x >= 10 && x <= 20) ||
                       ((x == 10 || x == 20) && y >= 10 && y <= 15);
      bool corner = (x == 10 || x == 20) && (y == 10 || y == 15);
      uint8_t expected = onOutline && !corner ? before[offset] ^ 0x5A : before[offset];
      EXPECT_EQ(platform::videoMemory[offset], expected) << x << "," << y;
    }
  xorFrame(20, 15, 10, 10, 0x5A);  // the same outline from the other corner
  EXPECT_EQ(videoCopy(), before);
}

TEST_F(RectTest, DrawFrameSetsTheWholeOutline) {
  auto before = videoCopy();
  drawFrame(20, 15, 10, 10, 3);
  for (int y = 8; y <= 17; ++y)
    for (int x = 8; x <= 22; ++x) {
      int offset = y * 320 + x;
      bool onOutline = ((y == 10 || y == 15) && x >= 10 && x <= 20) ||
                       ((x == 10 || x == 20) && y >= 10 && y <= 15);
      EXPECT_EQ(platform::videoMemory[offset], onOutline ? 3 : before[offset]) << x << "," << y;
    }
}

}  // namespace
