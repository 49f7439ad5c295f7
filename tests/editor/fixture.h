// The editor tests' fixture: the input harness, the cursor started, a screen
// block for the field display, the problems shown on their message screens
// as the program shows them, and the rule set to Conway's Life when asked.
#pragma once

#include <gtest/gtest.h>

#include "../input/cursor_fixture.h"
#include "editor/rule_panel.h"
#include "engine/blocks.h"
#include "state/report.h"
#include "ui/messages.h"

class EditorTest : public CursorFixture {
 protected:
  void SetUp() override {
    CursorFixture::SetUp();
    allocateScreenBlock();
    bindNeighbourButtons();
    editEnabled = 1;
    setReportHandlers(
        {nullptr,
         [](ProblemKind kind, const char* reason, const char*) { showProblem(kind, reason); },
         nullptr});
  }
  void TearDown() override {
    setReportHandlers({});
    CursorFixture::TearDown();
    releaseScreenBlock();
  }
  static void conway() {
    for (int p = 0; p < 8; ++p) neighbourFlags[p] = 1;
    birthFlags[3] = 1;
    survivalFlags[2] = survivalFlags[3] = 1;
  }
  // Grid cell (col, row) of the whole grid, row 0 being the first row of a window at (0, 0).
  static bool live(int col, int row) {
    return cellField.current[row + 1][col / 16] & (0x8000 >> (col % 16));
  }
  static void set(int col, int row) {
    cellField.current[row + 1][col / 16] |= static_cast<uint16_t>(0x8000 >> (col % 16));
  }
  static std::vector<uint16_t> grid() {
    std::vector<uint16_t> g;
    for (int r = 0; r < GRID_ROWS; ++r)
      for (int w = 0; w < GRID_WORDS; ++w) g.push_back(cellField.current[r][w]);
    return g;
  }
};
