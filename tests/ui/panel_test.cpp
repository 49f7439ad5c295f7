// Buttons and panels: hit areas with their inclusive edges, poll results,
// press tracking, the cursor around button drawing, and saved screen areas.
#include <gtest/gtest.h>

#include "../input/cursor_fixture.h"
#include "engine/blocks.h"
#include "ui/panel.h"

namespace {

class PanelTest : public CursorFixture {
 protected:
  std::vector<uint8_t> up = harness::picture(20, 10, 40, false);
  std::vector<uint8_t> down = harness::picture(20, 10, 41, false);
  Button panel[3] = {};
  void SetUp() override {
    CursorFixture::SetUp();
    editEnabled = 1;
    // Two picture buttons that share the row y = 40, and one more to the right.
    panel[0] = {10, 30, 30, 40, up.data(), down.data()};
    panel[1] = {10, 40, 30, 50, up.data(), down.data()};
    panel[2] = {100, 100, 120, 110, up.data(), down.data()};
  }
};

TEST_F(PanelTest, AClickGivesTheFirstButtonWhoseAreaHoldsThePointer) {
  struct Case {
    int x, y, expected;
  } cases[] = {
      {10, 30, 0},
      {30, 35, 0},           // the right edge is inside
      {31, 35, PANEL_NONE},  // one more is not
      {20, 40, 0},           // the shared row goes to the lower index
      {20, 50, 1},
      {120, 110, 2},  // one pixel below and right of the picture
      {121, 110, PANEL_NONE},
      {200, 150, PANEL_NONE},
  };
  for (const Case& c : cases) {
    harness::click(c.x, c.y);
    EXPECT_EQ(pollPanel(panel, 3), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(clickPending, 0);
    harness::drain();
  }
}

TEST_F(PanelTest, ARightReleaseCancelsEvenWithALeftClickPending) {
  harness::button(1, true);
  harness::button(1, false);
  EXPECT_EQ(pollPanel(panel, 3), PANEL_CANCEL);
  EXPECT_EQ(rightReleased, 0);
  rightReleased = 1;
  clickPending = 1;
  EXPECT_EQ(pollPanel(panel, 3), PANEL_CANCEL) << "the release wins over the click";
}

TEST_F(PanelTest, PollingShowsTheCursor) {
  harness::click(20, 35);
  EXPECT_EQ(pollPanel(panel, 3), 0);
  EXPECT_EQ(cursorDrawn, 1);
}

TEST_F(PanelTest, AReleaseOverTheButtonConfirmsThePressAfterTwoTicks) {
  harness::move(20, 35);
  harness::button(0, true);
  ASSERT_EQ(pollPanel(panel, 3), 0);
  harness::move(25, 36);  // still on the button
  harness::button(0, false);
  uint32_t before = platform::biosTicks();
  EXPECT_EQ(trackButtonPress(&panel[0]), 1);
  EXPECT_GE(platform::biosTicks() - before, 2u);
  EXPECT_EQ(harness::pixel(15, 32), 40) << "drawn up again";
}

TEST_F(PanelTest, MovingOffBeforeTheReleaseAbandonsThePress) {
  harness::move(20, 35);
  harness::button(0, true);
  ASSERT_EQ(pollPanel(panel, 3), 0);
  harness::move(20, 70);
  harness::button(0, false);
  EXPECT_EQ(trackButtonPress(&panel[0]), 0);
  EXPECT_EQ(harness::pixel(15, 32), 40);
  EXPECT_EQ(leftHeld, 1) << "given up at the move, before the release";
}

TEST_F(PanelTest, WhileHeldTheButtonShowsPressed) {
  harness::move(20, 35);
  harness::button(0, true);
  ASSERT_EQ(pollPanel(panel, 3), 0);
  harness::drain();
  drawButtonDown(&panel[0]);
  EXPECT_EQ(harness::pixel(15, 32), 41);
}

TEST_F(PanelTest, DrawingAwayFromTheCursorLeavesItDrawn) {
  showCursor();
  ASSERT_EQ(cursorDrawn, 1);
  std::vector<uint8_t> far = harness::picture(10, 10, 50, false);
  Button b = {0, 0, 10, 10, far.data(), nullptr};
  drawButtonUp(&b);
  EXPECT_EQ(harness::pixel(161, 100), 7) << "the cursor stayed where it was";
  EXPECT_EQ(cursorHideCount, 0);
  Button under = {150, 95, 170, 105, up.data(), nullptr};
  drawButtonUp(&under);
  EXPECT_EQ(harness::pixel(161, 100), 7) << "hidden, drawn over, shown again on top";
  hideCursor();
  EXPECT_EQ(harness::pixel(161, 100), 40) << "and its save-under holds the new picture";
}

TEST_F(PanelTest, ASavedAreaDrawnUpPutsTheScreenBack) {
  for (int y = 20; y < 60; ++y)
    for (int x = 0; x < 60; ++x) platform::videoMemory[y * 320 + x] = uint8_t(x + y);
  Button saved = {};
  saveScreenArea(&saved, 5, 25, 44, 54);
  EXPECT_EQ(imageWidth(saved.upImage), 40);
  EXPECT_EQ(imageHeight(saved.upImage), 30);
  drawButtonUp(&panel[0]);
  drawButtonUp(&saved);
  releaseButton(&saved);
  for (int y = 20; y < 60; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(harness::pixel(x, y), uint8_t(x + y)) << x << "," << y;
}

TEST_F(PanelTest, ARecordWithoutPicturesDrawsNothing) {
  Button empty = {};
  EXPECT_EQ(drawButtonUp(&empty), 1);
  EXPECT_EQ(drawButtonDown(&empty), 1);
  EXPECT_EQ(harness::pixel(0, 0), 0);
}

}  // namespace
