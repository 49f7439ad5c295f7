// Mode switching, display registers, whole-screen copies and the draw target.
#include <vector>

#include "gfx_fixture.h"

using namespace gfxtest;

namespace {

class ScreenTest : public GfxTest {};

TEST_F(ScreenTest, GraphicsModeRemembersTheModeItReplaced) {
  for (int before : {0x03, 0x07}) {
    platform::setVideoMode(before);
    setDisplayStart(80);
    enterGraphicsMode();
    EXPECT_EQ(platform::getVideoMode(), 0x13);
    EXPECT_EQ(drawTarget, 0);
    EXPECT_EQ(platform::displayStart, 0);
    restoreVideoMode();
    EXPECT_EQ(platform::getVideoMode(), before);
  }
}

TEST_F(ScreenTest, DetectVgaFollowsTheDisplay) {
  platform::vgaPresent = false;
  EXPECT_EQ(detectVga(), 0);
  platform::vgaPresent = true;
  EXPECT_EQ(detectVga(), 1);
}

TEST_F(ScreenTest, DisplayStartMovesTheDrawTargetWithIt) {
  setDisplayStart(80);
  EXPECT_EQ(platform::displayStart, 320);
  EXPECT_EQ(drawTarget, 320);
  auto image = makeImage(2, 1, [](int x, int) { return static_cast<uint8_t>(200 + x); });
  drawImage(0, 0, image.data());
  EXPECT_EQ(platform::videoMemory[320], 200);
  EXPECT_EQ(platform::videoMemory[321], 201);
  EXPECT_EQ(platform::videoMemory[0], backgroundAt(0));
  EXPECT_EQ(screenPixel(0, 0), &platform::videoMemory[320]);
}

TEST_F(ScreenTest, SplitLineKeepsTenBits) {
  setSplitLine(398);
  EXPECT_EQ(platform::splitLine, 398);
  setSplitLine(0x7FF);
  EXPECT_EQ(platform::splitLine, 0x3FF);
}

TEST_F(ScreenTest, ClearScreenFillsTheScreenAtTheDrawTarget) {
  setDisplayStart(80);
  clearScreen(5);
  EXPECT_EQ(platform::videoMemory[319], backgroundAt(319));
  EXPECT_EQ(platform::videoMemory[320], 5);
  EXPECT_EQ(platform::videoMemory[64319], 5);
  EXPECT_EQ(platform::videoMemory[64320], backgroundAt(64320));
}

TEST_F(ScreenTest, ScreenBufferRoundTripWrapsAtTheEndOfVideoMemory) {
  std::vector<uint8_t> buffer(SCREEN_BYTES);
  for (int i = 0; i < SCREEN_BYTES; ++i) buffer[i] = static_cast<uint8_t>(i / 3);
  setDisplayStart(16000);  // offset 64000: only 1536 bytes before the window wraps
  showScreenBuffer(buffer.data());
  EXPECT_EQ(platform::videoMemory[64000], buffer[0]);
  EXPECT_EQ(platform::videoMemory[65535], buffer[1535]);
  EXPECT_EQ(platform::videoMemory[0], buffer[1536]);
  EXPECT_EQ(platform::videoMemory[62463], buffer[63999]);
  EXPECT_EQ(platform::videoMemory[62464], backgroundAt(62464));

  std::vector<uint8_t> back(SCREEN_BYTES);
  captureScreen(back.data());
  EXPECT_EQ(back, buffer);
}

TEST_F(ScreenTest, CopyRowsToVideoIgnoresTheDrawTarget) {
  std::vector<uint8_t> buffer(SCREEN_BYTES);
  for (int i = 0; i < SCREEN_BYTES; ++i) buffer[i] = static_cast<uint8_t>(i % 251);
  setDisplayStart(100);
  copyRowsToVideo(10, 3, buffer.data());
  for (int offset = 9 * 320; offset < 14 * 320; ++offset) {
    bool copied = offset >= 10 * 320 && offset < 13 * 320;
    ASSERT_EQ(platform::videoMemory[offset], copied ? buffer[offset] : backgroundAt(offset))
        << offset;
  }
}

TEST_F(ScreenTest, ScreenPixelWrapsWithinVideoMemory) {
  EXPECT_EQ(screenPixel(-1, 0), &platform::videoMemory[65535]);
  EXPECT_EQ(screenPixel(0, 205), &platform::videoMemory[205 * 320 - 65536]);
  EXPECT_EQ(screenPixel(3, 2), &platform::videoMemory[643]);
}

}  // namespace
