#include "editor/editor_screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gfx/picture_set.h"
#include "gfx/slide.h"
#include "res/library.h"
#include "engine/blocks.h"
#include "state/fatal.h"

Button editorButtons[EDITOR_BUTTON_COUNT] = {};
Button speedPictures[4] = {};
uint8_t schemePalettes[SCHEME_COUNT][SCHEME_SLOT_BYTES] = {};
const uint8_t schemeCellColour[SCHEME_COUNT] = {144, 146, 147, 152, 153, 151, 155, 156,
                                                150, 148, 154, 158, 149, 145, 157, 159};

namespace {

uint8_t* fontBlock = nullptr;

struct Placed {
  const char* stem;
  int x, y;
};

// Buttons 0 to 7: run, step, exit, back step, clrs, large, medium, small.
const Placed topButtons[8] = {{"run", 265, 14},  {"step", 265, 27}, {"exit", 265, 105},
                              {"backstep", 265, 40}, {"clrs", 76, 185}, {"l", 139, 185},
                              {"m", 154, 185},   {"s", 169, 185}};

const int neighbourLefts[8] = {267, 267, 267, 283, 283, 299, 299, 299};
const int neighbourTops[8] = {154, 168, 182, 154, 182, 154, 168, 182};

// The survival row sits one pixel right of the birth row at digit 1.
const int birthLefts[9] = {201, 207, 214, 221, 228, 235, 242, 249, 256};
const int survivalLefts[9] = {201, 208, 214, 221, 228, 235, 242, 249, 256};

// Buttons 34 to 42, 39 being the empty record.
const Placed sideButtons[9] = {{"file", 265, 53},  {"clear", 265, 66},  {"cut", 265, 79},
                               {"paste", 288, 79}, {"about", 265, 1},   {nullptr, 0, 0},
                               {"psp", 265, 92},   {"l_scrol", 264, 125}, {"r_scrol", 308, 125}};

const int schemeLefts[8] = {5, 12, 19, 26, 33, 40, 47, 54};

void loadPair(Button* button, const char* stem, int x, int y) {
  char name[48];
  std::snprintf(name, sizeof name, "%s.img", stem);
  loadButton(button, name, x, y);
  std::snprintf(name, sizeof name, "%s.put", stem);
  loadButtonDown(button, name);
}

void loadDigit(Button* button, const char* stem, int x, int y) {
  loadPair(button, stem, x, y);
  recolourImage(button->upImage, 254, 0);
  recolourImage(button->downImage, 254, 0);
}

// The picture set holds 36 pictures back to back; each must lie wholly inside
// the entry, or the font counts as not delivered.
void loadFontGlyphs() {
  int status = 0;
  size_t size = 0;
  fontBlock = loadEntry("eng_font.img", 1, &status, &size);
  if (status != LOAD_OK || !fontBlock) outOfMemory();
  // Every glyph must lie inside the entry, its size counted in full: a record
  // whose 16-bit size wraps would otherwise pass and be drawn from past its end.
  if (indexPictureSet(fontBlock, size, fontGlyphs, FONT_GLYPH_COUNT) != 1) {
    std::free(fontBlock);
    fontBlock = nullptr;
    outOfMemory();
  }
}

}  // namespace

void loadEditorButtons() {
  static const char* const speedNames[4] = {"100.img", "75.img", "50.img", "25.img"};
  for (int i = 0; i < 4; ++i) loadButton(&speedPictures[i], speedNames[i], 279, 129);

  char name[32];
  for (int id = 0; id < 8; ++id) {
    std::snprintf(name, sizeof name, "%s.img", topButtons[id].stem);
    loadButton(&editorButtons[id], name, topButtons[id].x, topButtons[id].y);
  }
  for (int id = 0; id < 8; ++id) {
    if (id == CLRS_BUTTON) continue;  // shown as a swatch when off, never pressed
    std::snprintf(name, sizeof name, "%s.put", topButtons[id].stem);
    loadButtonDown(&editorButtons[id], name);
  }

  Button& first = editorButtons[FIRST_NEIGHBOUR_BUTTON];
  loadPair(&first, "cell", neighbourLefts[0], neighbourTops[0]);
  for (int k = 1; k < 8; ++k) {
    Button& toggle = editorButtons[FIRST_NEIGHBOUR_BUTTON + k];
    toggle = first;  // the same two pictures, at its own place
    setButtonArea(&toggle, neighbourLefts[k], neighbourTops[k], first.right - first.left,
                  first.bottom - first.top);
  }

  for (int d = 0; d <= 8; ++d) {
    std::snprintf(name, sizeof name, "%d_b", d);
    loadDigit(&editorButtons[FIRST_DIGIT_BUTTON + d], name, birthLefts[d], 180);
  }
  for (int d = 0; d <= 8; ++d) {
    std::snprintf(name, sizeof name, "%d_s", d);
    loadDigit(&editorButtons[FIRST_DIGIT_BUTTON + 9 + d], name, survivalLefts[d], 188);
  }

  for (int i = 0; i < 9; ++i)
    if (sideButtons[i].stem)
      loadPair(&editorButtons[FILE_BUTTON + i], sideButtons[i].stem, sideButtons[i].x,
               sideButtons[i].y);

  // A scheme missing from the library leaves its slot as it was (black).
  for (int k = 0; k < SCHEME_COUNT; ++k) {
    std::snprintf(name, sizeof name, k + 1 < 10 ? "0%d.pal" : "%d.pal", k + 1);
    loadEntryInto(name, 1, schemePalettes[k], SCHEME_SLOT_BYTES);
  }
  for (int k = 0; k < SCHEME_COUNT; ++k)
    setButtonArea(&editorButtons[FIRST_SCHEME_BUTTON + k], schemeLefts[k % 8],
                  k < 8 ? 185 : 192, 5, 5);

  loadFontGlyphs();
}

void showWorkPanel() {
  loadEntryInto("wk_pnl.img", 1, screenBlock, SCREEN_BLOCK_BYTES);
  slideUp(screenBuffer(), 2);
}

void resetEditorScreen() {
  std::memset(editorButtons, 0, sizeof editorButtons);
  std::memset(speedPictures, 0, sizeof speedPictures);
  std::memset(schemePalettes, 0, sizeof schemePalettes);
  std::free(fontBlock);
  fontBlock = nullptr;
  for (const Image*& glyph : fontGlyphs) glyph = nullptr;
}
