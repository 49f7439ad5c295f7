#include "art/icon.h"

#include <algorithm>
#include <cmath>

#include "art/canvas.h"
#include "art/palette.h"
#include "art/png_out.h"

namespace art {
namespace {

// Every length of the picture follows from the size, so that 48 and 128 are
// the same drawing; each is rounded to whole pixels, and none drops below
// one, so that small sizes keep every part.
struct Geometry {
  int size;
  int margin;     // transparent border around the tile
  double radius;  // the tile's corner radius
  int bevel;      // width of the tile's lit and shaded rim
  int window;     // inset of the glass window from the picture's edge
  int sunk;       // width of the window's sunken edge
  int pitch;      // distance from cell to cell
  int cell;       // a cell's side
  int firstCell;  // left and top of the first cell
};

int scaled(int size, double fraction, int least) {
  return std::max(least, static_cast<int>(std::lround(size * fraction)));
}

Geometry geometry(int size) {
  Geometry g{};
  g.size = size;
  g.margin = scaled(size, 1.0 / 24, 1);
  g.radius = std::max(2.0, size * 7.0 / 48);
  g.bevel = scaled(size, 1.0 / 21, 1);
  g.window = g.margin + g.bevel + scaled(size, 1.0 / 22, 1);
  g.sunk = scaled(size, 1.0 / 64, 1);
  const int inner = size - 2 * (g.window + g.sunk);
  const int pad = scaled(size, 1.0 / 40, 1);
  g.pitch = (inner - 2 * pad) / 3;
  const int gap = scaled(size, 1.0 / 40, 1);
  g.cell = g.pitch - gap;
  const int used = 3 * g.pitch - gap;
  g.firstCell = g.window + g.sunk + (inner - used) / 2;
  return g;
}

// Signed distance from (x, y) to the tile's rounded outline, negative inside.
double tileDistance(const Geometry& g, double x, double y) {
  const double half = (g.size - 2 * g.margin) / 2.0;
  const double c = g.size / 2.0;
  const double qx = std::fabs(x - c) - (half - g.radius);
  const double qy = std::fabs(y - c) - (half - g.radius);
  const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0) - g.radius;
}

// The light falls from the top left, as on every panel of the program.
double lightAt(const Geometry& g, double x, double y) {
  const double e = 0.25;
  const double nx = tileDistance(g, x + e, y) - tileDistance(g, x - e, y);
  const double ny = tileDistance(g, x, y + e) - tileDistance(g, x, y - e);
  const double len = std::hypot(nx, ny);
  if (len == 0) return 0;
  return (-nx - ny) / (len * std::sqrt(2.0));
}

// The glider heading south-east, the emblem of the game.
constexpr bool GLIDER[3][3] = {{false, true, false}, {false, false, true}, {true, true, true}};

uint8_t tilePixel(const Geometry& g, int x, int y) {
  const double px = x + 0.5, py = y + 0.5;
  const double depth = -tileDistance(g, px, py);
  if (depth < 1.0) return col::steel(0);
  if (depth < g.bevel + 1.0) {
    const double l = lightAt(g, px, py);
    return col::steel(std::clamp(static_cast<int>(std::lround(5 + 4 * l)), 1, 10));
  }
  // Brushed metal: short horizontal streaks a shade above or below the ground.
  const unsigned n = noise(x / std::max(2, g.size / 16), y, 7);
  return n < 9000 ? col::steel(2) : n > 56000 ? col::steel(4) : col::steel(3);
}

void drawWindow(Canvas& c, const Geometry& g) {
  const int a = g.window, b = g.size - 1 - g.window;
  fill(c, a, a, b, b, col::BLACK);
  for (int i = 0; i < g.sunk; ++i)
    bevel(c, a + i, a + i, b - i, b - i, col::LCD_EDGE, col::steel(7));
  // A faint sheen across the glass's upper left.
  const int inner = b - a - 2 * g.sunk;
  for (int y = a + g.sunk; y <= b - g.sunk; ++y)
    for (int x = a + g.sunk; x <= b - g.sunk; ++x)
      if ((x - a) + (y - a) < inner * 3 / 5) c.set(x, y, col::lcd(0));
}

void drawSocket(Canvas& c, const Geometry& g, int x0, int y0) {
  const int x1 = x0 + g.cell - 1, y1 = y0 + g.cell - 1;
  fill(c, x0, y0, x1, y1, col::lcd(1));
  bevel(c, x0, y0, x1, y1, col::LCD_EDGE, col::LCD_DIM);
}

// A lamp that glows on the glass around it; a small picture has no room for
// the glow.
void drawGlow(Canvas& c, const Geometry& g, int x0, int y0) {
  const int reach = g.size / 96;
  if (reach < 1) return;
  for (int y = y0 - reach; y < y0 + g.cell + reach; ++y)
    for (int x = x0 - reach; x < x0 + g.cell + reach; ++x) {
      const int dx = std::max({x0 - x, x - (x0 + g.cell - 1), 0});
      const int dy = std::max({y0 - y, y - (y0 + g.cell - 1), 0});
      const int d = std::max(dx, dy);
      if (d == 0) continue;
      const uint8_t here = c.get(x, y);
      if (d <= reach && (here == col::BLACK || here == col::lcd(0))) c.set(x, y, col::amber(1));
    }
}

void drawLamp(Canvas& c, const Geometry& g, int x0, int y0) {
  const int x1 = x0 + g.cell - 1, y1 = y0 + g.cell - 1;
  const int rim = std::max(1, static_cast<int>(std::lround(g.cell / 9.0)));
  // The face darkens from the top left corner to the bottom right one.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double t = static_cast<double>((x - x0) + (y - y0)) / (2.0 * (g.cell - 1));
      c.set(x, y, col::amber(12 - static_cast<int>(std::lround(4 * t))));
    }
  for (int i = 1; i <= rim; ++i)
    bevel(c, x0 + i, y0 + i, x1 - i, y1 - i, col::amber(14), col::amber(6));
  frame(c, x0, y0, x1, y1, col::INK);
  const int spot = std::max(1, g.cell / 7);
  const int sx = x0 + rim + 1 + g.cell / 10, sy = y0 + rim + 1 + g.cell / 10;
  fill(c, sx, sy, sx + spot - 1, sy + spot - 1, col::amber(15));
}

}  // namespace

