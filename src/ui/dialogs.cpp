#include "ui/dialogs.h"

#include <cstring>

#include "engine/blocks.h"
#include "gfx/font.h"
#include "gfx/layout.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "input/ticks.h"
#include "platform/platform.h"
#include "state/state.h"
#include "ui/glyph_text.h"
#include "ui/panel.h"
#include "ui/text_entry.h"

namespace {

// A window: its panel picture, the screen under it and up to two answers.
struct Dialog {
  Button panel = {};
  Button saved = {};
  Button answers[2] = {};
  int answerCount = 0;
};

void openDialog(Dialog& d, const char* picture, int x, int y) {
  loadButton(&d.panel, picture, x, y);
  saveScreenArea(&d.saved, d.panel.left, d.panel.top, d.panel.right, d.panel.bottom);
  drawButtonUp(&d.panel);
}

// A question: the plank and its yes and no buttons.
void openDialog(Dialog& d, const layout::Dialog& place) {
  openDialog(d, place.plank, place.x, place.y);
  loadButton(&d.answers[0], "yes.img", place.yesX, place.yesY);
  loadButton(&d.answers[1], "no.img", place.noX, place.noY);
  d.answerCount = 2;
}

void closeDialog(Dialog& d) {
  drawButtonUp(&d.saved);
  for (int i = 0; i < d.answerCount; ++i) releaseButton(&d.answers[i]);
  releaseButton(&d.panel);
  releaseButton(&d.saved);
}

// 0 yes, 1 no or PANEL_CANCEL; a click beside both is not an answer. The
// answer's button is drawn up once more as it is taken.
int ask(Dialog& d) {
  // The question may stand over the field (F2 asks while editing is on): the
  // press that answers it paints nothing.
  const int16_t savedEdit = editEnabled;
  editEnabled = 0;
  int choice;
  do choice = pollPanel(d.answers, 2);
  while (choice != 0 && choice != 1 && choice != PANEL_CANCEL);
  if (choice != PANEL_CANCEL) drawButtonUp(&d.answers[choice]);
  // The answering click ends here, released: it never reaches the field.
  while (leftHeld && inputActive) platform::poll();
  editEnabled = savedEdit;
  return choice;
}

}  // namespace

void showPatternName(const char* name) {
  drawButtonUp(&nameStrip);
  int len = static_cast<int>(std::strlen(name));
  drawGlyphText((32 - len) / 2, 0, name);
}

int askFileName(char* buffer) {
  Dialog d;
  openDialog(d, "sa_plank.img", layout::SAVE_AS_X, layout::SAVE_AS_Y);
  int result = editLine(buffer, layout::SAVE_AS_NAME_X / 8, layout::SAVE_AS_NAME_Y / 8, 8, 144, 0);
  closeDialog(d);
  return result;
}

int confirmOverwrite(const char* name) {
  Dialog d;
  openDialog(d, layout::OVERWRITE);
  hideCursor();
  drawText(layout::OVERWRITE_NAME_X, layout::OVERWRITE_NAME_Y, name, 255, 0);
  showCursor();
  startCursor();  // the name entry before it stopped the input handlers
  int answer = ask(d) == 0 ? 1 : 0;
  waitTicks(2);
  stopCursor();
  closeDialog(d);
  return answer;
}

int askSaveChanges() {
  InputLayerAsFound input;  // a file dropped during the F9 pause is asked about too
  Dialog d;
  openDialog(d, layout::UPDATE);
  int choice = ask(d);
  waitTicks(2);
  closeDialog(d);
  return choice == 0 ? SAVE_CHANGES_YES : choice == 1 ? SAVE_CHANGES_NO : SAVE_CHANGES_BACK;
}

int askRestore() {
  Dialog d;
  openDialog(d, layout::RESTORE);
  int choice;
  do choice = ask(d);
  while (choice == PANEL_CANCEL);
  waitTicks(2);
  closeDialog(d);
  return choice == 0 ? 1 : 0;
}

int confirmUpdate(bool (*save)()) {
  // The save runs once the question is gone, so that a name entry or a DISK
  // PROBLEM screen it brings stands on the editor's screen.
  if (askSaveChanges() == SAVE_CHANGES_YES) return save() ? 1 : 0;
  return 1;
}
