// Text entry: the key handlers for file names and description lines, one
// table of key sequences each, and the one-line entry read from the keyboard
// service.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../files/files_fixture.h"
#include "platform/keyboard/us_layout.h"
#include "ui/text_entry.h"

namespace {

// A key that types the character (the scan code does not matter to the handlers).
uint16_t ch(char c) { return static_cast<uint16_t>(0x2000 | static_cast<uint8_t>(c)); }
std::vector<uint16_t> typed(const std::string& text) {
  std::vector<uint16_t> keys;
  for (char c : text) keys.push_back(ch(c));
  return keys;
}

// One row of a table: the field before, the keys, and the field after. start and text need room
// for their ending zero in run's 32 bytes, and lastResult is the answer to the last key alone, as
// with Down then Up, which expects EDIT_UP.
struct Case {
  const char* what;
  const char* start;
  int caret;
  int maxLen;
  std::vector<uint16_t> keys;
  const char* text;
  int caretAfter;
  int lastResult;
};

using Handler = int (*)(char*, uint16_t, int16_t&, int);

// Plays every case on a fresh buffer, so both handlers answer to the same checks; what names the
// case in a failure.
void run(Handler handler, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // All zeros to begin with, which the check of the tail further down counts on.
    char buffer[32] = {};
    std::strcpy(buffer, c.start);
    int16_t caret = static_cast<int16_t>(c.caret);
    int result = -1;
    for (uint16_t key : c.keys) result = handler(buffer, key, caret, c.maxLen);
    EXPECT_STREQ(buffer, c.text) << c.what;
    EXPECT_EQ(caret, c.caretAfter) << c.what;
    EXPECT_EQ(result, c.lastResult) << c.what;
    // From the ending zero to the end of the buffer nothing may remain. Backspace turning "ABC"
    // into "AC" must leave byte 2 zero, and a ninth letter must not land in byte 8. An ASSERT here
    // leaves run, so later cases of the table are then not tried.
    for (size_t i = std::strlen(buffer); i < sizeof buffer; ++i)
      ASSERT_EQ(buffer[i], 0) << c.what << ": byte " << i << " after the text";
  }
}

// Typing replaces the character under the caret, and the caret then stops on the last place: with
// a limit of 8 the eighth letter leaves it at 7, so the ninth, I, overwrites H. Right can still
// take it on to 8.
TEST(EditKeyNameTest, LettersAndDigitsInCapitalsOnly) {
  run(editKeyName,
      {
          {"typing into an empty name", "", 0, 8, typed("ab1"), "AB1", 3, EDIT_CONTINUE},
          {"nine letters into eight", "", 0, 8, typed("abcdefghi"), "ABCDEFGI", 7, EDIT_CONTINUE},
          {"space and dot ignored", "AB", 2, 8, typed(" ."), "AB", 2, EDIT_CONTINUE},
          {"other characters ignored", "AB", 1, 8, typed("_-*"), "AB", 1, EDIT_CONTINUE},
          {"overtyping in the middle", "ABCD", 1, 8, typed("x"), "AXCD", 2, EDIT_CONTINUE},
          {"backspace at the start", "AB", 0, 8, {KEYCODE_BACKSPACE}, "AB", 0, EDIT_CONTINUE},
          {"backspace removes before the caret",
           "ABC",
           2,
           8,
           {KEYCODE_BACKSPACE},
           "AC",
           1,
           EDIT_CONTINUE},
          {"delete at the end", "AB", 2, 8, {KEYCODE_DELETE}, "AB", 2, EDIT_CONTINUE},
          {"delete at the caret", "ABC", 0, 8, {KEYCODE_DELETE}, "BC", 0, EDIT_CONTINUE},
          {"left at the start", "AB", 0, 8, {KEYCODE_LEFT}, "AB", 0, EDIT_CONTINUE},
          {"right at the end", "AB", 2, 8, {KEYCODE_RIGHT}, "AB", 2, EDIT_CONTINUE},
          {"left and right",
           "ABC",
           2,
           8,
           {KEYCODE_LEFT, KEYCODE_LEFT, KEYCODE_RIGHT},
           "ABC",
           1,
           EDIT_CONTINUE},
          {"up", "AB", 1, 8, {KEYCODE_UP}, "AB", 1, EDIT_UP},
          {"down", "AB", 1, 8, {KEYCODE_DOWN}, "AB", 1, EDIT_DOWN},
          {"esc keeps what was typed", "", 0, 8, {ch('q'), KEYCODE_ESC}, "Q", 1, EDIT_CANCEL},
          {"enter", "AB", 2, 8, {KEYCODE_ENTER}, "AB", 2, EDIT_ACCEPT},
          {"a key without a character", "AB", 1, 8, {0x3B00}, "AB", 1, EDIT_CONTINUE},
          // Right takes the caret behind the last character of a full name; a
          // character typed there is refused rather than make the name longer.
          {"full name, caret at its end",
           "ABCDEFGH",
           7,
           8,
           {KEYCODE_RIGHT, ch('z')},
           "ABCDEFGH",
           8,
           EDIT_CONTINUE},
      });
}

