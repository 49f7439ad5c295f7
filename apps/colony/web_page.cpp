// What the web page asks of the running program (web/shell.html): whether the
// pattern has unsaved changes, for the leave-page question, and the field as
// RLE, for a link that carries it. The page calls these only while the
// program waits, so they never see a half-done step.
#include <emscripten.h>

#include <cstdint>
#include <string>

#include "shell/clipboard.h"
#include "state/state.h"

extern "C" EMSCRIPTEN_KEEPALIVE int colonyPatternModified() { return patternModified != 0; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* colonyFieldRle() {
  static std::string text;
  // The field's dimensions follow its size here; a placement under way keeps its own.
  const int16_t words = fieldWords, rows = fieldRows;
  text = activeFieldRle();
  fieldWords = words;
  fieldRows = rows;
  return text.c_str();
}
