// The software cursor: save-under, nested hide and show, clipping at the
// bottom edge, and redraws when the mouse moves.
#include <gtest/gtest.h>

#include "engine/blocks.h"
#include "harness.h"
#include "input/input_layer.h"

namespace {

class CursorTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> arrow = harness::picture(4, 4, 7);
  void SetUp() override {
    harness::resetAll();
    std::memset(platform::videoMemory, 3, 64000);  // a background to save and put back
    ASSERT_EQ(cursorInit(arrow.data(), 0, 0), 1);
  }
  void TearDown() override { resetCursor(); }
};

TEST_F(CursorTest, StartsHiddenAndTheFirstShowDrawsItAtThePointer) {
  EXPECT_EQ(pointerX, 160);
  EXPECT_EQ(pointerY, 100);
  EXPECT_EQ(cursorDrawn, 0);
  EXPECT_EQ(harness::pixel(161, 100), 3);
  showCursor();
  EXPECT_EQ(cursorHideCount, 0);
  EXPECT_EQ(cursorDrawn, 1);
  EXPECT_EQ(harness::pixel(161, 100), 7);
  EXPECT_EQ(harness::pixel(163, 103), 7);
  EXPECT_EQ(harness::pixel(160, 100), 3) << "colour 0 of the picture is transparent";
  EXPECT_EQ(harness::pixel(164, 100), 3);
}

TEST_F(CursorTest, HidingPutsBackExactlyWhatWasUnder) {
  for (int i = 0; i < 16; ++i)
    platform::videoMemory[(100 + i / 4) * 320 + 160 + i % 4] = uint8_t(20 + i);
  showCursor();
  hideCursor();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(harness::pixel(160 + i % 4, 100 + i / 4), 20 + i) << i;
  EXPECT_EQ(cursorDrawn, 0);
}

TEST_F(CursorTest, HideAndShowNest) {
  showCursor();
  hideCursor();
  hideCursor();
  EXPECT_EQ(cursorHideCount, -2);
  showCursor();
  EXPECT_EQ(cursorDrawn, 0) << "one hide is still open";
  showCursor();
  EXPECT_EQ(cursorDrawn, 1);
  EXPECT_EQ(cursorHideCount, 0);
  showCursor();
  EXPECT_EQ(cursorHideCount, 0) << "a show while drawn changes nothing";
  hideCursor();
  EXPECT_EQ(cursorDrawn, 0) << "so a single hide takes it away again";
}

TEST_F(CursorTest, WithoutTheInputLayerShowAndHideDoNothing) {
  showCursor();
  cursorShutdown();
  EXPECT_EQ(harness::pixel(161, 100), 3) << "the shutdown takes the cursor off the screen";
  hideCursor();
  showCursor();
  EXPECT_EQ(cursorHideCount, 0);
  EXPECT_EQ(cursorDrawn, 0);
  EXPECT_EQ(harness::pixel(161, 100), 3);
}

TEST_F(CursorTest, FollowsTheMouseAndLeavesNoTrail) {
  showCursor();
  harness::move(40, 50);
  harness::drain();
  EXPECT_EQ(pointerX, 40);
  EXPECT_EQ(pointerY, 50);
  EXPECT_EQ(harness::pixel(161, 100), 3);
  EXPECT_EQ(harness::pixel(41, 50), 7);
}

TEST_F(CursorTest, TheLimitsLetHalfTheCursorHangBelowTheScreenUndrawn) {
  pointerRecord.upImage = arrow.data();
  startCursor();
  EXPECT_EQ(ymax, 198) << "200 - 4 + 4 / 2";
  EXPECT_EQ(xmax, 316);
  platform::videoMemory[64000 + 161] = 99;  // beyond the last row
  showCursor();
  harness::move(160, 250);
  harness::drain();
  EXPECT_EQ(pointerY, 198);
  EXPECT_EQ(harness::pixel(161, 198), 7);
  EXPECT_EQ(harness::pixel(161, 199), 7);
  EXPECT_EQ(platform::videoMemory[64000 + 161], 99);
  hideCursor();
  EXPECT_EQ(harness::pixel(161, 199), 3);
  EXPECT_EQ(platform::videoMemory[64000 + 161], 99);
  pointerRecord.upImage = nullptr;
}

TEST_F(CursorTest, OverlapTakesThePointerAsTheCursorsCorner) {
  // Pointer (160, 100), cursor 4 by 4; all bounds inclusive.
  struct Case {
    int x, y, w, h, expected;
  } cases[] = {
      {150, 90, 10, 10, 1},  // touches the corner
      {149, 90, 10, 10, 0},  // one pixel left of it
      {164, 104, 5, 5, 1},   // x - cw = 160
      {165, 100, 5, 5, 0},  {160, 105, 5, 5, 0}, {0, 0, 10, 10, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cursorOverlaps(c.x, c.y, c.w, c.h), c.expected) << c.x << "," << c.y;
}

TEST_F(CursorTest, FieldRedrawHidesOnlyOverTheField) {
  showCursor();
  inputState.x = 100;
  inputState.y = 50;
  hideCursorOverField();
  EXPECT_EQ(cursorDrawn, 0);
  showCursorAfterField();
  EXPECT_EQ(cursorDrawn, 1);
  inputState.x = 262;
  hideCursorOverField();
  EXPECT_EQ(cursorDrawn, 1);
  inputState.x = 100;
  inputState.y = 0;
  hideCursorOverField();
  EXPECT_EQ(cursorDrawn, 1);
}

}  // namespace
