// Pattern files (.lf), named and step files alike: a file the codec reads
// keeps its header, cells and trailer byte for byte when written again, and
// its field survives the trip through RLE that lftool makes.
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "life/cell_pattern.h"
#include "life/field_convert.h"
#include "life/lf_codec.h"
#include "life/rle.h"
#include "life/rule_text.h"

namespace {

bool samePattern(const LfPattern& a, const LfPattern& b) {
  return std::memcmp(a.description, b.description, sizeof a.description) == 0 &&
         std::memcmp(a.password, b.password, sizeof a.password) == 0 &&
         a.colourStep == b.colourStep && a.fieldSize == b.fieldSize &&
         std::memcmp(a.rule.neighbours, b.rule.neighbours, sizeof a.rule.neighbours) == 0 &&
         std::memcmp(a.rule.birth, b.rule.birth, sizeof a.rule.birth) == 0 &&
         std::memcmp(a.rule.survival, b.rule.survival, sizeof a.rule.survival) == 0 &&
         a.cells == b.cells && a.hasTrailer == b.hasTrailer &&
         (!a.hasTrailer ||
          (a.paletteRotation == b.paletteRotation && a.colourCycling == b.colourCycling &&
           a.colourScheme == b.colourScheme));
}

bool sameOutcomes(const LifeRule& a, const LifeRule& b) {
  uint8_t ta[512], tb[512];
  ruleTable(a, ta);
  ruleTable(b, tb);
  return std::memcmp(ta, tb, sizeof ta) == 0;
}

// The field as RLE with its rule and torus, read back and placed on a field
// again: the same cells on the same field, under a rule with the same outcomes.
void throughRle(const LfPattern& p) {
  const CellPattern field = fieldCells(p);
  const std::string text = writeRle(field, rleRuleText(p.rule, p.fieldSize));
  CellPattern back;
  std::string error;
  FUZZ_CHECK(parseRle(text, &back, &error));
  FUZZ_CHECK(back.width == field.width && back.height == field.height);
  FUZZ_CHECK(back.live == field.live);
  RuleText rule;
  FUZZ_CHECK(parseRuleText(back.ruleText, &rule, &error));
  FUZZ_CHECK(sameOutcomes(rule.rule, p.rule));
  int fieldSize = -1;
  std::vector<std::string> notes;
  FUZZ_CHECK(chooseFieldSize(back.width, back.height, -1, rule, &fieldSize, &error, &notes));
  FUZZ_CHECK(fieldSize == p.fieldSize);
  const LfPattern placed = fieldOfCells(back, fieldSize, rule.rule, p.colourScheme);
  FUZZ_CHECK(placed.cells == p.cells);
}

}  // namespace

int fuzzLfCodec(const uint8_t* data, size_t size) {
  LfPattern p;
  std::string error;
  if (!decodeLf(data, size, &p, &error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  const size_t bare = lfFileBytes(p.fieldSize, false);
  FUZZ_CHECK(bare > 0 && bare <= size);
  FUZZ_CHECK(p.cells.size() == bare - LF_HEADER_BYTES);

  const std::vector<uint8_t> written = encodeLf(p);
  FUZZ_CHECK(written.size() == lfFileBytes(p.fieldSize, p.hasTrailer));
  FUZZ_CHECK(std::memcmp(written.data(), data, bare) == 0);
  if (p.hasTrailer)
    FUZZ_CHECK(
        std::memcmp(written.data() + bare, data + size - LF_TRAILER_BYTES, LF_TRAILER_BYTES) == 0);

  LfPattern again;
  FUZZ_CHECK(decodeLf(written.data(), written.size(), &again, &error));
  FUZZ_CHECK(samePattern(p, again));
  FUZZ_CHECK(encodeLf(again) == written);

  throughRle(p);
  return 0;
}
