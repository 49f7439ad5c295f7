// Ctrl+I: what the field does on its torus under the rule, as lftool
// identify says it, in the message box.
#pragma once

#include <string>

// Finds the cycle of the active field as it is and shows the line; a right
// click or Esc during a long search stops it.
void identifyField();

// The line the last Ctrl+I showed; empty before the first.
const std::string& lastIdentifyLine();
