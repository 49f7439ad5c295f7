// A palette entry of any length, loaded the two ways the program loads them:
// whole 256-colour tables into a 768-byte buffer (refused when longer), and
// colour schemes through installPaletteFile (short ones padded with black).
#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/palette.h"
#include "gfx/palette_file.h"
#include "harness.h"
#include "platform/platform.h"
#include "res/library.h"
#include "support.h"

int fuzzPalette(const uint8_t* data, size_t size) {
  const FuzzEntry entry = entryFromInput("MAIN.COL", data, size);
  FUZZ_CHECK(openArchiveBytes(makeArchive({entry})) == 1);
  const size_t length = entry.packed ? entry.unpackedSize : entry.data.size();

  std::vector<uint8_t> table(PALETTE_BYTES + GUARD_BYTES, GUARD_VALUE);
  primeLzssWindow();
  const int loaded = loadEntryInto("main.col", 1, table.data(), PALETTE_BYTES);
  FUZZ_CHECK(guardIntact(table.data() + PALETTE_BYTES));
  if (length > PALETTE_BYTES) {
    FUZZ_CHECK(loaded == LOAD_NO_MEMORY);
    FUZZ_CHECK(std::all_of(table.begin(), table.end(), [](uint8_t b) { return b == GUARD_VALUE; }));
  } else {
    FUZZ_CHECK(loaded == LOAD_OK);
    if (!entry.packed && length > 0)
      FUZZ_CHECK(std::memcmp(table.data(), entry.data.data(), length) == 0);
  }
  setPalette(table.data());
  for (int c = 0; c < 256; ++c)
    for (int k = 0; k < 3; ++k) FUZZ_CHECK(platform::colourTable[c][k] == (table[3 * c + k] & 63));

  // A scheme: colours 1 to 99 from bytes 3 to 299 of the entry.
  // Both loads start from the same decoder window, so that a damaged stream
  // that reads the window's unset end decodes alike in both.
  std::vector<uint8_t> unpacked(length);
  primeLzssWindow();
  if (length > 0) FUZZ_CHECK(loadEntryInto("main.col", 1, unpacked.data(), length) == LOAD_OK);
  primeLzssWindow();
  installPaletteFile("main.col");
  for (int c = 1; c <= 99; ++c)
    for (int k = 0; k < 3; ++k) {
      const size_t at = static_cast<size_t>(3 * c + k);
      const uint8_t expected = at < length ? unpacked[at] & 63 : 0;
      FUZZ_CHECK(platform::colourTable[c][k] == expected);
    }
  closeLibrary();
  return 0;
}
