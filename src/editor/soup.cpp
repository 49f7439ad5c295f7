#include "editor/soup.h"

#include <cstdint>

#include "editor/field_redraw.h"
#include "editor/undo.h"
#include "input/cursor.h"
#include "life/soup.h"
#include "platform/platform.h"
#include "state/state.h"

namespace {

constexpr int DENSITIES[] = {25, 35, 50, 65};
constexpr int DENSITY_COUNT = sizeof DENSITIES / sizeof DENSITIES[0];
constexpr int FIRST_DENSITY = 2;

int density = FIRST_DENSITY;
uint64_t soupsMade = 0;

// The clock's microseconds, stirred with the soup's number: two soups within
// one tick of a coarse clock still differ.
uint64_t soupSeed() {
  uint64_t z = platform::nowMicros() + 0x9E3779B97F4A7C15ull * ++soupsMade;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void randomSoup() {
  {
    EditScope edit;
    setFieldDimensions(fieldSize);
    fillRandomSoup(fieldOriginCol, fieldOriginRow, fieldWords, fieldRows, DENSITIES[density],
                   soupSeed());
  }
  patternModified = 1;
  stableState = 0;
  hideCursor();
  blankFieldArea();
  redrawFieldFull();
  showCursor();
}

void randomSoupNextDensity() {
  density = (density + 1) % DENSITY_COUNT;
  randomSoup();
}

int soupDensity() { return DENSITIES[density]; }

void resetSoup() {
  density = FIRST_DENSITY;
  soupsMade = 0;
}
