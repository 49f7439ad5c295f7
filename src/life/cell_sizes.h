// The three sizes of the field: the cell pitch on screen (4, 2 or 1 pixels) and
// with it how much of the grid the field shows.
#pragma once

#include <cstdint>

enum FieldSize : int16_t { LargeCells = 0, MediumCells = 1, SmallCells = 2 };
