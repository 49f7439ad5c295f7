// Mouse-driven placement of a rectangle of the grid inside the field: every
// poll that finds the pointer outside a small dead zone around (100, 100)
// moves the outline by one word column or one row, a left click confirms, a
// right click cancels.
#pragma once

#include <cstdint>

// col and row: the window position to move; the rectangle is words by rows and
// may move by 0..maxCol words and 0..maxRow rows. 1 when confirmed (col and row
// then moved), 0 when cancelled (left as they were).
int placeRectangle(int16_t& col, int16_t& row, int words, int rows, int maxCol, int maxRow,
                   int pixelsPerWord, int pixelsPerRow);

// A window of the target field size (life/field_sizes.h) placed inside the
// window of the field size `from` at (col, row), moving one word sideways or
// one row at a time as that field shows them. As placeRectangle.
int placeWindow(int from, int target, int16_t& col, int16_t& row);
