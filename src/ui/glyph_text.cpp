#include "ui/glyph_text.h"

#include <cstdlib>
#include <cstring>

#include "gfx/picture_font.h"
#include "gfx/screen.h"
#include "input/cursor.h"
#include "state/report.h"

namespace {

void drawGlyphs(int column, int row, const char* text, bool highlighted) {
  hideCursor();
  int x = 8 * column, y = 8 * row + 1;
  for (const char* p = text; *p; ++p) {
    if (*p == ' ') {
      x += 8;
      continue;
    }
    const Image* glyph = glyphFor(*p);
    if (!glyph) continue;
    if (highlighted) {
      Image* copy = static_cast<Image*>(std::malloc(imageSize(glyph)));
      if (!copy) outOfMemory();
      std::memcpy(copy, glyph, imageSize(glyph));
      recolourImage(copy, 214, 154);
      recolourImage(copy, 111, 152);
      recolourImage(copy, 110, 153);
      drawImageKeyed(x, y, copy, 0);
      std::free(copy);
    } else {
      drawImageKeyed(x, y, glyph, 0);
    }
    x += imageWidth(glyph);
  }
  showCursor();
}

}  // namespace

const Image* glyphFor(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c >= '0' && c <= '9') return fontGlyphs[c - '0'];
  if (c >= 'A' && c <= 'Z') return fontGlyphs[10 + c - 'A'];
  return nullptr;
}

void drawGlyphText(int column, int row, const char* text) { drawGlyphs(column, row, text, false); }

void drawGlyphTextHighlighted(int column, int row, const char* text) {
  drawGlyphs(column, row, text, true);
}
