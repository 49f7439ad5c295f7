// The event dispatcher that both input handlers call: the click and key flags
// that the main flow polls, the hot keys F1 to F10 and those with Ctrl, the
// rule toggles and the run stop at the moment of the press, cell editing under
// the held left button, and the pointer copy that the cursor follows.
#pragma once

#include <cstdint>

#include "input/input_state.h"

extern int16_t leftPressPending;
extern int16_t leftHeld;
extern int16_t clickPending;
extern int16_t rightReleased;
extern int16_t keyPressed;
extern int16_t newStroke;

// Scan codes of the hot keys.
inline constexpr int KEY_F1 = 59, KEY_F2 = 60, KEY_F3 = 61, KEY_F4 = 62, KEY_F5 = 63, KEY_F6 = 64,
                     KEY_F7 = 65, KEY_F8 = 66, KEY_F9 = 67, KEY_F10 = 68;
// With Ctrl held: copy the field, paste a pattern, undo, redo, a random soup.
inline constexpr int KEY_C = 46, KEY_V = 47, KEY_Z = 44, KEY_Y = 21, KEY_R = 19, KEY_I = 23;

// When a hot key acts: the about screen waits for editing to be on, no run
// and no field redraw in progress (it would take the half-drawn screen with
// it), the quick save for no run.
enum class HotKeyWhen { Always, NoRun, EditingAndNoRun };

// The hot keys whose work lies above the input layer (F1, F2, F10), filled in
// by the shell at start-up; a hot key with no action does nothing.
void setHotKey(int key, HotKeyWhen when, void (*action)());
// The same for the keys that act with Ctrl held (KEY_C, KEY_V, ...), and
// with Ctrl and Shift held when withShift; a key with no Shift entry of its
// own acts the same with Shift. Without Ctrl they are keys like any other.
void setCtrlHotKey(int key, HotKeyWhen when, void (*action)(), bool withShift = false);

// The editor's part of a left press: the run button's stop and the rule
// toggles, which act at the moment of the press even during a run. The panel
// installs it when its buttons are bound; nullptr: a press only sets the flags.
void setPressResponder(void (*responder)());

// Told when a stroke of cell editing begins (its first cell, before the
// toggle) and when it ends (the left button's release): the undo takes one
// stroke as one edit. nullptr: nobody is told.
void setStrokeHandlers(void (*begins)(), void (*ends)());

// Pictures that stand over the editor's panel (the about screen and
// the message screens): while one covers the place of a press, the press only
// sets the flags (a click that the picture waits for) and never reaches the
// press responder, so no rule lamp or digit hidden under it toggles. Covers
// nest; uncoverScreenArea takes away the latest.
void coverScreenArea(int left, int top, int right, int bottom);
void uncoverScreenArea();
// A cover for as long as the record lives.
struct ScreenCover {
  ScreenCover(int left, int top, int right, int bottom) {
    coverScreenArea(left, top, right, bottom);
  }
  ~ScreenCover() { uncoverScreenArea(); }
  ScreenCover(const ScreenCover&) = delete;
  ScreenCover& operator=(const ScreenCover&) = delete;
};

void dispatchInputEvent(int mask, InputState* state);

// Toggles and paints the field cell under the state's position.
int editCellAt(InputState* state);

// 1 when a key, a left click or a right release was waiting (each is taken).
int takeAnyInput();
// Waits for a key or a click, with editing and saving held off meanwhile;
// also ends when a piece of music that plays once has finished.
void waitForKeyOrClick();

// The flags and the per-size last edited cells back to their start (tests).
void resetDispatcher();
