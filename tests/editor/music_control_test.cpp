// Music control over the driver: which piece plays, F3 off and on, a piece
// that plays once ending, and everything doing nothing without a card.
#include <gtest/gtest.h>

#include <vector>

#include "../input/harness.h"
#include "platform/adlib/driver.h"
#include "res/library.h"

namespace {

class MusicControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::resetAll();
    platform::adlib::resetDriver();
    // The tests run in the build folder, where the build puts lib.lib.
    ASSERT_EQ(openLibrary("lib.lib"), 1) << "the build puts lib.lib in the build folder";
    ASSERT_GE(findEntry("qz_mood.mus", nullptr), 0) << "lib.lib holds the music";
    platform::adlib::setCardPresent(true);
    detectMusicCard();
  }
  void TearDown() override {
    resetMusic();
    platform::adlib::resetDriver();
    platform::adlib::setCardPresent(false);
    closeLibrary();
  }
  // Renders a stretch as the audio output would; true when it was not silent.
  static bool sounds(size_t frames) {
    std::vector<int16_t> out(frames);
    platform::adlib::renderSamples(out.data(), frames);
    for (int16_t v : out)
      if (v != 0) return true;
    return false;
  }
};

TEST_F(MusicControlTest, APieceReplacesThePieceBeforeIt) {
  EXPECT_EQ(cardPresent, 1);
  EXPECT_EQ(musicStillPlaying(), 1) << "nothing loaded yet: a message still waits for its key";
  EXPECT_EQ(playMusic("qz_mood"), 1);
  EXPECT_EQ(songLoaded, 1);
  EXPECT_TRUE(platform::adlib::timerInstalled());
  EXPECT_TRUE(sounds(44100));
  EXPECT_EQ(playMusic("qz_run_l"), 1);
  EXPECT_EQ(musicPlaying(), 1);
  EXPECT_EQ(stopMusic(), 1);
  EXPECT_EQ(songLoaded, 0);
  EXPECT_FALSE(platform::adlib::timerInstalled()) << "the timer is given back";
  sounds(44100 * 3 / 10);  // a short fade
  EXPECT_FALSE(sounds(4410));
  EXPECT_EQ(stopMusic(), 0) << "nothing left to stop";
}

TEST_F(MusicControlTest, F3StopsAndRestartsThePieceOfCurrentMusic) {
  currentMusic = MusicMood;
  playMusic("qz_mood");
  switchMusicOnOff();
  EXPECT_EQ(musicEnabled, 0);
  EXPECT_EQ(songLoaded, 0);
  EXPECT_EQ(playMusic("qz_mood"), 0) << "no music while it is switched off";
  EXPECT_EQ(musicStillPlaying(), 1);
  switchMusicOnOff();
  EXPECT_EQ(musicEnabled, 1);
  EXPECT_EQ(songLoaded, 1);
  EXPECT_EQ(musicPlaying(), 1);
}

TEST_F(MusicControlTest, F3BeforeAnyPieceStartsNothing) {
  currentMusic = MusicNone;
  switchMusicOnOff();
  switchMusicOnOff();
  EXPECT_EQ(musicEnabled, 1);
  EXPECT_EQ(songLoaded, 0);
}

TEST_F(MusicControlTest, APieceThatPlaysOnceEndsAndSaysSo) {
  toggleSongLooping();
  ASSERT_EQ(loopSongs, 0);
  playMusic("qz_about");
  EXPECT_EQ(musicStillPlaying(), 1);
  for (int second = 0; second < 600 && musicStillPlaying(); ++second) sounds(44100);
  EXPECT_EQ(musicStillPlaying(), 0) << "the about piece ended within ten minutes";
  EXPECT_EQ(songLoaded, 1) << "loaded until the next stop";
  toggleSongLooping();
  EXPECT_EQ(loopSongs, 1);
}

TEST_F(MusicControlTest, WithoutACardNothingPlaysAndF3OnlyInvertsTheWish) {
  resetMusic();  // as after "/s": the card was never looked for
  EXPECT_EQ(playMusic("qz_mood"), 0);
  EXPECT_EQ(songLoaded, 0);
  EXPECT_EQ(musicStillPlaying(), 1);
  currentMusic = MusicMood;
  switchMusicOnOff();
  EXPECT_EQ(musicEnabled, 0);
  switchMusicOnOff();
  EXPECT_EQ(musicEnabled, 1);
  EXPECT_EQ(songLoaded, 0);
  EXPECT_FALSE(sounds(4410));
}

TEST_F(MusicControlTest, PieceNamesFollowTheirNumbers) {
  const char* expected[] = {nullptr,    "qz_title", "qz_mood",  "qz_run_l",
                            "qz_run_m", "qz_run_s", "qz_about", nullptr};
  for (int piece = 0; piece < 8; ++piece) {
    const char* name = musicPieceName(piece);
    if (expected[piece]) EXPECT_STREQ(name, expected[piece]) << piece;
    else EXPECT_EQ(name, nullptr) << piece;
  }
}

}  // namespace
