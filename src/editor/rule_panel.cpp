#include "editor/rule_panel.h"

#include "editor/editor_screen.h"
#include "editor/undo.h"
#include "input/dispatch.h"
#include "state/state.h"

uint8_t* neighbourBinding[8] = {};

namespace {

// Toggles in columns top to bottom, left to right: north-west, west,
// south-west, north, south, north-east, east, south-east.
const int boundPosition[8] = {0, 6, 3, 2, 5, 1, 7, 4};

uint8_t& digitFlag(int i) { return i <= 8 ? birthFlags[i] : survivalFlags[i - 9]; }

void drawNeighbour(int k) {
  const Button* toggle = &editorButtons[FIRST_NEIGHBOUR_BUTTON + k];
  if (*neighbourBinding[k]) drawButtonUp(toggle);
  else drawButtonDown(toggle);
}

void drawDigit(int i) {
  const Button* digit = &editorButtons[FIRST_DIGIT_BUTTON + i];
  if (digitFlag(i)) drawButtonDown(digit);
  else drawButtonUp(digit);
}

// At the press itself: the run button may stop a run, the rule toggles act at once.
void respondToPress() {
  if (buttonHit(&editorButtons[RUN_BUTTON]) && editEnabled) {
    if (runStopRequested == 0) {
      clickPending = 0;
      runStopRequested = 1;
    } else {
      clickPending = 1;
    }
  }
  for (int id = FIRST_NEIGHBOUR_BUTTON; id < FIRST_NEIGHBOUR_BUTTON + 8; ++id)
    if (buttonHit(&editorButtons[id])) toggleNeighbour(id - FIRST_NEIGHBOUR_BUTTON);
  for (int id = FIRST_DIGIT_BUTTON; id < FIRST_DIGIT_BUTTON + 18; ++id)
    if (buttonHit(&editorButtons[id])) toggleRuleDigit(id - FIRST_DIGIT_BUTTON);
}

}  // namespace

void bindNeighbourButtons() {
  for (int k = 0; k < 8; ++k) neighbourBinding[k] = &neighbourFlags[boundPosition[k]];
  setPressResponder(respondToPress);
}

void drawNeighbourButtons() {
  for (int k = 0; k < 8; ++k) drawNeighbour(k);
}

void drawRuleButtons() {
  for (int i = 0; i < 18; ++i) drawDigit(i);
}

void toggleNeighbour(int k) {
  if (k < 0 || k > 7 || !neighbourBinding[k]) return;
  patternModified = 1;
  stableState = 2;
  beginRuleChange();
  *neighbourBinding[k] = *neighbourBinding[k] ? 0 : 1;
  endRuleChange();
  drawNeighbour(k);
}

void toggleRuleDigit(int i) {
  if (i < 0 || i > 17) return;
  patternModified = 1;
  stableState = 2;
  uint8_t& flag = digitFlag(i);
  beginRuleChange();
  flag = flag ? 0 : 1;
  endRuleChange();
  drawDigit(i);
}
