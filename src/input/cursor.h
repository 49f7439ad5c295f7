// The program's own mouse cursor: a picture drawn over the screen with the
// rectangle under it saved, hidden and shown with a nesting counter, and the
// start and stop of the whole input layer around it.
#pragma once

#include <cstdint>

#include "gfx/screen.h"

extern const Image* cursorPicture;
extern int16_t hotX, hotY;
extern uint8_t* saveUnder;  // the screen under the drawn cursor, an Image
extern int16_t saveUnderX, saveUnderY;
extern int16_t cursorDrawn;
extern int16_t cursorHideCount;  // 0 visible, below 0 hidden; starts at -1
extern int16_t inCursorCode;
extern int16_t inputActive;
extern int16_t pointerX, pointerY;  // the program's copy of the pointer position

int cursorInit(const Image* picture, int hotSpotX, int hotSpotY);
void cursorShutdown();
int setCursorPicture(const Image* picture, int hotSpotX, int hotSpotY);
void setCursorLimits(int x0, int y0, int x1, int y1);

void showCursor();
void hideCursor();
void redrawCursor();
int cursorOverlaps(int x, int y, int w, int h);

// The field redraw's bracket: hides the cursor only while it is over the field.
void hideCursorOverField();
void showCursorAfterField();

// The editor's cursor (the pointer picture loaded at start-up) with its limits,
// and its removal around everything that reads keys through the keyboard service.
void startCursor();
void stopCursor();
// The input handlers on for as long as the record lives, as found again after
// it: a question asked while a text entry or the F9 pause has them off.
struct InputLayerAsFound {
  bool wasActive;
  InputLayerAsFound() : wasActive(inputActive != 0) {
    if (!wasActive) startCursor();
  }
  ~InputLayerAsFound() {
    if (wasActive && !inputActive) startCursor();
    if (!wasActive && inputActive) stopCursor();
  }
  InputLayerAsFound(const InputLayerAsFound&) = delete;
  InputLayerAsFound& operator=(const InputLayerAsFound&) = delete;
};

// Back to the state before the first cursorInit (tests).
void resetCursor();
