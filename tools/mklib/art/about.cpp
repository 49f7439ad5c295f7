// "f1.img": the about screen, a steel plate with the name in cells, a short
// credit and the function keys with what each one does.
#include <string>

#include "art/palette.h"
#include "art/pictures.h"
#include "art/text.h"

namespace art {
namespace {

void keycap(Canvas& c, int x, int y, int w, const std::string& label, bool used) {
  fill(c, x, y, x + w - 1, y + 10, col::steel(used ? 12 : 8));
  bevel(c, x, y, x + w - 1, y + 10, col::steel(used ? 15 : 11), col::steel(used ? 5 : 4));
  paintTextCentred(c, x + 1, x + w - 2, y + 2, label, used ? col::INK : col::steel(4), Font::Label);
}

struct KeyLine {
  const char* key;
  const char* what;
  bool used;
};

// The keys with Ctrl share the last line; Ctrl+Shift+Z redoes too, and
// Ctrl+Shift+R makes the soup denser, which the manual tells.
constexpr KeyLine CTRL_KEYS[] = {
    {"CTRL+Z", "UNDO", true},
    {"CTRL+Y", "REDO", true},
    {"CTRL+R", "SOUP", true},
};

constexpr KeyLine KEYS[] = {
    {"F1", "THIS SCREEN", true},
    {"F2", "SAVE THE PATTERN", true},
    {"F3", "MUSIC ON / OFF", true},
    {"F7", "KEEP THE FIELD AFTER A RUN", true},
    {"F8", "IDLE WHEN THE FIELD IS STABLE", true},
    {"F9", "PAUSE", true},
    {"F10", "QUIT", true},
};

}  // namespace

Canvas aboutScreen() {
  Canvas c(320, 200);
  raisedPlate(c, 0, 0, 319, 199, 61);
  rivet(c, 5, 5);
  rivet(c, 312, 5);
  rivet(c, 5, 192);
  rivet(c, 312, 192);

  // The name, in the cells the title grows it from, on a dark well.
  const std::string name = "COLONY";
  const int w = cellWordWidth(name);
  sunkenWell(c, 10, 9, 309, 52, col::INK);
  fill(c, 11, 10, 308, 51, col::lcd(0));
  paintCellWord(c, (320 - w) / 2, 14, name);

  auto centred = [&](int y, const std::string& text, uint8_t colour) {
    const int x = (320 - textWidth(text, Font::Label)) / 2;
    paintEngraved(c, x, y, text, colour, col::steel(11), Font::Label);
  };
  centred(58, "AN EDITOR AND PLAYER FOR LIFE", col::INK);
  centred(68, "AND OTHER LIFE-LIKE RULES", col::INK);

  // The keys, on a recessed panel.
  sunkenWell(c, 40, 76, 279, 177, col::steel(6));
  int y = 79;
  for (const KeyLine& k : KEYS) {
    // The keys that do nothing are greyed out on purpose, as a disabled key is.
    keycap(c, 48, y, 34, k.key, k.used);
    paintEngraved(c, 90, y + 2, k.what, k.used ? col::INK : col::steel(4),
                  col::steel(k.used ? 9 : 7), Font::Label);
    y += 12;
  }
  for (int i = 0; i < 3; ++i) {
    const KeyLine& k = CTRL_KEYS[i];
    keycap(c, 48 + 74 * i, y, 38, k.key, true);
    paintEngraved(c, 48 + 74 * i + 42, y + 2, k.what, col::INK, col::steel(9), Font::Label);
  }

  centred(181, "ART, MUSIC AND CODE BY THE COLONY PROJECT", col::INK);
  const std::string press = "PRESS ANY KEY";
  paintText(c, (320 - textWidth(press, Font::Caption)) / 2, 191, press, col::INK, Font::Caption);
  return c;
}

}  // namespace art
