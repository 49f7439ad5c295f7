// Undo and the step: an undo that brings back cells outside a smaller window
// writes the current grid alone, and the steps of that window that follow
// keep those cells.
#include <gtest/gtest.h>

#include <vector>

#include "editor/generation.h"
#include "editor/undo.h"
#include "fixture.h"
#include "life/field.h"
#include "life/field_sizes.h"
#include "state/state.h"

namespace {

class UndoTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    resetUndo();
    clearCellField();
    conway();
  }
  void TearDown() override {
    resetUndo();
    EditorTest::TearDown();
  }
};

// The grid's rows below the large window (rows 40 to 161), which a large
// field never steps.
std::vector<uint16_t> belowTheWindow() {
  std::vector<uint16_t> cells;
  for (int r = FIELD_SIZES[LargeCells].rows + 1; r <= LARGEST_FIELD.rows; ++r)
    for (int w = 0; w < GRID_WORDS; ++w) cells.push_back(cellField.current[r][w]);
  return cells;
}

TEST_F(UndoTest, CellsOutsideTheWindowThatAnUndoBringsBackStayThroughTheSteps) {
  fieldSize = LargeCells;
  setFieldDimensions(LargeCells);
  for (int c = 0; c < 256; c += 3) set(c, 100);  // a row far below the window
  computeGeneration();
  const std::vector<uint16_t> before = belowTheWindow();

  // An edit of the whole grid (as a pasted or loaded field would be), then
  // steps of the window, then its undo.
  ASSERT_TRUE(beginEdit());
  std::vector<uint8_t> other(2 * GRID_WORDS * LARGEST_FIELD.rows, 0x5A);
  copyCellsIn(other.data(), GRID_WORDS, LARGEST_FIELD.rows, 0, 0);
  commitEdit();
  computeGeneration();
  computeGeneration();
  undoEdit();
  ASSERT_EQ(belowTheWindow(), before);
  for (int k = 0; k < 3; ++k) computeGeneration();
  EXPECT_EQ(belowTheWindow(), before);
}

}  // namespace
