#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "../life/grid_helpers.h"
#include "engine/display.h"
#include "gfx/screen.h"
#include "life/field.h"
#include "life/step.h"
#include "platform/platform.h"
#include "state/state.h"

namespace {

constexpr uint8_t UNTOUCHED = 0xAB;  // video memory before a draw
constexpr int FIELD_X = 6, FIELD_Y = 11;

uint8_t pixel(int x, int y) { return platform::videoMemory[y * 320 + x]; }

class DisplayTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> buffer = std::vector<uint8_t>(SCREEN_BYTES, UNTOUCHED);

  void SetUp() override {
    clearGrids();
    drawTarget = 0;
    std::memset(platform::videoMemory, UNTOUCHED, sizeof platform::videoMemory);
    setCellColour(1);
    setPaintBuffer(nullptr);
  }

  int draw(const Window& w, int mode) {
    return drawField(w.col, w.row, w.words, w.rows, FIELD_X, FIELD_Y, mode, buffer.data());
  }

  // Every byte of video memory (and of the buffer) is UNTOUCHED except where
  // `expected` says otherwise.
  void expectOnly(const std::vector<std::tuple<int, int, uint8_t>>& expected,
                  const uint8_t* memory) {
    std::vector<uint8_t> want(SCREEN_BYTES, UNTOUCHED);
    for (auto [x, y, c] : expected) want[static_cast<size_t>(y * 320 + x)] = c;
    for (int i = 0; i < SCREEN_BYTES; ++i)
      ASSERT_EQ(memory[i], want[static_cast<size_t>(i)])
          << "pixel (" << i % 320 << ", " << i / 320 << ")";
  }
};

struct ModeCase {
  const char* name;
  Window window;
  int mode;
};

class EveryMode : public DisplayTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EveryMode, NothingDrawnWhenTheGridsAgree) {
  const ModeCase& t = GetParam();
  std::mt19937 rng(4);
  for (auto& row : cellField.a)
    for (auto& w : row) w = static_cast<uint16_t>(rng());
  copyCurrentToPrevious();
  EXPECT_EQ(draw(t.window, t.mode), 1);
  expectOnly({}, platform::videoMemory);
  expectOnly({}, buffer.data());
}

TEST_P(EveryMode, AfterClearingPreviousEveryLiveCellIsDrawn) {
  const ModeCase& t = GetParam();
  EXPECT_EQ(draw(t.window, t.mode), 1) << "an empty field has nothing to draw";
  std::mt19937 rng(8);
  for (auto& row : cellField.a)
    for (auto& w : row) w = static_cast<uint16_t>(rng() & rng());
  copyCurrentToPrevious();
  clearPreviousRect(t.window.col, t.window.row, t.window.words, t.window.rows);
  setCellColour(9);
  EXPECT_EQ(draw(t.window, t.mode), 0);
  const uint8_t* target = t.mode == DRAW_SMALL ? buffer.data() : platform::videoMemory;
  const int pitch = t.mode == 0 ? 4 : t.mode == 1 ? 2 : 1;
  for (int y = 0; y < t.window.rows; ++y)
    for (int x = 0; x < t.window.width(); ++x) {
      const uint8_t want = cellAt(cellField.current, t.window, x, y) ? 9 : UNTOUCHED;
      ASSERT_EQ(target[(FIELD_Y + pitch * y) * 320 + FIELD_X + pitch * x], want) << x << "," << y;
    }
}

// One cell becoming live, then dying, in each mode's shape.
TEST_P(EveryMode, ACellIsBornAndDiesInItsShape) {
  const ModeCase& t = GetParam();
  const int x = 17, y = 3;
  const int pitch = t.mode == 0 ? 4 : t.mode == 1 ? 2 : 1;
  const int px = FIELD_X + pitch * x, py = FIELD_Y + pitch * y;
  auto shape = [&](uint8_t colour) {
    std::vector<std::tuple<int, int, uint8_t>> pixels;
    if (t.mode == 0) {
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 3; ++dx) pixels.emplace_back(px + dx, py + dy, colour);
        pixels.emplace_back(px + 3, py + dy, 0);
      }
    } else if (t.mode == 1) {
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) pixels.emplace_back(px + dx, py + dy, colour);
    } else {
      pixels.emplace_back(px, py, colour);
    }
    return pixels;
  };
  setCellColour(42);
  toggleCell(t.window.col, t.window.row, x / 16, y, x % 16);
  EXPECT_EQ(draw(t.window, t.mode), 0);
  if (t.mode == DRAW_SMALL) {
    expectOnly(shape(42), buffer.data());
    // The copy brings the buffer's whole field area to the screen.
    for (int row = FIELD_Y; row < FIELD_Y + 162; ++row)
      ASSERT_EQ(std::memcmp(&platform::videoMemory[row * 320 + FIELD_X],
                            &buffer[row * 320 + FIELD_X], 256),
                0);
  } else {
    expectOnly(shape(42), platform::videoMemory);
    expectOnly({}, buffer.data());
  }

  copyCurrentToPrevious();
  toggleCell(t.window.col, t.window.row, x / 16, y, x % 16);
  EXPECT_EQ(draw(t.window, t.mode), 0);
  expectOnly(shape(0), t.mode == DRAW_SMALL ? buffer.data() : platform::videoMemory);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EveryMode,
    ::testing::Values(ModeCase{"Large", LARGE, 0}, ModeCase{"LargeAway", {4, 40, 9, 100}, 0},
                      ModeCase{"Medium", MEDIUM, 1}, ModeCase{"Small", SMALL, 2},
                      ModeCase{"SlotPreview", {4, 40, 0, 0}, 4}),
    [](const ::testing::TestParamInfo<ModeCase>& p) { return std::string(p.param.name); });

