// Typed text: the key handlers that edit a zero-terminated text in place one
// key at a time (file names take letters and digits only, in capitals;
// description lines take any character), and the one-line entry with its
// blinking caret that the save dialog uses. Keys come from the keyboard
// service, so the caller has stopped the input handlers.
#pragma once

#include <cstdint>

// Keyboard-service codes: scan code high, character low.
inline constexpr uint16_t KEYCODE_ESC = 0x011B;
inline constexpr uint16_t KEYCODE_BACKSPACE = 0x0E08;
inline constexpr uint16_t KEYCODE_ENTER = 0x1C0D;
inline constexpr uint16_t KEYCODE_UP = 0x4800;
inline constexpr uint16_t KEYCODE_LEFT = 0x4B00;
inline constexpr uint16_t KEYCODE_RIGHT = 0x4D00;
inline constexpr uint16_t KEYCODE_DOWN = 0x5000;
inline constexpr uint16_t KEYCODE_DELETE = 0x5300;

// What a key handler reports.
inline constexpr int EDIT_CANCEL = 0;    // Esc
inline constexpr int EDIT_ACCEPT = 1;    // Enter
inline constexpr int EDIT_CONTINUE = 2;  // any other key, taken or ignored
inline constexpr int EDIT_UP = 0x4800;
inline constexpr int EDIT_DOWN = 0x5000;

// text: a buffer of at least maxLen + 1 bytes, zero from the end of the text to
// its end; caret: 0 to the text's length. Typing overwrites the character at
// the caret and moves the caret on up to maxLen - 1, so the text never holds
// more than maxLen characters.
int editKeyName(char* text, uint16_t key, int16_t& caret, int maxLen);
int editKeyText(char* text, uint16_t key, int16_t& caret, int maxLen);

// Edits the text at text cell (column, row) until Enter (EDIT_ACCEPT) or Esc
// (EDIT_CANCEL), with editKeyName; the text is edited in place and the field is
// left blank.
int editLine(char* text, int column, int row, int maxLen, uint8_t foreground, uint8_t background);
