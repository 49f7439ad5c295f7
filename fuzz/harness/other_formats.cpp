// Macrocell and Life 1.05/1.06 texts: a text either reader takes is a whole
// pattern that RLE writes and reads back with the same cells.
#include <string>

#include "harness.h"
#include "life/cell_pattern.h"
#include "life/life_text.h"
#include "life/macrocell.h"
#include "life/rle.h"
#include "pattern_checks.h"

int fuzzOtherFormats(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (auto read : {parseMacrocell, parseLifeText}) {
    CellPattern p;
    std::string error;
    if (!read(text, &p, &error)) {
      FUZZ_CHECK(!error.empty());
      continue;
    }
    checkWholePattern(p);
    CellPattern rle;
    FUZZ_CHECK(parseRle(writeRle(p, "B3/S23"), &rle, &error));
    checkSameCells(rle, p);
  }
  return 0;
}
