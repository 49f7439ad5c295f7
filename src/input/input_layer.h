// The input layer: the mouse driver's handler, the pointer position and its
// limits, and the installation of both input handlers (mouse and keyboard).
#pragma once

#include <cstdint>

#include "input/input_state.h"

extern int16_t mousePresent;
extern int16_t screenWidth, screenHeight;
extern int16_t xmin, ymin, xmax, ymax;  // pointer limits, inclusive

// Remembers the callback, resets the mouse driver, installs the mouse handler
// and the keyboard hook, finds the screen size and centres the pointer.
// Returns the driver's reset answer.
int installInput(InputCallback callback);
void removeInput();

void setPointerPosition(int x, int y);
void getPointerPosition(int& x, int& y);
void setPointerLimits(int x0, int y0, int x1, int y1);

// Called by the mouse driver for every event it was asked for.
void mouseEventHandler(int mask, int buttons, int x, int y, int dx, int dy);

// The flag that keeps the two handlers from overlapping: taken with an atomic
// exchange (true when this caller got it), released by whoever took it.
bool takeInputBusy();
void releaseInputBusy();

// The event callback installed by installInput (nullptr before).
InputCallback inputCallback();

// The pointer, limits, screen size and callback back to their start.
void resetInputLayer();
