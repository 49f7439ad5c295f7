#include "art/palette.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {
namespace {

struct Rgb {
  double r, g, b;
};

void put(Palette& p, int index, Rgb c) {
  auto clamp6 = [](double v) {
    return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 63));
  };
  p[3 * index + 0] = clamp6(c.r);
  p[3 * index + 1] = clamp6(c.g);
  p[3 * index + 2] = clamp6(c.b);
}

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A ramp through evenly spaced stops, half eased between them: the stops
// show as no kink when colour cycling walks along the ramp, and no single
// step grows large.
Rgb along(const std::vector<Rgb>& stops, double t) {
  const double pos = std::clamp(t, 0.0, 1.0) * static_cast<double>(stops.size() - 1);
  const size_t i = std::min(static_cast<size_t>(pos), stops.size() - 2);
  double f = pos - static_cast<double>(i);
  f = (f + f * f * (3 - 2 * f)) / 2;
  return mix(stops[i], stops[i + 1], f);
}

void ramp(Palette& p, int first, int count, const std::vector<Rgb>& stops) {
  for (int i = 0; i < count; ++i)
    put(p, first + i, along(stops, count == 1 ? 0.0 : i / double(count - 1)));
}

// Colours 1..99 of each scheme, dim end first. Even the dim end is bright
// enough that a single-pixel cell reads at 4.7:1 or better on the black
// field; the ramps climb from there to a light end that keeps the scheme's
// hue (saturation 0.35 or more: a blue or a red cannot be both that and near
// white), so that cycling shows as waves of light in the scheme's own colour.
// Silver is the grey scheme; aurora and spectrum change hue on purpose, and
// the spectrum runs through the rainbow from red to violet.
const std::vector<Rgb>& schemeStops(int k) {
  static const std::vector<std::vector<Rgb>> stops = {
      {{10, 29, 60}, {15, 36, 60}, {24, 46, 63}, {36, 54, 63}},                // 0 ocean
      {{58, 8, 0}, {63, 22, 0}, {63, 38, 4}, {63, 56, 26}},                    // 1 fire
      {{8, 36, 8}, {18, 46, 10}, {36, 58, 18}, {54, 63, 40}},                  // 2 forest
      {{50, 26, 0}, {60, 38, 4}, {63, 48, 12}, {63, 55, 28}},                  // 3 amber
      {{48, 22, 10}, {56, 32, 16}, {62, 43, 26}, {63, 52, 36}},                // 4 copper
      {{44, 16, 62}, {50, 26, 63}, {54, 33, 63}, {57, 40, 63}},                // 5 violet
      {{58, 10, 34}, {62, 22, 42}, {63, 32, 48}, {63, 40, 53}},                // 6 rose
      {{10, 40, 52}, {20, 50, 60}, {28, 56, 62}, {36, 61, 63}},                // 7 ice
      {{4, 38, 30}, {8, 48, 40}, {22, 58, 48}, {36, 63, 52}},                  // 8 sea
      {{26, 42, 0}, {36, 52, 4}, {48, 62, 12}, {58, 63, 40}},                  // 9 lime
      {{54, 38, 0}, {62, 52, 4}, {63, 60, 20}, {63, 63, 38}},                  // 10 sun
      {{34, 24, 63}, {14, 44, 58}, {10, 56, 40}, {40, 62, 26}, {62, 62, 34}},  // 11 aurora
      {{30, 32, 36}, {40, 42, 46}, {50, 52, 56}, {62, 63, 63}},                // 12 silver
      {{22, 26, 63}, {28, 33, 63}, {34, 39, 63}, {40, 45, 63}},                // 13 indigo
      {{60, 8, 14}, {63, 16, 22}, {63, 28, 32}, {63, 38, 40}},                 // 14 crimson
      {{63, 10, 10},
       {63, 36, 6},
       {58, 58, 8},
       {14, 56, 16},
       {8, 50, 58},
       {26, 32, 63},
       {46, 22, 63}},  // 15 spectrum
  };
  return stops.at(static_cast<size_t>(k));
}

