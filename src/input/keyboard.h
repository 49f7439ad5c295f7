// The keyboard hook: scan-code bytes in, events out. The keypad and the grey
// cursor keys move the pointer (accelerating while a key repeats), Space and
// Esc act as the left and right mouse buttons, every other key press is
// reported as a key event; whether Ctrl is held is kept for the dispatcher.
#pragma once

#include <cstdint>

inline constexpr int POINTER_STEP_MAX = 16;

extern uint8_t lastPointerKey;
extern uint8_t pointerStep;
extern uint8_t leftButtonKey, middleButtonKey, rightButtonKey;
extern int16_t keyboardPointer;
// 1 while either Ctrl key is held: Ctrl+C, Ctrl+V, Ctrl+Z ... are keys of
// their own; 1 while either Shift key is held, for Ctrl+Shift+Z and Ctrl+Shift+R.
extern int16_t ctrlHeld;
extern int16_t shiftHeld;

// Installed as the keyboard interrupt by installInput; one call per byte.
void keyboardInterruptHandler(uint8_t scanByte);

// Back to the start values (prefix state, step, last key, Ctrl, Shift); tests use it.
void resetKeyboardHook();
