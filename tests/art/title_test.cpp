// The title's pictures fit the way the program animates them: the word's
// background copy comes from row 0 while the word stands at row 12, the
// word's trail is wiped by its colour-11 pixels, and each letter animation
// grows from its first frame (8) to the finished letter (0), the grown
// letters standing at even gaps; the word looks the same all the way in.
#include <cmath>

#include "art_fixture.h"

namespace {

TEST(Title, TheWordAndItsTextureShareTheirHeight) {
  const Picture word = picture("letters.img"), texture = picture("life.img");
  EXPECT_EQ(texture.width, 320);
  EXPECT_EQ(word.height, texture.height);
  EXPECT_LE(12 + word.height, 150) << "the word ends above the letters";
  for (uint8_t p : word.pixels) EXPECT_TRUE(p == 0 || p == 11 || p == 12) << int(p);
}

TEST(Title, TheBandBehindTheWordDoesNotChangeDownwards) {
  const Picture back = picture("backgr.img"), texture = picture("life.img");
  // Colour-11 pixels at screen row 12 + y show the background's row y.
  for (int y = 1; y < 12 + texture.height; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(back.at(x, y), back.at(x, 0)) << x << ", " << y;
}

TEST(Title, EveryRunOfTheWordIsFollowedByAWipingPixel) {
  // The word moves one column left per step; the pixel right of each run of
  // its letter pixels must put the background back.
  const Picture word = picture("letters.img");
  for (int y = 0; y < word.height; ++y)
    for (int x = 0; x + 1 < std::min(word.width, 316); ++x)
      if (word.at(x, y) == 12 && word.at(x + 1, y) != 12) {
        EXPECT_EQ(word.at(x + 1, y), 11) << x << ", " << y;
      }
}

// The slide played out as the program plays it: at step n the word's first
// n columns stand at x = 319 - n, y = 12, colour-12 pixels sampled from the
// texture and then colour-11 pixels from the copy of the background's top
// rows, both at column width - 1 - n + x and the pixel's own row.
Picture wordAtRest() {
  const Picture back = picture("backgr.img"), texture = picture("life.img"),
                word = picture("letters.img");
  Picture screen = back;
  for (int n = 1; n <= 316; ++n)
    for (uint8_t pass : {12, 11})
      for (int y = 0; y < word.height; ++y)
        for (int x = 0; x < std::min(n, word.width); ++x)
          if (word.at(x, y) == pass) {
            const int from = texture.width - 1 - n + x;
            screen.pixels[static_cast<size_t>(12 + y) * 320 + (319 - n + x)] =
                pass == 12 ? texture.at(from, y) : back.at(from, y);
          }
  return screen;
}

double luma(const std::vector<uint8_t>& palette, uint8_t i) {
  return 0.30 * palette[3 * i] + 0.59 * palette[3 * i + 1] + 0.11 * palette[3 * i + 2];
}

// The texture is sampled at the screen column where each letter pixel lands:
// whatever it carried along x would stand still while the letters pass
// through it. Every letter pixel shows the same colour at every step of the
// slide as at rest, and at rest the letters stand out from the band.
TEST(Title, TheWordLooksTheSameAllTheWayAndStandsOutAtRest) {
  const Picture back = picture("backgr.img"), texture = picture("life.img"),
                word = picture("letters.img");
  const Picture rest = wordAtRest();
  const std::vector<uint8_t> colours = palette("life.col");
  ASSERT_EQ(colours.size(), 768u);
  auto inWord = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < word.width && y < word.height && word.at(x, y) == 12;
  };
  for (int n = 1; n <= 316; n += 5)
    for (int y = 0; y < word.height; ++y)
      for (int x = 0; x < std::min(n, word.width); ++x)
        if (inWord(x, y)) {
          ASSERT_EQ(texture.at(texture.width - 1 - n + x, y), rest.at(3 + x, 12 + y))
              << "letter pixel " << x << ", " << y << " at step " << n;
        }
  int edges = 0, plain = 0;
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  for (int y = 0; y < word.height; ++y)
    for (int x = 0; x < word.width; ++x)
      for (int d = 0; d < 4; ++d) {
        const int bx = x + dx[d], by = y + dy[d];
        if (!inWord(x, y) || inWord(bx, by) || by < 0 || by >= word.height) continue;
        ++edges;
        const double letter = luma(colours, rest.at(3 + x, 12 + y));
        const double band = luma(colours, back.at(3 + bx, 12 + by));
        if (std::abs(letter - band) >= 10) ++plain;
      }
  EXPECT_GT(edges, 500);
  EXPECT_GE(plain, edges * 9 / 10) << "of " << edges << " edge pixels";
}

TEST(Title, TheBackgroundRevealsAndCyclesOnlyWhatUsesColours1To99) {
  const Picture back = picture("backgr.img");
  int cycling = 0;
  for (uint8_t p : back.pixels)
    if (p >= 1 && p <= 99) ++cycling;
  EXPECT_GT(cycling, 500);
  EXPECT_LT(cycling, 64000 / 2);
}

TEST(Title, LetterAnimationsGrowTowardsFrameZero) {
  const std::vector<Picture> edit = pictureSet("edit");
  ASSERT_EQ(edit.size(), 54u);
  for (int a = 0; a < 6; ++a) {
    SCOPED_TRACE("animation " + std::to_string(a));
    int previous = 1 << 30;
    for (int f = 0; f <= 8; ++f) {
      const Picture& p = edit[static_cast<size_t>(9 * a + f)];
      const int shown =
          static_cast<int>(p.pixels.size() - std::count(p.pixels.begin(), p.pixels.end(), 153));
      EXPECT_GT(shown, 0) << "frame " << f;
      EXPECT_LE(shown, previous) << "frame " << f;
      previous = shown;
    }
    const Picture& first = edit[static_cast<size_t>(9 * a + 8)];
    const Picture& finished = edit[static_cast<size_t>(9 * a)];
    EXPECT_LT(first.width * first.height, finished.width * finished.height);
  }
}

// The grown letters of COLONY where the title draws them, each clipped to
// its 43 by 35 box: the gaps between neighbours differ by one pixel at most.
TEST(Title, GrownLettersStandAtEvenGaps) {
  const std::vector<Picture> edit = pictureSet("edit");
  ASSERT_EQ(edit.size(), 54u);
  const int boxX[6] = {6, 59, 104, 150, 208, 270};
  int left[6], right[6];
  for (int a = 0; a < 6; ++a) {
    const Picture& grown = edit[static_cast<size_t>(9 * a)];
    left[a] = 1 << 30;
    right[a] = -1;
    for (int y = 0; y < std::min(grown.height, 35); ++y)
      for (int x = 0; x < std::min(grown.width, 43); ++x)
        if (grown.at(x, y) != 153) {
          left[a] = std::min(left[a], boxX[a] + x);
          right[a] = std::max(right[a], boxX[a] + x);
        }
    ASSERT_GE(right[a], 0) << "animation " << a << " shows nothing";
  }
  int narrowest = 1 << 30, widest = 0;
  for (int a = 0; a < 5; ++a) {
    const int gap = left[a + 1] - right[a] - 1;
    narrowest = std::min(narrowest, gap);
    widest = std::max(widest, gap);
  }
  EXPECT_GE(narrowest, 8);
  EXPECT_LE(widest - narrowest, 1) << "gaps from " << narrowest << " to " << widest;
}

}  // namespace
