// Ctrl+I: what the field does on its torus under the rule, as lftool
// identify says it, in the message box.
#pragma once

#include <string>

// Finds the cycle of the active field as it is and shows the line; a long
// search says so in the box, and a right click or Esc stops it. In the
// headless runner the clock stands still while the search computes, so there
// a search always runs to its end.
void identifyField();

// The line the last Ctrl+I showed; empty before the first.
const std::string& lastIdentifyLine();
