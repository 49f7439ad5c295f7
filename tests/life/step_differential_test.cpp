// The engine's step against the plain one-word-at-a-time step: random rules,
// neighbour masks, window sizes, origins and patterns, several steps in a row
// with the rule changing between them and edits of the grids through
// life/field.h between them, on each kernel the step can run on. Both grids
// are compared whole after every step, wrap rows and cells outside the window
// included, and what the step says changed with what did.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "grid_helpers.h"
#include "life/field.h"
#include "life/step.h"
#include "reference_step.h"

namespace {

struct RandomCase {
  std::mt19937 rng;
  explicit RandomCase(uint32_t seed) : rng(seed) {}
  int upTo(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n + 1)); }

  // Non-zero flags are any byte value, not only 1.
  uint8_t flag(int percent) { return upTo(99) < percent ? static_cast<uint8_t>(1 + upTo(254)) : 0; }

  Rule rule() {
    Rule r("", "", "");
    const int density = upTo(100);
    for (auto& f : r.neighbours) f = flag(density);
    for (auto& f : r.birth) f = flag(30);
    for (auto& f : r.survival) f = flag(40);
    return r;
  }

  Window window() {
    Window w{};
    switch (upTo(3)) {
      case 0: w = {4, 40, 0, 0}; break;
      case 1: w = {8, 81, 0, 0}; break;
      case 2: w = {16, 162, 0, 0}; break;
      default: w = {1 + upTo(15), 1 + upTo(161), 0, 0}; break;
    }
    w.col = upTo(16 - w.words);
    w.row = upTo(162 - w.rows);
    return w;
  }

  // Noise of about 6, 25, 50, 75 or 94 percent live cells.
  void fill(uint16_t (*grid)[16]) {
    const int density = upTo(4);
    auto word = [&] { return static_cast<uint16_t>(rng()); };
    for (int r = 0; r < GRID_ROWS; ++r)
      for (int c = 0; c < GRID_WORDS; ++c) {
        uint16_t w = word();
        switch (density) {
          case 0: w &= word() & word() & word(); break;
          case 1: w &= word(); break;
          case 3: w |= word(); break;
          case 4: w |= word() | word() | word(); break;
          default: break;
        }
        grid[r][c] = w;
      }
  }
};

// The same state in another CellField, its references pointing at its own grids.
void mirror(const CellField& from, CellField& to) {
  std::memcpy(to.a, from.a, sizeof to.a);
  std::memcpy(to.b, from.b, sizeof to.b);
  to.current = from.current == from.a ? to.a : to.b;
  to.previous = from.previous == from.a ? to.a : to.b;
}

::testing::AssertionResult sameField(const CellField& reference) {
  const bool currentIsA = cellField.current == cellField.a;
  if (currentIsA != (reference.current == reference.a))
    return ::testing::AssertionFailure() << "the references were not exchanged alike";
  for (int r = 0; r < GRID_ROWS; ++r)
    for (int c = 0; c < GRID_WORDS; ++c) {
      if (cellField.a[r][c] != reference.a[r][c] || cellField.b[r][c] != reference.b[r][c]) {
        const bool inA = cellField.a[r][c] != reference.a[r][c];
        return ::testing::AssertionFailure()
               << "grid " << (inA ? "A" : "B") << " ("
               << ((inA == currentIsA) ? "current" : "previous") << ") differs at row " << r
               << " word " << c << ": " << std::hex << (inA ? cellField.a[r][c] : cellField.b[r][c])
               << " instead of " << (inA ? reference.a[r][c] : reference.b[r][c]);
      }
    }
  return ::testing::AssertionSuccess();
}

// Whether the window of the current grid differs from that of the previous one.
bool windowChanged(const CellField& f, const Window& w) {
  for (int r = w.row + 1; r <= w.row + w.rows; ++r)
    for (int c = w.col; c < w.col + w.words; ++c)
      if (f.current[r][c] != f.previous[r][c]) return true;
  return false;
}

