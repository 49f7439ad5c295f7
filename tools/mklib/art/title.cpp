// The title: "backgr.img" (a navy band for the word, a field of Life cells in
// the cycling colours 1..99 and a stone plate on which COLONY grows),
// "letters.img" (the word LIFE) and "life.img" (the chrome its letters show).
//
// The program draws the word's colour-12 pixels from "life.img" and its
// colour-11 pixels from a copy of the screen's top rows taken from row 0,
// while the word itself stands at row 12; so the band behind the word is kept
// the same all the way down (it changes along x only), or the copy would show
// as a shifted seam.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/palette.h"
#include "art/pictures.h"
#include "art/text.h"

namespace art {
namespace {

constexpr int WORD_Y = 12;       // where the program draws the word
constexpr int WORD_FINAL_X = 3;  // its left edge once the slide has ended
constexpr int WORD_HEIGHT = 60;
constexpr int WORD_WIDTH = 316;  // the slide shows columns 0..315
constexpr int BAND_BOTTOM = 75;  // rows 0..75 change along x only
constexpr int FIELD_TOP = 80, FIELD_ROWS = 17, FIELD_PITCH = 4;
constexpr int PLATE_TOP = 150;

uint8_t bandColour(int x) {
  // Vertical grain: darker towards the screen edges, brushed column by column.
  const double edge = std::abs(x - 159.5) / 160.0;
  int shade = 3 - static_cast<int>(edge * edge * 3.2);
  const unsigned n = noise(x, 0, 5) % 9;
  if (n == 0) shade += 1;
  if (n == 1) shade -= 1;
  return col::blue(std::clamp(shade, 0, 4));
}

// A small Life soup, run on a torus for a while so that it settles into the
// still lifes, blinkers and gliders of a real colony.
std::vector<std::vector<int>> colony(int w, int h) {
  std::vector<std::vector<int>> g(h, std::vector<int>(w, 0));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) g[y][x] = noise(x, y, 77) % 100 < 38 ? 1 : 0;
  for (int gen = 0; gen < 41; ++gen) {
    auto next = g;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) n += g[(y + dy + h) % h][(x + dx + w) % w];
        next[y][x] = n == 3 || (n == 2 && g[y][x]) ? 1 : 0;
      }
    g = next;
  }
  return g;
}

void lifeField(Canvas& c) {
  const int w = 320 / FIELD_PITCH;
  const auto g = colony(w, FIELD_ROWS);
  const double cx = 159.5, cy = FIELD_TOP + FIELD_ROWS * FIELD_PITCH / 2.0;
  fill(c, 0, FIELD_TOP - 2, 319, FIELD_TOP + FIELD_ROWS * FIELD_PITCH + 1, col::BLACK);
  for (int y = 0; y < FIELD_ROWS; ++y)
    for (int x = 0; x < w; ++x) {
      const int px = x * FIELD_PITCH, py = FIELD_TOP + y * FIELD_PITCH;
      if (!g[y][x]) {
        c.set(px + 1, py + 1, col::blue(2));
        continue;
      }
      // Colour by distance from the centre: the colours come up as a ring
      // that widens, and cycling sends waves outwards.
      const double dx = (px + 1.5 - cx) / 160.0, dy = (py + 1.5 - cy) / 36.0;
      const double d = std::sqrt(dx * dx * 0.8 + dy * dy * 0.2);
      const int colour = 1 + std::clamp(static_cast<int>(d * 98.0 / 0.92), 0, 98);
      fill(c, px, py, px + 2, py + 2, static_cast<uint8_t>(colour));
    }
}

void goldRule(Canvas& c, int y) {
  hline(c, 0, 319, y, col::brass(13));
  hline(c, 0, 319, y + 1, col::brass(6));
}

