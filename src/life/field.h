// The Life universe: two bit-packed grids, which of them is current, and the
// operations that edit, clear and copy cells. Standard library only; nothing in
// the engine's field or step draws.
//
// Layout, shared by the grids, pattern files, back-step files, the run snapshot
// and the slot store:
// - A grid is 164 rows of 16 words; a word holds 16 cells, bit 15 the leftmost,
//   bit 0 the rightmost. Cell column c (0..255) is bit 15 - c % 16 of word c / 16.
//   A set bit is a live cell.
// - The active field is a window of `words` word columns by `rows` rows whose
//   top-left word is at word column col, grid row row + 1. Every rectangle
//   argument below (col, row, words, rows) names a window this way. Callers keep
//   col + words <= 16 and row + rows <= 162, so fields live in grid rows 1..162.
//   The clears and copies cut a rectangle that leaves the grid at the grid's
//   edges (a packed block keeps its layout); toggleCell ignores a cell outside.
// - Grid rows row and row + rows + 1 (directly above and below the window) are
//   the wrap rows: the step copies the field's last and first rows there in the
//   grid it reads from. Rows 0 and 163 never belong to a field.
// - Cells outside the window are never stepped or shown; they keep their state
//   until a larger window covers them again.
// - A packed cell block is a rectangle's rows one after another, each row its
//   words left to right, each word two bytes, low byte first (so the first byte
//   holds cells 8..15 of the word, its bit 7 being cell 8): 2 * words * rows bytes.
// - `previous` is always the other grid; only the generation step exchanges the
//   two references.
// - After a step the two grids hold the same cells outside the stepped window
//   and its wrap rows, and the step of the same window after it relies on that
//   instead of carrying the whole grid over. Whatever writes one grid outside
//   that window (a load, a paste, a restore) breaks it: the functions here then
//   forget the window, and code that writes the grids directly calls
//   forgetGridAgreement(); the next step carries the whole grid over once.
#pragma once

#include <cstdint>

#include "life/field_sizes.h"

// The largest field and a wrap row above and below it.
inline constexpr int GRID_ROWS = LARGEST_FIELD.rows + 2;
inline constexpr int GRID_WORDS = LARGEST_FIELD.words;

// A window as the rectangle arguments below name it; words 0: none.
struct GridWindow {
  int words, rows, col, row;
};

struct CellField {
  uint16_t a[GRID_ROWS][GRID_WORDS];
  uint16_t b[GRID_ROWS][GRID_WORDS];
  uint16_t (*current)[GRID_WORDS];
  uint16_t (*previous)[GRID_WORDS];
  // The window outside of which (and of its wrap rows) both grids hold the
  // same cells; none at the start.
  GridWindow agreedOutside;
};

// Static storage: both grids are zero when the program starts; A is current
// from the start, so the field is usable even before resetCellField.
extern CellField cellField;

// current := A, previous := B; the cells are not changed (the grids may have
// been written directly, so the agreement is forgotten).
void resetCellField();
// The grids were written other than through the functions here.
void forgetGridAgreement();
// Both grids dead and the pointers as resetCellField leaves them.
void clearCellField();

// Inverts the cell at word column originCol + wordCol, grid row
// originRow + row + 1, mask 0x8000 >> bit, in the current grid. Returns the mask
// when the cell is live afterwards, 0 when it is dead (also for a cell outside
// the grid, which is left alone).
int toggleCell(int originCol, int originRow, int wordCol, int row, int bit);

// The whole current grid over the previous one.
void copyCurrentToPrevious();

// Zero the rectangle in both grids / in the previous grid only.
void clearCellRect(int col, int row, int words, int rows);
void clearPreviousRect(int col, int row, int words, int rows);

// The rectangle of the current grid to / from a packed cell block of
// 2 * words * rows bytes. copyCellsIn leaves the previous grid alone, so the next
// drawField shows exactly what the copy changed.
void copyCellsOut(uint8_t* buffer, int words, int rows, int col, int row);
void copyCellsIn(const uint8_t* buffer, int words, int rows, int col, int row);

// The live cells of the rectangle in the current grid.
int countLiveCells(int col, int row, int words, int rows);
