// The program's own loads of pattern and step files, from a file holding the
// input: a file the codec refuses changes nothing; any other is taken over
// whole (the header's fields, the cells at the field's top left, the trailer's
// settings), and a step file only when it holds the whole grid.
#include <cstring>
#include <string>
#include <vector>

#include "files/pattern_files.h"
#include "harness.h"
#include "life/field.h"
#include "life/lf_codec.h"
#include "state/state.h"
#include "support.h"

namespace {

struct RuleAndSize {
  int16_t fieldSize, colourStep;
  LifeRule rule;
};

RuleAndSize editorNow() { return {fieldSize, colourStep, editorRule()}; }

bool same(const RuleAndSize& a, const RuleAndSize& b) {
  return a.fieldSize == b.fieldSize && a.colourStep == b.colourStep &&
         std::memcmp(&a.rule, &b.rule, sizeof a.rule) == 0;
}

void checkHeaderTaken(const LfPattern& p) {
  // A colour step outside 1 to 99 starts at 1.
  FUZZ_CHECK(colourStep == (p.colourStep >= 1 && p.colourStep <= 99 ? p.colourStep : 1));
  FUZZ_CHECK(std::memcmp(neighbourFlags, p.rule.neighbours, sizeof neighbourFlags) == 0);
  FUZZ_CHECK(std::memcmp(birthFlags, p.rule.birth, sizeof birthFlags) == 0);
  FUZZ_CHECK(std::memcmp(survivalFlags, p.rule.survival, sizeof survivalFlags) == 0);
  for (int i = 0; i < DESCRIPTION_LINES; ++i) {
    FUZZ_CHECK(patternDescription[i][DESCRIPTION_LINE_BYTES - 1] == 0);
    FUZZ_CHECK(std::strncmp(patternDescription[i], p.description[i], DESCRIPTION_LINE_BYTES - 1) ==
               0);
  }
  FUZZ_CHECK(patternPassword[PASSWORD_BYTES - 1] == 0);
}

void checkCellsAtTopLeft(const LfPattern& p, int words, int rows) {
  std::vector<uint8_t> grid(2 * static_cast<size_t>(words) * rows);
  copyCellsOut(grid.data(), words, rows, 0, 0);
  FUZZ_CHECK(grid == p.cells);
}

}  // namespace

int fuzzPatternLoad(const uint8_t* data, size_t size) {
  startProgramForFuzzing();
  LfPattern expected;
  std::string error;
  // A file longer than the whole grid with its trailer is no pattern file.
  const bool whole =
      size <= lfFileBytes(SmallCells, true) && decodeLf(data, size, &expected, &error);
  const char* path = bytesAsFile(data, size);
  FUZZ_CHECK(path != nullptr);

  const RuleAndSize before = editorNow();
  const int16_t schemeBefore = colourScheme;
  const int loaded = loadPattern(path);
  if (!whole) {
    FUZZ_CHECK(loaded == 0);
    FUZZ_CHECK(same(before, editorNow()));
    FUZZ_CHECK(colourScheme == schemeBefore);
  } else {
    FUZZ_CHECK(loaded == 1);
    FUZZ_CHECK(fieldSize == expected.fieldSize);
    FUZZ_CHECK(fieldWords == lfFieldWords(expected.fieldSize));
    FUZZ_CHECK(fieldRows == lfFieldRows(expected.fieldSize));
    FUZZ_CHECK(fieldOriginCol == 0 && fieldOriginRow == 0);
    FUZZ_CHECK(patternUnlocked == 1);
    checkHeaderTaken(expected);
    checkCellsAtTopLeft(expected, fieldWords, fieldRows);
    if (expected.hasTrailer) {
      FUZZ_CHECK(paletteRotation == expected.paletteRotation);
      FUZZ_CHECK(colourCycling == expected.colourCycling);
      const bool known = expected.colourScheme >= 0 && expected.colourScheme < 16;
      FUZZ_CHECK(colourScheme == (known ? expected.colourScheme : schemeBefore));
    }
  }

  const RuleAndSize beforeStep = editorNow();
  const int stepped = loadStepFile(path);
  const bool stepFile = whole && expected.fieldSize == STEP_FIELD_SIZE_WORD;
  FUZZ_CHECK(stepped == (stepFile ? 1 : 0));
  if (stepFile) {
    checkHeaderTaken(expected);
    checkCellsAtTopLeft(expected, 16, 162);
  } else {
    FUZZ_CHECK(same(beforeStep, editorNow()));
  }
  return 0;
}
