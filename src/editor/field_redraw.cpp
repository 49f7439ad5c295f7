#include "editor/field_redraw.h"

#include "engine/blocks.h"
#include "engine/display.h"
#include "gfx/layout.h"
#include "input/cursor.h"
#include "life/field.h"
#include "state/state.h"

namespace {

int drawActiveField() {
  return drawField(fieldOriginCol, fieldOriginRow, fieldWords, fieldRows, layout::FIELD_X1,
                   layout::FIELD_Y1, fieldSize, screenBuffer());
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
  // Marked as a redraw like the one above, so that nothing (F1) takes the
  // half-drawn screen away meanwhile.
  fieldRedrawing = 1;
  hideCursor();
  clearPreviousRect(fieldOriginCol, fieldOriginRow, fieldWords, fieldRows);
  int unchanged = drawActiveField();
  showCursor();
  fieldRedrawing = 0;
  return unchanged;
}

void blankFieldArea() {
  hideCursor();
  using namespace layout;
  if (uint8_t* buffer = screenBuffer())
    fillRectInBuffer(buffer, FIELD_X1, FIELD_Y1, FIELD_X2, FIELD_Y2, 0);
  fillRect(FIELD_X1, FIELD_Y1, FIELD_X2, FIELD_Y2, 0);
  showCursor();
}
