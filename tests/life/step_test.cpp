#include <gtest/gtest.h>

#include <random>
#include <string>

#include "grid_helpers.h"
#include "life/field.h"
#include "life/step.h"

namespace {

class StepTest : public ::testing::Test {
 protected:
  void SetUp() override { clearGrids(); }
};

// Fills the whole current grid, inside and outside the window, with noise.
void fillGrid(uint32_t seed, int percent) {
  std::mt19937 rng(seed);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_WORDS; ++c) {
      uint16_t w = 0;
      for (int b = 0; b < 16; ++b)
        if (static_cast<int>(rng() % 100) < percent) w |= static_cast<uint16_t>(1u << b);
      cellField.current[r][c] = w;
    }
  forgetGridAgreement();
}

bool insideWindow(const Window& w, int gridRow, int gridCol) {
  return gridRow > w.row && gridRow <= w.row + w.rows && gridCol >= w.col &&
         gridCol < w.col + w.words;
}

CellSet shifted(const CellSet& cells, const Window& w, int dx, int dy) {
  CellSet out;
  for (auto [x, y] : cells)
    out.insert(
        {((x + dx) % w.width() + w.width()) % w.width(), ((y + dy) % w.rows + w.rows) % w.rows});
  return out;
}

struct CaseName {
  template <typename Info>
  std::string operator()(const Info& i) const {
    return i.param.name;
  }
};

const CellSet GLIDER = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};  // travels right and down

TEST_F(StepTest, AllFlagsZeroLeaveTheFieldEmpty) {
  fillGrid(1, 50);
  const Rule none("", "", "");
  step(none, LARGE);
  EXPECT_TRUE(liveCells(LARGE).empty());
}

struct ConwayCase {
  const char* name;
  CellSet start;
  int steps;
  CellSet expected;
};

class ConwayPatterns : public StepTest, public ::testing::WithParamInterface<ConwayCase> {};

TEST_P(ConwayPatterns, Evolve) {
  const ConwayCase& t = GetParam();
  placeCells(MEDIUM, t.start);
  step(CONWAY, MEDIUM, t.steps);
  EXPECT_EQ(liveCells(MEDIUM), t.expected);
}

const CellSet HORIZONTAL_BLINKER = {{14, 10}, {15, 10}, {16, 10}};  // across a word edge
const CellSet VERTICAL_BLINKER = {{15, 9}, {15, 10}, {15, 11}};
const CellSet BLOCK = {{31, 40}, {32, 40}, {31, 41}, {32, 41}};

INSTANTIATE_TEST_SUITE_P(
    Life, ConwayPatterns,
    ::testing::Values(ConwayCase{"BlinkerTurns", HORIZONTAL_BLINKER, 1, VERTICAL_BLINKER},
                      ConwayCase{"BlinkerReturns", HORIZONTAL_BLINKER, 2, HORIZONTAL_BLINKER},
                      ConwayCase{"BlockStays", BLOCK, 5, BLOCK},
                      ConwayCase{"GliderMovesDiagonally", shifted(GLIDER, MEDIUM, 20, 30), 8,
                                 shifted(GLIDER, MEDIUM, 22, 32)}),
    CaseName());

struct WrapCase {
  const char* name;
  Window window;
  int x, y;     // the glider's start
  int periods;  // steps / 4
};

class GliderWrap : public StepTest, public ::testing::WithParamInterface<WrapCase> {};

// Noise around the window shows that the field wraps at its own width and height
// and that nothing outside it is stepped.
TEST_P(GliderWrap, ComesBackOnTheOtherSide) {
  const WrapCase& t = GetParam();
  fillGrid(7, 40);
  for (int r = t.window.row; r <= t.window.row + t.window.rows + 1; ++r)
    for (int c = t.window.col; c < t.window.col + t.window.words; ++c) cellField.current[r][c] = 0;
  CellField before = cellField;
  placeCells(t.window, shifted(GLIDER, t.window, t.x, t.y));
  step(CONWAY, t.window, 4 * t.periods);
  EXPECT_EQ(liveCells(t.window), shifted(GLIDER, t.window, t.x + t.periods, t.y + t.periods));
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_WORDS; ++c)
      if (!insideWindow(t.window, r, c)) {
        ASSERT_EQ(cellField.current[r][c], before.a[r][c]) << r << "," << c;
      }
}

