// The keyboard hook: pointer keys with their acceleration and limits, the
// prefixes, the button keys and the other keys.
#include <gtest/gtest.h>

#include "harness.h"
#include "input/input_layer.h"

namespace {

struct Seen {
  int mask;
  InputState state;
};
std::vector<Seen> events;
void record(int mask, InputState* state) { events.push_back({mask, *state}); }

constexpr uint8_t KP4 = 75, KP6 = 77, KP8 = 72, KP5 = 76, KP1 = 79, SPACE = 57, ESC = 1, KEY_A = 30;
uint8_t released(uint8_t k) { return static_cast<uint8_t>(k | 0x80); }

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::resetAll();
    events.clear();
    inputState = {};
    installInput(record);
  }
  void TearDown() override { removeInput(); }
  std::vector<int> dxs() const {
    std::vector<int> v;
    for (const Seen& e : events) v.push_back(e.state.dx);
    return v;
  }
};

TEST_F(KeyboardTest, AHeldPointerKeyAcceleratesUpToSixteen) {
  setPointerPosition(0, 100);
  for (int i = 0; i < 18; ++i) keyboardInterruptHandler(KP6);
  std::vector<int> expected;
  for (int i = 1; i <= 18; ++i) expected.push_back(i < 16 ? i : 16);
  EXPECT_EQ(dxs(), expected);
  EXPECT_EQ(inputState.x, 120 + 3 * 16);
  EXPECT_EQ(platform::mouseDriverX(), inputState.x) << "the driver's pointer moves too";
  for (const Seen& e : events) EXPECT_EQ(e.mask, EV_MOVE);
}

TEST_F(KeyboardTest, ReleaseAndOtherKeysResetTheStep) {
  keyboardInterruptHandler(KP6);
  keyboardInterruptHandler(KP6);
  keyboardInterruptHandler(released(KP6));  // no event, step back to 1
  keyboardInterruptHandler(KP6);            // the same key again: 2
  keyboardInterruptHandler(KP4);            // another key: 1
  keyboardInterruptHandler(KP8);
  EXPECT_EQ(dxs(), (std::vector<int>{1, 2, 2, -1, 0}));
  EXPECT_EQ(events.back().state.dy, -1);
}

TEST_F(KeyboardTest, AStepThatWouldPassTheLimitIsNotTaken) {
  setPointerPosition(315, 100);
  for (int i = 0; i < 4; ++i) keyboardInterruptHandler(KP6);
  EXPECT_EQ(dxs(), (std::vector<int>{1, 2, 0, 0}));
  EXPECT_EQ(inputState.x, 318) << "stops short of the edge at 320";
  setPointerPosition(1, 1);
  keyboardInterruptHandler(KP1);  // left and down: only the axis that fits moves
  keyboardInterruptHandler(KP1);
  keyboardInterruptHandler(KP1);
  EXPECT_EQ(inputState.x, 0);
  EXPECT_EQ(inputState.y, 1 + 1 + 2 + 3);
}

TEST_F(KeyboardTest, GreyCursorKeysActAsTheKeypad) {
  keyboardInterruptHandler(0xE0);
  keyboardInterruptHandler(KP6);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].mask, EV_MOVE);
  EXPECT_EQ(inputState.x, 161);
  keyboardInterruptHandler(KP5);
  EXPECT_EQ(events.back().mask, EV_MOVE);
  EXPECT_EQ(inputState.x, 161) << "keypad 5 is a move without movement";
}

TEST_F(KeyboardTest, ThePauseKeySequenceYieldsNothing) {
  for (uint8_t b : {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}) keyboardInterruptHandler(b);
  EXPECT_TRUE(events.empty());
  keyboardInterruptHandler(KEY_A);
  ASSERT_EQ(events.size(), 1u) << "the byte after the sequence is read again";
  EXPECT_EQ(events[0].mask, EV_KEY);
}

TEST_F(KeyboardTest, SpaceAndEscAreTheLeftAndRightButtons) {
  keyboardInterruptHandler(SPACE);
  keyboardInterruptHandler(SPACE);  // the repeat: no second press
  keyboardInterruptHandler(released(SPACE));
  keyboardInterruptHandler(ESC);
  keyboardInterruptHandler(released(ESC));
  std::vector<int> masks;
  for (const Seen& e : events) masks.push_back(e.mask);
  EXPECT_EQ(masks,
            (std::vector<int>{EV_LEFT_DOWN, EV_MOVE, EV_LEFT_UP, EV_RIGHT_DOWN, EV_RIGHT_UP}));
  EXPECT_EQ(events[0].state.leftDown, 1);
  EXPECT_EQ(events[2].state.leftDown, 0);
  EXPECT_EQ(events[3].state.rightDown, 1);
}

TEST_F(KeyboardTest, OtherKeysAreReportedOnThePressOnly) {
  keyboardInterruptHandler(KEY_A);
  keyboardInterruptHandler(released(KEY_A));
  keyboardInterruptHandler(0xE0);
  keyboardInterruptHandler(28);  // keypad Enter
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].mask, EV_KEY);
  EXPECT_EQ(events[0].state.key, KEY_A);
  EXPECT_EQ(events[1].state.key, 28);
}

TEST_F(KeyboardTest, WhileTheMouseHandlerHoldsTheFlagOnlyPointerKeysAreDropped) {
  ASSERT_TRUE(takeInputBusy());
  keyboardInterruptHandler(KP6);
  keyboardInterruptHandler(SPACE);
  keyboardInterruptHandler(KEY_A);
  releaseInputBusy();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].mask, EV_KEY);
  EXPECT_EQ(inputState.x, 160);
  EXPECT_EQ(inputState.leftDown, 0);
}

TEST_F(KeyboardTest, KeysFromTheHostArriveAsScanBytes) {
  harness::press(KP6, true);
  harness::press(KEY_A);
  harness::drain();
  std::vector<int> masks;
  for (const Seen& e : events) masks.push_back(e.mask);
  EXPECT_EQ(masks, (std::vector<int>{EV_MOVE, EV_KEY}));
  EXPECT_EQ(inputState.x, 161);
}

}  // namespace
