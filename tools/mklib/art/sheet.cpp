// The review sheet: every picture entry as a PNG through its palette, the
// picture sets as strips, the palettes as swatches, and the program's screens
// composed from the entries (editor.png and the rest under screens/).
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "art/art.h"
#include "art/palette.h"
#include "art/png_out.h"
#include "art/preview.h"
#include "art/text.h"

namespace art {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isTitlePicture(const std::string& name) {
  return name == "backgr.img" || name == "life.img" || name == "letters.img" || name == "edit";
}

Palette paletteOf(const std::vector<LibEntry>& entries, const std::string& name) {
  const LibEntry* e = findArtEntry(entries, name);
  if (e == nullptr || e->data.size() != 768) throw std::runtime_error("no palette " + name);
  return e->data;
}

// The records of a set side by side on a neutral ground, `perRow` to a row.
Canvas strip(const std::vector<Canvas>& set, int perRow, uint8_t ground) {
  int cellW = 1, cellH = 1;
  for (const Canvas& c : set) {
    cellW = std::max(cellW, c.width);
    cellH = std::max(cellH, c.height);
  }
  const int rows = (static_cast<int>(set.size()) + perRow - 1) / perRow;
  Canvas out(perRow * (cellW + 2) + 2, rows * (cellH + 2) + 2, ground);
  for (size_t i = 0; i < set.size(); ++i)
    blit(out, set[i], 2 + static_cast<int>(i % perRow) * (cellW + 2),
         2 + static_cast<int>(i / perRow) * (cellH + 2));
  return out;
}

// The 256 colours of a palette as a 16 by 16 grid of 8-pixel squares, and
// the sixteen schemes' colours 1..99 as bands, one scheme a band.
Canvas paletteGrid() {
  Canvas c(16 * 8, 16 * 8);
  for (int i = 0; i < 256; ++i)
    fill(c, (i % 16) * 8, (i / 16) * 8, (i % 16) * 8 + 7, (i / 16) * 8 + 7,
         static_cast<uint8_t>(i));
  return c;
}

Canvas schemeBand() {
  Canvas c(99 * 3, 12);
  for (int i = 1; i <= 99; ++i)
    fill(c, (i - 1) * 3, 0, (i - 1) * 3 + 2, 11, static_cast<uint8_t>(i));
  return c;
}

// Every button with a pressed face: its name, the normal face and the
// pressed one, in two columns on the panel's steel.
Canvas buttonPairs(const std::vector<LibEntry>& entries) {
  struct Pair {
    std::string stem;
    Canvas up, down;
  };
  std::vector<Pair> pairs;
  for (const LibEntry& e : entries)
    if (endsWith(e.name, ".img") &&
        findArtEntry(entries, e.name.substr(0, e.name.size() - 4) + ".put")) {
      const std::string stem = e.name.substr(0, e.name.size() - 4);
      pairs.push_back({stem, pictureEntry(entries, e.name), pictureEntry(entries, stem + ".put")});
    }
  const int half = static_cast<int>(pairs.size() + 1) / 2;
  std::vector<int> rowHeight(static_cast<size_t>(half), 9);
  for (size_t i = 0; i < pairs.size(); ++i) {
    int& h = rowHeight[i % static_cast<size_t>(half)];
    h = std::max(h, std::max(pairs[i].up.height, pairs[i].down.height) + 4);
  }
  int total = 4;
  for (int h : rowHeight) total += h;
  Canvas out(2 * 170, total, col::steel(7));
  int y = 4;
  for (int r = 0; r < half; ++r) {
    for (int side = 0; side < 2; ++side) {
      const size_t i = static_cast<size_t>(r + side * half);
      if (i >= pairs.size()) continue;
      const int x = side * 170 + 4;
      paintText(out, x, y + 1, pairs[i].stem, col::WHITE, Font::Caption);
      blit(out, pairs[i].up, x + 44, y);
      blit(out, pairs[i].down, x + 44 + pairs[i].up.width + 6, y);
    }
    y += rowHeight[static_cast<size_t>(r)];
  }
  return out;
}

}  // namespace
}  // namespace art

bool writeSheet(const std::vector<LibEntry>& entries, const std::string& dir) {
  using namespace art;
  namespace fs = std::filesystem;
  const Palette mainColours = paletteOf(entries, "main.col");
  const Palette lifeColours = paletteOf(entries, "life.col");
  std::error_code ec;
  fs::create_directories(fs::path(dir) / "pictures", ec);
  fs::create_directories(fs::path(dir) / "screens", ec);
  fs::create_directories(fs::path(dir) / "palettes", ec);
  if (ec) return false;
  bool ok = true;
  auto out = [&](const std::string& sub, const std::string& name, const Canvas& c,
                 const Palette& p) {
    ok = writePng((fs::path(dir) / sub / (name + ".png")).string(), c, p) && ok;
  };
  for (const LibEntry& e : entries) {
    const Palette& p = isTitlePicture(e.name) ? lifeColours : mainColours;
    if (e.name == "eng_font.img") {
      std::vector<Canvas> font = pictureSetEntry(entries, e.name);
      out("pictures", e.name, strip(font, 36, col::lcd(1)), p);
      for (Canvas& g : font) {
        recolour(g, col::GLYPH_LIGHT, col::HILITE_LIGHT);
        recolour(g, col::GLYPH_MID, col::HILITE_MID);
        recolour(g, col::GLYPH_SHADOW, col::HILITE_SHADOW);
      }
      out("pictures", e.name + ".highlighted", strip(font, 36, col::lcd(1)), p);
    } else if (e.name == "edit") {
      out("pictures", e.name, strip(pictureSetEntry(entries, e.name), 9, col::stone(1)), p);
    } else if (endsWith(e.name, ".img") || endsWith(e.name, ".put") || endsWith(e.name, ".spr")) {
      out("pictures", e.name, pictureEntry(entries, e.name), p);
    }
  }
  for (const Screen& s : composeScreens(entries)) {
    const Palette p = paletteOf(entries, s.palette);
    if (s.name == "editor")
      ok = writePng((fs::path(dir) / "editor.png").string(), s.picture, p) && ok;
    out("screens", s.name, s.picture, p);
  }
  out(".", "buttons", buttonPairs(entries), mainColours);
  out("palettes", "main.col", paletteGrid(), mainColours);
  out("palettes", "life.col", paletteGrid(), lifeColours);
  for (const LibEntry& e : entries)
    if (endsWith(e.name, ".pal") && e.data.size() == 768)
      out("palettes", e.name, schemeBand(), e.data);
  return ok;
}
