// Opening a file by its name, as a drop on the window, `colony FILE` and the
// file selector do: the first byte picks the name's extension, the rest is
// the file. A file that is refused changes nothing (after its message, which
// the harness's Enter closes); one that opens is a whole pattern at the
// field's top left, unlocked, with its history forgotten.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/pattern_import.h"
#include "harness.h"
#include "life/field.h"
#include "state/state.h"
#include "support.h"

namespace {

struct Editor {
  int16_t fieldSize, colourStep, backStepCount;
  uint8_t neighbours[8], birth[9], survival[9];
  std::vector<uint16_t> cells;
};

Editor editorNow() {
  Editor e{fieldSize, colourStep, backStepCount, {}, {}, {}, {}};
  std::memcpy(e.neighbours, neighbourFlags, sizeof e.neighbours);
  std::memcpy(e.birth, birthFlags, sizeof e.birth);
  std::memcpy(e.survival, survivalFlags, sizeof e.survival);
  for (int r = 0; r < GRID_ROWS; ++r)
    e.cells.insert(e.cells.end(), cellField.current[r], cellField.current[r] + GRID_WORDS);
  return e;
}

bool same(const Editor& a, const Editor& b) {
  return a.fieldSize == b.fieldSize && a.colourStep == b.colourStep &&
         a.backStepCount == b.backStepCount && std::memcmp(a.neighbours, b.neighbours, 8) == 0 &&
         std::memcmp(a.birth, b.birth, 9) == 0 && std::memcmp(a.survival, b.survival, 9) == 0 &&
         a.cells == b.cells;
}

}  // namespace

int fuzzOpenFile(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  startProgramForFuzzing();
  static const char* const extensions[] = {".lf", ".rle", ".cells",  ".RLE", ".LF",
                                           ".mc", ".lif", ".rle.gz", ".txt", ""};
  const char* extension = extensions[data[0] % (sizeof extensions / sizeof extensions[0])];
  const char* path = bytesAsNamedFile(extension, data + 1, size - 1);
  FUZZ_CHECK(path != nullptr);
  const Editor before = editorNow();
  const int opened = openPatternFile(path);
  FUZZ_CHECK(opened == 0 || opened == 1 || opened == 8);
  if (opened == 0) {
    FUZZ_CHECK(same(before, editorNow()));
  } else {
    FUZZ_CHECK(fieldSize >= LargeCells && fieldSize <= SmallCells);
    FUZZ_CHECK(fieldOriginCol == 0 && fieldOriginRow == 0);
    FUZZ_CHECK(patternUnlocked == 1);
  }
  ::unlink(path);
  return 0;
}
