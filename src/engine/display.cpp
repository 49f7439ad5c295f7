#include "engine/display.h"

#include <cstring>

#include "gfx/screen.h"
#include "life/field.h"

namespace {

uint8_t liveColour = 1;
uint8_t* paintBuffer = nullptr;

constexpr int BUFFER_WIDTH = 320;
constexpr int BUFFER_HEIGHT = 200;
constexpr int COPY_ROWS = LARGEST_FIELD.rows;
constexpr int COPY_BYTES = 256;

inline void putPixel(int x, int y, uint8_t colour) { *screenPixel(x, y) = colour; }

// Screen buffers are indexed by the caller's coordinates; a pixel outside the
// 320 x 200 buffer is dropped rather than written past it.
inline void putBufferPixel(uint8_t* buffer, int x, int y, uint8_t colour) {
  if (x >= 0 && x < BUFFER_WIDTH && y >= 0 && y < BUFFER_HEIGHT)
    buffer[y * BUFFER_WIDTH + x] = colour;
}

void drawCell(int mode, int px, int py, bool live, uint8_t* buffer) {
  const uint8_t colour = live ? liveColour : 0;
  switch (mode) {
    case DRAW_LARGE:
    case DRAW_MEDIUM: {
      // The columns of the pitch beside the block are dark; the rows below it
      // are never drawn (the blanked background gives large cells their gaps).
      const FieldSizeInfo& cell = FIELD_SIZES[mode];
      for (int dy = 0; dy < cell.blockHeight; ++dy) {
        for (int dx = 0; dx < cell.blockWidth; ++dx) putPixel(px + dx, py + dy, colour);
        for (int dx = cell.blockWidth; dx < cell.pitch; ++dx) putPixel(px + dx, py + dy, 0);
      }
      break;
    }
    case DRAW_SMALL: putBufferPixel(buffer, px, py, colour); break;
    default: putPixel(px, py, colour); break;
  }
}

// The buffer's 256 x 162 field area onto the screen at the same place, a row at
// a time where the row does not wrap around the end of video memory.
void copyFieldArea(const uint8_t* buffer, int x, int y) {
  const int first = x < 0 ? 0 : x;
  const int last = x + COPY_BYTES - 1 < BUFFER_WIDTH ? x + COPY_BYTES - 1 : BUFFER_WIDTH - 1;
  if (first > last) return;
  for (int row = y; row < y + COPY_ROWS; ++row) {
    if (row < 0 || row >= BUFFER_HEIGHT) continue;
    const uint8_t* from = buffer + row * BUFFER_WIDTH;
    uint8_t* to = screenPixel(first, row);
    if (screenPixel(last, row) == to + (last - first)) {
      std::memcpy(to, from + first, static_cast<size_t>(last - first + 1));
    } else {
      for (int column = first; column <= last; ++column) putPixel(column, row, from[column]);
    }
  }
}

}  // namespace

int drawField(int originCol, int originRow, int words, int rows, int x, int y, int mode,
              uint8_t* screenBuffer) {
  return drawFieldAgainst(cellField.previous, originCol, originRow, words, rows, x, y, mode,
                          screenBuffer, false);
}

int drawFieldAgainst(ShownCells shown, int originCol, int originRow, int words, int rows, int x,
                     int y, int mode, uint8_t* screenBuffer, bool atRetrace) {
  const int pitch = mode == DRAW_LARGE || mode == DRAW_MEDIUM ? FIELD_SIZES[mode].pitch : 1;
  if (mode == DRAW_SMALL && screenBuffer == nullptr) mode = DRAW_DIRECT;
  int unchanged = 1;
  for (int j = 0; j < rows; ++j) {
    const int gridRow = originRow + 1 + j;
    if (gridRow < 0 || gridRow >= GRID_ROWS) continue;
    const int py = y + pitch * j;
    for (int w = 0; w < words; ++w) {
      const int gridCol = originCol + w;
      if (gridCol < 0 || gridCol >= GRID_WORDS) continue;
      const uint16_t now = cellField.current[gridRow][gridCol];
      const uint16_t changed = now ^ shown[gridRow][gridCol];
      if (changed == 0) continue;
      unchanged = 0;
      int px = x + pitch * 16 * w;
      for (int bit = 15; bit >= 0; --bit, px += pitch) {
        if ((changed >> bit) & 1) drawCell(mode, px, py, (now >> bit) & 1, screenBuffer);
      }
    }
  }
  if (mode == DRAW_SMALL) {
    if (!atRetrace) waitRetrace();
    copyFieldArea(screenBuffer, x, y);
  }
  return unchanged;
}

void setCellColour(int c) { liveColour = static_cast<uint8_t>(c & 0xFF); }

uint8_t cellColour() { return liveColour; }

void setPaintBuffer(uint8_t* screenBuffer) { paintBuffer = screenBuffer; }

void paintCell(int size, int px, int py, int live) {
  const uint8_t colour = live ? liveColour : 0;
  if (size == LargeCells || size == MediumCells) {
    const FieldSizeInfo& cell = FIELD_SIZES[size];
    for (int dy = 0; dy < cell.blockHeight; ++dy)
      for (int dx = 0; dx < cell.blockWidth; ++dx) putPixel(px + dx, py + dy, colour);
    return;
  }
  putPixel(px, py, colour);
  if (paintBuffer != nullptr) putBufferPixel(paintBuffer, px, py, colour);
}

void clearBytes(void* address, int count) {
  if (count > 0) std::memset(address, 0, static_cast<size_t>(count));
}

void resetDisplay() {
  setPaintBuffer(nullptr);
  setCellColour(1);
}
