// The two field redraws that the whole editor uses, and the blanking of the
// field area on the screen and in the screen buffer.
#pragma once

#include "engine/display.h"

// Draws the cells in which the current and previous grids differ; 1 when none did.
int redrawField();
// Draws the cells in which the current grid differs from `shown`, the cells
// the field showed; small cells are copied to the screen at once (the caller
// is at the start of a frame). The same result.
int redrawFieldAgainst(ShownCells shown);
// Draws every live cell of the active field; the same result.
int redrawFieldFull();
void blankFieldArea();
