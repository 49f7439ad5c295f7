// The colours: the interface colours the program draws with are where it
// expects them and legible on what they are drawn on, the schemes' colours
// 1..99 glide when cycled, every colour a cell can take stands out from the
// black field, and each scheme's cell colour belongs to it.
#include <algorithm>
#include <cmath>

#include <cstdlib>

#include "art_fixture.h"
#include "editor/editor_screen.h"
#include "res/library.h"

namespace {

struct Rgb {
  int r, g, b;
};

Rgb colour(const std::vector<uint8_t>& p, int i) { return {p[3 * i], p[3 * i + 1], p[3 * i + 2]}; }

double luma(Rgb c) { return 0.30 * c.r + 0.59 * c.g + 0.11 * c.b; }

double distance(Rgb a, Rgb b) {
  return std::sqrt(
      double((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)));
}

TEST(Palettes, FixedInterfaceColours) {
  const std::vector<uint8_t> p = palette("main.col");
  ASSERT_EQ(p.size(), 768u);
  EXPECT_EQ(luma(colour(p, 0)), 0);
  EXPECT_GE(luma(colour(p, 255)), 60);
  // Text on colour: white on the message ground 144, the typed name 144 on
  // black, the file name 255 on black, the description 105 on the editor's
  // band 163 and on its window.
  const struct {
    int fg, bg;
    double contrast;
  } pairs[] = {{255, 144, 20}, {144, 0, 12}, {255, 0, 40},  {105, 163, 25},
               {203, 0, 8},    {156, 0, 30}, {156, 203, 15}};
  for (const auto& pair : pairs)
    EXPECT_GE(std::abs(luma(colour(p, pair.fg)) - luma(colour(p, pair.bg))), pair.contrast)
        << pair.fg << " on " << pair.bg;
  // The message box's white on its blue, and the typed name in that blue on
  // black, read at 4.5:1 or better.
  EXPECT_GE(contrast(p, 255, 144), 4.5);
  EXPECT_GE(contrast(p, 144, 0), 4.5);
  // The picture font's three shades keep their order when highlighted.
  EXPECT_GT(luma(colour(p, 214)), luma(colour(p, 111)));
  EXPECT_GT(luma(colour(p, 111)), luma(colour(p, 110)));
  EXPECT_GT(luma(colour(p, 154)), luma(colour(p, 152)));
  EXPECT_GT(luma(colour(p, 152)), luma(colour(p, 153)));
  EXPECT_GT(distance(colour(p, 154), colour(p, 214)), 20) << "the highlight must show";
}

TEST(Palettes, SchemesRampSmoothly) {
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(schemeName(k));
    const std::vector<uint8_t> p = palette(schemeName(k));
    ASSERT_EQ(p.size(), 768u);
    for (int i = 2; i <= 99; ++i)
      EXPECT_LE(distance(colour(p, i), colour(p, i - 1)), 5.0) << "colour " << i;
  }
}

double luminance(Rgb c) { return ::luminance(c.r, c.g, c.b); }

double contrastOnBlack(Rgb c) { return (luminance(c) + 0.05) / 0.05; }

// A palette as the program reads it from the lib.lib of the build, unpacked
// by its own loader; empty when it cannot be had.
std::vector<uint8_t> builtPalette(const std::string& name) {
  int status = 0;
  size_t size = 0;
  uint8_t* data = loadEntry(name.c_str(), 1, &status, &size);
  if (status != LOAD_OK || data == nullptr) return {};
  std::vector<uint8_t> out(data, data + size);
  std::free(data);
  return out;
}

// A cell is drawn in one of colours 1..99 of the scheme while the colours
// cycle, and in the scheme's cell colour of the interface palette while they
// do not; painted on black, each of them must read at 4.5:1 or better.
TEST(Palettes, EveryCellColourStandsOutOnBlack) {
  ASSERT_EQ(openLibrary(COLONY_BINARY_DIR "/lib.lib"), 1) << "lib.lib is built with the program";
  const std::vector<uint8_t> main = builtPalette("main.col");
  ASSERT_EQ(main.size(), 768u);
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(schemeName(k));
    const std::vector<uint8_t> p = builtPalette(schemeName(k));
    ASSERT_EQ(p.size(), 768u);
    double least = 1e9;
    int darkest = 0;
    for (int i = 1; i <= 99; ++i)
      if (contrastOnBlack(colour(p, i)) < least) {
        least = contrastOnBlack(colour(p, i));
        darkest = i;
      }
    EXPECT_GE(least, 4.5) << "colour " << darkest;
    EXPECT_GE(contrastOnBlack(colour(main, schemeCellColour[k])), 4.5)
        << "cell colour " << int(schemeCellColour[k]) << " with cycling off";
  }
  closeLibrary();
}

