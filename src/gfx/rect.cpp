// Filled rectangles on the screen and in screen buffers, and rectangle outlines.
#include <algorithm>
#include <cstring>

#include "gfx/screen.h"
#include "gfx/vram.h"

void fillRect(int x1, int y1, int x2, int y2, uint8_t colour) {
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  size_t run = static_cast<size_t>(right - left + 1);
  for (int y = top; y <= bottom; ++y)
    vram::fill(vram::pixelOffset(drawTarget, left, y), colour, run);
}

// A screen buffer is a plain 64000-byte block, not the wrapping window, so the
// rectangle is kept inside it: parts outside the 320 x 200 picture are ignored.
void fillRectInBuffer(uint8_t* buffer, int x1, int y1, int x2, int y2, uint8_t colour) {
  int left = std::max(x1, 0), right = std::min(x2, 319);
  int top = std::max(y1, 0), bottom = std::min(y2, 199);
  if (left > right) return;
  for (int y = top; y <= bottom; ++y)
    std::memset(buffer + y * 320 + left, colour, static_cast<size_t>(right - left + 1));
}

namespace {

// The corners are visited by both passes: XORed twice, they keep their colour.
template <typename Combine>
void frame(int x1, int y1, int x2, int y2, Combine combine) {
  for (int c = std::min(x1, x2); c <= std::max(x1, x2); ++c) {
    combine(vram::at(vram::pixelOffset(drawTarget, c, y1)));
    combine(vram::at(vram::pixelOffset(drawTarget, c, y2)));
  }
  for (int r = std::min(y1, y2); r <= std::max(y1, y2); ++r) {
    combine(vram::at(vram::pixelOffset(drawTarget, x1, r)));
    combine(vram::at(vram::pixelOffset(drawTarget, x2, r)));
  }
}

}  // namespace

void xorFrame(int x1, int y1, int x2, int y2, uint8_t colour) {
  frame(x1, y1, x2, y2, [colour](uint8_t& pixel) { pixel ^= colour; });
}

void drawFrame(int x1, int y1, int x2, int y2, uint8_t colour) {
  frame(x1, y1, x2, y2, [colour](uint8_t& pixel) { pixel = colour; });
}