std::vector<uint8_t> iconPixels(int size) {
  if (size < ICON_MIN_SIZE || size > ICON_MAX_SIZE) return {};
  const Geometry g = geometry(size);
  Canvas c(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) c.set(x, y, tilePixel(g, x, y));
  drawWindow(c, g);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k)
      if (GLIDER[r][k]) drawGlow(c, g, g.firstCell + k * g.pitch, g.firstCell + r * g.pitch);
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) {
      const int x = g.firstCell + k * g.pitch, y = g.firstCell + r * g.pitch;
      if (GLIDER[r][k]) drawLamp(c, g, x, y);
      else drawSocket(c, g, x, y);
    }

  // The tile's corners are smoothed by their coverage of a 4 by 4 grid of
  // points in each pixel; only the alpha is smoothed, never the colours.
  const Palette palette = mainPalette();
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int covered = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (tileDistance(g, x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) <= 0) ++covered;
      uint8_t* out = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      const uint8_t p = c.get(x, y);
      for (int k = 0; k < 3; ++k) out[k] = widenComponent(palette[3 * p + k]);
      out[3] = static_cast<uint8_t>(covered == 16 ? 255 : covered * 16);
      if (covered == 0) out[0] = out[1] = out[2] = 0;
    }
  return rgba;
}

bool writeIconPng(const std::string& path, int size) {
  const std::vector<uint8_t> rgba = iconPixels(size);
  return !rgba.empty() && writePngPixels(path, rgba.data(), size, size, 4);
}

}  // namespace art
