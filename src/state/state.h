// The editor's state: the program's global variables, one instance for the whole
// program, read and written directly by every subsystem and by the input
// handlers. Each is written with a single store of its full width.
//
// EDITOR_STATE is the one list of them: the declarations below, the
// definitions, their start values, resetEditorState and the headless dump
// (shell/dump.cpp, in this order) all come from it. A new variable is one line.
#pragma once

#include <cstdint>

#include "life/field_sizes.h"
#include "life/rule.h"

enum MusicPiece : int16_t {
  MusicNone = 0,
  MusicTitle = 1,
  MusicMood = 2,
  MusicRunLarge = 3,
  MusicRunMedium = 4,
  MusicRunSmall = 5,
  MusicAbout = 6
};

inline constexpr int DESCRIPTION_LINES = 4;
inline constexpr int DESCRIPTION_LINE_BYTES = 25;  // 24 characters and the terminator
inline constexpr int PASSWORD_BYTES = 9;
inline constexpr int FILE_NAME_BYTES = 14;

// NUMBER(type, name, start)          a number, dumped as one
// FLAGS(name, count)                 0/1 bytes, start 0, dumped as [0,1,...]
// LINES(name, lines, bytes)          text lines, start empty, dumped as ["...",...]
// TEXT(name, bytes, dumped)          one text, start empty, dumped as "..." when dumped
#define EDITOR_STATE(NUMBER, FLAGS, LINES, TEXT)                        \
  NUMBER(int16_t, fieldSize, 0) /* a FieldSize (life/field_sizes.h) */  \
  NUMBER(int16_t, fieldWords, 4)                                        \
  NUMBER(int16_t, fieldRows, 40)                                        \
  NUMBER(int16_t, fieldOriginCol, 0)                                    \
  NUMBER(int16_t, fieldOriginRow, 0)                                    \
  NUMBER(int16_t, editEnabled, 0)                                       \
  NUMBER(int16_t, runStopRequested, 1)                                  \
  NUMBER(int16_t, speedLevel, 0)                                        \
  NUMBER(int16_t, colourCycling, 1)                                     \
  NUMBER(int16_t, colourStep, 1)                                        \
  NUMBER(int16_t, colourScheme, 11)                                     \
  NUMBER(int16_t, paletteRotation, 0)                                   \
  NUMBER(int16_t, restoreAfterRun, 1)                                   \
  NUMBER(int16_t, idleWhenStable, 1)                                    \
  NUMBER(int16_t, stableState, 0)                                       \
  NUMBER(int16_t, fieldRedrawing, 0)                                    \
  NUMBER(int16_t, backStepCount, 0)                                     \
  NUMBER(int16_t, patternUnlocked, 1)                                   \
  NUMBER(int16_t, patternModified, 0)                                   \
  NUMBER(int16_t, currentMusic, MusicMood)                              \
  NUMBER(int64_t, generation, 0) /* generations computed since start */ \
  NUMBER(int64_t, patternGeneration, 0)                                 \
  FLAGS(neighbourFlags, 8)                                              \
  FLAGS(birthFlags, 9)                                                  \
  FLAGS(survivalFlags, 9)                                               \
  LINES(patternDescription, DESCRIPTION_LINES, DESCRIPTION_LINE_BYTES)  \
  TEXT(patternPassword, PASSWORD_BYTES, false)                          \
  TEXT(currentFileName, FILE_NAME_BYTES, true)

#define EDITOR_STATE_NUMBER_DECLARATION(type, name, start) extern type name;
#define EDITOR_STATE_FLAGS_DECLARATION(name, count) extern uint8_t name[count];
#define EDITOR_STATE_LINES_DECLARATION(name, lines, bytes) extern char name[lines][bytes];
#define EDITOR_STATE_TEXT_DECLARATION(name, bytes, dumped) extern char name[bytes];
EDITOR_STATE(EDITOR_STATE_NUMBER_DECLARATION, EDITOR_STATE_FLAGS_DECLARATION,
             EDITOR_STATE_LINES_DECLARATION, EDITOR_STATE_TEXT_DECLARATION)

// Puts every variable above back to its start value (start-up, and
// resetProgramState).
void resetEditorState();

// The rule of the panel's lamps and digits (neighbourFlags, birthFlags,
// survivalFlags, the storage the panel toggles) as one value, and back: the
// one place where the editor's rule meets the step and the pattern files.
LifeRule editorRule();
void setEditorRule(const LifeRule& rule);

// Sets fieldWords and fieldRows from a field size (life/field_sizes.h).
void setFieldDimensions(int size);
