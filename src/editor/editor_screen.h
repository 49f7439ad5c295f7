// The editor's screen: the panel of 62 buttons indexed by id, the speed
// pictures, the sixteen colour-scheme palettes with their cell colours, the
// picture font, and the background that slides in at start-up.
#pragma once

#include <cstdint>

#include "gfx/picture_font.h"
#include "gfx/screen.h"
#include "res/schemes.h"
#include "ui/button.h"

inline constexpr int EDITOR_BUTTON_COUNT = 62;

// Button ids.
inline constexpr int RUN_BUTTON = 0;
inline constexpr int STEP_BUTTON = 1;
inline constexpr int EXIT_BUTTON = 2;
inline constexpr int BACKSTEP_BUTTON = 3;
inline constexpr int CLRS_BUTTON = 4;
inline constexpr int LARGE_BUTTON = 5;
inline constexpr int MEDIUM_BUTTON = 6;
inline constexpr int SMALL_BUTTON = 7;
inline constexpr int FIRST_NEIGHBOUR_BUTTON = 8;  // 8 toggles
inline constexpr int FIRST_DIGIT_BUTTON = 16;     // 9 birth digits, then 9 survival digits
inline constexpr int FILE_BUTTON = 34;
inline constexpr int CLEAR_BUTTON = 35;
inline constexpr int CUT_BUTTON = 36;
inline constexpr int PASTE_BUTTON = 37;
inline constexpr int ABOUT_BUTTON = 38;
inline constexpr int DESCRIPTION_BUTTON = 40;
inline constexpr int SLOWER_BUTTON = 41;
inline constexpr int FASTER_BUTTON = 42;
inline constexpr int FIRST_SCHEME_BUTTON = 43;  // 16 squares

extern Button editorButtons[EDITOR_BUTTON_COUNT];
extern Button speedPictures[4];
extern uint8_t schemePalettes[SCHEME_COUNT][SCHEME_SLOT_BYTES];

void loadEditorButtons();
// The button records and palettes emptied and the picture font released
// (the buttons' pictures are not freed: a test may own them).
void resetEditorScreen();
void showWorkPanel();