TEST_F(DisplayTest, LargeCellAtTheOriginColoursThreeByTwo) {
  setCellColour(5);
  toggleCell(0, 0, 0, 0, 0);
  draw(LARGE, DRAW_LARGE);
  for (int y = 11; y <= 12; ++y) {
    for (int x = 6; x <= 8; ++x) EXPECT_EQ(pixel(x, y), 5) << x << "," << y;
    EXPECT_EQ(pixel(9, y), 0);
    EXPECT_EQ(pixel(5, y), UNTOUCHED);
  }
  for (int x = 6; x <= 9; ++x) {
    EXPECT_EQ(pixel(x, 13), UNTOUCHED);
    EXPECT_EQ(pixel(x, 14), UNTOUCHED);
  }
}

TEST_F(DisplayTest, StillLifeKeepsTheColourOfItsFirstDraw) {
  placeCells(LARGE, {{10, 10}, {11, 10}, {10, 11}, {11, 11}});
  setCellColour(20);
  draw(LARGE, DRAW_LARGE);
  step(CONWAY, LARGE);
  setCellColour(21);
  EXPECT_EQ(draw(LARGE, DRAW_LARGE), 1);
  EXPECT_EQ(pixel(FIELD_X + 40, FIELD_Y + 40), 20);
}

// A cell the user painted survives the next mode-2 copy because painting also
// wrote it into the buffer.
TEST_F(DisplayTest, SmallCellPaintedByTheUserStaysAfterTheNextStep) {
  setPaintBuffer(buffer.data());
  setCellColour(3);
  const CellSet block = {{100, 50}, {101, 50}, {100, 51}, {101, 51}};
  for (auto [x, y] : block)
    paintCell(SmallCells, FIELD_X + x, FIELD_Y + y, toggleCell(0, 0, x / 16, y, x % 16));
  step(CONWAY, SMALL);
  EXPECT_EQ(draw(SMALL, DRAW_SMALL), 1);
  for (auto [x, y] : block) EXPECT_EQ(pixel(FIELD_X + x, FIELD_Y + y), 3);
}

// The finished field reaches the screen at the start of a frame, never halfway.
TEST_F(DisplayTest, SmallCellsWaitForTheRetraceBeforeTheCopy) {
  toggleCell(0, 0, 0, 0, 0);
  const uint64_t before = platform::nowMicros();
  draw(SMALL, DRAW_SMALL);
  EXPECT_GT(platform::nowMicros(), before);
  const uint64_t afterSmall = platform::nowMicros();
  toggleCell(0, 0, 0, 0, 1);
  draw(SMALL, DRAW_DIRECT);
  EXPECT_EQ(platform::nowMicros(), afterSmall) << "only mode 2 waits";
}

struct PaintCase {
  int size;
  int width, height;
};

class PaintShapes : public DisplayTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(PaintShapes, LiveInCellColourDeadInZero) {
  const PaintCase& t = GetParam();
  setPaintBuffer(buffer.data());
  setCellColour(77);
  std::vector<std::tuple<int, int, uint8_t>> live, dead;
  for (int dy = 0; dy < t.height; ++dy)
    for (int dx = 0; dx < t.width; ++dx) {
      live.emplace_back(30 + dx, 40 + dy, 77);
      dead.emplace_back(30 + dx, 40 + dy, 0);
    }
  paintCell(t.size, 30, 40, 0x0400);
  expectOnly(live, platform::videoMemory);
  expectOnly(t.size == SmallCells ? live : decltype(live){}, buffer.data());
  paintCell(t.size, 30, 40, 0);
  expectOnly(dead, platform::videoMemory);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PaintShapes,
                         ::testing::Values(PaintCase{LargeCells, 3, 2},
                                           PaintCase{MediumCells, 2, 2},
                                           PaintCase{SmallCells, 1, 1}));

TEST_F(DisplayTest, CellColourIsTheLowByte) {
  setCellColour(0x1234);
  EXPECT_EQ(cellColour(), 0x34);
}

TEST_F(DisplayTest, ClearBytesZeroesExactlyCount) {
  clearBytes(buffer.data() + 10, 100);
  EXPECT_EQ(buffer[9], UNTOUCHED);
  for (int i = 10; i < 110; ++i) ASSERT_EQ(buffer[static_cast<size_t>(i)], 0);
  EXPECT_EQ(buffer[110], UNTOUCHED);
}

}  // namespace
