// Small helpers shared by the engine tests: a clean field, cells addressed by
// field coordinates, and rules written as strings.
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>

#include "life/field.h"
#include "life/step.h"

inline void clearGrids() {
  std::memset(cellField.a, 0, sizeof cellField.a);
  std::memset(cellField.b, 0, sizeof cellField.b);
  resetCellField();
}

struct Window {
  int words, rows, col, row;
  int width() const { return 16 * words; }
};

inline constexpr Window LARGE = {4, 40, 0, 0};
inline constexpr Window MEDIUM = {8, 81, 0, 0};
inline constexpr Window SMALL = {16, 162, 0, 0};

inline uint16_t& wordOf(uint16_t (*grid)[16], const Window& w, int x, int y) {
  return grid[w.row + 1 + y][w.col + x / 16];
}

inline bool cellAt(uint16_t (*grid)[16], const Window& w, int x, int y) {
  return (wordOf(grid, w, x, y) >> (15 - x % 16)) & 1;
}

inline void setCell(const Window& w, int x, int y) {
  wordOf(cellField.current, w, x, y) |= static_cast<uint16_t>(0x8000u >> (x % 16));
}

using CellSet = std::set<std::pair<int, int>>;

inline CellSet liveCells(const Window& w) {
  CellSet cells;
  for (int y = 0; y < w.rows; ++y)
    for (int x = 0; x < w.width(); ++x)
      if (cellAt(cellField.current, w, x, y)) cells.insert({x, y});
  return cells;
}

inline void placeCells(const Window& w, const CellSet& cells) {
  for (auto [x, y] : cells) setCell(w, x, y);
}

// A life-like rule: neighbour positions, birth counts and survival counts as
// digit strings, e.g. Rule("01234567", "3", "23") for Conway's Life.
struct Rule : LifeRule {
  Rule(const char* counted, const char* born, const char* survives) {
    for (const char* p = counted; *p; ++p) neighbours[*p - '0'] = 1;
    for (const char* p = born; *p; ++p) birth[*p - '0'] = 1;
    for (const char* p = survives; *p; ++p) survival[*p - '0'] = 1;
  }
};

inline const Rule CONWAY("01234567", "3", "23");

inline void step(const Rule& rule, const Window& w, int times = 1) {
  for (int i = 0; i < times; ++i) stepGeneration(rule, w.words, w.rows, w.col, w.row);
}
