// RLE pattern texts: a text the reader takes is written again as RLE that
// reads back to the same cells, comments and rule text, and as plaintext that
// reads back to the same cells.
#include <string>

#include "harness.h"
#include "life/cell_pattern.h"
#include "life/plaintext.h"
#include "life/rle.h"
#include "pattern_checks.h"

int fuzzRle(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CellPattern p;
  std::string error;
  if (!parseRle(text, &p, &error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  checkWholePattern(p);

  CellPattern back;
  FUZZ_CHECK(parseRle(writeRle(p, p.ruleText), &back, &error));
  checkSameCells(back, p);
  FUZZ_CHECK(back.ruleText == p.ruleText);
  FUZZ_CHECK(back.comments == p.comments);

  if (p.width > 0 && p.height > 0) {
    CellPattern cells;
    FUZZ_CHECK(parseCells(writeCells(p), &cells, &error));
    checkSameCells(cells, p);
  }
  return 0;
}
