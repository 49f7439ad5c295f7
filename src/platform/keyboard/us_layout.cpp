#include "platform/keyboard/us_layout.h"

namespace platform {
namespace {

// Characters of the main block by set-1 scan code: without and with Shift.
struct CharKey {
  char normal, shifted;
};

constexpr CharKey mainBlock[0x3A] = {
    {0, 0},     {0x1B, 0x1B}, {'1', '!'},   {'2', '@'}, {'3', '#'},   {'4', '$'},  // 00-05
    {'5', '%'}, {'6', '^'},   {'7', '&'},   {'8', '*'}, {'9', '('},   {'0', ')'},  // 06-0B
    {'-', '_'}, {'=', '+'},   {0x08, 0x08}, {0x09, 0},  {'q', 'Q'},   {'w', 'W'},  // 0C-11
    {'e', 'E'}, {'r', 'R'},   {'t', 'T'},   {'y', 'Y'}, {'u', 'U'},   {'i', 'I'},  // 12-17
    {'o', 'O'}, {'p', 'P'},   {'[', '{'},   {']', '}'}, {0x0D, 0x0D}, {0, 0},      // 18-1D
    {'a', 'A'}, {'s', 'S'},   {'d', 'D'},   {'f', 'F'}, {'g', 'G'},   {'h', 'H'},  // 1E-23
    {'j', 'J'}, {'k', 'K'},   {'l', 'L'},   {';', ':'}, {'\'', '"'},  {'`', '~'},  // 24-29
    {0, 0},     {'\\', '|'},  {'z', 'Z'},   {'x', 'X'}, {'c', 'C'},   {'v', 'V'},  // 2A-2F
    {'b', 'B'}, {'n', 'N'},   {'m', 'M'},   {',', '<'}, {'.', '>'},   {'/', '?'},  // 30-35
    {0, 0},     {'*', '*'},   {0, 0},       {' ', ' '},                            // 36-39
};

bool isLetter(char c) { return c >= 'a' && c <= 'z'; }

// Keypad 7..3 and 0, '.': the digit with NumLock, else the cursor function.
char keypadDigit(uint8_t scan) {
  switch (scan) {
    case 0x47: return '7';
    case 0x48: return '8';
    case 0x49: return '9';
    case 0x4B: return '4';
    case 0x4C: return '5';
    case 0x4D: return '6';
    case 0x4F: return '1';
    case 0x50: return '2';
    case 0x51: return '3';
    case 0x52: return '0';
    case 0x53: return '.';
    default: return 0;
  }
}

uint16_t code(uint8_t scan, int character) {
  return static_cast<uint16_t>((scan << 8) | (character & 0xFF));
}

// The cursor functions of the keypad and the grey keys, with Ctrl's own codes.
uint16_t cursorCode(uint8_t scan, bool ctrl) {
  if (!ctrl) return scan == 0x4C ? 0 : code(scan, 0);  // keypad 5 alone gives nothing
  switch (scan) {
    case 0x47: return 0x7700;
    case 0x49: return 0x8400;
    case 0x4B: return 0x7300;
    case 0x4D: return 0x7400;
    case 0x4F: return 0x7500;
    case 0x51: return 0x7600;
    default: return 0;
  }
}

}  // namespace

uint16_t biosCodeFor(uint8_t scan, bool extended, const KeyModifiers& m) {
  if (extended) {
    if (scan == 0x1C) return code(0x1C, m.ctrl ? 0x0A : 0x0D);  // keypad Enter
    if (scan == 0x35) return m.ctrl || m.alt ? 0 : code(0x35, '/');
    if (keypadDigit(scan) != 0 && scan != 0x4C) return m.alt ? 0 : cursorCode(scan, m.ctrl);
    return 0;  // right Ctrl and Alt, the Windows keys
  }
  // Function keys: each shift state has its own scan code, the character is 0.
  if (scan >= 0x3B && scan <= 0x44) {
    int i = scan - 0x3B;
    int base = m.alt ? 0x68 : m.ctrl ? 0x5E : m.shift ? 0x54 : 0x3B;
    return code(static_cast<uint8_t>(base + i), 0);
  }
  if (scan == 0x57 || scan == 0x58) {
    int i = scan - 0x57;
    int base = m.alt ? 0x8B : m.ctrl ? 0x89 : m.shift ? 0x87 : 0x85;
    return code(static_cast<uint8_t>(base + i), 0);
  }
  char digit = keypadDigit(scan);
  if (digit != 0) {
    if (m.alt) return 0;
    // Shift inverts NumLock on the keypad.
    if (m.numLock != m.shift && !m.ctrl) return code(scan, digit);
    return cursorCode(scan, m.ctrl);
  }
  if (scan == 0x4A) return m.alt || m.ctrl ? 0 : code(0x4A, '-');
  if (scan == 0x4E) return m.alt || m.ctrl ? 0 : code(0x4E, '+');
  if (scan >= sizeof mainBlock / sizeof mainBlock[0]) return 0;
  const CharKey& k = mainBlock[scan];
  if (k.normal == 0) return 0;  // Ctrl, Shift, Alt
  if (m.alt) {
    if (isLetter(k.normal)) return code(scan, 0);
    if (scan >= 0x02 && scan <= 0x0D)
      return code(static_cast<uint8_t>(0x76 + scan), 0);  // Alt+1 0x7800
    return 0;
  }
  if (m.ctrl) {
    if (isLetter(k.normal)) return code(scan, k.normal & 0x1F);
    if (scan == 0x1C) return code(scan, 0x0A);
    if (scan == 0x0E) return code(scan, 0x7F);
    if (scan == 0x01) return code(scan, 0x1B);
    return 0;
  }
  bool shifted = m.shift;
  if (isLetter(k.normal) && m.capsLock) shifted = !shifted;
  if (scan == 0x0F && m.shift) return code(0x0F, 0);  // Shift+Tab
  return code(scan, shifted ? k.shifted : k.normal);
}

bool keyForCharacter(char c, uint8_t* scan, bool* shift) {
  if (c == '\t' || c == '\r' || c == '\b') {
    *scan = c == '\t' ? 0x0F : c == '\r' ? 0x1C : 0x0E;
    *shift = false;
    return true;
  }
  if (c < ' ' || c > '~') return false;
  for (uint8_t s = 0x02; s < sizeof mainBlock / sizeof mainBlock[0]; ++s) {
    if (s == 0x37) continue;  // keypad '*': the main block's Shift+8 types it
    if (mainBlock[s].normal == c) {
      *scan = s;
      *shift = false;
      return true;
    }
    if (mainBlock[s].shifted == c) {
      *scan = s;
      *shift = true;
      return true;
    }
  }
  return false;
}

}  // namespace platform
