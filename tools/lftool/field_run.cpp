#include "field_run.h"

#include "life/field.h"
#include "life/step.h"

namespace {

// Generations between two calls of `going`: a few hundred a second.
constexpr uint64_t CHUNK = 1024;

}  // namespace

bool runGenerations(LfPattern* pattern, uint64_t generations,
                    const std::function<bool(uint64_t)>& going) {
  const int words = lfFieldWords(pattern->fieldSize), rows = lfFieldRows(pattern->fieldSize);
  if (words == 0) return true;
  pattern->cells.resize(lfFileBytes(pattern->fieldSize, false) - LF_HEADER_BYTES, 0);
  clearCellRect(0, 0, GRID_WORDS, GRID_ROWS - 2);
  copyCellsIn(pattern->cells.data(), words, rows, 0, 0);
  for (uint64_t n = 0; n < generations; ++n) {
    if (going && n % CHUNK == 0 && !going(n)) return false;
    stepGeneration(pattern->rule, words, rows, 0, 0);
  }
  if (going && !going(generations)) return false;
  copyCellsOut(pattern->cells.data(), words, rows, 0, 0);
  return true;
}
