// The checks that every reader of pattern texts shares: a taken pattern is
// within the field's limits and whole, and a pattern read back holds the same cells.
#pragma once

#include "harness.h"
#include "life/cell_pattern.h"

inline void checkWholePattern(const CellPattern& p) {
  FUZZ_CHECK(p.width >= 0 && p.width <= MAX_PATTERN_WIDTH);
  FUZZ_CHECK(p.height >= 0 && p.height <= MAX_PATTERN_HEIGHT);
  FUZZ_CHECK(p.live.size() == static_cast<size_t>(p.width) * p.height);
}

inline void checkSameCells(const CellPattern& back, const CellPattern& p) {
  FUZZ_CHECK(back.width == p.width && back.height == p.height);
  FUZZ_CHECK(back.live == p.live);
}
