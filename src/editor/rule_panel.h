// The rule panel: eight neighbour toggles bound to the positions of
// neighbourFlags in their 3 by 3 arrangement, nine birth and nine survival
// digits. A toggle shows up while its position counts; a digit shows pressed
// while its count applies.
#pragma once

#include <cstdint>

// Toggle k stands for neighbourFlags[*neighbourBinding[k]].
extern uint8_t* neighbourBinding[8];

// Also makes the panel the dispatcher's press responder: the run button and
// the toggles act at the moment of the press.
void bindNeighbourButtons();
void drawNeighbourButtons();
void drawRuleButtons();
void toggleNeighbour(int k);  // k 0 to 7
void toggleRuleDigit(int i);  // 0 to 8 birth digits, 9 to 17 survival digits
