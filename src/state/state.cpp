#include "state/state.h"

#include <cstring>

int16_t fieldSize = 0;  // large cells
int16_t fieldWords = 4;
int16_t fieldRows = 40;
int16_t fieldOriginCol = 0;
int16_t fieldOriginRow = 0;
int16_t editEnabled = 0;
int16_t runStopRequested = 1;
int16_t speedLevel = 0;
int16_t colourCycling = 1;
int16_t colourStep = 1;
int16_t colourScheme = 11;
int16_t paletteRotation = 0;
int16_t restoreAfterRun = 1;
int16_t idleWhenStable = 1;
int16_t stableState = 0;
int16_t fieldRedrawing = 0;
int16_t backStepCount = 0;
int16_t patternUnlocked = 1;
int16_t patternModified = 0;
int16_t currentMusic = MusicMood;
uint8_t neighbourFlags[8] = {};
uint8_t birthFlags[9] = {};
uint8_t survivalFlags[9] = {};
char patternDescription[DESCRIPTION_LINES][DESCRIPTION_LINE_BYTES] = {};
char patternPassword[PASSWORD_BYTES] = {};
char currentFileName[FILE_NAME_BYTES] = {};

void setFieldDimensions(int size) {
  switch (size) {
    case 1: fieldWords = 8; fieldRows = 81; break;   // medium cells
    case 2: fieldWords = 16; fieldRows = 162; break;  // small cells
    default: fieldWords = 4; fieldRows = 40; break;
  }
}

void resetEditorState() {
  fieldSize = 0;
  setFieldDimensions(0);
  fieldOriginCol = 0;
  fieldOriginRow = 0;
  editEnabled = 0;
  runStopRequested = 1;
  speedLevel = 0;
  colourCycling = 1;
  colourStep = 1;
  colourScheme = 11;
  paletteRotation = 0;
  restoreAfterRun = 1;
  idleWhenStable = 1;
  stableState = 0;
  fieldRedrawing = 0;
  backStepCount = 0;
  patternUnlocked = 1;
  patternModified = 0;
  currentMusic = MusicMood;
  std::memset(neighbourFlags, 0, sizeof neighbourFlags);
  std::memset(birthFlags, 0, sizeof birthFlags);
  std::memset(survivalFlags, 0, sizeof survivalFlags);
  std::memset(patternDescription, 0, sizeof patternDescription);
  std::memset(patternPassword, 0, sizeof patternPassword);
  std::memset(currentFileName, 0, sizeof currentFileName);
}
