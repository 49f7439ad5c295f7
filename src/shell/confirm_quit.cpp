#include "shell/confirm_quit.h"

#include "files/save_as.h"
#include "gfx/layout.h"
#include "input/cursor.h"
#include "input/ticks.h"
#include "shell/shutdown.h"
#include "state/state.h"
#include "ui/dialogs.h"
#include "ui/panel.h"

int confirmQuit() {
  Button plank = {};
  Button answers[2] = {};
  loadButton(&plank, layout::QUIT.plank, layout::QUIT.x, layout::QUIT.y);
  // The plank's picture shows yes and no; their own pictures only give the hit areas.
  loadButton(&answers[0], "yes.img", layout::QUIT.yesX, layout::QUIT.yesY);
  loadButton(&answers[1], "no.img", layout::QUIT.noX, layout::QUIT.noY);
  Button saved = {};
  saveScreenArea(&saved, plank.left, plank.top, plank.right, plank.bottom);
  drawButtonUp(&plank);

  int answer;
  for (;;) {
    int choice = pollPanel(answers, 2);
    if (choice == PANEL_CANCEL) continue;  // the right button keeps the dialog open
    answer = choice == 0 ? 1 : 0;
    break;
  }

  waitTicks(2);
  drawButtonUp(&saved);
  releaseButton(&answers[0]);
  releaseButton(&answers[1]);
  releaseButton(&plank);
  releaseButton(&saved);
  return answer;
}

namespace {

bool leaveAfterRun = false;

}  // namespace

void leaveProgram() {
  static bool asking = false;
  if (runStopRequested == 0) {
    // The run's own end decides what the field holds, and so what a yes saves.
    runStopRequested = 1;
    leaveAfterRun = true;
    return;
  }
  if (patternModified != 0) {
    // A second F10 or close while the question stands is answered by it.
    if (asking) return;
    asking = true;
    // The question covers the field: its answers must not paint cells.
    const int16_t savedEdit = editEnabled;
    editEnabled = 0;
    // Asked from a name entry, the description or the F9 pause, whose input
    // handlers are off: the question takes its answer all the same.
    InputLayerAsFound input;
    const int answer = askSaveChanges();
    const bool leave = answer == SAVE_CHANGES_NO || (answer == SAVE_CHANGES_YES && saveChanges());
    editEnabled = savedEdit;
    asking = false;
    if (!leave) return;
  }
  quitProgram();
}

void leaveIfAskedDuringRun() {
  if (!leaveAfterRun) return;
  leaveAfterRun = false;
  leaveProgram();
}

void resetLeaveRequest() { leaveAfterRun = false; }
