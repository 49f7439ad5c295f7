// The AdLib driver: hand-over, start, looping, the playing flag, stop and the
// timer, rendered sample by sample as the audio output would pull them.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/adlib/output.h"
#include "platform_fixture.h"
#include "tiny_song.h"

namespace {

namespace adlib = platform::adlib;
constexpr size_t RATE = adlib::SAMPLE_RATE;

std::vector<int16_t> render(double seconds) {
  std::vector<int16_t> out(static_cast<size_t>(seconds * RATE));
  // In pieces of an audio buffer, as the output pulls them.
  for (size_t at = 0; at < out.size(); at += 1024)
    adlib::renderSamples(out.data() + at, std::min<size_t>(1024, out.size() - at));
  return out;
}

int peak(const std::vector<int16_t>& s, double from, double to) {
  int p = 0;
  for (size_t i = static_cast<size_t>(from * RATE);
       i < std::min(s.size(), static_cast<size_t>(to * RATE)); ++i)
    p = std::max(p, std::abs(static_cast<int>(s[i])));
  return p;
}

class DriverTest : public PlatformTest {
 protected:
  TinySong tune = makeTinySong();  // four notes, one second
  void hand(const TinySong& t) {
    ASSERT_EQ(adlib::setSong(t.song.data(), t.song.size(), t.bank.data(), t.bank.size()), 1);
  }
  void play() {
    adlib::installTimer();
    hand(tune);
    adlib::start();
  }
};

TEST_F(DriverTest, DetectAnswersWhetherTheBackendHasACard) {
  EXPECT_EQ(adlib::detect(), 0);
  adlib::setCardPresent(true);
  EXPECT_EQ(adlib::detect(), 1);
}

TEST_F(DriverTest, ASongPlaysOnceAndThenClearsThePlayingFlag) {
  EXPECT_EQ(adlib::isPlaying(), 0);
  play();
  EXPECT_EQ(adlib::isPlaying(), 1);
  std::vector<int16_t> first = render(0.9);
  EXPECT_GT(peak(first, 0, 0.05), 1000) << "the first note sounds at once";
  for (double t = 0; t < 0.9; t += 0.25) EXPECT_GT(peak(first, t, t + 0.2), 1000) << t;
  EXPECT_EQ(adlib::isPlaying(), 1);
  std::vector<int16_t> rest = render(2.5);
  EXPECT_EQ(adlib::isPlaying(), 0);
  // The last note, let go at the end, dies away at its own rate.
  EXPECT_GT(peak(rest, 0.1, 0.15), 300) << "rings on past the end";
  EXPECT_LT(peak(rest, 0.1, 0.15), peak(first, 0.75, 0.8));
  EXPECT_EQ(peak(rest, 2.0, 2.5), 0) << "silence once it has died away";
}

TEST_F(DriverTest, ALoopingSongGoesOnAtItsEnd) {
  play();
  adlib::setLooping();
  std::vector<int16_t> s = render(3.5);
  EXPECT_EQ(adlib::isPlaying(), 1);
  for (double t = 0; t < 3.5; t += 0.25) EXPECT_GT(peak(s, t, t + 0.2), 1000) << t;
}

TEST_F(DriverTest, HandingOverASongSwitchesLoopingOff) {
  play();
  adlib::setLooping();
  render(0.3);
  adlib::stop();
  hand(tune);
  adlib::start();
  render(1.2);
  EXPECT_EQ(adlib::isPlaying(), 0);
}

TEST_F(DriverTest, StartWhilePlayingChangesNothing) {
  play();
  std::vector<int16_t> a = render(0.4);
  adlib::start();
  std::vector<int16_t> b = render(0.4);
  adlib::resetDriver();
  play();
  std::vector<int16_t> c = render(0.8);
  a.insert(a.end(), b.begin(), b.end());
  ASSERT_EQ(a.size(), c.size());
  EXPECT_TRUE(a == c);
}

TEST_F(DriverTest, StopSilencesAndTheNextStartBeginsAtTheFirstEvent) {
  play();
  std::vector<int16_t> fresh = render(0.3);
  render(0.4);
  adlib::stop();
  EXPECT_EQ(adlib::isPlaying(), 0);
  // A short fade, not a cut, then silence.
  const std::vector<int16_t> after = render(0.5);
  EXPECT_GT(peak(after, 0, 0.005), 1000);
  EXPECT_LT(peak(after, 0.05, 0.5), 300);
  EXPECT_EQ(peak(after, 0.3, 0.5), 0);
  adlib::start();
  EXPECT_EQ(adlib::isPlaying(), 1);
  EXPECT_TRUE(render(0.3) == fresh);
}

TEST_F(DriverTest, NothingPlaysWithoutTheTimer) {
  hand(tune);
  adlib::start();
  EXPECT_EQ(peak(render(0.3), 0, 0.3), 0);
  EXPECT_EQ(adlib::isPlaying(), 1) << "started, waiting for its timer";
  adlib::installTimer();
  EXPECT_GT(peak(render(0.1), 0, 0.1), 1000);
  adlib::stop();
  adlib::restoreTimer();
  EXPECT_FALSE(adlib::timerInstalled());
}

TEST_F(DriverTest, TheDriverKeepsItsOwnCopyOfBothBlocks) {
  play();
  std::vector<int16_t> expect = render(0.6);
  adlib::resetDriver();
  TinySong scratch = tune;
  adlib::installTimer();
  hand(scratch);
  std::fill(scratch.song.begin(), scratch.song.end(), 0xFF);
  std::fill(scratch.bank.begin(), scratch.bank.end(), 0xFF);
  adlib::start();
  EXPECT_TRUE(render(0.6) == expect);
}

TEST_F(DriverTest, ARefusedSongIsSilentAndEndsAtOnce) {
  const std::vector<uint8_t> junk(100, 0x42);
  adlib::installTimer();
  EXPECT_EQ(adlib::setSong(junk.data(), junk.size(), junk.data(), junk.size()), 1);
  adlib::start();
  EXPECT_EQ(peak(render(0.2), 0, 0.2), 0);
  EXPECT_EQ(adlib::isPlaying(), 0);
  // A good song afterwards plays as usual.
  hand(tune);
  adlib::start();
  EXPECT_GT(peak(render(0.1), 0, 0.1), 1000);
}

TEST(OutputFilterTest, TakesAwayAnOffsetAndLetsTheMusicThrough) {
  adlib::OutputFilter filter;
  double offsetMean = 0, toneLevel = 0;
  for (size_t i = 0; i < 2 * RATE; ++i) {
    const double tone = 4000 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / RATE);
    const int16_t out = filter.process(-2000 + tone);
    if (i >= RATE) {  // after a second, as any window of a recording
      offsetMean += out;
      toneLevel = std::max(toneLevel, std::abs(static_cast<double>(out)));
    }
  }
  EXPECT_LT(std::abs(offsetMean / RATE), 1.0);
  EXPECT_NEAR(toneLevel, 4000 * adlib::OUTPUT_GAIN, 4000 * 0.02);
  // Silence in, exact silence out, soon after.
  int16_t last = 1;
  for (size_t i = 0; i < RATE / 2; ++i) last = filter.process(0);
  EXPECT_EQ(last, 0);
}

}  // namespace
