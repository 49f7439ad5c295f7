// The headless backend: virtual time that moves only at polls, script steps
// that come due in it one frame apart, shots, dumps, the recording of the
// card, and the end after the time limit.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/dump.h"
#include "platform/headless/runner.h"
#include "platform_fixture.h"
#include "tiny_song.h"

namespace {

namespace headless = platform::headless;
using platform::nowMicros;

std::vector<headless::ScriptStep> parse(const std::string& text) {
  std::vector<headless::ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(headless::parseScript(text, steps, error)) << error;
  return steps;
}

struct Seen {
  int mask, x, y;
  uint64_t at;
};
std::vector<Seen> seen;
void record(int mask, int, int x, int y, int, int) { seen.push_back({mask, x, y, nowMicros()}); }

std::vector<uint8_t> readAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HeadlessTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    seen.clear();
    platform::mouseReset();
    platform::mouseSetHandler(0x7F, record);
  }
  void TearDown() override {
    headless::stopHeadless();
    platform::setDumpWriter(nullptr);
    PlatformTest::TearDown();
  }
  void runUntilDone() {
    while (headless::pendingSteps() > 0) platform::waitMillis(70);
  }
};

TEST_F(HeadlessTest, AWaitJumpsToTheNextStepAndInputsComeAFrameApart) {
  ASSERT_TRUE(headless::startHeadless(
      parse("wait 100\nmove 10 10\nmove 20 20\nwait 500\nclick 5 5"), 60000000, ""));
  runUntilDone();
  const uint64_t gap = headless::inputGapMicros();
  EXPECT_GT(gap, platform::frameStartMicros(1));
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].at, 100000u) << "a wait of 70 ms is cut short for the step";
  EXPECT_EQ(seen[1].at, 100000u + gap);
  EXPECT_EQ(seen[2].at, 100000u + gap + 500000u) << "the wait counts from the step before";
  EXPECT_EQ(seen[2].mask, platform::MOUSE_MOVE);
  EXPECT_EQ(seen[3].mask, platform::MOUSE_LEFT_DOWN);
  EXPECT_EQ(seen[3].at, seen[2].at + gap);
  EXPECT_EQ(seen[4].mask, platform::MOUSE_LEFT_UP);
  EXPECT_EQ(seen[4].at, seen[3].at + gap);
  // Every frame between two inputs has its own frame number.
  for (size_t i = 1; i < seen.size(); ++i)
    EXPECT_GT(platform::frameAt(seen[i].at), platform::frameAt(seen[i - 1].at));
}

TEST_F(HeadlessTest, BusyPollsLetAMillisecondPassEach) {
  ASSERT_TRUE(headless::startHeadless(parse("wait 30\nmove 1 2"), 60000000, ""));
  int polls = 0;
  while (seen.empty()) {
    platform::poll();
    ++polls;
  }
  EXPECT_EQ(polls, 30);
  EXPECT_EQ(seen[0].at, 30000u);
}

TEST_F(HeadlessTest, AStepThatComesDuringALongComputationWaitsForThePoll) {
  ASSERT_TRUE(headless::startHeadless(parse("wait 5\nmove 1 2\nmove 3 4"), 60000000, ""));
  // No poll: virtual time stands still, and nothing is delivered.
  platform::virtualClock::advanceTo(40000);  // as if a wait had been long
  EXPECT_TRUE(seen.empty());
  platform::poll();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].at, 41000u);
  platform::waitMillis(100);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].at, 41000u + headless::inputGapMicros());
}

TEST_F(HeadlessTest, ShotsAndDumpsComeAFrameAfterTheInputBeforeThem) {
  static std::vector<std::string> dumps;
  static uint64_t dumpedAt = 0;
  dumps.clear();
  platform::setDumpWriter([](const char* path) {
    dumps.push_back(path);
    dumpedAt = nowMicros();
    return true;
  });
  platform::setVideoMode(0x13);
  platform::videoMemory[0] = 15;
  ASSERT_TRUE(headless::startHeadless(parse("move 7 7\ndump state.json\nshot headless_test.png"),
                                      60000000, ""));
  runUntilDone();
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0], "state.json");
  EXPECT_EQ(dumpedAt, seen.at(0).at + headless::inputGapMicros());
  std::vector<uint8_t> png = readAll("headless_test.png");
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  std::remove("headless_test.png");
}

TEST_F(HeadlessTest, ScriptFailuresEndTheRunWithStatusTwo) {
  EXPECT_EXIT(
      {
        headless::startHeadless(parse("dump x.json"), 60000000, "");
        platform::waitMillis(10);
      },
      ::testing::ExitedWithCode(2), "script line 1: this program has no state to dump");
  EXPECT_EXIT(
      {
        headless::startHeadless(parse("\nshot /nonexistent-folder/x.png"), 60000000, "");
        platform::waitMillis(10);
      },
      ::testing::ExitedWithCode(2), "script line 2: cannot write /nonexistent-folder/x.png");
}

