#include "gif_render.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "life/field.h"
#include "life/step.h"
#include "platform/gif/gif_writer.h"
#include "res/library.h"
#include "res/schemes.h"

namespace {

uint8_t wide(uint8_t v) { return static_cast<uint8_t>(((v & 63) << 2) | ((v & 63) >> 4)); }

bool liveAt(const std::vector<uint8_t>& cells, int words, int x, int y) {
  const int word = y * words + x / 16, bit = 15 - x % 16;
  const uint8_t byte = cells[static_cast<size_t>(2 * word + (bit >= 8 ? 1 : 0))];
  return (byte >> (bit % 8)) & 1;
}

}  // namespace

bool loadSchemeColours(const char* libraryPath, int scheme, SchemeColours* colours,
                       std::string* reason) {
  if (openLibrary(libraryPath) != 1) {
    *reason = std::string("cannot open the resource archive ") + libraryPath;
    return false;
  }
  char name[16];
  std::snprintf(name, sizeof name, "%02d.pal", scheme + 1);
  uint8_t cycle[SCHEME_SLOT_BYTES] = {};
  uint8_t main[768] = {};
  const bool ok = loadEntryInto(name, 1, cycle, sizeof cycle) == LOAD_OK &&
                  loadEntryInto("main.col", 1, main, sizeof main) == LOAD_OK;
  closeLibrary();
  if (!ok) {
    *reason = std::string("the resource archive lacks ") + name + " or main.col";
    return false;
  }
  std::memcpy(colours->cycle, cycle, sizeof colours->cycle);
  std::memcpy(colours->fixed, main + 3 * schemeCellColour[scheme], 3);
  return true;
}

bool renderGenerationsGif(const LfPattern& pattern, const SchemeColours& colours,
                          const GifOptions& options, std::string* gif, int* frames,
                          std::string* reason) {
  const int words = lfFieldWords(pattern.fieldSize), rows = lfFieldRows(pattern.fieldSize);
  const int cellsWide = 16 * words;
  const int scale = options.scale > 0 ? options.scale : FIELD_SIZES[pattern.fieldSize].pitch;
  const int width = cellsWide * scale, height = rows * scale;
  const bool cycling = pattern.hasTrailer ? pattern.colourCycling == 1 : true;

  // Index 0 black, 1..99 the cycle's colours, 100 the fixed cell colour.
  uint8_t table[256][3] = {};
  for (int c = 1; c < 100; ++c)
    for (int k = 0; k < 3; ++k) table[c][k] = wide(colours.cycle[c][k]);
  for (int k = 0; k < 3; ++k) table[100][k] = wide(colours.fixed[k]);

  // Made in memory, then written as every lftool output is (standard output too).
  std::vector<uint8_t> bytes;
  platform::GifWriter* writer = platform::gifCreateInMemory(&bytes, width, height);
  if (writer == nullptr) {
    *reason = "cannot start the GIF";
    return false;
  }

  std::vector<uint8_t> cells(2 * static_cast<size_t>(words) * rows);
  cells.assign(pattern.cells.begin(), pattern.cells.end());
  cells.resize(2 * static_cast<size_t>(words) * rows, 0);
  clearCellRect(0, 0, GRID_WORDS, GRID_ROWS - 2);
  copyCellsIn(cells.data(), words, rows, 0, 0);

  std::vector<uint8_t> colourOf(static_cast<size_t>(cellsWide) * rows, 0);  // 0: dead
  std::vector<uint8_t> held, picture(static_cast<size_t>(width) * height);
  const int stepCentis = options.delayMillis / 10 > 1 ? options.delayMillis / 10 : 2;
  int heldCentis = 0;
  bool ok = true;
  *frames = 0;
  int colour = pattern.colourStep >= 1 && pattern.colourStep <= 99 ? pattern.colourStep : 1;
  for (uint64_t g = 0; g <= options.generations && ok; ++g) {
    copyCellsOut(cells.data(), words, rows, 0, 0);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cellsWide; ++x) {
        uint8_t& c = colourOf[static_cast<size_t>(y) * cellsWide + x];
        if (!liveAt(cells, words, x, y)) c = 0;
        else if (c == 0) c = static_cast<uint8_t>(cycling ? colour : 100);
      }
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        picture[static_cast<size_t>(y) * width + x] =
            colourOf[static_cast<size_t>(y / scale) * cellsWide + x / scale];
    if (picture == held) {
      heldCentis += stepCentis;
    } else {
      if (!held.empty())
        ok = platform::gifAddFrame(writer, held.data(), table, 0, 0, width, height, heldCentis);
      *frames += held.empty() ? 0 : 1;
      held = picture;
      heldCentis = stepCentis;
    }
    if (g < options.generations) stepGeneration(pattern.rule, words, rows, 0, 0);
    colour = colour % 99 + 1;
  }
  if (ok) {
    ok = platform::gifAddFrame(writer, held.data(), table, 0, 0, width, height, heldCentis);
    ++*frames;
  }
  if (!platform::gifClose(writer) || !ok) {
    *reason = "cannot encode the GIF";
    return false;
  }
  gif->assign(bytes.begin(), bytes.end());
  return true;
}
