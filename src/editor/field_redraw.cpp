#include "editor/field_redraw.h"

#include "engine/display.h"
#include "engine/field.h"
#include "input/cursor.h"
#include "engine/blocks.h"
#include "state/state.h"

namespace {

int drawActiveField() {
  return drawField(fieldOriginCol, fieldOriginRow, fieldWords, fieldRows, 6, 11, fieldSize,
                   screenBuffer());
}

}  // namespace

int redrawField() {
  fieldRedrawing = 1;
  hideCursorOverField();
  int unchanged = drawActiveField();
  showCursorAfterField();
  fieldRedrawing = 0;
  return unchanged;
}

int redrawFieldFull() {
  hideCursor();
  clearPreviousRect(fieldOriginCol, fieldOriginRow, fieldWords, fieldRows);
  int unchanged = drawActiveField();
  showCursor();
  return unchanged;
}

void blankFieldArea() {
  hideCursor();
  if (uint8_t* buffer = screenBuffer()) fillRectInBuffer(buffer, 6, 11, 262, 173, 0);
  fillRect(6, 11, 262, 173, 0);
  showCursor();
}
