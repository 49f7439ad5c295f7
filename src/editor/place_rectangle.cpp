#include "editor/place_rectangle.h"

#include "gfx/layout.h"
#include "gfx/screen.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "input/input_layer.h"
#include "life/field_sizes.h"
#include "platform/platform.h"

namespace {

enum class Action { Confirm, Cancel, Left, Right, Up, Down };

void outline(int dc, int dr, int words, int rows, int pixelsPerWord, int pixelsPerRow) {
  using namespace layout;
  xorFrame(FIELD_X1 + pixelsPerWord * dc, FIELD_Y1 + pixelsPerRow * dr,
           FIELD_X1 + pixelsPerWord * (dc + words), FIELD_Y1 + pixelsPerRow * (dr + rows), 255);
}

// One poll at a time until something happened, tested in this order.
Action nextAction() {
  for (;;) {
    if (clickPending) {
      clickPending = 0;
      return Action::Confirm;
    }
    if (rightReleased) {
      rightReleased = 0;
      return Action::Cancel;
    }
    if (inputState.x > 101) return Action::Right;
    if (inputState.x < 99) return Action::Left;
    if (inputState.y > 101) return Action::Down;
    if (inputState.y < 99) return Action::Up;
    platform::poll();
  }
}

}  // namespace

int placeWindow(int from, int target, int16_t& col, int16_t& row) {
  const FieldSizeInfo& outer = FIELD_SIZES[from];
  const FieldSizeInfo& inner = FIELD_SIZES[target];
  return placeRectangle(col, row, inner.words, inner.rows, outer.words - inner.words,
                        outer.rows - inner.rows, outer.placeStepX, outer.placeStepY);
}

int placeRectangle(int16_t& col, int16_t& row, int words, int rows, int maxCol, int maxRow,
                   int pixelsPerWord, int pixelsPerRow) {
  hideCursor();
  int dc = 0, dr = 0;
  setPointerPosition(100, 100);
  for (;;) {
    outline(dc, dr, words, rows, pixelsPerWord, pixelsPerRow);
    Action action = nextAction();
    setPointerPosition(100, 100);
    outline(dc, dr, words, rows, pixelsPerWord, pixelsPerRow);
    switch (action) {
      case Action::Confirm:
        col = static_cast<int16_t>(col + dc);
        row = static_cast<int16_t>(row + dr);
        showCursor();
        return 1;
      case Action::Cancel: showCursor(); return 0;
      case Action::Left:
        if (dc > 0) --dc;
        break;
      case Action::Right:
        if (dc < maxCol) ++dc;
        break;
      case Action::Up:
        if (dr > 0) --dr;
        break;
      case Action::Down:
        if (dr < maxRow) ++dr;
        break;
    }
  }
}
