// Where everything stands on the 320 by 200 screen: the editor's buttons, the
// field, the speed indicator, the dialogs and their answers, the file
// selector, the description window and the slot previews. The program places
// its buttons and hit areas from here, mklib draws the pictures to fit, and the
// tests click at these places (tests/e2e through the build's layout.bash and
// layout.json, written by tests/layout_points.cpp).
// Moving a button is one edit here.
#pragma once

#include <string_view>

namespace layout {

struct Place {
  int id;            // the button's index in its panel (files/file_selector.cpp)
  const char* name;  // picture stem ("load" for "load.img" and "load.put")
  int x, y;
};

// The editor's picture buttons: a picture stem ("run" for "run.img" and
// "run.put") and its corner. Which button each is and what it does is its row
// in editor/editor_buttons.cpp.
struct ButtonPicture {
  const char* stem;
  int x, y;
};
inline constexpr ButtonPicture EDITOR_PICTURES[] = {
    {"run", 265, 14},  {"step", 265, 27},  {"exit", 265, 105},    {"backstep", 265, 40},
    {"clrs", 76, 185}, {"l", 139, 185},    {"m", 154, 185},       {"s", 169, 185},
    {"file", 265, 53}, {"clear", 265, 66}, {"cut", 265, 79},      {"paste", 288, 79},
    {"about", 265, 1}, {"psp", 265, 92},   {"l_scrol", 264, 125}, {"r_scrol", 308, 125},
};

// The picture of that stem, nullptr when the panel has none.
constexpr const ButtonPicture* editorPicture(std::string_view stem) {
  for (const ButtonPicture& p : EDITOR_PICTURES)
    if (p.stem == stem) return &p;
  return nullptr;
}

// The neighbour toggles 0..7 around the centre cell, which sits between them.
inline constexpr int TOGGLE_X[8] = {267, 267, 267, 283, 283, 299, 299, 299};
inline constexpr int TOGGLE_Y[8] = {154, 168, 182, 154, 182, 154, 168, 182};
inline constexpr int CENTRE_X = 283, CENTRE_Y = 168;

// The survival row sits one pixel right of the birth row at digit 1.
inline constexpr int BIRTH_X[9] = {201, 207, 214, 221, 228, 235, 242, 249, 256};
inline constexpr int SURVIVAL_X[9] = {201, 208, 214, 221, 228, 235, 242, 249, 256};
inline constexpr int BIRTH_Y = 180, SURVIVAL_Y = 188;

inline constexpr int SPEED_X = 279, SPEED_Y = 129;

// Scheme squares: column k % 8, row k / 8.
inline constexpr int SWATCH_X[8] = {5, 12, 19, 26, 33, 40, 47, 54};
inline constexpr int SWATCH_Y[2] = {185, 192};
inline constexpr int SWATCH_SIZE = 5;

// The black field area; its cells start at (FIELD_X1, FIELD_Y1) and cover
// FIELD_CELL_PIXELS columns at every size.
inline constexpr int FIELD_X1 = 6, FIELD_Y1 = 11, FIELD_X2 = 262, FIELD_Y2 = 173;
inline constexpr int FIELD_CELL_PIXELS = 256;
// The strip above the field on which the pattern name is written.
inline constexpr int NAME_X1 = 80, NAME_Y1 = 0, NAME_X2 = 180, NAME_Y2 = 11;

// Dialogs: the plank's place, then its yes and no buttons.
struct Dialog {
  const char* plank;
  int x, y, yesX, yesY, noX, noY;
};
inline constexpr Dialog QUIT = {"wq_plank.img", 30, 30, 51, 90, 160, 90};
inline constexpr Dialog UPDATE = {"update.img", 30, 30, 51, 90, 160, 90};
inline constexpr Dialog RESTORE = {"restore.img", 30, 30, 51, 90, 160, 90};
inline constexpr Dialog OVERWRITE = {"ow_plank.img", 40, 20, 61, 80, 170, 80};
inline constexpr int OVERWRITE_NAME_X = 111, OVERWRITE_NAME_Y = 52;  // 8 cells, 255 on 0
inline constexpr int SAVE_AS_X = 32, SAVE_AS_Y = 20;
inline constexpr int SAVE_AS_NAME_X = 88, SAVE_AS_NAME_Y = 48;  // 8 cells and the caret
inline constexpr int NOTICE_X = 32, NOTICE_Y = 20;
// The box of OUT OF MEMORY and DISK PROBLEM, drawn in colour 144 with text in it.
inline constexpr int MESSAGE_X1 = 32, MESSAGE_Y1 = 20, MESSAGE_X2 = 256, MESSAGE_Y2 = 68;

// The file selector's window, its four buttons (save 0, load 1, down 2, up 3)
// and its rows of names.
inline constexpr int FILES_X = 83, FILES_Y = 14;
inline constexpr Place FILE_BUTTONS[] = {
    {1, "load", 90, 20}, {0, "save", 143, 20}, {2, "down", 90, 150}, {3, "up", 143, 150}};
inline constexpr int FILE_ROWS = 13, FILE_ROW_X = 88, FILE_ROW_WIDTH = 80, FILE_ROW_HEIGHT = 8;
constexpr int fileRowY(int r) { return 8 * (r + 5); }

inline constexpr int DESCR_X = 16, DESCR_Y = 24;
// Lines drawn into the window picture at (16, 32 + 8 i); the editor's band
// covers 25 cells from screen x 32.
inline constexpr int DESCR_TEXT_X = 16, DESCR_TEXT_Y = 32, DESCR_BAND_CELLS = 25;

// The slot screen: sixteen previews of 64 by 40 pixels, four to a column.
inline constexpr int SLOT_WIDTH = 64, SLOT_HEIGHT = 40;
constexpr int slotX(int k) { return FIELD_X1 + SLOT_WIDTH * (k / 4); }
constexpr int slotY(int k) { return FIELD_Y1 + SLOT_HEIGHT * (k % 4); }

}  // namespace layout
