#include "editor/schemes.h"

#include "editor/editor_screen.h"
#include "editor/field_redraw.h"
#include "engine/display.h"
#include "gfx/palette.h"
#include "input/cursor.h"
#include "state/state.h"

namespace {

// The swatch covers the clrs picture's own pixels, not the hit area's extra row and column.
void fillSwatch(uint8_t colour) {
  const Button& clrs = editorButtons[CLRS_BUTTON];
  fillRect(clrs.left, clrs.top, clrs.right - 1, clrs.bottom - 1, colour);
}

}  // namespace

void selectColourScheme(int k) {
  if (k < 0 || k >= SCHEME_COUNT) return;
  loadCycleSource(schemePalettes[k], 300);
  installCyclePalette();
  colourScheme = static_cast<int16_t>(k);
  if (colourCycling == 1) {
    drawButtonUp(&editorButtons[CLRS_BUTTON]);
    return;
  }
  const Button& clrs = editorButtons[CLRS_BUTTON];
  // Hidden only when the cursor stands on the swatch, so that its save-under stays true.
  bool hide = cursorOverlaps(clrs.left, clrs.top, clrs.right - clrs.left, clrs.bottom - clrs.top);
  if (hide) hideCursor();
  fillSwatch(schemeCellColour[k]);
  if (hide) showCursor();
  setCellColour(schemeCellColour[k]);
  redrawField();
}

void toggleColourCycling() {
  if (colourCycling == 1) {
    colourCycling = 0;
    hideCursor();
    fillSwatch(schemeCellColour[colourScheme]);
    showCursor();
  } else {
    colourCycling = 1;
    drawButtonUp(&editorButtons[CLRS_BUTTON]);
  }
  if (colourCycling == 1) {
    setCellColour(1);
    colourStep = 1;
  } else {
    setCellColour(schemeCellColour[colourScheme]);
  }
  redrawField();
}
