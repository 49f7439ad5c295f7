#include "editor/step_buttons.h"

#include "editor/field_redraw.h"
#include "editor/generation.h"
#include "engine/display.h"
#include "life/field.h"
#include "state/state.h"

namespace {

StepRecords records = {};

}  // namespace

void setStepRecords(const StepRecords& bound) { records = bound; }

void singleStep() {
  if (records.record) records.record();
  copyCurrentToPrevious();
  computeGeneration();
  // A run turns the palette at every pass; a step only for a pattern that
  // asks for rotation (kept so on purpose).
  turnColours(paletteRotation != 0);
  redrawField();
}

int backStep() {
  if (!records.takeBack || !records.takeBack()) return 0;
  // One colour back, on top of the colour step the record brought back.
  if (colourCycling == 1) {
    if (colourStep > 1) --colourStep;
    setCellColour(colourStep);
  }
  redrawFieldFull();
  return 1;
}
