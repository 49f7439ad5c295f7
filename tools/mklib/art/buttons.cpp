// The button faces: bevelled steel keys whose pressed face sinks (the bevel
// turns over, the face darkens and the label moves down and right by one
// pixel), the rule panel's lamps and the rule digits.
#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "art/palette.h"
#include "art/pictures.h"
#include "art/text.h"

namespace art {
namespace {

struct Icon {
  int width;
  const char* rows[7];
};

// Button symbols, 7 rows; '#' takes the symbol's colour.
const Icon RUN_ICON = {5, {"#....", "##...", "###..", "####.", "###..", "##...", "#...."}};
const Icon STEP_ICON = {
    7, {"#....##", "##...##", "###..##", "####.##", "###..##", "##...##", "#....##"}};
const Icon BACK_ICON = {
    7, {"##....#", "##...##", "##..###", "##.####", "##..###", "##...##", "##....#"}};
const Icon FILE_ICON = {
    7, {"###....", "#######", "#######", "#######", "#######", "#######", "......."}};
const Icon CLEAR_ICON = {
    7, {"##...##", "###.###", ".#####.", "..###..", ".#####.", "###.###", "##...##"}};
const Icon DESCR_ICON = {6, {"####..", "#..##.", "#....#", "#.##.#", "#....#", "#.##.#", "######"}};
const Icon EXIT_ICON = {
    7, {"...#...", ".#.#.#.", "#..#..#", "#..#..#", "#.....#", ".#...#.", "..###.."}};
const Icon ABOUT_ICON = {6, {".####.", "##..##", "...##.", "..##..", "..##..", "......", "..##.."}};
const Icon LEFT_ICON = {4, {"...#", "..##", ".###", "####", ".###", "..##", "...#"}};
const Icon RIGHT_ICON = {4, {"#...", "##..", "###.", "####", "###.", "##..", "#..."}};
const Icon DOWN_ICON = {
    7, {".......", "#######", ".#####.", "..###..", "...#...", ".......", "......."}};
const Icon UP_ICON = {
    7, {".......", "...#...", "..###..", ".#####.", "#######", ".......", "......."}};
const Icon YES_ICON = {
    7, {"......#", ".....##", "#...##.", "##.##..", ".###...", "..#....", "......."}};
const Icon NO_ICON = {6, {"##..##", "######", ".####.", ".####.", "######", "##..##", "......"}};

void paintIcon(Canvas& c, int x, int y, const Icon& icon, uint8_t colour, uint8_t shadow) {
  for (int pass = 0; pass < 2; ++pass)
    for (int r = 0; r < 7; ++r)
      for (int i = 0; i < icon.width; ++i)
        if (icon.rows[r][i] == '#') {
          if (pass == 0) c.set(x + i + 1, y + r + 1, shadow);
          else c.set(x + i, y + r, colour);
        }
}

// The key itself: a vertical sheen on the up face, a flat darker face when
// pressed, and the bevel turned over.
Canvas blankKey(int w, int h, bool pressed) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y) {
    const int shade = pressed ? 8 - (y * 2 >= h ? 1 : 0) : 12 - (y * 3) / h;
    hline(c, 0, w - 1, y, col::steel(shade));
  }
  if (pressed) {
    bevel(c, 0, 0, w - 1, h - 1, col::steel(2), col::steel(10));
    hline(c, 1, w - 2, 1, col::steel(5));
    vline(c, 1, 1, h - 2, col::steel(5));
  } else {
    bevel(c, 0, 0, w - 1, h - 1, col::steel(15), col::steel(3));
    c.set(w - 1, 0, col::steel(9));
    c.set(0, h - 1, col::steel(9));
  }
  return c;
}

struct KeySpec {
  int width, height;
  const char* label;
  const Icon* icon;
  uint8_t iconColour;
  uint8_t labelColour;
};

