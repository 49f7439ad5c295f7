// The mouse driver: events reach the installed handler with the driver's masks,
// button state and position; ranges clamp the pointer; the program's position
// calls warp the host pointer.
#include <vector>

#include "platform/core/inject.h"
#include "platform_fixture.h"

namespace {

struct Call {
  int mask, buttons, x, y, dx, dy;
  bool operator==(const Call&) const = default;
};
std::vector<Call> calls;
void handler(int mask, int buttons, int x, int y, int dx, int dy) {
  calls.push_back({mask, buttons, x, y, dx, dy});
}

std::vector<std::pair<int, int>> warps;
const platform::Backend recordingBackend = {
    platform::virtualClock::now,
    platform::virtualClock::advanceTo,
    [] { platform::virtualClock::advanceTo(platform::virtualClock::now() + 1000); },
    [] {},
    [] {},
    [](int x, int y) { warps.emplace_back(x, y); },
    [] {},
    [] {},
    [](int) {}};

class MouseDriverTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    calls.clear();
    warps.clear();
    ASSERT_NE(platform::mouseReset(), 0);
    platform::mouseSetRangeX(0, 320);
    platform::mouseSetRangeY(0, 200);
    platform::mouseSetHandler(0x7F, handler);
  }
};

TEST_F(MouseDriverTest, EventsCarryTheDriversMasksButtonsAndPosition) {
  using namespace platform;
  injectMouseMove(170, 90);
  injectMouseButton(0, true);
  injectMouseButton(1, true);
  injectMouseButton(0, false);
  injectMouseButton(2, true);
  injectMouseButton(2, false);
  injectMouseButton(1, false);
  poll();
  const std::vector<Call> expect = {
      {MOUSE_MOVE, 0, 170, 90, 10, -10},    {MOUSE_LEFT_DOWN, 1, 170, 90, 0, 0},
      {MOUSE_RIGHT_DOWN, 3, 170, 90, 0, 0}, {MOUSE_LEFT_UP, 2, 170, 90, 0, 0},
      {MOUSE_MID_DOWN, 6, 170, 90, 0, 0},   {MOUSE_MID_UP, 2, 170, 90, 0, 0},
      {MOUSE_RIGHT_UP, 0, 170, 90, 0, 0},
  };
  EXPECT_EQ(calls, expect);
}

TEST_F(MouseDriverTest, TheResetCentresThePointerAndRemovesTheHandler) {
  platform::injectMouseMove(10, 10);
  platform::poll();
  ASSERT_EQ(calls.size(), 1u);
  platform::mouseReset();
  EXPECT_EQ(platform::mouseDriverX(), 160);
  EXPECT_EQ(platform::mouseDriverY(), 100);
  platform::injectMouseMove(20, 20);
  platform::poll();
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MouseDriverTest, NothingHappensForAnUnchangedPositionOrButton) {
  platform::injectMouseMove(160, 100);    // where the reset put it
  platform::injectMouseButton(0, false);  // not held
  platform::injectMouseButton(0, true);
  platform::injectMouseButton(0, true);  // already held
  platform::poll();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].mask, platform::MOUSE_LEFT_DOWN);
}

TEST_F(MouseDriverTest, TheRangeClampsHostMovesAndThePosition) {
  platform::mouseSetRangeX(10, 300);
  platform::mouseSetRangeY(150, 20);  // given the wrong way round
  platform::injectMouseMove(-50, 500);
  platform::injectMouseMove(400, 0);
  platform::poll();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ((Call{platform::MOUSE_MOVE, 0, 10, 150, -150, 50}), calls[0]);
  EXPECT_EQ((Call{platform::MOUSE_MOVE, 0, 300, 20, 290, -130}), calls[1]);
  // A range that no longer holds the pointer moves it inside, without an event.
  platform::mouseSetRangeX(0, 100);
  EXPECT_EQ(platform::mouseDriverX(), 100);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MouseDriverTest, TheHandlerGetsOnlyTheEventsOfItsMask) {
  platform::mouseSetHandler(platform::MOUSE_LEFT_UP | platform::MOUSE_RIGHT_DOWN, handler);
  platform::injectMouseMove(1, 1);
  platform::injectMouseButton(0, true);
  platform::injectMouseButton(0, false);
  platform::injectMouseButton(1, true);
  platform::poll();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].mask, platform::MOUSE_LEFT_UP);
  EXPECT_EQ(calls[1].mask, platform::MOUSE_RIGHT_DOWN);
  platform::mouseSetHandler(0, handler);
  platform::injectMouseButton(1, false);
  platform::poll();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MouseDriverTest, SettingThePositionWarpsTheHostPointerWithinTheRange) {
  platform::setBackend(&recordingBackend);
  platform::mouseSetRangeX(0, 319);
  platform::mouseSetPosition(50, 60);
  platform::mouseSetPosition(999, -3);
  const std::vector<std::pair<int, int>> expect = {{50, 60}, {319, 0}};
  EXPECT_EQ(warps, expect);
  EXPECT_EQ(platform::mouseDriverX(), 319);
  EXPECT_TRUE(calls.empty()) << "the program's own move is no event";
  // The host pointer then follows from there.
  platform::injectMouseMove(300, 5);
  platform::poll();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].dx, -19);
  EXPECT_EQ(calls[0].dy, 5);
}

TEST_F(MouseDriverTest, EventsWaitForThePollAndAHandlerMayPollInside) {
  // A handler that waits (as a hot key's dialog does) sees the later events
  // delivered by its own polls, one at a time and in order.
  static std::vector<int> order;
  order.clear();
  platform::mouseSetHandler(0x7F, [](int mask, int, int, int, int, int) {
    order.push_back(mask);
    if (mask == platform::MOUSE_LEFT_DOWN) platform::waitMillis(5);
  });
  platform::injectMouseButton(0, true);
  platform::injectMouseButton(0, false);
  platform::injectMouseMove(3, 3);
  EXPECT_TRUE(order.empty());
  platform::poll();
  const std::vector<int> expect = {platform::MOUSE_LEFT_DOWN, platform::MOUSE_LEFT_UP,
                                   platform::MOUSE_MOVE};
  EXPECT_EQ(order, expect);
}

}  // namespace
