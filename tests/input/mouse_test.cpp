// The mouse handler and the pointer position and limits of the input layer.
#include <gtest/gtest.h>

#include "harness.h"
#include "input/input_layer.h"

namespace {

std::vector<int> masks;
InputState seen{};
void record(int mask, InputState* state) {
  masks.push_back(mask);
  seen = *state;
}

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::resetAll();
    masks.clear();
    inputState = {};
    installInput(record);
  }
  void TearDown() override { removeInput(); }
};

TEST_F(MouseTest, InModeThirteenThePointerStartsAtTheCentre) {
  EXPECT_EQ(mousePresent, 1);
  EXPECT_EQ(inputState.x, 160);
  EXPECT_EQ(inputState.y, 100);
  EXPECT_EQ(platform::mouseDriverX(), 160);
  EXPECT_EQ(xmax, 320);
  EXPECT_EQ(ymax, 200);
}

TEST_F(MouseTest, LimitsAreClampedToTheScreenAndClampThePosition) {
  setPointerLimits(-5, -7, 999, 999);
  EXPECT_EQ(xmin, 0);
  EXPECT_EQ(ymin, 0);
  EXPECT_EQ(xmax, 320);
  EXPECT_EQ(ymax, 200);
  setPointerLimits(0, 0, 100, 80);
  EXPECT_EQ(inputState.x, 100);
  EXPECT_EQ(inputState.y, 80);
  EXPECT_EQ(inputState.dx, -60);
  EXPECT_EQ(inputState.dy, -20);
  setPointerPosition(500, -3);
  EXPECT_EQ(inputState.x, 100);
  EXPECT_EQ(inputState.y, 0);
  EXPECT_EQ(platform::mouseDriverX(), 100);
}

TEST_F(MouseTest, EventsUpdateTheRecordAndReachTheCallback) {
  harness::move(10, 20);
  harness::button(0, true);
  harness::button(1, true);
  harness::button(1, false);
  harness::button(0, false);
  harness::drain();
  ASSERT_EQ(masks,
            (std::vector<int>{EV_MOVE, EV_LEFT_DOWN, EV_RIGHT_DOWN, EV_RIGHT_UP, EV_LEFT_UP}));
  EXPECT_EQ(inputState.x, 10);
  EXPECT_EQ(inputState.dx, -150);
  EXPECT_EQ(inputState.dy, -80);
  EXPECT_EQ(inputState.leftDown, 0);
  EXPECT_EQ(inputState.rightDown, 0);
}

TEST_F(MouseTest, AMaskWithTwoBitsLeavesTheRecordAlone) {
  mouseEventHandler(EV_MOVE | EV_LEFT_DOWN, 1, 10, 10, 0, 0);
  ASSERT_EQ(masks, (std::vector<int>{EV_MOVE | EV_LEFT_DOWN}));
  EXPECT_EQ(seen.x, 160);
  EXPECT_EQ(seen.leftDown, 0);
}

TEST_F(MouseTest, AnEventWhileTheKeyboardHookHoldsTheFlagIsLost) {
  ASSERT_TRUE(takeInputBusy());
  mouseEventHandler(EV_LEFT_DOWN, 1, 160, 100, 0, 0);
  releaseInputBusy();
  EXPECT_TRUE(masks.empty());
  EXPECT_EQ(inputState.leftDown, 0);
  mouseEventHandler(EV_LEFT_DOWN, 1, 160, 100, 0, 0);
  EXPECT_EQ(inputState.leftDown, 1);
}

TEST_F(MouseTest, RemovedInputHearsNothing) {
  removeInput();
  harness::move(10, 20);
  harness::press(30, false, 0x1E61);
  harness::drain();
  EXPECT_TRUE(masks.empty());
  ASSERT_TRUE(platform::biosKeyAvailable()) << "without the hook keys go to the keyboard service";
  EXPECT_EQ(platform::biosReadKey(), 0x1E61);
}

}  // namespace
