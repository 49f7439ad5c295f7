#include "editor/step_buttons.h"

#include "editor/field_redraw.h"
#include "editor/generation.h"
#include "editor/undo.h"
#include "engine/display.h"
#include "life/field.h"
#include "state/state.h"

namespace {

StepRecords records = {};

}  // namespace

void setStepRecords(const StepRecords& bound) { records = bound; }

// STEP and BACK are not edits (BACK is STEP's undo), yet each is kept in the
// undo as a change that leaves the modified mark alone: undo and redo apply
// their differences to the field as the change after them found it.
void singleStep() {
  const bool edit = beginEdit();
  if (records.record) records.record();
  copyCurrentToPrevious();
  computeGeneration();
  // A run turns the palette at every pass; a step only for a pattern that
  // asks for rotation (kept so on purpose).
  turnColours(paletteRotation != 0);
  redrawField();
  if (edit) commitEdit(false);
}

int backStep() {
  const bool edit = beginEdit();
  const bool taken = records.takeBack && records.takeBack();
  if (edit) commitEdit(false);
  if (!taken) return 0;
  // One colour back, on top of the colour step the record brought back.
  if (colourCycling == 1) {
    if (colourStep > 1) --colourStep;
    setCellColour(colourStep);
  }
  redrawFieldFull();
  return 1;
}
