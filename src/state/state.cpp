#include "state/state.h"

#include <cstring>

#define EDITOR_STATE_NUMBER_DEFINITION(type, name, start) type name = start;
#define EDITOR_STATE_FLAGS_DEFINITION(name, count) uint8_t name[count] = {};
#define EDITOR_STATE_LINES_DEFINITION(name, lines, bytes) char name[lines][bytes] = {};
#define EDITOR_STATE_TEXT_DEFINITION(name, bytes, dumped) char name[bytes] = {};
EDITOR_STATE(EDITOR_STATE_NUMBER_DEFINITION, EDITOR_STATE_FLAGS_DEFINITION,
             EDITOR_STATE_LINES_DEFINITION, EDITOR_STATE_TEXT_DEFINITION)

LifeRule editorRule() {
  LifeRule rule;
  std::memcpy(rule.neighbours, neighbourFlags, sizeof rule.neighbours);
  std::memcpy(rule.birth, birthFlags, sizeof rule.birth);
  std::memcpy(rule.survival, survivalFlags, sizeof rule.survival);
  return rule;
}

void setEditorRule(const LifeRule& rule) {
  std::memcpy(neighbourFlags, rule.neighbours, sizeof neighbourFlags);
  std::memcpy(birthFlags, rule.birth, sizeof birthFlags);
  std::memcpy(survivalFlags, rule.survival, sizeof survivalFlags);
}

void setFieldDimensions(int size) {
  const FieldSizeInfo& info = fieldSizeOrLarge(size);
  fieldWords = static_cast<int16_t>(info.words);
  fieldRows = static_cast<int16_t>(info.rows);
}

void resetEditorState() {
#define EDITOR_STATE_NUMBER_RESET(type, name, start) name = start;
#define EDITOR_STATE_ARRAY_RESET(name, ...) std::memset(name, 0, sizeof name);
  EDITOR_STATE(EDITOR_STATE_NUMBER_RESET, EDITOR_STATE_ARRAY_RESET, EDITOR_STATE_ARRAY_RESET,
               EDITOR_STATE_ARRAY_RESET)
}