// The word LIFE as strokes of a heavy italic, in a box of 316 by 60.
bool inWord(double x, double y) {
  struct Box {
    double x1, y1, x2, y2;
  };
  constexpr double T = 16;  // stroke
  static const std::vector<Box> boxes = [] {
    std::vector<Box> b;
    double at = 0;
    // L
    b.push_back({at, 0, at + T, WORD_HEIGHT});
    b.push_back({at, WORD_HEIGHT - T, at + 52, WORD_HEIGHT});
    at += 52 + 14;
    // I
    b.push_back({at, 0, at + T, WORD_HEIGHT});
    at += T + 14;
    // F
    b.push_back({at, 0, at + T, WORD_HEIGHT});
    b.push_back({at, 0, at + 52, T});
    b.push_back({at, 24, at + 42, 24 + T - 2});
    at += 52 + 14;
    // E
    b.push_back({at, 0, at + T, WORD_HEIGHT});
    b.push_back({at, 0, at + 54, T});
    b.push_back({at, 23, at + 44, 23 + T - 2});
    b.push_back({at, WORD_HEIGHT - T, at + 54, WORD_HEIGHT});
    return b;
  }();
  constexpr double SLANT = 0.22;
  constexpr double TOTAL = 52 + 14 + T + 14 + 52 + 14 + 54 + SLANT * WORD_HEIGHT;
  const double left = (320 - TOTAL) / 2 - WORD_FINAL_X;
  const double ux = x - left - SLANT * (WORD_HEIGHT - y);
  for (const Box& b : boxes) {
    if (ux < b.x1 || ux >= b.x2 || y < b.y1 || y >= b.y2) continue;
    // Chamfer the outer corners of every stroke by 3 pixels.
    const double cx = std::min(ux - b.x1, b.x2 - 1 - ux), cy = std::min(y - b.y1, b.y2 - 1 - y);
    if (cx + cy < 3) continue;
    return true;
  }
  return false;
}

}  // namespace

Canvas titleWord() {
  Canvas c(WORD_WIDTH, WORD_HEIGHT, col::BLACK);
  for (int y = 0; y < WORD_HEIGHT; ++y)
    for (int x = 0; x < WORD_WIDTH; ++x)
      if (inWord(x + 0.5, y + 0.5)) c.set(x, y, 12);
  // The pixel after each run takes the background back as the word moves
  // left by one column per step.
  for (int y = 0; y < WORD_HEIGHT; ++y)
    for (int x = WORD_WIDTH - 1; x > 0; --x)
      if (c.get(x, y) == col::BLACK && c.get(x - 1, y) == 12) c.set(x, y, 11);
  return c;
}

Canvas titleTexture() {
  // Chrome: a pale sky above a dark horizon, gold rising below it. The program
  // samples it at the screen column where each of the word's pixels lands, so
  // anything that changed along x would stand still while the letters slide
  // through it: it changes down the rows only, and the letters' edges are
  // their own shape against the band.
  Canvas c(320, WORD_HEIGHT);
  const int horizon = 31;
  for (int y = 0; y < WORD_HEIGHT; ++y) {
    uint8_t colour;
    if (y < 2) {
      colour = col::WHITE;
    } else if (y < horizon) {
      colour = col::blue(15 - (y - 2) * 7 / (horizon - 2));
    } else if (y < horizon + 2) {
      colour = col::brass(y == horizon ? 2 : 4);
    } else {
      colour = col::brass(std::min(15, 6 + (y - horizon - 2) * 10 / (WORD_HEIGHT - horizon - 2)));
    }
    hline(c, 0, c.width - 1, y, colour);
  }
  return c;
}

Canvas titleBackground() {
  Canvas c(320, 200, col::BLACK);
  for (int y = 0; y <= BAND_BOTTOM; ++y)
    for (int x = 0; x < 320; ++x) c.set(x, y, bandColour(x));
  goldRule(c, BAND_BOTTOM + 1);
  lifeField(c);
  goldRule(c, PLATE_TOP - 2);
  for (int y = PLATE_TOP; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const unsigned n = noise(x / 2, y, 91) % 13;
      c.set(x, y, col::stone(n == 0 ? 3 : n == 1 ? 1 : 2));
    }
  // The well in which the letters of COLONY grow (rows 154..188).
  fill(c, 3, 152, 316, 190, col::stone(1));
  bevel(c, 2, 151, 317, 191, col::stone(0), col::stone(5));
  const std::string line = "CONWAY'S GAME OF LIFE AND ITS COUSINS";
  const int x = (320 - textWidth(line, Font::Caption)) / 2;
  paintEngraved(c, x, 193, line, col::stone(12), col::stone(0), Font::Caption);
  return c;
}

}  // namespace art
