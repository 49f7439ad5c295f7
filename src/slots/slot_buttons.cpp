#include "slots/slot_buttons.h"

#include "editor/field_redraw.h"
#include "editor/place_rectangle.h"
#include "editor/undo.h"
#include "input/ticks.h"
#include "life/field.h"
#include "life/field_sizes.h"
#include "slots/slot_store.h"
#include "state/state.h"

namespace {

// The 64 by 40 rectangle inside a larger field; large cells need no placement.
int placeSlotRectangle(int size, int16_t& col, int16_t& row) {
  if (size == MediumCells || size == SmallCells) return placeWindow(size, LargeCells, col, row);
  return 1;
}

void fieldBack() {
  blankFieldArea();
  redrawFieldFull();
}

}  // namespace

void storeToSlot(int size) {
  int16_t col = fieldOriginCol, row = fieldOriginRow;
  if (!placeSlotRectangle(size, col, row)) return;
  loadSlots();
  int k = chooseSlot();
  if (k != NoSlot) {
    copyCellsOut(patternSlots[k].cells, 4, 40, col, row);
    drawSlotPreview(k);
  }
  saveSlots(k);  // also when no slot was chosen
  waitTicks(10);
  fieldBack();
}

void pasteFromSlot(int size) {
  int16_t col = fieldOriginCol, row = fieldOriginRow;
  loadSlots();
  int k = chooseSlot();
  if (k != NoSlot) {
    fieldBack();
    // Every cell of the rectangle is replaced, dead ones included.
    if (placeSlotRectangle(size, col, row)) {
      EditScope edit;
      copyCellsIn(patternSlots[k].cells, 4, 40, col, row);
      patternModified = 1;
    }
  }
  releaseSlots();
  fieldBack();
}
