#include "editor/speed.h"

#include "editor/editor_screen.h"
#include "gfx/palette.h"
#include "life/field_sizes.h"
#include "state/state.h"

namespace {

// Smaller cells get longer pauses: their generations are cheaper to draw.
const int pauseUnits[4][3] = {{0, 0, 0}, {1, 5, 14}, {4, 13, 40}, {12, 39, 120}};

}  // namespace

int speedPauseUnits(int level, int size) {
  if (level < 0 || level > 3 || size < LargeCells || size > SmallCells) return 0;
  return pauseUnits[level][size];
}

void speedPause() {
  if (int units = speedPauseUnits(speedLevel, fieldSize); units > 0) busyDelay(units);
}

void speedSlower() {
  if (speedLevel >= 3) return;
  ++speedLevel;
  drawButtonUp(&speedPictures[speedLevel]);
}

void speedFaster() {
  if (speedLevel <= 0) return;
  --speedLevel;
  drawButtonUp(&speedPictures[speedLevel]);
}
