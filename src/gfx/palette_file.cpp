#include "gfx/palette_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/palette.h"
#include "res/library.h"
#include "state/report.h"

void installPaletteFile(const char* name) {
  int status = 0;
  size_t size = 0;
  uint8_t* entry = loadEntry(name, 1, &status, &size);
  if (status != LOAD_OK || !entry) {
    std::free(entry);
    outOfMemory();
  }
  // A short entry gives black for the colours it lacks rather than reading past its end.
  uint8_t source[CYCLE_SOURCE_BYTES] = {};
  std::memcpy(source, entry, std::min<size_t>(size, CYCLE_SOURCE_BYTES));
  std::free(entry);
  loadCycleSource(source, CYCLE_SOURCE_BYTES);
  installCyclePalette();
}
