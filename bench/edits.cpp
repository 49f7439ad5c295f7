// What the editor's habits cost: the title's status line (built at most four
// times a second, also during a run, so it must stay far below a frame of
// 14 ms), and an edit's difference packed and applied on the whole grid (at
// every stroke, soup and kept run).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "editor/status_title.h"
#include "life/edit_history.h"
#include "life/field.h"
#include "life/soup.h"
#include "state/state.h"

namespace {

void BM_StatusTitle(benchmark::State& state) {
  fieldSize = SmallCells;
  setFieldDimensions(SmallCells);
  fillRandomSoup(0, 0, GRID_WORDS, LARGEST_FIELD.rows, 35, 1);
  for (auto _ : state) benchmark::DoNotOptimize(statusTitle());
}
BENCHMARK(BM_StatusTitle);

// range(0): the words that differ, spread over the whole grid.
void BM_PackAndApply(benchmark::State& state) {
  const size_t n = static_cast<size_t>(GRID_WORDS) * LARGEST_FIELD.rows;
  std::vector<uint16_t> before(n), after(n);
  std::mt19937 rng(2);
  for (auto& w : before) w = static_cast<uint16_t>(rng());
  after = before;
  for (int64_t k = 0; k < state.range(0); ++k) after[rng() % n] ^= 1;
  for (auto _ : state) {
    std::vector<uint16_t> d = packDifference(before.data(), after.data(), n);
    applyDifference(d, after.data(), n);
    applyDifference(d, after.data(), n);
    benchmark::DoNotOptimize(d.data());
  }
}
BENCHMARK(BM_PackAndApply)->Arg(4)->Arg(2592);

}  // namespace
