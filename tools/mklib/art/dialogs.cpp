// The windows: the yes/no planks (which carry their answer faces, since the
// program draws the plank alone), the name entry, the locked notice, the file
// selector and the two description windows.
#include <algorithm>
#include <string>
#include <vector>

#include "art/layout.h"
#include "art/palette.h"
#include "art/pictures.h"
#include "art/text.h"

namespace art {
namespace {

using namespace layout;

void titleBar(Canvas& c, int x1, int y1, int x2, int y2, const std::string& title) {
  for (int y = y1 + 1; y < y2; ++y)
    hline(c, x1 + 1, x2 - 1, y, col::blue(7 - (y - y1) * 4 / (y2 - y1)));
  bevel(c, x1, y1, x2, y2, col::steel(3), col::steel(12));
  const int w = textWidth(title, Font::Label);
  const int x = x1 + (x2 - x1 + 1 - w) / 2;
  const int y = y1 + (y2 - y1 + 1 - 7) / 2;
  paintShadowed(c, x, y, title, col::WHITE, col::blue(0), Font::Label);
}

Canvas plank(int w, int h, const std::string& title, unsigned seed) {
  Canvas c(w, h);
  raisedPlate(c, 0, 0, w - 1, h - 1, seed);
  titleBar(c, 4, 4, w - 5, 15, title);
  rivet(c, 4, h - 7);
  rivet(c, w - 7, h - 7);
  return c;
}

void line(Canvas& c, int y, const std::string& text) {
  const int x = (c.width - textWidth(text, Font::Label)) / 2;
  paintEngraved(c, x, y, text, col::INK, col::steel(11), Font::Label);
}

// Small, not faint: in ink, so that it reads on the darkest grain of the plate.
void hint(Canvas& c, int y, const std::string& text) {
  const int x = (c.width - textWidth(text, Font::Caption)) / 2;
  paintEngraved(c, x, y, text, col::INK, col::steel(11), Font::Caption);
}

// The plank of a yes/no question with both answer faces in place.
Canvas question(const Dialog& d, const std::string& title, const std::vector<std::string>& lines) {
  Canvas c = plank(191, 86, title, 23);
  int y = 22;
  for (const auto& text : lines) {
    line(c, y, text);
    y += 11;
  }
  blit(c, yesButton(), d.yesX - d.x, d.yesY - d.y);
  blit(c, noButton(), d.noX - d.x, d.noY - d.y);
  return c;
}

// A black slot for text that the program writes in the built-in font, one
// 8-pixel cell per character, with room left for the caret.
void textSlot(Canvas& c, int x, int y, int cells) {
  sunkenWell(c, x - 3, y - 3, x + 8 * cells + 3, y + 10, col::BLACK);
  frame(c, x - 2, y - 2, x + 8 * cells + 2, y + 9, col::LCD_EDGE);
  fill(c, x - 1, y - 1, x + 8 * cells + 1, y + 8, col::BLACK);
}

Canvas descriptionFrame(const std::string& title, const std::string& footer) {
  Canvas c = plank(232, 84, title, 29);
  // Four lines of 24 characters at picture (16, 32 + 8 i); the editor's band
  // reaches one cell further, to x 215.
  sunkenWell(c, 11, 28, 220, 67, col::lcd(1));
  frame(c, 12, 29, 219, 66, col::LCD_EDGE);
  hint(c, 72, footer);
  return c;
}

void lockIcon(Canvas& c, int x, int y) {
  frame(c, x + 2, y, x + 7, y + 5, col::brass(6));
  frame(c, x + 3, y + 1, x + 6, y + 5, col::brass(11));
  fill(c, x, y + 5, x + 9, y + 13, col::brass(9));
  bevel(c, x, y + 5, x + 9, y + 13, col::brass(14), col::brass(4));
  fill(c, x + 4, y + 8, x + 5, y + 10, col::INK);
}

}  // namespace

Canvas quitPlank() { return question(QUIT, "QUIT", {"LEAVE COLONY AND", "RETURN TO THE SYSTEM?"}); }

Canvas updatePlank() {
  return question(UPDATE, "SAVE CHANGES", {"THE PATTERN HAS CHANGED.", "SAVE IT BEFORE GOING ON?"});
}

Canvas restorePlank() {
  return question(RESTORE, "RESTORE", {"RESTORE UNSAVED PATTERN?", "A WINDOW ENDED WITHOUT IT."});
}

Canvas overwritePlank() {
  Canvas c = plank(191, 86, "OVERWRITE", 31);
  line(c, 19, "THE PATTERN FILE");
  const int x = OVERWRITE_NAME_X - OVERWRITE.x, y = OVERWRITE_NAME_Y - OVERWRITE.y;
  textSlot(c, x, y, 8);
  paintEngraved(c, x + 8 * 8 + 6, y, ".LF", col::INK, col::steel(11), Font::Label);
  line(c, 46, "EXISTS. REPLACE IT?");
  blit(c, yesButton(), OVERWRITE.yesX - OVERWRITE.x, OVERWRITE.yesY - OVERWRITE.y);
  blit(c, noButton(), OVERWRITE.noX - OVERWRITE.x, OVERWRITE.noY - OVERWRITE.y);
  return c;
}

Canvas saveAsPlank() {
  Canvas c = plank(176, 60, "SAVE PATTERN", 37);
  const int x = SAVE_AS_NAME_X - SAVE_AS_X, y = SAVE_AS_NAME_Y - SAVE_AS_Y;
  // Eight characters and the caret after the eighth.
  textSlot(c, x, y, 8);
  fill(c, x + 8 * 8 + 1, y - 1, x + 8 * 8 + 2, y + 8, col::BLACK);
  paintEngraved(c, x - 8 - textWidth("NAME", Font::Label), y, "NAME", col::INK, col::steel(11),
                Font::Label);
  paintEngraved(c, x + 8 * 8 + 7, y, ".LF", col::INK, col::steel(11), Font::Label);
  hint(c, 44, "ENTER SAVES   ESC CANCELS");
  return c;
}

Canvas lockedNotice() {
  Canvas c = plank(225, 49, "NOTICE", 43);
  const int textW =
      std::max(textWidth("PATTERN LOCKED", Font::Label), textWidth("PRESS ANY KEY", Font::Label));
  const int x = (c.width - (10 + 12 + textW)) / 2;
  lockIcon(c, x, 21);
  paintEngraved(c, x + 22, 21, "PATTERN LOCKED", col::INK, col::steel(11), Font::Label);
  paintEngraved(c, x + 22, 32, "PRESS ANY KEY", col::INK, col::steel(11), Font::Label);
  return c;
}

Canvas fileSelector() {
  Canvas c(92, 154);
  raisedPlate(c, 0, 0, c.width - 1, c.height - 1, 47);
  // The names: 13 rows of 8 pixels from picture (5, 26), each row's glyphs
  // on its rows 1..6. The glass reaches two pixels past the first glyph's
  // left edge, above the first name and below the last, and each row has a
  // stripe of its own.
  const int x1 = FILE_ROW_X - FILES_X, y1 = fileRowY(0) - FILES_Y;
  const int y2 = y1 + FILE_ROWS * FILE_ROW_HEIGHT;
  const int glassX1 = x1 - 2, glassY1 = y1 - 1, glassX2 = c.width - 4, glassY2 = y2;
  sunkenWell(c, glassX1 - 1, glassY1 - 1, glassX2 + 1, glassY2 + 1, col::lcd(1));
  for (int r = 0; r < FILE_ROWS; r += 2)
    fill(c, glassX1, y1 + 8 * r, glassX2, y1 + 8 * r + 7, col::lcd(2));
  for (const Place& p : FILE_BUTTONS)
    blit(c, buttonFace(p.name, false), p.x - FILES_X, p.y - FILES_Y);
  return c;
}

Canvas descriptionWindow() { return descriptionFrame("DESCRIPTION", "PRESS ANY KEY"); }

Canvas descriptionEditor() {
  return descriptionFrame("EDIT DESCRIPTION", "ENTER NEXT LINE   ARROWS MOVE   ESC CANCELS");
}

}  // namespace art