Canvas key(const KeySpec& k, bool pressed) {
  Canvas c = blankKey(k.width, k.height, pressed);
  const int d = pressed ? 1 : 0;
  const int textY = (k.height - 7) / 2 + d;
  const uint8_t light = pressed ? col::steel(9) : col::steel(14);
  int left = 2, right = k.width - 3;
  if (k.icon != nullptr) {
    const bool alone = std::strlen(k.label) == 0;
    const int ix = alone ? (k.width - k.icon->width) / 2 : 4;
    paintIcon(c, ix + d, textY, *k.icon, k.iconColour, pressed ? col::steel(5) : col::steel(4));
    left = ix + k.icon->width + 2;
  }
  if (std::strlen(k.label) > 0) {
    const int w = textWidth(k.label, Font::Label);
    const int x = left + (right - left + 1 - w) / 2 + d;
    paintEngraved(c, x, textY, k.label, k.labelColour, light, Font::Label);
  }
  return c;
}

const std::map<std::string, KeySpec>& keys() {
  static const std::map<std::string, KeySpec> table = {
      {"about", {52, 11, "ABOUT", &ABOUT_ICON, col::blue(9), col::INK}},
      {"run", {52, 11, "RUN", &RUN_ICON, col::green(4), col::INK}},
      {"step", {52, 11, "STEP", &STEP_ICON, col::amber(9), col::INK}},
      {"backstep", {52, 11, "BACK", &BACK_ICON, col::amber(9), col::INK}},
      {"file", {52, 11, "FILE", &FILE_ICON, col::brass(9), col::INK}},
      {"clear", {52, 11, "CLEAR", &CLEAR_ICON, col::red(3), col::INK}},
      {"cut", {21, 11, "CUT", nullptr, 0, col::INK}},
      {"paste", {29, 11, "PASTE", nullptr, 0, col::INK}},
      {"psp", {52, 11, "DESCR", &DESCR_ICON, col::blue(7), col::INK}},
      {"exit", {52, 11, "EXIT", &EXIT_ICON, col::red(3), col::red(1)}},
      {"l", {13, 12, "L", nullptr, 0, col::INK}},
      {"m", {13, 12, "M", nullptr, 0, col::INK}},
      {"s", {13, 12, "S", nullptr, 0, col::INK}},
      {"l_scrol", {11, 17, "", &LEFT_ICON, col::INK, col::INK}},
      {"r_scrol", {11, 17, "", &RIGHT_ICON, col::INK, col::INK}},
      {"load", {26, 12, "LOAD", nullptr, 0, col::INK}},
      {"save", {26, 12, "SAVE", nullptr, 0, col::INK}},
      {"down", {26, 12, "", &DOWN_ICON, col::INK, col::INK}},
      {"up", {26, 12, "", &UP_ICON, col::INK, col::INK}},
  };
  return table;
}

// A neighbour toggle: raised with its lamp lit while the position counts,
// sunk with the lamp dark while it does not.
Canvas toggle(bool pressed) {
  Canvas c = blankKey(14, 12, pressed);
  const int d = pressed ? 1 : 0;
  const int x = 5 + d, y = 4 + d;
  if (pressed) {
    fill(c, x, y, x + 3, y + 3, col::green(0));
    bevel(c, x - 1, y - 1, x + 4, y + 4, col::steel(4), col::steel(9));
    c.set(x, y, col::green(1));
  } else {
    fill(c, x, y, x + 3, y + 3, col::green(5));
    bevel(c, x - 1, y - 1, x + 4, y + 4, col::green(2), col::green(3));
    fill(c, x, y, x + 1, y, col::green(7));
    c.set(x, y + 1, col::green(7));
    fill(c, x + 2, y + 3, x + 3, y + 3, col::green(4));
  }
  return c;
}

// The rule digits' own numerals, 3 by 5 with open counters, so that 0, 6, 8
// and 9 keep a hole when they are lit.
const char* const RULE_NUMERALS[9][5] = {
    {".#.", "#.#", "#.#", "#.#", ".#."}, {".#.", "##.", ".#.", ".#.", "###"},
    {"##.", "..#", ".#.", "#..", "###"}, {"##.", "..#", ".#.", "..#", "##."},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "##.", "..#", "##."},
    {".##", "#..", "##.", "#.#", ".#."}, {"###", "..#", ".#.", ".#.", ".#."},
    {".#.", "#.#", ".#.", "#.#", ".#."},
};

