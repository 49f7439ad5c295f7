// The editor's reader of pattern texts, as the clipboard's paste and the
// opening of an RLE or plaintext file use it: the first byte says how the
// text came (0 the clipboard, 1 an RLE file, 2 a plaintext file), the rest is
// the text. A refusal names a reason; a pattern taken fits the field it
// chose, and goes on that field as a .lf that reads back with its cells.
#include <algorithm>
#include <string>

#include "harness.h"
#include "life/field_sizes.h"
#include "life/lf_codec.h"
#include "life/pattern_text.h"
#include "pattern_checks.h"

int fuzzTextPattern(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const PatternFileKind kinds[] = {PatternFileKind::None, PatternFileKind::Rle,
                                   PatternFileKind::Cells};
  const PatternFileKind kind = kinds[data[0] % 3];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  TextPattern pattern;
  const TextRefusal refusal = readTextPattern(text, kind, &pattern);
  if (refusal != TextRefusal::None) {
    FUZZ_CHECK(refusalLine(refusal)[0] != '\0');
    return 0;
  }
  checkWholePattern(pattern.cells);
  const FieldSizeInfo* field = fieldSizeInfo(pattern.fieldSize);
  FUZZ_CHECK(field != nullptr);
  FUZZ_CHECK(pattern.cells.width <= field->width && pattern.cells.height <= field->height);
  // On its field as the editor opens it: the same number of live cells.
  const LfPattern placed = centredPattern(pattern);
  LfPattern back;
  const std::vector<uint8_t> bytes = encodeLf(placed);
  FUZZ_CHECK(decodeLf(bytes.data(), bytes.size(), &back, nullptr));
  const long long live = std::count(pattern.cells.live.begin(), pattern.cells.live.end(), 1);
  long long placedLive = 0;
  for (uint8_t b : back.cells)
    for (int bit = 0; bit < 8; ++bit) placedLive += (b >> bit) & 1;
  FUZZ_CHECK(placedLive == live);
  return 0;
}
