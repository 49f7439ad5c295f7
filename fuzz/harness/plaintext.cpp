// Plaintext pattern texts (.cells): a text the reader takes is written again
// as plaintext and as RLE, both of which read back to the same cells.
#include <string>

#include "harness.h"
#include "life/cell_pattern.h"
#include "life/plaintext.h"
#include "life/rle.h"
#include "pattern_checks.h"

int fuzzPlaintext(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CellPattern p;
  std::string error;
  if (!parseCells(text, &p, &error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  checkWholePattern(p);

  CellPattern back;
  FUZZ_CHECK(parseCells(writeCells(p), &back, &error));
  checkSameCells(back, p);

  CellPattern rle;
  FUZZ_CHECK(parseRle(writeRle(p, "B3/S23"), &rle, &error));
  checkSameCells(rle, p);
  FUZZ_CHECK(rle.ruleText == "B3/S23");
  return 0;
}