// A rule digit: 5 by 7 with its ground in colour 254 (the program makes it
// black); a dim numeral while unset, a bright one on a glowing lamp while set.
Canvas digit(int n, bool pressed) {
  Canvas c(5, 7, col::DIGIT_GROUND);
  if (pressed) {
    fill(c, 0, 0, 4, 6, col::amber(4));
    bevel(c, 0, 0, 4, 6, col::amber(6), col::amber(2));
    // Rounded corners: the lamp sits in the black strip.
    for (int x : {0, 4})
      for (int y : {0, 6}) c.set(x, y, col::DIGIT_GROUND);
  }
  const uint8_t ink = pressed ? col::amber(15) : col::steel(6);
  for (int r = 0; r < 5; ++r)
    for (int i = 0; i < 3; ++i)
      if (RULE_NUMERALS[n][r][i] == '#') c.set(1 + i, 1 + r, ink);
  return c;
}

}  // namespace

const std::vector<std::string>& buttonStems() {
  static const std::vector<std::string> stems = [] {
    std::vector<std::string> s;
    for (const auto& [name, spec] : keys()) s.push_back(name);
    s.push_back("cell");
    for (int d = 0; d <= 8; ++d) s.push_back(std::to_string(d) + "_b");
    for (int d = 0; d <= 8; ++d) s.push_back(std::to_string(d) + "_s");
    return s;
  }();
  return stems;
}

Canvas buttonFace(const std::string& stem, bool pressed) {
  const auto& table = keys();
  if (auto it = table.find(stem); it != table.end()) return key(it->second, pressed);
  if (stem == "cell") return toggle(pressed);
  if (stem.size() == 3 && stem[0] >= '0' && stem[0] <= '8' && stem[1] == '_' &&
      (stem[2] == 'b' || stem[2] == 's'))
    return digit(stem[0] - '0', pressed);
  throw std::invalid_argument("no button face for " + stem);
}

Canvas colourCyclingButton() {
  // A key like the others, its face drawn in the cells' own colours 1..99,
  // so that it shows the current scheme and moves with the cycling.
  Canvas c(20, 12);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const int t = x * 98 * 3 / (c.width - 1) / 4 + y * 98 / (c.height - 1) / 4;
      c.set(x, y, static_cast<uint8_t>(1 + std::min(98, t)));
    }
  bevel(c, 0, 0, c.width - 1, c.height - 1, col::steel(15), col::steel(3));
  c.set(c.width - 1, 0, col::steel(9));
  c.set(0, c.height - 1, col::steel(9));
  return c;
}

Canvas colourCyclingButtonPressed() {
  // The same face sunk by one pixel under the turned-over bevel; the program
  // never draws it, but the archive keeps every button as a pair.
  const Canvas up = colourCyclingButton();
  Canvas c(up.width, up.height);
  for (int y = 1; y < c.height - 1; ++y)
    for (int x = 1; x < c.width - 1; ++x) c.set(x, y, up.get(x - 1, y - 1));
  bevel(c, 0, 0, c.width - 1, c.height - 1, col::steel(2), col::steel(10));
  return c;
}

Canvas speedPicture(int percent) {
  Canvas c(25, 9, col::lcd(0));
  // The figure glows on the glass; the per-cent sign has no glow, which would
  // fill the gaps between its dots and its stroke, and stands a pixel clear
  // of the figure's glow.
  const std::string figure = std::to_string(percent);
  const int w = textWidth(figure, Font::Label) + 2 + textWidth("%", Font::Label);
  const int x = (c.width - w) / 2;
  paintText(c, x + 1, 1, figure, col::amber(3), Font::Label);
  paintText(c, x, 1, figure, col::amber(13), Font::Label);
  paintText(c, x + textWidth(figure, Font::Label) + 2, 1, "%", col::amber(13), Font::Label);
  return c;
}

Canvas centreCell() {
  Canvas c(14, 12, col::INK);
  fill(c, 2, 2, 11, 9, col::amber(8));
  bevel(c, 1, 1, 12, 10, col::amber(13), col::amber(4));
  fill(c, 4, 4, 9, 7, col::amber(10));
  fill(c, 4, 4, 6, 5, col::amber(14));
  return c;
}

Canvas yesButton() {
  static const Icon* icon = &YES_ICON;
  return key({40, 14, "YES", icon, col::green(3), col::INK}, false);
}

Canvas noButton() {
  static const Icon* icon = &NO_ICON;
  return key({40, 14, "NO", icon, col::red(3), col::INK}, false);
}

}  // namespace art
