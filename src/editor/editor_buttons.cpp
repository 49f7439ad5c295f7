#include "editor/editor_buttons.h"

#include <string_view>

#include "editor/description.h"
#include "editor/editor_screen.h"
#include "editor/field_redraw.h"
#include "editor/field_size.h"
#include "editor/run_loop.h"
#include "editor/schemes.h"
#include "editor/speed.h"
#include "editor/step_buttons.h"
#include "editor/undo.h"
#include "life/field.h"
#include "state/state.h"
#include "ui/messages.h"
#include "ui/panel.h"

namespace {

void (*boundActions[EDITOR_BUTTON_COUNT])() = {};

void actAbove(int id) {
  if (boundActions[id]) boundActions[id]();
}

void run(int) {
  drawButtonDown(&editorButtons[RUN_BUTTON]);
  runLoop();
}

void changeFieldSize(int id) { switchFieldSize(id - LARGE_BUTTON); }

void clearField(int) {
  // The history stays as it is; the cleared cells are a change to the pattern.
  EditScope edit;
  blankFieldArea();
  clearCellRect(fieldOriginCol, fieldOriginRow, fieldWords, fieldRows);
  patternModified = 1;
}

// Editing is held off around the description window only, not the notice.
void describe(int) {
  if (patternUnlocked == 0) {
    showLockedNotice();
    return;
  }
  editEnabled = 0;
  editDescription();
  editEnabled = 1;
}

using enum Faces;
using enum Press;
using enum Editing;

// A stem that the layout lacks stops the build here.
constexpr layout::ButtonPicture picture(const char* stem) { return *layout::editorPicture(stem); }
constexpr layout::ButtonPicture NO_PICTURE = {nullptr, 0, 0};

constexpr EditorButton ROWS[] = {
    {RUN_BUTTON, 1, picture("run"), Both, Untracked, Kept, false, run},
    {STEP_BUTTON, 1, picture("step"), Both, Tracked, Kept, false, [](int) { singleStep(); }},
    {EXIT_BUTTON, 1, picture("exit"), Both, Tracked, OffFromPress, false, actAbove},
    {BACKSTEP_BUTTON, 1, picture("backstep"), Both, Tracked, Kept, false, [](int) { backStep(); }},
    // clrs shows the scheme's cell colour when cycling is off, never pressed.
    {CLRS_BUTTON, 1, picture("clrs"), UpOnly, Untracked, OffFromPress, true,
     [](int) { toggleColourCycling(); }},
    {LARGE_BUTTON, 1, picture("l"), Both, Tracked, OffFromPress, false, changeFieldSize},
    {MEDIUM_BUTTON, 1, picture("m"), Both, Tracked, OffFromPress, false, changeFieldSize},
    {SMALL_BUTTON, 1, picture("s"), Both, Tracked, OffFromPress, false, changeFieldSize},
    {FILE_BUTTON, 1, picture("file"), Both, Tracked, OffFromPress, false, actAbove},
    {CLEAR_BUTTON, 1, picture("clear"), Both, Tracked, Kept, false, clearField},
    {CUT_BUTTON, 1, picture("cut"), Both, Tracked, OffAfterTracking, false, actAbove},
    {PASTE_BUTTON, 1, picture("paste"), Both, Tracked, OffFromPress, false, actAbove},
    // The about screen holds editing off itself.
    {ABOUT_BUTTON, 1, picture("about"), Both, Tracked, Kept, false, actAbove},
    {DESCRIPTION_BUTTON, 1, picture("psp"), Both, Tracked, Kept, false, describe},
    {SLOWER_BUTTON, 1, picture("l_scrol"), Both, Tracked, Kept, true, [](int) { speedSlower(); }},
    {FASTER_BUTTON, 1, picture("r_scrol"), Both, Tracked, Kept, true, [](int) { speedFaster(); }},
    {FIRST_SCHEME_BUTTON, SCHEME_COUNT, NO_PICTURE, None, Untracked, Kept, true,
     [](int id) { selectColourScheme(id - FIRST_SCHEME_BUTTON); }},
};

// The ids are the panel's fixed numbers and the rows follow them, so that an
// id given to another button, or two ids exchanged, stops the build.
constexpr bool rowsFollowTheIds() {
  int next = 0;
  for (const EditorButton& b : ROWS) {
    if (b.id < next || b.count < 1 || b.id + b.count > EDITOR_BUTTON_COUNT) return false;
    next = b.id + b.count;
  }
  return true;
}
static_assert(rowsFollowTheIds());

// Every picture of the panel is one row's, and a row has a picture exactly
// when it shows one.
constexpr bool everyPictureOnce() {
  for (const layout::ButtonPicture& p : layout::EDITOR_PICTURES) {
    int rows = 0;
    for (const EditorButton& b : ROWS)
      rows += b.picture.stem && std::string_view(b.picture.stem) == p.stem;
    if (rows != 1) return false;
  }
  for (const EditorButton& b : ROWS)
    if (!b.picture.stem != (b.faces == None)) return false;
  return true;
}
static_assert(everyPictureOnce());

}  // namespace

std::span<const EditorButton> editorButtonTable() { return ROWS; }

const EditorButton* editorButtonRow(int id) {
  for (const EditorButton& b : ROWS)
    if (id >= b.id && id < b.id + b.count) return &b;
  return nullptr;
}

void bindEditorButton(int id, void (*action)()) {
  if (id >= 0 && id < EDITOR_BUTTON_COUNT) boundActions[id] = action;
}

void pressEditorButton(int id) {
  const EditorButton* b = editorButtonRow(id);
  if (!b) return;  // the rule panel, the empty records, no button, the right button
  if (b->editing == OffFromPress) editEnabled = 0;
  const bool act = b->press == Untracked || trackButtonPress(&editorButtons[id]) == 1;
  if (b->editing == OffAfterTracking) editEnabled = 0;
  if (act) b->act(id);
  if (b->editing != Kept) editEnabled = 1;
}

void takeRunClick() {
  const auto take = [](const EditorButton& b) {
    for (int id = b.id; id < b.id + b.count; ++id) {
      Button* button = &editorButtons[id];
      if (buttonHit(button) && (b.press == Untracked || trackButtonPress(button) == 1)) b.act(id);
    }
  };
  // The run looks at the scheme squares first, then at the others in id order
  // (clrs, the slower and the faster arrow).
  for (const EditorButton& b : ROWS)
    if (b.duringRun && b.id == FIRST_SCHEME_BUTTON) take(b);
  for (const EditorButton& b : ROWS)
    if (b.duringRun && b.id != FIRST_SCHEME_BUTTON) take(b);
}