TEST_F(HeadlessTest, TheRunEndsAtTheTimeLimitWithStatus124) {
  EXPECT_EXIT(
      {
        headless::startHeadless({}, 2500000, "");
        for (;;) platform::poll();
      },
      ::testing::ExitedWithCode(124), "no end after 2.500 seconds of virtual time");
}

// A working loop (a free run) polls without resting; on the real clock its
// polls alone must end the run too. Three milliseconds of real time.
TEST_F(HeadlessTest, AWorkingLoopEndsAtTheTimeLimitOnTheRealClock) {
  EXPECT_EXIT(
      {
        headless::startHeadless({}, 3000, "", true);
        for (;;) platform::pollWorking();
      },
      ::testing::ExitedWithCode(124), "no end after 0.003 seconds of real time");
}

TEST_F(HeadlessTest, TheRecordingHoldsEverySampleOfVirtualTime) {
  const char* path = "headless_test.wav";
  ASSERT_TRUE(headless::startHeadless({}, 60000000, path));
  EXPECT_EQ(platform::adlib::detect(), 1) << "the headless machine has a card";
  const TinySong tune = makeTinySong();
  platform::adlib::installTimer();
  platform::adlib::setSong(tune.song.data(), tune.song.size(), tune.bank.data(), tune.bank.size());
  platform::waitMillis(500);  // silence first
  platform::adlib::start();
  const uint64_t started = nowMicros();
  while (platform::adlib::isPlaying()) platform::waitMillis(10);
  // The song ends after its second, to the 10 ms of the polling.
  EXPECT_NEAR(static_cast<double>(nowMicros() - started), tune.seconds * 1e6, 10000.0);
  platform::waitUntil(4000000);
  headless::stopHeadless();

  std::vector<uint8_t> wav = readAll(path);
  ASSERT_EQ(wav.size(), 44u + 2u * 176400u);
  auto u32 = [&](size_t at) {
    return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 |
           static_cast<uint32_t>(wav[at + 3]) << 24;
  };
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(u32(4), wav.size() - 8);
  EXPECT_EQ(u32(24), 44100u);
  EXPECT_EQ(wav[22], 1) << "mono";
  EXPECT_EQ(wav[34], 16) << "16-bit";
  EXPECT_EQ(u32(40), 2u * 176400u);
  auto loudest = [&](double from, double to) {
    int p = 0;
    for (size_t i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i) {
      int16_t v = static_cast<int16_t>(wav[44 + 2 * i] | wav[45 + 2 * i] << 8);
      p = std::max(p, std::abs(static_cast<int>(v)));
    }
    return p;
  };
  EXPECT_EQ(loudest(0, 0.5), 0);
  EXPECT_GT(loudest(0.5, 0.6), 1000);
  EXPECT_GT(loudest(1.3, 1.45), 1000);
  EXPECT_EQ(loudest(3.5, 4.0), 0) << "the last note has died away";
  std::remove(path);
}

TEST(RunOptionsTest, OptionsAndProgramArguments) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    std::string script, wav;
    double seconds;
    std::vector<std::string> rest;
    std::string error;
    bool realTime = false;
  } cases[] = {
      {{}, true, "", "", 600, {}, ""},
      {{"--script", "a.txt", "--wav=b.wav", "--max-seconds", "2.5", "/s"},
       true,
       "a.txt",
       "b.wav",
       2.5,
       {"/s"},
       ""},
      {{"--", "--script", "x"}, true, "", "", 600, {"--script", "x"}, ""},
      {{"x", "--wav", "y"}, true, "", "", 600, {"x", "--wav", "y"}, ""},
      {{"--real-time", "--script", "a.txt", "x"}, true, "a.txt", "", 600, {"x"}, "", true},
      {{"--", "--real-time"}, true, "", "", 600, {"--real-time"}, ""},
      {{"--max-seconds", "0"}, false, "", "", 0, {}, "bad number of seconds '0'"},
      {{"--max-seconds", "abc"}, false, "", "", 0, {}, "bad number of seconds 'abc'"},
      {{"--script"}, false, "", "", 0, {}, "--script needs a value"},
      {{"--speed", "3"}, false, "", "", 0, {}, "unknown option '--speed'"},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv = {const_cast<char*>("colony-headless")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    headless::RunOptions o;
    std::string error;
    ASSERT_EQ(headless::parseRunOptions(static_cast<int>(argv.size()), argv.data(), o, error), c.ok)
        << error;
    if (!c.ok) {
      EXPECT_EQ(error, c.error);
      continue;
    }
    EXPECT_EQ(o.scriptPath, c.script);
    EXPECT_EQ(o.wavPath, c.wav);
    EXPECT_EQ(o.maxSeconds, c.seconds);
    EXPECT_EQ(o.programArgs, c.rest);
    EXPECT_EQ(o.realTime, c.realTime);
  }
}

}  // namespace
