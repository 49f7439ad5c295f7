// The rule of a life-like automaton as Colony holds it, the one form that the
// step, the codecs, lftool and the editor share: which of the eight neighbour
// positions count, and for which counts of live counted neighbours a dead
// cell is born and a live one survives.
//
// Neighbour positions, relative to the cell: 0 north-west, 1 north-east,
// 2 north, 3 south-west, 4 south-east, 5 south, 6 west, 7 east. Every flag is
// 0 or 1 (any non-zero byte counts as 1); birth[n] and survival[n] are for
// exactly n live counted neighbours, n = 0..8.
#pragma once

#include <cstdint>

struct LifeRule {
  uint8_t neighbours[8] = {};
  uint8_t birth[9] = {};
  uint8_t survival[9] = {};
};

// Conway's Life: all eight positions, B3/S23.
LifeRule conwayRule();

// The same outcome for every one of the 512 neighbourhoods (two rules that
// differ only in counts no cell can reach are the same rule).
bool sameRule(const LifeRule& a, const LifeRule& b);
