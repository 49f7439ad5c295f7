#include "editor/editor_screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/blocks.h"
#include "gfx/layout.h"
#include "gfx/picture_set.h"
#include "gfx/slide.h"
#include "res/library.h"
#include "state/report.h"

Button editorButtons[EDITOR_BUTTON_COUNT] = {};
Button speedPictures[4] = {};
uint8_t schemePalettes[SCHEME_COUNT][SCHEME_SLOT_BYTES] = {};

namespace {

uint8_t* fontBlock = nullptr;

void loadPair(Button* button, const char* stem, int x, int y) {
  char name[48];
  std::snprintf(name, sizeof name, "%s.img", stem);
  loadButton(button, name, x, y);
  std::snprintf(name, sizeof name, "%s.put", stem);
  loadButtonDown(button, name);
}

// A row's normal face, which gives the button its area, and its pressed face
// where it has one.
void loadUp(const EditorButton& b) {
  char name[48];
  std::snprintf(name, sizeof name, "%s.img", b.picture.stem);
  loadButton(&editorButtons[b.id], name, b.picture.x, b.picture.y);
}
void loadDown(const EditorButton& b) {
  if (b.faces != Faces::Both) return;
  char name[48];
  std::snprintf(name, sizeof name, "%s.put", b.picture.stem);
  loadButtonDown(&editorButtons[b.id], name);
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
  for (int i = 0; i < 4; ++i)
    loadButton(&speedPictures[i], speedNames[i], layout::SPEED_X, layout::SPEED_Y);

  // The buttons before the rule panel (run, step, exit, back step, clrs and the
  // three sizes): their normal pictures, then the pressed ones.
  char name[32];
  for (const EditorButton& b : editorButtonTable())
    if (b.picture.stem && b.id < FIRST_NEIGHBOUR_BUTTON) loadUp(b);
  for (const EditorButton& b : editorButtonTable())
    if (b.picture.stem && b.id < FIRST_NEIGHBOUR_BUTTON) loadDown(b);

  Button& first = editorButtons[FIRST_NEIGHBOUR_BUTTON];
  loadPair(&first, "cell", layout::TOGGLE_X[0], layout::TOGGLE_Y[0]);
  for (int k = 1; k < 8; ++k) {
    Button& toggle = editorButtons[FIRST_NEIGHBOUR_BUTTON + k];
    toggle = first;  // the same two pictures, at its own place
    setButtonArea(&toggle, layout::TOGGLE_X[k], layout::TOGGLE_Y[k], first.right - first.left,
                  first.bottom - first.top);
  }

  for (int d = 0; d <= 8; ++d) {
    std::snprintf(name, sizeof name, "%d_b", d);
    loadDigit(&editorButtons[FIRST_DIGIT_BUTTON + d], name, layout::BIRTH_X[d], layout::BIRTH_Y);
  }
  for (int d = 0; d <= 8; ++d) {
    std::snprintf(name, sizeof name, "%d_s", d);
    loadDigit(&editorButtons[FIRST_DIGIT_BUTTON + 9 + d], name, layout::SURVIVAL_X[d],
              layout::SURVIVAL_Y);
  }

  for (const EditorButton& b : editorButtonTable()) {
    if (!b.picture.stem || b.id < FIRST_NEIGHBOUR_BUTTON) continue;
    loadUp(b);
    loadDown(b);
  }

  // A scheme missing from the library leaves its slot as it was (black).
  for (int k = 0; k < SCHEME_COUNT; ++k) {
    std::snprintf(name, sizeof name, k + 1 < 10 ? "0%d.pal" : "%d.pal", k + 1);
    loadEntryInto(name, 1, schemePalettes[k], SCHEME_SLOT_BYTES);
  }
  for (int k = 0; k < SCHEME_COUNT; ++k)
    setButtonArea(&editorButtons[FIRST_SCHEME_BUTTON + k], layout::SWATCH_X[k % 8],
                  layout::SWATCH_Y[k / 8], layout::SWATCH_SIZE, layout::SWATCH_SIZE);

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
