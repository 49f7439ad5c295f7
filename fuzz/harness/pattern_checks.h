// The checks that every reader of pattern texts shares: a taken pattern is
// within the field's limits and whole, and a pattern read back holds the same cells.
#pragma once

#include <algorithm>

#include "harness.h"
#include "life/cell_pattern.h"

inline void checkWholePattern(const CellPattern& p) {
  // As it is or turned a quarter, the pattern fits the largest field.
  FUZZ_CHECK(p.width >= 0 && p.height >= 0);
  FUZZ_CHECK(std::max(p.width, p.height) <= MAX_PATTERN_WIDTH);
  FUZZ_CHECK(std::min(p.width, p.height) <= MAX_PATTERN_HEIGHT);
  FUZZ_CHECK(p.live.size() == static_cast<size_t>(p.width) * p.height);
}

inline void checkSameCells(const CellPattern& back, const CellPattern& p) {
  FUZZ_CHECK(back.width == p.width && back.height == p.height);
  FUZZ_CHECK(back.live == p.live);
}
