#include "editor/field_redraw.h"

#include "engine/blocks.h"
#include "engine/display.h"
#include "gfx/layout.h"
#include "input/cursor.h"
#include "life/field.h"
#include "state/state.h"

namespace {

int drawActiveField(ShownCells shown, bool atRetrace) {
  return drawFieldAgainst(shown, fieldOriginCol, fieldOriginRow, fieldWords, fieldRows,
                          layout::FIELD_X1, layout::FIELD_Y1, fieldSize, screenBuffer(), atRetrace);
}

int redrawAgainst(ShownCells shown, bool atRetrace) {
  fieldRedrawing = 1;
  hideCursorOverField();
  int unchanged = drawActiveField(shown, atRetrace);
  showCursorAfterField();
  fieldRedrawing = 0;
  return unchanged;
}

}  // namespace

int redrawField() { return redrawAgainst(cellField.previous, false); }

int redrawFieldAgainst(ShownCells shown) { return redrawAgainst(shown, true); }

int redrawFieldFull() {
  // Marked as a redraw like the one above, so that nothing (F1) takes the
  // half-drawn screen away meanwhile.
  fieldRedrawing = 1;
  hideCursor();
  clearPreviousRect(fieldOriginCol, fieldOriginRow, fieldWords, fieldRows);
  int unchanged = drawActiveField(cellField.previous, false);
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