INSTANTIATE_TEST_SUITE_P(Torus, GliderWrap,
                         ::testing::Values(WrapCase{"LargeRight", LARGE, 60, 15, 6},
                                           WrapCase{"LargeBottom", LARGE, 20, 36, 6},
                                           WrapCase{"LargeCorner", {4, 40, 12, 122}, 61, 37, 5},
                                           WrapCase{"MediumRight", MEDIUM, 124, 40, 6},
                                           WrapCase{"MediumBottom", {8, 81, 8, 81}, 60, 77, 6},
                                           WrapCase{"SmallRight", SMALL, 252, 80, 6},
                                           WrapCase{"SmallBottom", SMALL, 100, 158, 6},
                                           WrapCase{"SmallAllTheWay", SMALL, 0, 0, 256}),
                         CaseName());

class NorthOnly : public StepTest, public ::testing::WithParamInterface<Window> {};

TEST_P(NorthOnly, EveryPatternMovesDownWithTheBottomRowOnTop) {
  const Window& w = GetParam();
  fillGrid(3, 30);
  CellSet start = liveCells(w);
  step(Rule("2", "1", "1"), w);
  EXPECT_EQ(liveCells(w), shifted(start, w, 0, 1));
}

INSTANTIATE_TEST_SUITE_P(Sizes, NorthOnly,
                         ::testing::Values(LARGE, Window{4, 40, 7, 61}, MEDIUM,
                                           Window{8, 81, 3, 81}, SMALL));

TEST_F(StepTest, BirthOnZeroFillsAnEmptyField) {
  const Window w = {4, 40, 6, 30};
  step(Rule("01234567", "0", ""), w);
  EXPECT_EQ(liveCells(w).size(), 64u * 40u);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_WORDS; ++c)
      if (!insideWindow(w, r, c)) {
        ASSERT_EQ(cellField.current[r][c], 0);
      }
}

TEST_F(StepTest, CountsAboveTheCountedPositionsNeverFire) {
  struct Case {
    const char *counted, *flags;
  } cases[] = {{"25", "345678"}, {"", "12345678"}, {"0167", "5678"}, {"0123456", "8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counted);
    fillGrid(11, 60);
    step(Rule(c.counted, c.flags, c.flags), SMALL);
    EXPECT_TRUE(liveCells(SMALL).empty());
  }
}

class OutsideTheWindow : public StepTest, public ::testing::WithParamInterface<Window> {};

TEST_P(OutsideTheWindow, StaysAndWrapRowsLandInThePreviousGrid) {
  const Window& w = GetParam();
  fillGrid(5, 50);
  const CellField before = cellField;
  uint16_t(*oldCurrent)[16] = cellField.current;
  step(CONWAY, w);
  ASSERT_EQ(cellField.previous, oldCurrent);
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_WORDS; ++c) {
      const uint16_t old = before.a[r][c];
      const bool inCols = c >= w.col && c < w.col + w.words;
      if (!insideWindow(w, r, c)) {
        ASSERT_EQ(cellField.current[r][c], old) << r << "," << c;
      }
      if (inCols && r == w.row) {
        ASSERT_EQ(cellField.previous[r][c], before.a[w.row + w.rows][c]);
      } else if (inCols && r == w.row + w.rows + 1) {
        ASSERT_EQ(cellField.previous[r][c], before.a[w.row + 1][c]);
      } else {
        ASSERT_EQ(cellField.previous[r][c], old) << r << "," << c;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Origins, OutsideTheWindow,
                         ::testing::Values(LARGE, Window{4, 40, 12, 122}, Window{4, 40, 5, 60},
                                           Window{8, 81, 8, 81}, Window{8, 81, 3, 0}, SMALL));

TEST_F(StepTest, RuleChangeBetweenStepsAppliesToTheNextStep) {
  Rule rule = CONWAY;
  placeCells(LARGE, HORIZONTAL_BLINKER);
  step(rule, LARGE);
  EXPECT_EQ(liveCells(LARGE), VERTICAL_BLINKER);
  rule.survival[2] = 0;  // the blinker's ends now die, its centre stays dead without birth 2
  step(rule, LARGE);
  EXPECT_EQ(liveCells(LARGE), (CellSet{{14, 10}, {16, 10}}));
  rule.birth[3] = 0;
  rule.birth[2] = 1;  // B2: the gap and the cells above and below it see two each
  step(rule, LARGE);
  EXPECT_EQ(liveCells(LARGE), VERTICAL_BLINKER);
}

TEST_F(StepTest, WindowLeavingTheGridIsNotStepped) {
  fillGrid(9, 50);
  const CellField before = cellField;
  step(CONWAY, Window{4, 40, 13, 0});
  step(CONWAY, Window{4, 40, 0, 123});
  step(CONWAY, Window{0, 40, 0, 0});
  EXPECT_EQ(cellField.current, cellField.a);
  EXPECT_EQ(std::memcmp(cellField.a, before.a, sizeof before.a), 0);
  EXPECT_EQ(std::memcmp(cellField.b, before.b, sizeof before.b), 0);
}

}  // namespace
