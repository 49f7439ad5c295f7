// What finding a cycle costs: a 35% soup on each field size under Conway's
// rule, from generation 0 to the cycle it settles into (the transient of a
// soup on the small field runs to a few thousand generations), and the far
// step that rides on it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "life/field.h"
#include "life/field_sizes.h"
#include "life/identify.h"
#include "life/rule.h"
#include "life/soup.h"

namespace {

LfPattern soupPattern(int size) {
  const FieldSizeInfo& s = FIELD_SIZES[size];
  clearCellField();
  fillRandomSoup(0, 0, s.words, s.rows, 35, 3);
  LfPattern p;
  p.fieldSize = static_cast<int16_t>(size);
  p.rule = conwayRule();
  p.cells.resize(2 * static_cast<size_t>(s.words) * s.rows);
  copyCellsOut(p.cells.data(), s.words, s.rows, 0, 0);
  return p;
}

// range(0): the field size.
void BM_FindCycle(benchmark::State& state) {
  const LfPattern p = soupPattern(static_cast<int>(state.range(0)));
  uint64_t generations = 0;
  for (auto _ : state) {
    const CycleFacts f = findCycle(p);
    generations = f.generation + f.period;
    benchmark::DoNotOptimize(f);
  }
  state.counters["transient+period"] = static_cast<double>(generations);
}
BENCHMARK(BM_FindCycle)
    ->Arg(LargeCells)
    ->Arg(MediumCells)
    ->Arg(SmallCells)
    ->Unit(benchmark::kMillisecond);

// Generation 10^15 of the small field's soup.
void BM_FarStep(benchmark::State& state) {
  const LfPattern p = soupPattern(SmallCells);
  for (auto _ : state) {
    LfPattern q = p;
    advancePattern(&q, 1000000000000000);
    benchmark::DoNotOptimize(q.cells.data());
  }
}
BENCHMARK(BM_FarStep)->Unit(benchmark::kMillisecond);

}  // namespace
