// The editor's screen: the panel of 62 buttons indexed by id (their rows in
// editor_buttons.h), the speed
// pictures, the sixteen colour-scheme palettes with their cell colours, the
// picture font, and the background that slides in at start-up.
#pragma once

#include <cstdint>

#include "editor/editor_buttons.h"
#include "gfx/picture_font.h"
#include "gfx/screen.h"
#include "res/schemes.h"
#include "ui/button.h"

extern Button editorButtons[EDITOR_BUTTON_COUNT];
extern Button speedPictures[4];
extern uint8_t schemePalettes[SCHEME_COUNT][SCHEME_SLOT_BYTES];

void loadEditorButtons();
// The button records and palettes emptied and the picture font released
// (the buttons' pictures are not freed: a test may own them).
void resetEditorScreen();
void showWorkPanel();
