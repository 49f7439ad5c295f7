/*
 * Holds the two cell grids and edits rectangles of them as 16-cell words. The rectangle functions
 * first cut their window to the grid with spanOf, which also moves window rows down by one to grid
 * rows. Functions that change a single grid report the rectangle to writingOneGrid, so that the
 * agreement between the grids is dropped when it may no longer hold.
 */
#include "life/field.h"

#include <algorithm>
#include <bit>
#include <cstring>

// The pointers refer to the object's own arrays, so they are set before any code runs.
CellField cellField = {{}, {}, cellField.a, cellField.b, {}};

namespace {

// The part of a window rectangle that lies in the grid's memory. Callers never
// pass a rectangle that leaves the grid; one that does is cut at the grid's edges
// instead of running into the other grid.
struct GridSpan {
  int firstWord, lastWord;  // word columns, inclusive
  int firstRow, lastRow;    // grid rows, inclusive
  bool empty() const { return firstWord > lastWord || firstRow > lastRow; }
};

GridSpan spanOf(int col, int row, int words, int rows) {
  GridSpan s;
  s.firstWord = std::max(col, 0);
  // With col 14 and words 4 the span is words 14 to 15; a width of 0 puts lastWord before
  // firstWord, which empty() reports.
  s.lastWord = std::min(col + words - 1, GRID_WORDS - 1);
  s.firstRow = std::max(row + 1, 0);
  s.lastRow = std::min(row + rows, GRID_ROWS - 1);
  return s;
}

// A write of one grid outside the agreed window ends the agreement.
void writingOneGrid(int col, int row, int words, int rows) {
  const GridWindow& w = cellField.agreedOutside;
  // The wrap rows count as outside here, and with no agreed window (words 0) a write of any cells
  // fails the test.
  const bool inside = col >= w.col && col + words <= w.col + w.words && row >= w.row &&
                      row + rows <= w.row + w.rows;
  if (!inside) forgetGridAgreement();
}

void clearRect(uint16_t (*grid)[GRID_WORDS], int col, int row, int words, int rows) {
  const GridSpan s = spanOf(col, row, words, rows);
  if (s.empty()) return;
  for (int r = s.firstRow; r <= s.lastRow; ++r) {
    std::fill(&grid[r][s.firstWord], &grid[r][s.lastWord] + 1, uint16_t{0});
  }
}

}  // namespace

void resetCellField() {
  cellField.current = cellField.a;
  cellField.previous = cellField.b;
  forgetGridAgreement();
}

void forgetGridAgreement() { cellField.agreedOutside = {}; }

int toggleCell(int originCol, int originRow, int wordCol, int row, int bit) {
  const int c = originCol + wordCol;
  const int r = originRow + row + 1;
  if (c < 0 || c >= GRID_WORDS || r < 0 || r >= GRID_ROWS || bit < 0 || bit > 15) return 0;
  // r is already a grid row, while the window test takes rows without the wrap row, hence r - 1.
  writingOneGrid(c, r - 1, 1, 1);
  const uint16_t mask = static_cast<uint16_t>(0x8000u >> bit);
  uint16_t& word = cellField.current[r][c];
  word = static_cast<uint16_t>(word ^ mask);
  return (word & mask) ? mask : 0;
}

void copyCurrentToPrevious() {
  // The size comes from the array, as current is only a pointer. Equal grids cannot break an
  // agreement, so none is forgotten.
  std::memcpy(cellField.previous, cellField.current, sizeof cellField.a);
}

void clearCellRect(int col, int row, int words, int rows) {
  // Both grids get the same zeros, so cells that agreed still agree and writingOneGrid is not
  // needed.
  clearRect(cellField.current, col, row, words, rows);
  clearRect(cellField.previous, col, row, words, rows);
}

void clearPreviousRect(int col, int row, int words, int rows) {
  writingOneGrid(col, row, words, rows);
  clearRect(cellField.previous, col, row, words, rows);
}

void copyCellsOut(uint8_t* buffer, int words, int rows, int col, int row) {
  const GridSpan s = spanOf(col, row, words, rows);
  if (s.empty()) return;
  for (int r = s.firstRow; r <= s.lastRow; ++r) {
    // The offset follows the uncut rectangle: with words 4, col 0 and row 0, grid row 2 starts at
    // byte 8. Bytes for words outside the grid are left as they were.
    uint8_t* out = buffer + 2 * (words * (r - row - 1) + (s.firstWord - col));
    for (int c = s.firstWord; c <= s.lastWord; ++c) {
      const uint16_t w = cellField.current[r][c];
      *out++ = static_cast<uint8_t>(w & 0xFF);
      *out++ = static_cast<uint8_t>(w >> 8);
    }
  }
}

void copyCellsIn(const uint8_t* buffer, int words, int rows, int col, int row) {
  writingOneGrid(col, row, words, rows);
  const GridSpan s = spanOf(col, row, words, rows);
  if (s.empty()) return;
  for (int r = s.firstRow; r <= s.lastRow; ++r) {
    const uint8_t* in = buffer + 2 * (words * (r - row - 1) + (s.firstWord - col));
    for (int c = s.firstWord; c <= s.lastWord; ++c) {
      cellField.current[r][c] = static_cast<uint16_t>(in[0] | (in[1] << 8));
      in += 2;
    }
  }
}

void clearCellField() {
  std::memset(&cellField, 0, sizeof cellField);
  // The memset also nulled current and previous, so they must be set again before any cell access.
  resetCellField();
}

int countLiveCells(int col, int row, int words, int rows) {
  const GridSpan s = spanOf(col, row, words, rows);
  int live = 0;
  if (s.empty()) return 0;
  for (int r = s.firstRow; r <= s.lastRow; ++r)
    for (int w = s.firstWord; w <= s.lastWord; ++w) live += std::popcount(cellField.current[r][w]);
  return live;
}
