// Generation step throughput in cell updates per second, for each field size,
// on each kernel (steps of one window follow one another, as in a run): Conway's Life (its own rule
// test), a rule with many counts over all eight positions (the general decoder), and a rule over
// the four von Neumann positions (the general decoder with the neighbour mask).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "life/field.h"
#include "life/step.h"

namespace {

struct Size {
  int words, rows;
};
constexpr Size SIZES[] = {{4, 40}, {8, 81}, {16, 162}};

// B3/S23 over all eight neighbours.
const LifeRule CONWAY = {{1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}};
// Day & Night, B3678/S34678: counts up to 8 in both lists.
const LifeRule MANY_COUNTS = {
    {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 0, 1, 1, 1}};
// North, south, west and east counted (positions 2, 5, 6, 7), B2/S23.
const LifeRule VON_NEUMANN = {{0, 0, 1, 0, 0, 1, 1, 1}, {0, 0, 1}, {0, 0, 1, 1}};

void soup() {
  std::mt19937 rng(1);
  for (auto& row : cellField.a)
    for (auto& w : row) w = static_cast<uint16_t>(rng() & rng());  // about a quarter live
  resetCellField();
}

void BM_Step(benchmark::State& state, const LifeRule& rule, StepPath path) {
  const Size size = SIZES[state.range(0)];
  if (!setStepPath(path)) {
    state.SkipWithError("the processor cannot run this kernel");
    return;
  }
  soup();
  for (auto _ : state) {
    stepGeneration(rule, size.words, size.rows, 0, 0);
    benchmark::ClobberMemory();
  }
  setStepPath(StepPath::Automatic);
  const int64_t cells = int64_t{16} * size.words * size.rows;
  state.SetItemsProcessed(state.iterations() * cells);
  state.counters["generations"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(std::to_string(16 * size.words) + "x" + std::to_string(size.rows));
}

BENCHMARK_CAPTURE(BM_Step, Conway / avx512, CONWAY, StepPath::Avx512)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Step, ManyCounts / avx512, MANY_COUNTS, StepPath::Avx512)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Step, VonNeumann / avx512, VON_NEUMANN, StepPath::Avx512)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Step, Conway / avx2, CONWAY, StepPath::Avx2)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Step, ManyCounts / avx2, MANY_COUNTS, StepPath::Avx2)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Step, VonNeumann / avx2, VON_NEUMANN, StepPath::Avx2)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Step, Conway / portable, CONWAY, StepPath::Portable)->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Step, ManyCounts / portable, MANY_COUNTS, StepPath::Portable)
    ->DenseRange(0, 2);
BENCHMARK_CAPTURE(BM_Step, VonNeumann / portable, VON_NEUMANN, StepPath::Portable)
    ->DenseRange(0, 2);

}  // namespace
