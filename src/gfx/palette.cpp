// Palettes, the colour ring and the fade. Each write to the colour table
// begins at the start of a vertical retrace.
#include "gfx/palette.h"

#include <cstdlib>
#include <cstring>

#include "gfx/screen.h"
#include "platform/platform.h"
#include "state/report.h"

namespace {

uint8_t cycleSource[CYCLE_SOURCE_BYTES];
uint8_t colourRing[COLOUR_RING_SIZE][3];

}  // namespace

void setPalette(const uint8_t* table768) {
  for (int group = 0; group < 4; ++group) {
    waitRetrace();
    platform::writeColours(group * 64, 64, table768 + group * 64 * 3);
  }
}

void setPaletteRange(int first, int count, const uint8_t* rgb) {
  waitRetrace();
  if (count > 0) platform::writeColours(first, count, rgb);
}

void loadCycleSource(const uint8_t* source, int byteCount) {
  if (byteCount > CYCLE_SOURCE_BYTES) byteCount = CYCLE_SOURCE_BYTES;
  if (byteCount > 0) std::memcpy(cycleSource, source, static_cast<size_t>(byteCount));
}

void installCyclePalette() {
  waitRetrace();
  waitRetrace();
  platform::writeColours(1, 99, cycleSource + 3);
  std::memcpy(colourRing, cycleSource + 3, 99 * 3);
  for (int k = 1; k <= 99; ++k)
    std::memcpy(colourRing[COLOUR_RING_SIZE - k], cycleSource + 3 * k, 3);
}

void cycleColours() {
  uint8_t kept[3];
  std::memcpy(kept, colourRing[COLOUR_RING_SIZE - 1], 3);
  std::memmove(colourRing[1], colourRing[0], (COLOUR_RING_SIZE - 1) * 3);
  std::memcpy(colourRing[0], kept, 3);
  waitRetrace();
  platform::writeColours(1, 99, &colourRing[0][0]);
}

void copyCycleToPalette(uint8_t* table768) { std::memcpy(table768 + 3, colourRing, 99 * 3); }

void fadeOut(const uint8_t* table768, int step) {
  // A step below one would never reach black; the fade then goes one level at a time.
  if (step < 1) step = 1;
  auto* work = static_cast<uint8_t*>(std::malloc(PALETTE_BYTES));
  if (!work) outOfMemory();
  std::memcpy(work, table768, PALETTE_BYTES);
  setPalette(work);
  int level = 0;
  do {
    for (int i = 0; i < PALETTE_BYTES; ++i)
      work[i] = work[i] > step ? static_cast<uint8_t>(work[i] - step) : 0;
    setPalette(work);
    level += step;
  } while (level < 63);
  clearScreen(0);
  std::free(work);
}

// One unit is 2 ms, waited rather than spun, so an idle run costs no processor.
void busyDelay(int n) {
  if (n > 0) platform::waitMillis(static_cast<uint32_t>(n) * 2);
}

void resetCycleColours() {
  std::memset(cycleSource, 0, sizeof cycleSource);
  std::memset(colourRing, 0, sizeof colourRing);
}
