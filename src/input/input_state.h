// The record that the mouse handler and the keyboard hook keep up to date and
// hand to the event callback, and the event mask bits of that callback.
#pragma once

#include <cstdint>

struct InputState {
  int16_t key;  // scan code of the last key pressed, without the release bit
  int16_t leftDown;
  int16_t middleDown;
  int16_t rightDown;
  int16_t x, y;    // pointer position in screen pixels
  int16_t dx, dy;  // change of x and y by the last move
};

// The mouse driver's own event bits, and the program's key bit.
inline constexpr int EV_MOVE = 0x01;
inline constexpr int EV_LEFT_DOWN = 0x02;
inline constexpr int EV_LEFT_UP = 0x04;
inline constexpr int EV_RIGHT_DOWN = 0x08;
inline constexpr int EV_RIGHT_UP = 0x10;
inline constexpr int EV_MID_DOWN = 0x20;
inline constexpr int EV_MID_UP = 0x40;
inline constexpr int EV_KEY = 0x80;

using InputCallback = void (*)(int mask, InputState* state);

extern InputState inputState;
