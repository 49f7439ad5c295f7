#include "editor/field_size.h"

#include "editor/field_redraw.h"
#include "editor/place_rectangle.h"
#include "life/field_sizes.h"
#include "state/state.h"

namespace {

void becomeSize(int size) {
  fieldSize = static_cast<int16_t>(size);
  setFieldDimensions(size);
}

}  // namespace

void switchFieldSize(int target) {
  if (target < LargeCells || target > SmallCells || fieldSize == target) return;
  switch (target) {
    case LargeCells: {
      // The user places the 64 by 40 window inside the current field.
      if (placeWindow(fieldSize, LargeCells, fieldOriginCol, fieldOriginRow))
        becomeSize(LargeCells);
      break;
    }
    case MediumCells:
      // From large cells the medium window starts at (0, 0), wherever the large one was.
      fieldOriginCol = 0;
      fieldOriginRow = 0;
      if (fieldSize == LargeCells ||
          placeWindow(fieldSize, MediumCells, fieldOriginCol, fieldOriginRow))
        becomeSize(MediumCells);
      break;
    case SmallCells:
      fieldOriginCol = 0;
      fieldOriginRow = 0;
      becomeSize(SmallCells);
      break;
  }
  // Also after a cancelled placement.
  blankFieldArea();
  redrawFieldFull();
}
