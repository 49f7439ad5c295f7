#include "shell/main_loop.h"

#include "editor/description.h"
#include "editor/editor_screen.h"
#include "editor/field_redraw.h"
#include "editor/field_size.h"
#include "editor/rule_panel.h"
#include "editor/run_loop.h"
#include "editor/schemes.h"
#include "editor/speed.h"
#include "editor/step_buttons.h"
#include "editor/undo.h"
#include "files/file_selector.h"
#include "files/pattern_import.h"
#include "input/cursor.h"
#include "life/field.h"
#include "life/field_sizes.h"
#include "screens/about.h"
#include "shell/confirm_quit.h"
#include "shell/shutdown.h"
#include "slots/slot_buttons.h"
#include "state/state.h"
#include "ui/messages.h"
#include "ui/panel.h"

namespace {

bool tracked(int id) { return trackButtonPress(&editorButtons[id]) == 1; }

void chooseFile() {
  hideCursor();
  if (openFileSelector() == 1) {
    // A refused load leaves the editor as it was, the current name included.
    if (openPatternFile(chosenFileName()) == 0) undoFileChoice();
    if (patternUnlocked == 1) {
      drawNeighbourButtons();
      drawRuleButtons();
    }
  }
  showCursor();
}

void clearField() {
  // The history stays as it is; the cleared cells are a change to the pattern.
  EditScope edit;
  blankFieldArea();
  clearCellRect(fieldOriginCol, fieldOriginRow, fieldWords, fieldRows);
  patternModified = 1;
}

}  // namespace

void mainLoopStep() {
  int id = pollPanel(editorButtons, EDITOR_BUTTON_COUNT);
  switch (id) {
    case RUN_BUTTON:
      drawButtonDown(&editorButtons[RUN_BUTTON]);
      runLoop();
      break;
    case STEP_BUTTON:
      if (tracked(id)) singleStep();
      break;
    case EXIT_BUTTON:
      editEnabled = 0;
      if (tracked(id) && confirmQuit() == 1) leaveProgram();
      editEnabled = 1;
      break;
    case BACKSTEP_BUTTON:
      if (tracked(id)) backStep();
      break;
    case CLRS_BUTTON:
      editEnabled = 0;
      toggleColourCycling();
      editEnabled = 1;
      break;
    case LARGE_BUTTON:
    case MEDIUM_BUTTON:
    case SMALL_BUTTON:
      editEnabled = 0;
      if (tracked(id)) switchFieldSize(id - LARGE_BUTTON);
      editEnabled = 1;
      break;
    case FILE_BUTTON:
      editEnabled = 0;
      if (tracked(id)) chooseFile();
      editEnabled = 1;
      break;
    case CLEAR_BUTTON:
      if (tracked(id)) clearField();
      break;
    case CUT_BUTTON: {
      bool released = tracked(id);
      editEnabled = 0;
      if (released) storeToSlot(fieldSize);
      editEnabled = 1;
      break;
    }
    case PASTE_BUTTON:
      editEnabled = 0;
      if (tracked(id)) pasteFromSlot(fieldSize);
      editEnabled = 1;
      break;
    case ABOUT_BUTTON:
      if (tracked(id)) showAbout();  // the about screen holds editEnabled itself
      break;
    case DESCRIPTION_BUTTON:
      if (tracked(id)) {
        if (patternUnlocked == 0) {
          showLockedNotice();
        } else {
          editEnabled = 0;
          editDescription();
          editEnabled = 1;
        }
      }
      break;
    case SLOWER_BUTTON:
      if (tracked(id)) speedSlower();
      break;
    case FASTER_BUTTON:
      if (tracked(id)) speedFaster();
      break;
    default:
      if (id >= FIRST_SCHEME_BUTTON && id < FIRST_SCHEME_BUTTON + SCHEME_COUNT)
        selectColourScheme(id - FIRST_SCHEME_BUTTON);
      // Everything else (the rule panel, the empty records, no button, the
      // right button) is ignored here.
      break;
  }
}

void mainLoop() {
  for (;;) mainLoopStep();
}
