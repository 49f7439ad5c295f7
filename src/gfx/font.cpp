// Text drawing with the built-in font: opaque on the screen, transparent into a
// picture, and the stand-in for the video BIOS's character output.
#include "gfx/font.h"

#include "gfx/vram.h"

namespace {

// Text bytes index the font as unsigned values: the Cyrillic letters live at 80h and above.
const uint8_t* glyphOf(char ch) {
  return builtinFont + static_cast<unsigned>(static_cast<uint8_t>(ch)) * 8;
}

// One opaque cell; offsets wrap within video memory.
void paintCell(long topLeft, const uint8_t* glyph, uint8_t fg, uint8_t bg) {
  for (int r = 0; r < 8; ++r) {
    uint8_t bits = glyph[r];
    long row = topLeft + r * 320L;
    for (int c = 0; c < 8; ++c) vram::at(row + c) = (bits & (0x80 >> c)) ? fg : bg;
  }
}

}  // namespace

void drawText(int x, int y, const char* text, uint8_t fg, uint8_t bg) {
  for (; *text != '\0'; ++text, x += 8)
    paintCell(vram::pixelOffset(drawTarget, x, y), glyphOf(*text), fg, bg);
}

void drawTextInImage(int x, int y, const char* text, Image* image, uint8_t colour) {
  const int width = imageWidth(image), height = imageHeight(image);
  uint8_t* pixels = image + 4;
  for (; *text != '\0'; ++text, x += 8) {
    const uint8_t* glyph = glyphOf(*text);
    for (int r = 0; r < 8; ++r) {
      const int py = y + r;
      if (py < 0 || py >= height) continue;
      for (int c = 0; c < 8; ++c) {
        const int px = x + c;
        if ((glyph[r] & (0x80 >> c)) && px >= 0 && px < width) pixels[py * width + px] = colour;
      }
    }
  }
}

// Mode 13h has one page and the BIOS draws there from offset 0 whatever the
// display start, so `page` selects nothing and the draw target is not used.
// The cursor column is a byte, hence the wrap at 256; cells off the 40 by 25
// screen are skipped.
void biosText(int column, int row, const char* text, uint8_t colour, int page) {
  (void)page;
  for (int i = 0; text[i] != '\0'; ++i) {
    const int cellColumn = (column + i) & 0xFF;
    if (cellColumn < 0 || cellColumn >= 40 || row < 0 || row >= 25) continue;
    paintCell(static_cast<long>(row) * 8 * 320 + cellColumn * 8, glyphOf(text[i]), colour, 0);
  }
}
