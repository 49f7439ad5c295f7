#include "editor/description.h"

#include <cstring>

#include "editor/undo.h"
#include "gfx/font.h"
#include "gfx/layout.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "input/ticks.h"
#include "platform/platform.h"
#include "state/state.h"
#include "ui/button.h"
#include "ui/text_entry.h"

namespace {

constexpr uint8_t TEXT_COLOUR = 105;
constexpr uint8_t BAND_COLOUR = 163;
constexpr int LINE_CHARACTERS = DESCRIPTION_LINE_BYTES - 1;

using Lines = char[DESCRIPTION_LINES][DESCRIPTION_LINE_BYTES];

// The window picture with the four lines written into it, and the screen under it.
void openWindow(Button& window, Button& saved, const char* picture, const Lines& lines) {
  loadButton(&window, picture, layout::DESCR_X, layout::DESCR_Y);
  saveScreenArea(&saved, window.left, window.top, window.right, window.bottom);
  for (int i = 0; i < DESCRIPTION_LINES; ++i)
    drawTextInImage(layout::DESCR_TEXT_X, layout::DESCR_TEXT_Y + 8 * i, lines[i], window.upImage,
                    TEXT_COLOUR);
  drawButtonUp(&window);
}

void closeWindow(Button& window, Button& saved) {
  drawButtonUp(&saved);
  releaseButton(&window);
  releaseButton(&saved);
}

int lineLength(const char* line) { return static_cast<int>(strnlen(line, LINE_CHARACTERS)); }

}  // namespace

void showDescription() {
  patternPassword[0] = 0;  // the rest of the field stays as loaded and is saved again
  hideCursor();
  Button window = {}, saved = {};
  openWindow(window, saved, "pp2.img", patternDescription);
  patternUnlocked = 1;
  waitForKeyOrClick();
  closeWindow(window, saved);
  showCursor();
}

void editDescription() {
  static const uint8_t caretPicture[4 + 8] = {0, 0, 7, 0, 92, 92, 92, 92, 92, 92, 92, 92};
  Lines working = {};
  for (int i = 0; i < DESCRIPTION_LINES; ++i)
    std::memcpy(working[i], patternDescription[i], LINE_CHARACTERS);

  stopCursor();
  Button window = {}, saved = {};
  openWindow(window, saved, "pp.img", working);

  static const char band[] = "                         ";  // 25 spaces
  int line = 0;
  int16_t column = 0;
  bool store = false;
  for (;;) {
    drawTextAt(4, 7 + line, band, 198, BAND_COLOUR);
    drawTextAt(4, 7 + line, working[line], TEXT_COLOUR, BAND_COLOUR);
    do {
      waitTicks(1);
      xorImage(8 * (column + 4), 8 * (line + 7), caretPicture);
      waitTicks(1);
      xorImage(8 * (column + 4), 8 * (line + 7), caretPicture);
    } while (!platform::biosKeyAvailable());
    int result = editKeyText(working[line], platform::biosReadKey(), column, LINE_CHARACTERS);
    if (column > LINE_CHARACTERS) column = LINE_CHARACTERS;
    if (result == EDIT_CANCEL) break;
    if (result == EDIT_ACCEPT && line == DESCRIPTION_LINES - 1) {
      store = true;
      break;
    }
    int move = result == EDIT_UP ? -1 : result == EDIT_DOWN || result == EDIT_ACCEPT ? 1 : 0;
    if (move != 0) {
      if (line + move >= 0 && line + move < DESCRIPTION_LINES) line += move;
      if (lineLength(working[line]) < column)
        column = static_cast<int16_t>(lineLength(working[line]));
    }
  }
  if (store) {
    EditScope edit;
    patternModified = 1;
    std::memcpy(patternDescription, working, sizeof working);
  }
  closeWindow(window, saved);
  startCursor();
}
