// The US keyboard as the PC BIOS reads it: which 16-bit keyboard-service code
// (scan code high, character low) a set-1 key gives under the shift state, and
// which key types a given ASCII character. Both backends use it.
#pragma once

#include <cstdint>

namespace platform {

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool capsLock = false;
  bool numLock = false;
};

// The code the BIOS keyboard service delivers for a press of the key, or 0 when
// it delivers nothing (shift keys, lock keys, most Ctrl and Alt combinations).
// Grey keys (`extended`) give the codes of their keypad twins without NumLock.
uint16_t biosCodeFor(uint8_t scan, bool extended, const KeyModifiers& modifiers);

// The character the key types under the shift state (0 for none), as the BIOS
// code's low byte would hold it.
inline uint8_t characterOf(uint16_t biosCode) { return static_cast<uint8_t>(biosCode & 0xFF); }

// The key that types a printable ASCII character (space to '~', also '\t', '\r'
// and '\b'), and whether Shift is held for it. False for anything else.
bool keyForCharacter(char c, uint8_t* scan, bool* shift);

// Set-1 scan codes that the backends name.
inline constexpr uint8_t SCAN_ESC = 0x01;
inline constexpr uint8_t SCAN_BACKSPACE = 0x0E;
inline constexpr uint8_t SCAN_TAB = 0x0F;
inline constexpr uint8_t SCAN_ENTER = 0x1C;
inline constexpr uint8_t SCAN_CTRL = 0x1D;
inline constexpr uint8_t SCAN_LEFT_SHIFT = 0x2A;
inline constexpr uint8_t SCAN_RIGHT_SHIFT = 0x36;
inline constexpr uint8_t SCAN_ALT = 0x38;
inline constexpr uint8_t SCAN_SPACE = 0x39;
inline constexpr uint8_t SCAN_F1 = 0x3B;  // F1..F10 are 0x3B..0x44
inline constexpr uint8_t SCAN_F11 = 0x57;
inline constexpr uint8_t SCAN_F12 = 0x58;
inline constexpr uint8_t SCAN_HOME = 0x47;  // keypad 7
inline constexpr uint8_t SCAN_UP = 0x48;    // keypad 8
inline constexpr uint8_t SCAN_PAGE_UP = 0x49;
inline constexpr uint8_t SCAN_LEFT = 0x4B;
inline constexpr uint8_t SCAN_KEYPAD_5 = 0x4C;
inline constexpr uint8_t SCAN_RIGHT = 0x4D;
inline constexpr uint8_t SCAN_END = 0x4F;
inline constexpr uint8_t SCAN_DOWN = 0x50;
inline constexpr uint8_t SCAN_PAGE_DOWN = 0x51;
inline constexpr uint8_t SCAN_INSERT = 0x52;
inline constexpr uint8_t SCAN_DELETE = 0x53;
inline constexpr uint8_t SCAN_SLASH = 0x35;

}  // namespace platform