// The same editing without the filter: space, dot and the byte 0xA0 go in unchanged, while a code
// whose low byte is 0, such as 0x3C00, types nothing. Twenty-five letters into 24 end with y in
// place of x and the caret at 23.
TEST(EditKeyTextTest, AnyCharacterAsItIs) {
  run(editKeyText,
      {
          {"case kept", "", 0, 24, typed("Glider Gun."), "Glider Gun.", 11, EDIT_CONTINUE},
          {"a Cyrillic letter", "", 0, 24, {0x00A0 | 0x2000}, "\xA0", 1, EDIT_CONTINUE},
          {"twenty-five into twenty-four", "", 0, 24, typed("abcdefghijklmnopqrstuvwxy"),
           "abcdefghijklmnopqrstuvwy", 23, EDIT_CONTINUE},
          {"a function key does nothing", "ab", 1, 24, {0x3C00}, "ab", 1, EDIT_CONTINUE},
          {"backspace", "ab", 1, 24, {KEYCODE_BACKSPACE}, "b", 0, EDIT_CONTINUE},
          {"up and down", "ab", 2, 24, {KEYCODE_DOWN, KEYCODE_UP}, "ab", 2, EDIT_UP},
          {"esc", "ab", 2, 24, {KEYCODE_ESC}, "ab", 2, EDIT_CANCEL},
          {"full line, caret at its end", "abcdefghijklmnopqrstuvwx", 24, 24, typed("z"),
           "abcdefghijklmnopqrstuvwx", 24, EDIT_CONTINUE},
      });
}

class EditLineTest : public FilesTest {};

// Goes from the character to its scan code and Shift state, then to the key code, with no other
// modifier set.
uint16_t bios(char c) {
  uint8_t scan;
  bool shift;
  platform::keyForCharacter(c, &scan, &shift);
  return platform::biosCodeFor(scan, false, platform::KeyModifiers{shift});
}

// The first run puts Up between a letter and a digit to show that the entry goes on after it; the
// letters come out as capitals.
TEST_F(EditLineTest, ReadsTheKeyboardServiceUntilEnterOrEscAndLeavesTheFieldBlank) {
  cursorShutdown();  // the keys go to the keyboard service
  struct Run {
    std::vector<std::pair<uint8_t, uint16_t>> keys;
    const char* text;
    int result;
  } runs[] = {
      {{{0x1E, bios('a')}, {0x48, KEYCODE_UP}, {0x02, bios('1')}, {0x1C, KEYCODE_ENTER}},
       "A1",
       EDIT_ACCEPT},
      {{{0x30, bios('b')}, {0x01, KEYCODE_ESC}}, "B", EDIT_CANCEL},
  };
  for (const Run& r : runs) {
    for (auto [scan, code] : r.keys) {
      harness::wait(200);
      harness::press(scan, scan == 0x48, code);
    }
    char text[9] = {};
    EXPECT_EQ(editLine(text, 11, 6, 8, 144, 0), r.result);
    EXPECT_STREQ(text, r.text);
    // Column 11 and row 6 are 88 and 48 in pixels at 8 to a cell, and eight characters make the
    // field 64 wide; all of it must read 0 again.
    for (int y = 48; y < 56; ++y)
      for (int x = 88; x < 88 + 64; ++x) ASSERT_EQ(harness::pixel(x, y), 0) << x << "," << y;
  }
}

}  // namespace
