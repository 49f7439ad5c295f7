// The generation step written out plainly, one 16-bit word at a time, counting
// with a ripple-added four-plane counter: the yardstick the engine's step is
// compared against.
#pragma once

#include <cstdint>

#include "life/field.h"

void referenceStep(CellField& field, const uint8_t* birth, const uint8_t* survival,
                   const uint8_t* neighbours, int words, int rows, int col, int row);
