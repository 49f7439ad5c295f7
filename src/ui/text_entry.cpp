#include "ui/text_entry.h"

#include <cstring>
#include <string>

#include "gfx/screen.h"
#include "input/cursor.h"
#include "input/ticks.h"
#include "platform/platform.h"
#include "ui/button.h"

namespace {

bool letterOrDigit(uint8_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int length(const char* text, int maxLen) {
  return static_cast<int>(strnlen(text, static_cast<size_t>(maxLen)));
}

void removeAt(char* text, int at, int len) {
  if (at >= len) return;
  std::memmove(text + at, text + at + 1,
               static_cast<size_t>(len - at));  // the terminator moves too
}

// A character at the caret. With the caret after the last character of a full
// text (reached with Right) the character is refused: the text is never
// longer than maxLen.
void type(char* text, char c, int16_t& caret, int maxLen) {
  if (caret >= maxLen) return;
  text[caret] = c;
  if (caret < maxLen - 1) ++caret;
}

// The keys both handlers share; -1 for a key that is not one of them.
int editingKey(char* text, uint16_t key, int16_t& caret, int maxLen) {
  int len = length(text, maxLen);
  switch (key) {
    case KEYCODE_ESC: return EDIT_CANCEL;
    case KEYCODE_ENTER: return EDIT_ACCEPT;
    case KEYCODE_BACKSPACE:
      if (caret > 0) {
        --caret;
        removeAt(text, caret, len);
      }
      return EDIT_CONTINUE;
    case KEYCODE_DELETE: removeAt(text, caret, len); return EDIT_CONTINUE;
    case KEYCODE_LEFT:
      if (caret > 0) --caret;
      return EDIT_CONTINUE;
    case KEYCODE_RIGHT:
      if (caret < len) ++caret;
      return EDIT_CONTINUE;
    case KEYCODE_UP: return EDIT_UP;
    case KEYCODE_DOWN: return EDIT_DOWN;
    default: return -1;
  }
}

}  // namespace

int editKeyName(char* text, uint16_t key, int16_t& caret, int maxLen) {
  int result = editingKey(text, key, caret, maxLen);
  if (result >= 0) return result;
  uint8_t c = static_cast<uint8_t>(key & 0xFF);
  if (letterOrDigit(c)) {
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
    type(text, static_cast<char>(c), caret, maxLen);
  }
  return EDIT_CONTINUE;
}

int editKeyText(char* text, uint16_t key, int16_t& caret, int maxLen) {
  int result = editingKey(text, key, caret, maxLen);
  if (result >= 0) return result;
  uint8_t c = static_cast<uint8_t>(key & 0xFF);
  if (c != 0) type(text, static_cast<char>(c), caret, maxLen);
  return EDIT_CONTINUE;
}

int editLine(char* text, int column, int row, int maxLen, uint8_t foreground, uint8_t background) {
  // The caret: one pixel wide, a text cell high, white, drawn by XOR so that a
  // second draw takes it away.
  static const uint8_t caretPicture[4 + 8] = {0, 0, 7, 0, 255, 255, 255, 255, 255, 255, 255, 255};
  std::string blank(static_cast<size_t>(maxLen), ' ');
  int16_t caret = static_cast<int16_t>(length(text, maxLen));
  drawTextAt(column, row, blank.c_str(), foreground, background);
  for (;;) {
    drawTextAt(column, row, text, foreground, background);
    do {
      waitTicks(1);
      xorImage(8 * (column + caret), 8 * row, caretPicture);
      waitTicks(1);
      xorImage(8 * (column + caret), 8 * row, caretPicture);
    } while (!platform::biosKeyAvailable());
    int result = editKeyName(text, platform::biosReadKey(), caret, maxLen);
    if (caret > maxLen) caret = static_cast<int16_t>(maxLen);
    drawTextAt(column, row, blank.c_str(), foreground, background);
    if (result == EDIT_CANCEL || result == EDIT_ACCEPT) return result;
  }
}
