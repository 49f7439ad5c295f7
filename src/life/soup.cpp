#include "life/soup.h"

#include <algorithm>
#include <random>

#include "life/field.h"

void fillRandomSoup(int col, int row, int words, int rows, int densityPercent, uint64_t seed) {
  std::mt19937_64 random(seed);
  // A cell lives when the generator's upper 32 bits fall below the density's
  // share of 2^32: exact to the standard's generator, unlike the distributions.
  const uint64_t below =
      static_cast<uint64_t>(std::clamp(densityPercent, 0, 100)) * (1ull << 32) / 100;
  for (int r = std::max(row + 1, 0); r <= std::min(row + rows, GRID_ROWS - 1); ++r)
    for (int w = std::max(col, 0); w <= std::min(col + words - 1, GRID_WORDS - 1); ++w) {
      uint16_t word = 0;
      for (int bit = 15; bit >= 0; --bit)
        if ((random() >> 32) < below) word = static_cast<uint16_t>(word | (1u << bit));
      cellField.current[r][w] = word;
    }
  // The rectangle need not be the window last stepped.
  forgetGridAgreement();
}