// An edit through life/field.h between two steps, anywhere in the grid, or a
// step of another window; some keep both grids alike outside the window, some
// do not.
void randomEdit(RandomCase& random) {
  const int words = 1 + random.upTo(15), rows = 1 + random.upTo(161);
  const int col = random.upTo(16 - words), row = random.upTo(162 - rows);
  switch (random.upTo(5)) {
    case 0: toggleCell(0, 0, random.upTo(15), random.upTo(161), random.upTo(15)); break;
    case 1: {
      std::vector<uint8_t> block(static_cast<size_t>(2 * words * rows));
      for (auto& b : block) b = static_cast<uint8_t>(random.rng());
      copyCellsIn(block.data(), words, rows, col, row);
      break;
    }
    case 2: clearPreviousRect(col, row, words, rows); break;
    case 3: clearCellRect(col, row, words, rows); break;
    case 4: copyCurrentToPrevious(); break;
    default: stepGeneration(CONWAY, words, rows, col, row); break;  // another window
  }
}

// Each case runs once per kernel; a kernel the processor cannot run is skipped.
class StepDifferential : public ::testing::TestWithParam<StepPath> {
 protected:
  void SetUp() override {
    if (!setStepPath(GetParam())) GTEST_SKIP() << "the processor cannot run this kernel";
  }
  void TearDown() override { setStepPath(StepPath::Automatic); }
};

TEST_P(StepDifferential, MatchesThePlainStepOnRandomFields) {
  RandomCase random(20240601);
  static CellField reference;
  for (int trial = 0; trial < 1000; ++trial) {
    const Window w = random.window();
    random.fill(cellField.a);
    random.fill(cellField.b);
    if (random.upTo(1)) {
      cellField.current = cellField.b;
      cellField.previous = cellField.a;
      forgetGridAgreement();
    } else {
      resetCellField();
    }
    for (int s = 0; s < 4; ++s) {
      if (s > 0 && random.upTo(1) == 0) randomEdit(random);
      mirror(cellField, reference);
      const Rule rule = random.upTo(3) == 0 ? CONWAY : random.rule();
      // Steps alternate between the two entries, which differ in their report only.
      bool changed = true;
      if (s % 2 == 0) changed = stepGenerationChanged(rule, w.words, w.rows, w.col, w.row);
      else stepGeneration(rule, w.words, w.rows, w.col, w.row);
      referenceStep(reference, rule.birth, rule.survival, rule.neighbours, w.words, w.rows, w.col,
                    w.row);
      const char* edit = s > 0 ? " (after an edit or none)" : "";
      ASSERT_TRUE(sameField(reference))
          << "trial " << trial << " step " << s << edit << ", window " << w.words << "x" << w.rows
          << " at (" << w.col << ", " << w.row << ")";
      if (s % 2 == 0) {
        ASSERT_EQ(changed, windowChanged(reference, w)) << "trial " << trial << " step " << s;
      }
    }
  }
}

// Every neighbour mask with every single count as its only birth and survival
// flag, so each position and each count test is taken on its own.
TEST_P(StepDifferential, EveryMaskAndCount) {
  RandomCase random(77);
  static CellField reference;
  const Window w = {8, 81, 5, 40};
  for (int mask = 0; mask < 256; ++mask) {
    for (int n = 0; n <= 8; ++n) {
      Rule rule("", "", "");
      for (int p = 0; p < 8; ++p) rule.neighbours[p] = (mask >> p) & 1;
      rule.birth[n] = 1;
      rule.survival[(n + mask) % 9] = 1;
      random.fill(cellField.a);
      random.fill(cellField.b);
      resetCellField();
      mirror(cellField, reference);
      step(rule, w);
      referenceStep(reference, rule.birth, rule.survival, rule.neighbours, w.words, w.rows, w.col,
                    w.row);
      ASSERT_TRUE(sameField(reference)) << "mask " << mask << " count " << n;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, StepDifferential,
                         ::testing::Values(StepPath::Portable, StepPath::Avx2, StepPath::Avx512),
                         [](const ::testing::TestParamInfo<StepPath>& kernel) {
                           switch (kernel.param) {
                             case StepPath::Avx2: return "Avx2";
                             case StepPath::Avx512: return "Avx512";
                             default: return "Portable";
                           }
                         });

}  // namespace
