// A random soup: every cell of a rectangle of the current grid live with a
// given chance, the cells before overwritten. The same seed gives the same
// soup on every machine (a generator the standard defines bit for bit).
#pragma once

#include <cstdint>

// The rectangle names a window as in life/field.h; densityPercent 0 to 100.
void fillRandomSoup(int col, int row, int words, int rows, int densityPercent, uint64_t seed);
