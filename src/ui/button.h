// Picture buttons: a rectangle with a normal and a pressed picture from the
// library, drawn up or down and hit-tested against the pointer. The same record
// holds a saved screen rectangle, which drawing it up puts back.
#pragma once

#include <cstdint>

#include "gfx/button_record.h"
#include "gfx/screen.h"

void loadButton(Button* button, const char* name, int x, int y);
void loadButtonDown(Button* button, const char* name);
void setButtonArea(Button* button, int x, int y, int w, int h);
int drawButtonUp(const Button* button);
int drawButtonDown(const Button* button);
int buttonHit(const Button* button);
int pointerInButton(const Button* button);
void saveScreenArea(Button* button, int x1, int y1, int x2, int y2);
void drawTextAt(int column, int row, const char* text, uint8_t foreground, uint8_t background);

// Releases both pictures of the record (shared pictures are the caller's care).
void releaseButton(Button* button);
