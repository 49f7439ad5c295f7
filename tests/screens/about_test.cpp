// The about screen over an editor screen: what shows while it waits, what
// closes it, and that the editor comes back pixel for pixel with its cursor,
// editing and mood music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/blocks.h"
#include "input/cursor.h"
#include "screens/about.h"
#include "screens_fixture.h"

namespace {

using namespace screens_test;

constexpr double FRAME = 1.0 / platform::FRAMES_PER_SECOND;
constexpr double SLIDE =
    101 * FRAME;  // 99 steps of two rows and the last retrace, and a frame of slack

uint8_t editorPixel(int x, int y) {
  return static_cast<uint8_t>((3 * x + 5 * y + (x >> 4)) & 0xFF);
}

struct Opening {
  const char* name;
  bool sound;
  enum Close { Key, Click, RightClick, PieceEnds } close;
  double closeAt;       // when the input comes (unused when the piece ends)
  bool f1WhileShowing;  // F1 is pressed once before the closing input
  enum Picture { Full, Short, Missing } picture;
};

const Opening OPENINGS[] = {
    {"KeyClosesIt", false, Opening::Key, 5, false, Opening::Full},
    {"ClickClosesItWithSound", true, Opening::Click, 3, false, Opening::Full},
    {"RightClickClosesIt", false, Opening::RightClick, 3, false, Opening::Full},
    {"ClosesWhenItsPieceEnds", true, Opening::PieceEnds, 0, false, Opening::Full},
    {"WithoutSoundWaitsForAKey", false, Opening::Key, 100, false, Opening::Full},
    {"F1WhileItShowsDoesNothing", true, Opening::Key, 3, true, Opening::Full},
    {"ShortPictureShowsBlackBelowIt", false, Opening::Key, 4, false, Opening::Short},
    {"MissingPictureShowsBlack", false, Opening::Key, 4, false, Opening::Missing},
};

class AboutScreen : public ::testing::TestWithParam<Opening> {
 protected:
  void TearDown() override {
    releaseScreenBlock();
    leaveMachine();
  }
};

TEST_P(AboutScreen, ShowsUntilClosedAndGivesTheEditorBack) {
  const Opening& o = GetParam();
  resetMachine(o.sound);
  LibraryContent content = screensLibrary();
  if (o.picture == Opening::Short) content.put("f1.img", makeImage(320, 100, aboutPixel));
  if (o.picture == Opening::Missing) content.drop("f1.img");
  OpenLibrary library(content);
  if (o.sound) warmUpMusic();

  // The editor as the main loop leaves it: its screen, the cursor shown over
  // it, editing on, the mood piece playing.
  allocateScreenBlock();
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) platform::videoMemory[y * 320 + x] = editorPixel(x, y);
  editEnabled = 1;
  showCursor();
  ASSERT_EQ(cursorDrawn, 1);
  currentMusic = MusicMood;
  playMusic("qz_mood");
  const std::vector<uint8_t> editorScreen(platform::videoMemory, platform::videoMemory + 64000);
  const int16_t hideCount = cursorHideCount;

  auto expectedPicture = [&](int x, int y) -> uint8_t {
    if (o.picture == Opening::Missing || (o.picture == Opening::Short && y >= 100)) return 0;
    return aboutPixel(x, y);
  };
  auto showsPicture = [&] {
    if (platform::displayStart != 0 || platform::splitLine != 400) return false;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (platform::videoMemory[y * 320 + x] != expectedPicture(x, y)) return false;
    return true;
  };
  const double showing = o.close == Opening::PieceEnds ? 2.5 : o.closeAt - 0.5;
  bool shownWhileWaiting = false, stateWhileWaiting = false, stillShownAfterF1 = false;
  at(showing, [&] {
    shownWhileWaiting = showsPicture();
    stateWhileWaiting = editEnabled == 0 && patternUnlocked == 0 && currentMusic == MusicAbout &&
                        cursorDrawn == 0 &&
                        (!o.sound || (songLoaded == 1 && musicPlaying() == 1 && loopSongs == 0));
  });
  if (o.f1WhileShowing) {
    at(showing - 0.4, [] { key(KEY_F1); });
    at(showing, [&] { stillShownAfterF1 = showsPicture() && editEnabled == 0; });
  }
  double closedAt = -1;
  if (o.close != Opening::PieceEnds)
    at(o.closeAt, [&] {
      closedAt = seconds();
      if (o.close == Opening::Key) key(KEY_A);
      else click(o.close == Opening::Click ? 0 : 1);
    });

  const size_t heapBefore = heapInUse();
  const double start = seconds();
  showAbout();
  const double end = seconds();
  const size_t heapAfter = heapInUse();

  EXPECT_TRUE(shownWhileWaiting);
  EXPECT_TRUE(stateWhileWaiting);
  if (o.f1WhileShowing) {
    EXPECT_TRUE(stillShownAfterF1);
  }
  if (o.close == Opening::PieceEnds) {
    ASSERT_GT(musicEndedAt, 0u);
    const double musicEnd = static_cast<double>(musicEndedAt) / 1e6;
    EXPECT_NEAR(musicEnd - start, SLIDE + 2.0, 0.3);
    EXPECT_NEAR(end - musicEnd, SLIDE, 2 * FRAME);
  } else {
    EXPECT_NEAR(end - closedAt, SLIDE, 2 * FRAME);
  }

  // The editor exactly as it was, cursor included, with the display plain.
  EXPECT_TRUE(std::equal(editorScreen.begin(), editorScreen.end(), platform::videoMemory));
  EXPECT_EQ(platform::displayStart, 0);
  EXPECT_EQ(platform::splitLine, 400);
  EXPECT_EQ(drawTarget, 0);
  EXPECT_EQ(cursorDrawn, 1);
  EXPECT_EQ(cursorHideCount, hideCount);
  EXPECT_EQ(editEnabled, 1);
  EXPECT_EQ(patternUnlocked, 1);
  EXPECT_EQ(currentMusic, MusicMood);
  EXPECT_EQ(loopSongs, 1);
  if (o.sound) {
    EXPECT_EQ(songLoaded, 1);
    EXPECT_EQ(musicPlaying(), 1);
  }
  // The picture's block is given back, and the about piece's blocks (the
  // mood piece's, of the same sizes as before, take their place).
  if (heapCounted) {
    EXPECT_EQ(heapAfter, heapBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutScreen, ::testing::ValuesIn(OPENINGS),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