// Cycling walks each scheme's colours along the cells; it reads as motion
// only while the ramp's ends differ plainly in brightness. The schemes must
// also stay apart from one another, colour by colour and in the cell colour
// shown with cycling off, or two squares would choose the same look.
TEST(Palettes, SchemesCycleVisiblyAndDifferFromEachOther) {
  const std::vector<uint8_t> main = palette("main.col");
  std::vector<std::vector<uint8_t>> schemes;
  for (int k = 0; k < 16; ++k) schemes.push_back(palette(schemeName(k)));
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(schemeName(k));
    ASSERT_EQ(schemes[k].size(), 768u);
    double least = 1e9, most = 0;
    for (int i = 1; i <= 99; ++i) {
      least = std::min(least, contrastOnBlack(colour(schemes[k], i)));
      most = std::max(most, contrastOnBlack(colour(schemes[k], i)));
    }
    EXPECT_GE(most / least, 2.0) << "the brightest colour against the dimmest";
  }
  for (int a = 0; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b) {
      double sum = 0;
      for (int i = 1; i <= 99; ++i) sum += distance(colour(schemes[a], i), colour(schemes[b], i));
      EXPECT_GE(sum / 99, 10.0) << schemeName(a) << " and " << schemeName(b) << " colour by colour";
      EXPECT_GE(distance(colour(main, schemeCellColour[a]), colour(main, schemeCellColour[b])), 6.0)
          << schemeName(a) << " and " << schemeName(b) << " with cycling off";
    }
}

TEST(Palettes, EachCellColourBelongsToItsScheme) {
  const std::vector<uint8_t> main = palette("main.col");
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(schemeName(k));
    const Rgb cell = colour(main, schemeCellColour[k]);
    auto nearest = [&](int scheme) {
      const std::vector<uint8_t> p = palette(schemeName(scheme));
      double best = 1e9;
      for (int i = 1; i <= 99; ++i) best = std::min(best, distance(cell, colour(p, i)));
      return best;
    };
    const double own = nearest(k);
    EXPECT_LE(own, 6.0);
    for (int other = 0; other < 16; ++other)
      if (other != k) {
        EXPECT_LT(own, nearest(other) + 0.01) << "closer to " << schemeName(other);
      }
  }
}

// HSV saturation: how far a colour is from the grey of its brightest channel.
double saturation(Rgb c) {
  const int most = std::max({c.r, c.g, c.b}), least = std::min({c.r, c.g, c.b});
  return most == 0 ? 0 : double(most - least) / most;
}

double hueDegrees(Rgb c) {
  const double h = std::atan2(std::sqrt(3.0) * (c.g - c.b), 2.0 * c.r - c.g - c.b) * 180 / M_PI;
  return h < 0 ? h + 360 : h;
}

// Cycling walks a scheme's colours up to its light end and back: every one
// of them, and its swatch colours, keeps the scheme's colour instead of
// washing out towards white. Silver ("13.pal") is the grey scheme.
TEST(Palettes, ColouredSchemesKeepTheirColourToTheLightEnd) {
  const std::vector<uint8_t> main = palette("main.col");
  for (int k = 0; k < 16; ++k) {
    if (k == 12) continue;
    SCOPED_TRACE(schemeName(k));
    const std::vector<uint8_t> p = palette(schemeName(k));
    ASSERT_EQ(p.size(), 768u);
    for (int i = 1; i <= 99; ++i) ASSERT_GE(saturation(colour(p, i)), 0.35) << "colour " << i;
    EXPECT_GE(saturation(colour(main, schemeCellColour[k])), 0.35) << "cell colour";
    EXPECT_GE(saturation(colour(main, 232 + k)), 0.35) << "swatch";
  }
}

TEST(Palettes, TheSpectrumRunsThroughTheRainbow) {
  // From red through yellow, green and blue to violet, never turning back.
  const std::vector<uint8_t> p = palette("16.pal");
  ASSERT_EQ(p.size(), 768u);
  double previous = hueDegrees(colour(p, 1));
  EXPECT_LT(previous, 15);
  for (int i = 2; i <= 99; ++i) {
    const double hue = hueDegrees(colour(p, i));
    EXPECT_GE(hue, previous - 0.5) << "colour " << i;
    previous = std::max(previous, hue);
  }
  EXPECT_GT(previous, 260);
  const std::vector<uint8_t> main = palette("main.col");
  EXPECT_GT(distance(colour(main, schemeCellColour[15]), colour(main, 232 + 15)), 30)
      << "the swatch shows two of its colours";
}

TEST(Palettes, InterfaceAndTitleCarryTheStartingScheme) {
  // The program starts on "12.pal"; the title reveals its colours 1..99 from
  // "life.col" and then cycles those of "12.pal".
  const std::vector<uint8_t> start = palette("12.pal"), main = palette("main.col"),
                             life = palette("life.col");
  for (int i = 3; i < 300; ++i) {
    EXPECT_EQ(main[i], start[i]) << i;
    EXPECT_EQ(life[i], start[i]) << i;
  }
}

}  // namespace
