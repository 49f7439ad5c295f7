#include "shell/main_loop.h"

#include "editor/editor_buttons.h"
#include "editor/editor_screen.h"
#include "editor/rule_panel.h"
#include "files/file_selector.h"
#include "files/pattern_files.h"
#include "files/pattern_import.h"
#include "input/cursor.h"
#include "screens/about.h"
#include "shell/confirm_quit.h"
#include "slots/slot_buttons.h"
#include "state/state.h"
#include "ui/panel.h"

namespace {

void quitAsked() {
  if (confirmQuit() == 1) leaveProgram();
}

void chooseFile() {
  hideCursor();
  if (openFileSelector() == 1) {
    // A refused load leaves the editor as it was, the current name included.
    if (openPatternFile(chosenFileName()) == 0) undoFileChoice();
    else noteFileOnDisk(currentFileName);
    if (patternUnlocked == 1) {
      drawNeighbourButtons();
      drawRuleButtons();
    }
  }
  showCursor();
}

}  // namespace

void bindPanelButtons() {
  bindEditorButton(EXIT_BUTTON, quitAsked);
  bindEditorButton(FILE_BUTTON, chooseFile);
  bindEditorButton(CUT_BUTTON, [] { storeToSlot(fieldSize); });
  bindEditorButton(PASTE_BUTTON, [] { pasteFromSlot(fieldSize); });
  bindEditorButton(ABOUT_BUTTON, showAbout);
}

void mainLoopStep() {
  pressEditorButton(pollPanel(editorButtons, EDITOR_BUTTON_COUNT));
  // F10 or the window's close during a run asks once the run has ended.
  leaveIfAskedDuringRun();
}

void mainLoop() {
  for (;;) mainLoopStep();
}
