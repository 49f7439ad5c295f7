#include "state/state.h"

#include <cstring>

#define EDITOR_STATE_NUMBER_DEFINITION(type, name, start) type name = start;
#define EDITOR_STATE_FLAGS_DEFINITION(name, count) uint8_t name[count] = {};
#define EDITOR_STATE_LINES_DEFINITION(name, lines, bytes) char name[lines][bytes] = {};
#define EDITOR_STATE_TEXT_DEFINITION(name, bytes, dumped) char name[bytes] = {};
EDITOR_STATE(EDITOR_STATE_NUMBER_DEFINITION, EDITOR_STATE_FLAGS_DEFINITION,
             EDITOR_STATE_LINES_DEFINITION, EDITOR_STATE_TEXT_DEFINITION)

void setFieldDimensions(int size) {
  switch (size) {
    case 1:
      fieldWords = 8;
      fieldRows = 81;
      break;  // medium cells
    case 2:
      fieldWords = 16;
      fieldRows = 162;
      break;  // small cells
    default:
      fieldWords = 4;
      fieldRows = 40;
      break;
  }
}

void resetEditorState() {
#define EDITOR_STATE_NUMBER_RESET(type, name, start) name = start;
#define EDITOR_STATE_ARRAY_RESET(name, ...) std::memset(name, 0, sizeof name);
  EDITOR_STATE(EDITOR_STATE_NUMBER_RESET, EDITOR_STATE_ARRAY_RESET, EDITOR_STATE_ARRAY_RESET,
               EDITOR_STATE_ARRAY_RESET)
}
