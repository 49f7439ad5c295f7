// The title sequence on the virtual clock: its stages as they show on screen
// and in the colour table, the ways it ends (input at each stage, the end of
// its piece), what it gives back, and a damaged library.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "screens/title.h"
#include "screens_fixture.h"

namespace {

using namespace screens_test;

constexpr double TICK = 1.0 / platform::TICKS_PER_SECOND;
constexpr double FRAME = 1.0 / platform::FRAMES_PER_SECOND;
// The fade: one retrace, then 64 palettes of four retraces each.
constexpr double FADE = 257 * FRAME;

class TitleTest : public ::testing::Test {
 protected:
  void TearDown() override { leaveMachine(); }
};

// Everything seen over one run of the sequence without sound, ended by a key
// once the letters have grown and the colours have cycled for a while.
TEST_F(TitleTest, StagesShowInTurnAtTheirTimes) {
  resetMachine(false);
  OpenLibrary library(screensLibrary());
  const std::vector<uint8_t> table = titlePalette();

  double backgroundAt = -1;
  bool blackWithBackground = false;
  std::array<double, 100> revealedAt{};
  int revealed = 0;
  bool revealInOrder = true;
  double interfaceAt = -1;  // colours 100 to 255 set
  bool colourZeroBlack = true;
  std::vector<std::pair<int, double>> fronts;  // (word front column, time first seen)
  bool bandAlwaysRight = true;
  std::array<std::array<double, LETTER_FRAMES>, LETTER_ANIMATIONS> frameAt{};
  bool lettersInTurn = true;
  int currentLetter = LETTER_ANIMATIONS;  // the letter growing now (5 first)
  std::array<uint8_t, 297> cycledFrom{};
  bool cycled = false;
  double keyAt = -1;
  int keyPhase = 0;  // 1: given, 2: delivered, 3: taken by the sequence
  bool fadeOnlyDarkens = true;
  std::array<uint8_t, 768> lastColours{};

  always([&] {
    if (keyPhase == 1 && keyPressed) keyPhase = 2;
    if (keyPhase == 2 && !keyPressed) {
      keyPhase = 3;
      std::memcpy(lastColours.data(), &platform::colourTable[0][0], 768);
    }
    if (keyPhase == 3) {
      // Once the key is taken: the fade starts from what is on screen, so no
      // colour ever gets brighter again. Colour 0 is left out: the fade writes
      // the title palette's own, which this test's palette does not keep black.
      const uint8_t* now = &platform::colourTable[0][0];
      for (int i = 3; i < 768; ++i)
        if (now[i] > lastColours[static_cast<size_t>(i)]) fadeOnlyDarkens = false;
      std::memcpy(lastColours.data(), now, 768);
      return;
    }
    if (keyPhase > 0) return;
    if (backgroundAt < 0) {
      if (!screenShowsBackground()) return;
      backgroundAt = seconds();
      blackWithBackground = allColoursBlack();
    }
    if (!colourBlack(0)) colourZeroBlack = false;
    if (interfaceAt < 0) {
      int k = 0;
      while (k < 99 && colourIs(k + 1, &table[3 * (k + 1)])) ++k;
      for (int c = k + 1; c < 256; ++c)
        if (!colourBlack(c) && !(k == 99 && colourIs(c, &table[3 * c]))) revealInOrder = false;
      for (; revealed < k; ++revealed) revealedAt[static_cast<size_t>(revealed + 1)] = seconds();
      bool interfaceSet = true;
      for (int c = 100; c < 256; ++c) interfaceSet = interfaceSet && colourIs(c, &table[3 * c]);
      if (interfaceSet) interfaceAt = seconds();
      return;
    }
    int front = wordFront();
    if (front >= 0 && (fronts.empty() || fronts.back().first != front)) {
      fronts.push_back({front, seconds()});
      if (!bandMatches(front)) bandAlwaysRight = false;
    }
    for (int a = 0; a < LETTER_ANIMATIONS; ++a) {
      int shown = letterFrameShown(a);
      if (shown >= 0 && frameAt[a][shown] == 0) frameAt[a][shown] = seconds();
      if (shown >= 0 && a < currentLetter) currentLetter = a;
      // Letters before the growing one have finished, the later ones not begun.
      if (a > currentLetter && shown != 0) lettersInTurn = false;
      if (a < currentLetter && shown != -1) lettersInTurn = false;
      if (shown == -2) lettersInTurn = false;
    }
    if (frameAt[0][0] > 0 && !cycled) {
      if (seconds() < frameAt[0][0] + 0.01) {
        std::memcpy(cycledFrom.data(), &platform::colourTable[1][0], 297);
      } else if (seconds() > frameAt[0][0] + 1.5) {
        cycled = std::memcmp(cycledFrom.data(), &platform::colourTable[1][0], 297) != 0;
        keyAt = seconds();
        keyPhase = 1;
        key(KEY_A);
      }
    }
  });

  runTitle();
  const double end = seconds();

  // Black at the start, the background already in place.
  EXPECT_TRUE(blackWithBackground);
  EXPECT_LT(backgroundAt, 0.2);
  // Colours 1 to 99 one by one in order, one a tick; then the interface colours.
  EXPECT_TRUE(revealInOrder);
  ASSERT_EQ(revealed, 99);
  // The first waits only for the tick under way when colour 1 came up.
  EXPECT_LE(revealedAt[2] - revealedAt[1], TICK + 0.016);
  for (int c = 3; c <= 99; ++c) {
    double gap = revealedAt[static_cast<size_t>(c)] - revealedAt[static_cast<size_t>(c - 1)];
    EXPECT_NEAR(gap, TICK, 0.016) << "colour " << c;
  }
  EXPECT_NEAR(revealedAt[99] - revealedAt[2], 97 * TICK, 0.016);
  EXPECT_NEAR(interfaceAt - revealedAt[99], TICK, 0.05);
  EXPECT_TRUE(colourZeroBlack);
  // The word: ten ticks later it enters at column 318 and moves one column
  // every two frames until its front is at column 3.
  ASSERT_FALSE(fronts.empty());
  EXPECT_EQ(fronts.front().first, 318);
  EXPECT_NEAR(fronts.front().second - interfaceAt, 10 * TICK, 0.07);
  EXPECT_EQ(fronts.back().first, 3);
  EXPECT_EQ(fronts.size(), 316u);
  EXPECT_NEAR(fronts.back().second - fronts.front().second, 315 * 2 * FRAME, 2 * FRAME);
  EXPECT_TRUE(bandAlwaysRight);
  // The letters: from the last to the first, each from frame 8 to frame 0, a
  // frame a tick.
  EXPECT_TRUE(lettersInTurn);
  double previous = fronts.back().second;
  for (int a = LETTER_ANIMATIONS - 1; a >= 0; --a)
    for (int j = LETTER_FRAMES - 1; j >= 0; --j) {
      double t = frameAt[static_cast<size_t>(a)][static_cast<size_t>(j)];
      ASSERT_GT(t, 0) << "animation " << a << " frame " << j << " never showed";
      if (a != LETTER_ANIMATIONS - 1 || j != LETTER_FRAMES - 1) {
        EXPECT_NEAR(t - previous, TICK, 0.016) << "animation " << a << " frame " << j;
      }
      previous = t;
    }
  // Then the colours cycle until the key; the fade darkens from them to black.
  EXPECT_TRUE(cycled);
  EXPECT_EQ(keyPhase, 3);
  EXPECT_TRUE(fadeOnlyDarkens);
  EXPECT_GE(end - keyAt, FADE - 0.01);
  EXPECT_LE(end - keyAt, FADE + TICK + 2 * FRAME);
  EXPECT_TRUE(allColoursBlack());
  EXPECT_TRUE(screenIsColour(0));
}

// How the sequence ends, and what it leaves: nothing allocated, the music off,
// a black screen.
struct Ending {
  const char* name;
  bool sound;
  bool keyBefore;  // a key was pressed and taken before the title began
  enum Moment { NoInput, DuringSlide, DuringLetters, WhileCycling } moment;
  int input;         // 0 a key, 1 a left click, 2 a right click
  int lettersShown;  // letters that began to grow
  bool slideDone;    // the word's front reached column 3
};

const Ending ENDINGS[] = {
    {"ClickDuringSlide", true, false, Ending::DuringSlide, 1, 0, false},
    {"RightClickDuringSlide", false, false, Ending::DuringSlide, 2, 0, false},
    {"KeyDuringLetters", true, false, Ending::DuringLetters, 0, 3, true},
    {"KeyWhileCyclingWithoutSound", false, false, Ending::WhileCycling, 0, 6, true},
    {"PieceEnds", true, false, Ending::NoInput, 0, 6, true},
    {"KeyBeforeTitleDoesNotCutItShort", true, true, Ending::NoInput, 0, 6, true},
};

class TitleEnding : public ::testing::TestWithParam<Ending> {
 protected:
  void TearDown() override { leaveMachine(); }
};

TEST_P(TitleEnding, EndsAtItsMomentAndGivesEverythingBack) {
  const Ending& e = GetParam();
  resetMachine(e.sound);
  OpenLibrary library(screensLibrary());
  if (e.sound) warmUpMusic();
  if (e.keyBefore) {
    key(KEY_A);
    platform::poll();
    ASSERT_EQ(keyPressed, 1);
  }

  double inputAt = -1, musicStoppedAt = -1;
  int lastFront = -1;
  bool wordArrived = false;
  bool frontMovedAfterInput = false;
  int lettersShown = 0;
  double lettersDoneAt = -1;
  auto give = [&] {
    inputAt = seconds();
    if (e.input == 0) key(KEY_A);
    else click(e.input == 1 ? 0 : 1);
  };
  always([&] {
    int front = wordFront();
    if (inputAt >= 0 && front != lastFront && platform::videoMemory[0] != 0)
      frontMovedAfterInput = true;
    lastFront = front;
    if (front == 3) wordArrived = true;
    for (int a = LETTER_ANIMATIONS - 1; a >= 0; --a)
      if (letterFrameShown(a) >= 0) lettersShown = std::max(lettersShown, LETTER_ANIMATIONS - a);
    if (lettersDoneAt < 0 && letterFrameShown(0) == 0) lettersDoneAt = seconds();
    if (inputAt >= 0 && musicStoppedAt < 0 && !songLoaded) musicStoppedAt = seconds();
    if (inputAt >= 0 || e.moment == Ending::NoInput) return;
    if ((e.moment == Ending::DuringSlide && front == 219) ||
        (e.moment == Ending::DuringLetters && letterFrameShown(3) == 8) ||
        (e.moment == Ending::WhileCycling && lettersDoneAt >= 0 && seconds() > lettersDoneAt + 2))
      give();
  });

  const size_t heapBefore = heapInUse();
  runTitle();
  const double end = seconds();
  platform::adlib::resetDriver();  // the driver keeps the last song it was handed
  const size_t heapAfter = heapInUse();

  if (heapCounted) {
    EXPECT_EQ(heapAfter, heapBefore);
  }
  EXPECT_EQ(lettersShown, e.lettersShown);
  EXPECT_EQ(wordArrived, e.slideDone);
  EXPECT_FALSE(frontMovedAfterInput);
  EXPECT_EQ(songLoaded, 0);
  EXPECT_EQ(currentMusic, MusicTitle);
  EXPECT_EQ(loopSongs, 1);
  EXPECT_TRUE(allColoursBlack());
  EXPECT_TRUE(screenIsColour(0));
  if (e.moment == Ending::NoInput) {
    // The piece plays once; the sequence waits for its end and then fades.
    ASSERT_GT(musicEndedAt, 0u);
    const double musicEnd = static_cast<double>(musicEndedAt) / 1e6;
    EXPECT_GT(musicEnd, lettersDoneAt);
    EXPECT_GE(end - musicEnd, FADE - 0.01);
    EXPECT_LE(end - musicEnd, FADE + TICK + 2 * FRAME);
  } else {
    ASSERT_GE(inputAt, 0);
    EXPECT_GE(end - inputAt, FADE - 0.01);
    EXPECT_LE(end - inputAt, FADE + TICK + 2 * FRAME);
    // The music stops at the check that takes the input, before the fade.
    if (e.sound) {
      EXPECT_LE(musicStoppedAt - inputAt, TICK + FRAME);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, TitleEnding, ::testing::ValuesIn(ENDINGS),
                         [](const auto& p) { return std::string(p.param.name); });

// Without sound nothing ends the wait but input: a minute later the colours
// still cycle.
TEST_F(TitleTest, WithoutSoundWaitsForInput) {
  resetMachine(false);
  OpenLibrary library(screensLibrary());
  std::array<uint8_t, 297> before{};
  bool stillCycling = false;
  at(59, [&] { std::memcpy(before.data(), &platform::colourTable[1][0], 297); });
  at(60, [&] {
    stillCycling = std::memcmp(before.data(), &platform::colourTable[1][0], 297) != 0 &&
                   letterFrameShown(0) == 0;
    key(KEY_A);
  });
  runTitle();
  EXPECT_TRUE(stillCycling);
  EXPECT_NEAR(seconds(), 60 + FADE, TICK + 2 * FRAME);
}

// More pixels of one colour than a list size in 16 bits can count: the lists
// are sized in full and the word still comes in whole.
TEST_F(TitleTest, WordLargerThanA16BitListSize) {
  resetMachine(false);
  LibraryContent content = screensLibrary();
  content.put("letters.img", makeImage(320, 60, [](int, int) { return uint8_t{12}; }));
  OpenLibrary library(content);
  bool wordIn = false;
  when([] { return letterFrameShown(5) >= 0; },
       [&] {
         wordIn = true;
         for (int py = 0; py < TEXTURE_HEIGHT; ++py)
           for (int x = 3; x <= 318; ++x)
             if (vram(x, WORD_TOP + py) != texturePixel(x, py)) wordIn = false;
         key(KEY_A);
       });
  runTitle();
  EXPECT_TRUE(wordIn);
}

// A library whose title entries are damaged ends on the OUT OF MEMORY screen
// (exit status 1) and never reads past what it loaded.
struct Damage {
  const char* name;
  std::function<void(LibraryContent&)> apply;
};

std::vector<uint8_t> truncated(std::vector<uint8_t> data, size_t by) {
  data.erase(data.end() - static_cast<long>(by), data.end());
  return data;
}

const Damage DAMAGES[] = {
    {"LetterSetMissingHalfItsLastFrame",
     [](LibraryContent& c) { c.put("edit", truncated(letterSet(), 20)); }},
    {"LetterSetOneFrameShort",
     [](LibraryContent& c) {
       c.put("edit", truncated(letterSet(), 4 + frameWidth(8) * frameHeight(8)));
     }},
    {"LetterFrameClaimsMoreThanTheSetHolds",
     [](LibraryContent& c) {
       std::vector<uint8_t> set = letterSet();
       set[0] = 0xFF;  // frame 0 of animation 0 now claims 256 columns
       c.put("edit", set);
     }},
    {"LetterFrameOf65536Pixels",
     [](LibraryContent& c) {
       std::vector<uint8_t> set = letterSet();
       set[0] = set[1] = set[2] = set[3] = 0xFF;  // 65536 by 65536, 4 bytes in 16 bits
       c.put("edit", set);
     }},
    {"LetterSetEmpty", [](LibraryContent& c) { c.put("edit", {}); }},
    {"LetterSetMissing", [](LibraryContent& c) { c.drop("edit"); }},
    {"BackgroundNotAFullScreen",
     [](LibraryContent& c) { c.put("backgr.img", makeImage(320, 100, backgroundPixel)); }},
    {"BackgroundMissing", [](LibraryContent& c) { c.drop("backgr.img"); }},
    {"WordTextureMissing", [](LibraryContent& c) { c.drop("life.img"); }},
};

class TitleDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(TitleDamage, EndsOnTheOutOfMemoryScreen) {
  LibraryContent content = screensLibrary();
  GetParam().apply(content);
  EXPECT_EXIT(
      {
        resetMachine(false);
        OpenLibrary library(content);
        // A key every few seconds closes the message screen; it would also
        // cut a title short that went on instead of ending.
        always([] {
          static double next = 5;
          if (seconds() >= next) {
            next += 5;
            key(KEY_A);
          }
        });
        runTitle();
        std::fputs("the title ended normally", stderr);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "");
}

INSTANTIATE_TEST_SUITE_P(Library, TitleDamage, ::testing::ValuesIn(DAMAGES),
                         [](const auto& p) { return std::string(p.param.name); });

// The real archive, once it has been built: the sequence runs through the
// reveal and the slide, ends black and holds nothing afterwards.
TEST_F(TitleTest, RunsOnTheBuiltLibrary) {
  const std::string path = std::string(COLONY_BINARY_DIR) + "/lib.lib";
  ASSERT_TRUE(std::filesystem::exists(path)) << "the build makes " << path;
  resetMachine(true);
  ASSERT_EQ(openLibrary(path.c_str()), 1);
  at(25, [] { click(); });
  const size_t heapBefore = heapInUse();
  runTitle();
  const double end = seconds();
  platform::adlib::resetDriver();
  if (heapCounted) {
    EXPECT_EQ(heapInUse(), heapBefore);
  }
  closeLibrary();
  // Reveal, pause and slide come before anything can end the sequence.
  EXPECT_GT(end, 99 * TICK + 10 * TICK + 632 * FRAME);
  EXPECT_TRUE(allColoursBlack());
  EXPECT_TRUE(screenIsColour(0));
  EXPECT_EQ(songLoaded, 0);
}

}  // namespace
