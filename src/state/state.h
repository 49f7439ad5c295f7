// The editor's state: the program's global variables, one instance for the whole
// program, read and written directly by every subsystem and by the input
// handlers. Each is written with a single store of its full width.
#pragma once

#include <cstdint>

enum MusicPiece : int16_t {
  MusicNone = 0, MusicTitle = 1, MusicMood = 2, MusicRunLarge = 3,
  MusicRunMedium = 4, MusicRunSmall = 5, MusicAbout = 6
};

inline constexpr int DESCRIPTION_LINES = 4;
inline constexpr int DESCRIPTION_LINE_BYTES = 25;  // 24 characters and the terminator
inline constexpr int PASSWORD_BYTES = 9;
inline constexpr int FILE_NAME_BYTES = 14;

extern int16_t fieldSize;  // a FieldSize (engine/cell_sizes.h)
extern int16_t fieldWords;
extern int16_t fieldRows;
extern int16_t fieldOriginCol;
extern int16_t fieldOriginRow;
extern int16_t editEnabled;
extern int16_t runStopRequested;
extern int16_t speedLevel;
extern int16_t colourCycling;
extern int16_t colourStep;
extern int16_t colourScheme;
extern int16_t paletteRotation;
extern int16_t restoreAfterRun;
extern int16_t idleWhenStable;
extern int16_t stableState;
extern int16_t fieldRedrawing;
extern int16_t backStepCount;
extern int16_t patternUnlocked;
extern int16_t patternModified;
extern int16_t currentMusic;
extern uint8_t neighbourFlags[8];
extern uint8_t birthFlags[9];
extern uint8_t survivalFlags[9];
extern char patternDescription[DESCRIPTION_LINES][DESCRIPTION_LINE_BYTES];
extern char patternPassword[PASSWORD_BYTES];
extern char currentFileName[FILE_NAME_BYTES];

// Puts every variable above back to its start value (start-up, and tests).
void resetEditorState();

// Sets fieldWords and fieldRows from a field size (0: 4 x 40, 1: 8 x 81, 2: 16 x 162).
void setFieldDimensions(int size);
