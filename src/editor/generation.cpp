#include "editor/generation.h"

#include <cstdint>

#include "engine/display.h"
#include "gfx/palette.h"
#include "life/step.h"
#include "state/state.h"

void computeGeneration() {
  stepGeneration(editorRule(), fieldWords, fieldRows, fieldOriginCol, fieldOriginRow);
  ++generation;
  ++patternGeneration;
}

bool computeGenerationChanged() {
  ++generation;
  ++patternGeneration;
  return stepGenerationChanged(editorRule(), fieldWords, fieldRows, fieldOriginCol, fieldOriginRow);
}

void turnColours(bool turnPalette) {
  if (colourCycling != 1) return;
  if (turnPalette) cycleColours();
  colourStep = colourStep == 99 ? 1 : static_cast<int16_t>(colourStep + 1);
  setCellColour(colourStep);
}
