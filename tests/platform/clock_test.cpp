// The tick and frame clocks on the virtual backend: what the waits cost in
// (virtual) time, the tick counter's 32-bit wrap, and times far beyond a day.
#include <algorithm>

#include "input/ticks.h"
#include "platform_fixture.h"

namespace {

using platform::nowMicros;
using platform::virtualClock::advanceTo;

class ClockTest : public PlatformTest {};

TEST_F(ClockTest, WaitRetraceReturnsAtTheStartOfTheNextFrame) {
  const uint64_t starts[] = {0, 1, 14267, 14268, 14269, 5000000};
  for (uint64_t t : starts) {
    platform::virtualClock::reset();
    advanceTo(t);
    const uint64_t frame = platform::frameAt(t);
    platform::waitRetrace();
    EXPECT_EQ(nowMicros(), platform::frameStartMicros(frame + 1)) << "from " << t;
  }
  // 70086 retraces are a thousand seconds of frames.
  platform::virtualClock::reset();
  for (int i = 0; i < 70086; ++i) platform::waitRetrace();
  EXPECT_EQ(nowMicros(), 1000000000u);
}

TEST_F(ClockTest, FrameNumbersAndStartsAgree) {
  const uint64_t times[] = {0, 14268, 14269, 999999, 86400000000ull, 400ull * 365 * 86400000000ull};
  for (uint64_t t : times) {
    const uint64_t k = platform::frameAt(t);
    EXPECT_LE(platform::frameStartMicros(k), t);
    EXPECT_GT(platform::frameStartMicros(k + 1), t);
  }
}

TEST_F(ClockTest, WaitTicksLastsItsTicks) {
  waitTicks(18);
  // 18 ticks of 65536 / 1193182 s: just under a second.
  EXPECT_NEAR(static_cast<double>(nowMicros()), 18 * 65536e6 / 1193182, 1.0);
  EXPECT_EQ(platform::biosTicks(), 18u);

  // From the middle of a tick the wait ends at the start of the tick n later.
  advanceTo(nowMicros() + 20000);
  const uint32_t start = platform::biosTicks();
  waitTicks(3);
  EXPECT_EQ(platform::biosTicks(), start + 3);
  EXPECT_EQ(nowMicros(), platform::tickStartMicros(start + 3));
}

TEST_F(ClockTest, WaitTicksOfZeroOrLessReturnsAtOnce) {
  advanceTo(5000);
  for (int n : {0, -5, -2147483647}) {
    EXPECT_EQ(waitTicks(n), 1);
    EXPECT_EQ(nowMicros(), 5000u) << n;
  }
}

TEST_F(ClockTest, TheTickCounterWrapsAtThirtyTwoBits) {
  // Five ticks before the wrap, 7.5 years in.
  advanceTo(platform::tickStartMicros(0xFFFFFFFBu));
  ASSERT_EQ(platform::biosTicks(), 0xFFFFFFFBu);
  const uint64_t before = nowMicros();
  waitTicks(10);
  EXPECT_EQ(platform::biosTicks(), 5u);
  const double waited = static_cast<double>(nowMicros() - before);
  EXPECT_NEAR(waited, 10 * 65536e6 / 1193182, 1.0);
}

TEST_F(ClockTest, TickStartsNameTheTickNearestNow) {
  advanceTo(platform::tickStartMicros(0xFFFFFFF0u) + 10);
  const uint64_t t = nowMicros();
  EXPECT_GT(platform::tickStartMicros(3), t) << "tick 3 after the wrap lies ahead";
  EXPECT_LT(platform::tickStartMicros(0xFFFFFF00u), t);
  EXPECT_EQ(platform::tickStartMicros(0xFFFFFFF0u), t - 10);
}

TEST_F(ClockTest, WaitMillisAndWaitUntil) {
  platform::waitMillis(250);
  EXPECT_EQ(nowMicros(), 250000u);
  platform::waitUntil(100000);  // already past: one poll, no time
  EXPECT_EQ(nowMicros(), 250000u);
  platform::waitUntil(300001);
  EXPECT_EQ(nowMicros(), 300001u);
}

TEST_F(ClockTest, APollOutsideAWaitLetsAMillisecondPass) {
  platform::poll();
  platform::poll();
  EXPECT_EQ(nowMicros(), 2000u);
}

// A working loop's poll takes no rest: no idle (here no millisecond), the
// host's busy hook instead.
int busyCalls = 0;
void countBusy() { ++busyCalls; }
uint64_t idleCalls = 0;
void countIdle() { ++idleCalls; }

TEST_F(ClockTest, AWorkingLoopsPollTakesNoRest) {
  platform::pollWorking();
  EXPECT_EQ(nowMicros(), 0u);
  const platform::Backend working = {platform::virtualClock::now,
                                     [](uint64_t t) { platform::virtualClock::advanceTo(t); },
                                     countIdle,
                                     [] {},
                                     [] {},
                                     [](int, int) {},
                                     [] {},
                                     [] {},
                                     [](int) {},
                                     nullptr,
                                     nullptr,
                                     false,
                                     countBusy};
  platform::setBackend(&working);
  platform::pollWorking();
  platform::pollWorking();
  platform::poll();
  platform::setBackend(nullptr);
  EXPECT_EQ(busyCalls, 2);
  EXPECT_EQ(idleCalls, 1u);
}

// On a real clock, time passes while the program works; here it is set by hand.
uint64_t realNow = 0;
uint64_t realTime() { return realNow; }
void realSleepUntil(uint64_t deadline) { realNow = std::max(realNow, deadline); }
void nothing() {}
void noWarp(int, int) {}
void noShutdown(int) {}
const platform::Backend realClock = {realTime, realSleepUntil, nothing,    nothing, nothing, noWarp,
                                     nothing,  nothing,        noShutdown, nullptr, nullptr, true};

TEST_F(ClockTest, TheNextFrameStartAndWhichClockRuns) {
  EXPECT_FALSE(platform::clockIsReal()) << "the virtual clock moves only at polls and waits";
  EXPECT_EQ(platform::nextFrameStart(0), platform::frameStartMicros(1));
  EXPECT_EQ(platform::nextFrameStart(platform::frameStartMicros(5) - 1),
            platform::frameStartMicros(5));
  EXPECT_EQ(platform::nextFrameStart(platform::frameStartMicros(5)), platform::frameStartMicros(6))
      << "a frame that begins now is not the next";
  platform::setBackend(&realClock);
  EXPECT_TRUE(platform::clockIsReal());
  platform::setBackend(nullptr);
}

}  // namespace
