#include "editor/step_buttons.h"

#include <array>
#include <cstdint>

#include "editor/field_redraw.h"
#include "editor/generation.h"
#include "editor/undo.h"
#include "engine/display.h"
#include "life/field.h"
#include "state/state.h"

namespace {

StepRecords records = {};

// The pattern's generation before each recorded step, by its place in the
// history (backStepCount before the record): BACK brings it back with the field.
std::array<int64_t, 128> stepGenerations{};

bool inHistory(int at) { return at >= 0 && at < static_cast<int>(stepGenerations.size()); }

}  // namespace

void setStepRecords(const StepRecords& bound) { records = bound; }

// STEP and BACK are not edits (BACK is STEP's undo), yet each is kept in the
// undo as a change that leaves the modified mark alone: undo and redo apply
// their differences to the field as the change after them found it.
void singleStep() {
  const bool edit = beginEdit();
  if (inHistory(backStepCount)) stepGenerations[backStepCount] = patternGeneration;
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
  if (taken)
    patternGeneration =
        inHistory(backStepCount) ? stepGenerations[backStepCount] : patternGeneration - 1;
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