// The scheme's character in one colour, for the swatch and the cell colour
// that stands for it while colour cycling is off. The spectrum's swatch is
// its green with its red beside it.
Rgb schemeCharacter(int k) { return along(schemeStops(k), k == 15 ? 0.5 : 0.62); }
Rgb schemeSecondColour(int k) { return along(schemeStops(k), k == 15 ? 0.0 : 0.12); }

void interfaceColours(Palette& p) {
  put(p, col::BLACK, {0, 0, 0});
  // Dark enough that text in it reads at 4.5:1 on the darkest grain of a plate.
  put(p, col::INK, {1, 1, 3});
  ramp(p, col::LCD0, 4, {{2, 4, 6}, {8, 14, 18}});
  put(p, col::DESC_TEXT, {50, 60, 58});
  put(p, col::LCD_DIM, {9, 16, 18});
  put(p, col::LCD_EDGE, {1, 2, 3});
  put(p, 108, {20, 30, 32});
  put(p, 109, {34, 46, 46});
  put(p, col::GLYPH_SHADOW, {1, 2, 4});
  put(p, col::GLYPH_MID, {38, 44, 48});
  ramp(p, col::BRASS0, 16, {{8, 5, 2}, {26, 17, 6}, {46, 34, 12}, {60, 52, 28}, {63, 62, 50}});
  ramp(p, col::AMBER0, 16, {{10, 4, 1}, {30, 12, 2}, {54, 30, 4}, {63, 50, 14}, {63, 63, 44}});
  for (int k = 0; k < SCHEME_COUNT; ++k) {
    put(p, schemeCellColour[k], schemeCharacter(k));
    put(p, col::SWATCH0 + k, schemeSecondColour(k));
  }
  // The message screens write white on colour 144, which is also the ocean's
  // cell colour and the typed name's colour on black: the blue halfway in
  // contrast between white and black (4.58:1 to each), through which the
  // ocean's ramp passes. The start-up colours of the display carry it too.
  put(p, col::CELL0, {11, 27, 60});
  // The file selector's highlight shades the chosen name in these three;
  // they are the cell colours of amber, copper and sun as well.
  put(p, col::HILITE_LIGHT, {63, 60, 24});
  put(p, col::HILITE_MID, {60, 42, 8});
  put(p, col::HILITE_SHADOW, {52, 24, 8});
  ramp(p, col::BLUE0, 16, {{2, 4, 12}, {8, 14, 34}, {20, 32, 56}, {48, 56, 63}});
  ramp(p, col::GREEN0, 8, {{2, 10, 3}, {6, 30, 8}, {24, 56, 18}, {52, 63, 44}});
  ramp(p, col::RED0, 8, {{12, 2, 2}, {36, 6, 4}, {58, 20, 12}, {63, 50, 40}});
  for (int i = 192; i < 200; ++i) put(p, i, {50, 60, 58});
  // Steel: cool grey with a touch of blue in the middle shades.
  for (int i = 0; i < 16; ++i) {
    const double t = i / 15.0;
    const double v = 4 + 56 * std::pow(t, 0.92);
    put(p, col::STEEL0 + i, {v, v + 1.5, v + 3 + 5 * std::sin(t * 3.14159)});
  }
  ramp(p, col::STONE0, 16, {{6, 5, 4}, {22, 19, 16}, {40, 36, 30}, {60, 57, 50}});
  for (int i = 248; i < 254; ++i) put(p, i, {32, 32, 32});
  put(p, col::DIGIT_GROUND, {0, 0, 0});
  put(p, col::WHITE, {63, 63, 63});
}

void schemeColours(Palette& p, int k) {
  for (int i = 1; i <= 99; ++i) put(p, i, along(schemeStops(k), (i - 1) / 98.0));
}

}  // namespace

Palette mainPalette() {
  Palette p(768, 0);
  interfaceColours(p);
  schemeColours(p, DEFAULT_SCHEME);
  return p;
}

// The title runs on the interface colours too; its colours 1..99 are those of
// the scheme that the sequence cycles, so that the hand-over from the revealed
// colours to the cycled ones does not show.
Palette lifePalette() { return mainPalette(); }

Palette schemePalette(int k) {
  if (k < 0 || k >= SCHEME_COUNT) throw std::out_of_range("no such colour scheme");
  Palette p(768, 0);
  interfaceColours(p);
  schemeColours(p, k);
  return p;
}

}  // namespace art
