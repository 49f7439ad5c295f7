// The field on screen: drawing the cells in which the current and previous grids
// differ at one of three zoom levels, painting a single edited cell, and the
// cell colour that live cells are drawn in.
#pragma once

#include <cstdint>

#include "life/field.h"
#include "life/field_sizes.h"

// Draw modes, one per field size, plus the slot previews' mode.
inline constexpr int DRAW_LARGE = 0;   // 4-pixel pitch: a 3 x 2 block, colour 0 in the 4th column
inline constexpr int DRAW_MEDIUM = 1;  // 2-pixel pitch: a 2 x 2 block
inline constexpr int DRAW_SMALL = 2;   // 1 pixel, into the screen buffer, then copied on a retrace
inline constexpr int DRAW_DIRECT = 4;  // 1 pixel, straight onto the screen

// Compares the window (originCol, originRow, words, rows) of the current and
// previous grids and draws every cell that differs, live in the cell colour,
// dead in colour 0; rectangle cell (i, j) has its top-left pixel at
// (x + pitch * i, y + pitch * j). The bottom two pixel rows of a mode-0 cell are
// never drawn, on purpose: the blanked background there gives large cells their
// dark gaps. Mode 2 draws into `screenBuffer` (320 bytes a row), waits for the
// retrace and copies 162 rows of 256 bytes at (x, y) to the screen; the buffer is
// used in no other mode. Mode 2 without a buffer, and any mode other than 0, 1
// and 2, draw like mode 4. Returns 1 when no cell differed, 0 otherwise. The
// grids are not changed.
int drawField(int originCol, int originRow, int words, int rows, int x, int y, int mode,
              uint8_t* screenBuffer);

// What a field on screen shows, in the grid's layout (life/field.h).
using ShownCells = const uint16_t (*)[GRID_WORDS];

// The same, comparing the current grid with `shown` instead of the previous
// grid: a run that computes several generations between two draws keeps the
// cells it last drew there. With atRetrace, mode 2 copies the buffer at once
// instead of waiting for the next retrace: the caller has just seen one begin.
int drawFieldAgainst(ShownCells shown, int originCol, int originRow, int words, int rows, int x,
                     int y, int mode, uint8_t* screenBuffer, bool atRetrace);

// The cell colour becomes the low byte of c (1 at start-up).
void setCellColour(int c);
uint8_t cellColour();

// One cell at screen pixel (px, py), on the screen, without looking at the grids:
// LargeCells 3 x 2 pixels, MediumCells 2 x 2, SmallCells 1 pixel, which also goes
// into the paint buffer so that the next mode-2 copy keeps it. Cell colour when
// live is non-zero, colour 0 otherwise.
void paintCell(int fieldSize, int px, int py, int live);

// The screen buffer that SmallCells painting also writes (start-up sets it; none
// until then).
void setPaintBuffer(uint8_t* screenBuffer);
// Colour 1 and no paint buffer, as at start.
void resetDisplay();

// count bytes at address become 0.
void clearBytes(void* address, int count);
