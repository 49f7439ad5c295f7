/*
 * Checks the operations on the global pair of cell grids: toggling a cell, copying blocks of words
 * in and out as bytes, clearing rectangles, and copying the current grid to the previous one. The
 * tests share this one global object, so the fixture clears it before each test. Field row 0 lies
 * in grid row 1, which is why the expected rows are one higher than the rows passed in. Most tests
 * fill the grids with known values and also check the words that should have stayed as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "grid_helpers.h"
#include "life/field.h"

namespace {

class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override { clearGrids(); }
};

TEST_F(FieldTest, ResetMakesGridACurrentAndKeepsCells) {
  cellField.a[5][3] = 0x1234;
  // The pointers are swapped by hand to imitate a state in which grid b is current. The reset has
  // to put them back without touching the cells.
  cellField.current = cellField.b;
  cellField.previous = cellField.a;
  resetCellField();
  EXPECT_EQ(cellField.current, cellField.a);
  EXPECT_EQ(cellField.previous, cellField.b);
  EXPECT_EQ(cellField.a[5][3], 0x1234);
}

// The first five numbers are the arguments of toggleCell, the rest is where the change must land.
// Bit 0 is the leftmost cell of a word, so the mask is 0x8000 shifted right by bit. With origin
// (12, 122), word 3 and row 39 lead to word 15 and grid row 122 + 39 + 1 = 162.
struct ToggleCase {
  int originCol, originRow, wordCol, row, bit;
  int gridCol, gridRow;
  uint16_t mask;
};

class ToggleTest : public FieldTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, LandsOnItsWordAndBitAndTogglesBack) {
  const ToggleCase& t = GetParam();
  // A non-zero value at the same place in the previous grid makes a stray write there visible.
  cellField.previous[t.gridRow][t.gridCol] = 0x5A5A;
  EXPECT_EQ(toggleCell(t.originCol, t.originRow, t.wordCol, t.row, t.bit), t.mask);
  EXPECT_EQ(cellField.current[t.gridRow][t.gridCol], t.mask);
  EXPECT_EQ(cellField.previous[t.gridRow][t.gridCol], 0x5A5A) << "previous grid touched";
  // The result is the mask when the cell comes alive and 0 when it dies.
  EXPECT_EQ(toggleCell(t.originCol, t.originRow, t.wordCol, t.row, t.bit), 0);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_WORDS; ++c) ASSERT_EQ(cellField.current[r][c], 0) << r << "," << c;
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ToggleTest,
    ::testing::Values(ToggleCase{0, 0, 0, 0, 0, 0, 1, 0x8000},          // field cell (0, 0)
                      ToggleCase{0, 0, 0, 0, 15, 0, 1, 0x0001},         // field cell (15, 0)
                      ToggleCase{0, 0, 1, 0, 0, 1, 1, 0x8000},          // field cell (16, 0)
                      ToggleCase{12, 122, 3, 39, 15, 15, 162, 0x0001},  // (63, 39) at (12, 122)
                      ToggleCase{0, 0, 15, 161, 8, 15, 162, 0x0080}));

TEST_F(FieldTest, ToggleOutsideTheGridChangesNothing) {
  // Each call is one step out of range: word 16 of 0 to 15, grid row 164 after the last row 163,
  // bit 16, and word -1.
  EXPECT_EQ(toggleCell(0, 0, 16, 0, 0), 0);
  EXPECT_EQ(toggleCell(0, 163, 0, 0, 0), 0);
  EXPECT_EQ(toggleCell(0, 0, 0, 0, 16), 0);
  EXPECT_EQ(toggleCell(0, 0, -1, 0, 0), 0);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_WORDS; ++c) ASSERT_EQ(cellField.current[r][c], 0);
}

// Cell 0 is the word 0x8000, stored as 00 80; cell 8 is 0x0080, stored as 80 00. The left eight
// cells of a word thus stand in its second byte.
struct ByteOrderCase {
  int x;
  uint8_t first, second;
};

class StoredByteOrder : public FieldTest, public ::testing::WithParamInterface<ByteOrderCase> {};

TEST_P(StoredByteOrder, WordsLeaveLowByteFirst) {
  const ByteOrderCase& t = GetParam();
  toggleCell(0, 0, 0, 0, t.x);
  uint8_t block[8] = {};
  copyCellsOut(block, 4, 1, 0, 0);
  EXPECT_EQ(block[0], t.first);
  EXPECT_EQ(block[1], t.second);
  for (int i = 2; i < 8; ++i) EXPECT_EQ(block[i], 0);
}

INSTANTIATE_TEST_SUITE_P(Cells, StoredByteOrder,
                         ::testing::Values(ByteOrderCase{0, 0x00, 0x80},
                                           ByteOrderCase{8, 0x80, 0x00},
                                           ByteOrderCase{15, 0x01, 0x00},
                                           ByteOrderCase{7, 0x00, 0x01}));

TEST_F(FieldTest, CopyInReadsLowByteFirst) {
  // Two words in one row: bytes 34 12 make 0x1234 and 01 80 make 0x8001. Row 7 of the field is
  // grid row 8.
  const uint8_t block[4] = {0x34, 0x12, 0x01, 0x80};
  copyCellsIn(block, 2, 1, 3, 7);
  EXPECT_EQ(cellField.current[8][3], 0x1234);
  EXPECT_EQ(cellField.current[8][4], 0x8001);
}

// bytes is words * rows * 2, for example 4 * 40 * 2 = 320.
struct BlockCase {
  int words, rows, col, row;
  size_t bytes;
};

class BlockCopy : public FieldTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockCopy, RoundTripKeepsTheGridAndUsesExactlyTheBlock) {
  const BlockCase& t = GetParam();
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_WORDS; ++c) {
      // The values depend on row and column, so a block taken one word or one row off would not
      // match.
      cellField.a[r][c] = static_cast<uint16_t>(r * 977 + c * 31 + 7);
      cellField.b[r][c] = static_cast<uint16_t>(r * 13 + c);
    }
  // The checks below read the arrays a and b of this snapshot, not its current and previous, which
  // as pointers would still lead to the live grids.
  CellField before = cellField;
  // The 16 extra bytes are a guard: they must still hold 0xEE after the copy.
  std::vector<uint8_t> block(t.bytes + 16, 0xEE);
  copyCellsOut(block.data(), t.words, t.rows, t.col, t.row);
  for (size_t i = t.bytes; i < block.size(); ++i)
    ASSERT_EQ(block[i], 0xEE) << "written past the block";
  // Stored word k of row j is the grid word at the same place.
  EXPECT_EQ(block[0] | block[1] << 8, cellField.current[t.row + 1][t.col]);
  const size_t last = t.bytes - 2;
  EXPECT_EQ(block[last] | block[last + 1] << 8,
            cellField.current[t.row + t.rows][t.col + t.words - 1]);

  // The clear empties the rectangle in both grids, so a match with the snapshot afterwards can
  // come just from the copy back in.
  clearCellRect(t.col, t.row, t.words, t.rows);
  copyCellsIn(block.data(), t.words, t.rows, t.col, t.row);
  EXPECT_EQ(std::memcmp(cellField.a, before.a, sizeof before.a), 0);
  // The previous grid keeps the clear: only the copy into current restores.
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_WORDS; ++c) {
      const bool inside = r > t.row && r <= t.row + t.rows && c >= t.col && c < t.col + t.words;
      ASSERT_EQ(cellField.b[r][c], inside ? 0 : before.b[r][c]) << r << "," << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockCopy,
                         ::testing::Values(BlockCase{4, 40, 0, 0, 320},     // a slot
                                           BlockCase{16, 162, 0, 0, 5184},  // whole field
                                           BlockCase{8, 81, 8, 81, 1296},
                                           BlockCase{4, 40, 12, 122, 320}));

TEST_F(FieldTest, ClearsTouchOnlyTheirRectangleAndGrids) {
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_WORDS; ++c) cellField.a[r][c] = cellField.b[r][c] = 0xFFFF;
  clearPreviousRect(2, 10, 3, 5);  // words 2..4, rows 11..15
  clearCellRect(10, 100, 2, 1);    // words 10..11, row 101
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_WORDS; ++c) {
      const bool prev = r >= 11 && r <= 15 && c >= 2 && c <= 4;
      const bool both = r == 101 && (c == 10 || c == 11);
      ASSERT_EQ(cellField.a[r][c], both ? 0 : 0xFFFF) << r << "," << c;
      ASSERT_EQ(cellField.b[r][c], (prev || both) ? 0 : 0xFFFF) << r << "," << c;
    }
}

TEST_F(FieldTest, CopyCurrentToPreviousCopiesEveryRow) {
  // Rows 0 and 163 lie outside the 162 field rows and have to be copied as well. The word set in b
  // must give way to the zero from a.
  cellField.a[0][0] = 1;
  cellField.a[163][15] = 0x8000;
  cellField.b[80][8] = 0x4444;
  copyCurrentToPrevious();
  EXPECT_EQ(std::memcmp(cellField.a, cellField.b, sizeof cellField.a), 0);
}

TEST_F(FieldTest, RectanglesLeavingTheGridAreCutAtItsEdge) {
  // Columns 14..17 of grid row 1: only 14 and 15 exist; the buffer keeps its
  // stride of four words a row.
  cellField.a[1][14] = 0x1111;
  cellField.a[1][15] = 0x2222;
  cellField.a[2][0] = 0x3333;
  uint8_t block[16];
  std::memset(block, 0xEE, sizeof block);
  copyCellsOut(block, 4, 1, 14, 0);
  EXPECT_EQ(block[0] | block[1] << 8, 0x1111);
  EXPECT_EQ(block[2] | block[3] << 8, 0x2222);
  // The two missing columns leave their bytes in the buffer as they were.
  EXPECT_EQ(block[4], 0xEE);
  // The words of a row are followed in memory by those of the next, so a clear that was not cut
  // would reach word 0 of row 2, which is set for that reason.
  clearCellRect(14, 0, 4, 1);
  EXPECT_EQ(cellField.a[2][0], 0x3333);
  cellField.a[163][15] = cellField.b[163][15] = 0xFFFF;
  clearCellRect(0, 160, 16, 10);  // rows 161..170: cut after row 163
  EXPECT_EQ(cellField.a[163][15], 0);
  EXPECT_EQ(cellField.b[163][15], 0);
  // A clear running on after the last row could reach other members of the struct, so the two
  // pointers are checked too.
  EXPECT_EQ(cellField.current, cellField.a);
  EXPECT_EQ(cellField.previous, cellField.b);
}

}  // namespace
