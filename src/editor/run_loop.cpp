#include "editor/run_loop.h"

#include <cstdlib>

#include "editor/editor_buttons.h"
#include "editor/editor_screen.h"
#include "editor/field_redraw.h"
#include "editor/generation.h"
#include "editor/schemes.h"
#include "editor/speed.h"
#include "editor/undo.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "life/field.h"
#include "music/music.h"
#include "platform/platform.h"
#include "state/fatal.h"
#include "state/state.h"
#include "ui/panel.h"

uint8_t* runSnapshot = nullptr;

namespace {

void startRunMusic() {
  const FieldSizeInfo* size = fieldSizeInfo(fieldSize);
  if (!size) size = &FIELD_SIZES[LargeCells];
  currentMusic = static_cast<int16_t>(size->runPiece);
  playMusic(size->runSong);
}

// During a run only the buttons whose rows say so act (the scheme squares,
// the clrs button and the speed arrows).
void takeRunClicks() {
  if (!clickPending) return;
  takeRunClick();
  clickPending = 0;
}

void onePass() {
  takeRunClicks();

  if (!(idleWhenStable == 1 && stableState == 1)) {
    if (stableState == 2) stableState = 0;
    computeGeneration();
  }

  turnColours(true);  // also while the field idles

  if (idleWhenStable == 1) {
    // State 2 here means a rule toggle came after this pass's generation.
    if (stableState == 2) redrawField();
    else if (stableState == 0) stableState = static_cast<int16_t>(redrawField());
  } else {
    redrawField();
  }

  if (speedLevel != 0) speedPause();
}

// At full speed with the colours standing still, nothing paces a pass but the
// pass itself: passes follow one another until a poll is due (a frame to show,
// or about a millisecond gone), so each frame shows the newest generation and
// input still acts within the millisecond. A field that idles because it is
// stable waits for the poll as before.
bool runsFree() {
  return runStopRequested == 0 && speedLevel == 0 && colourCycling == 0 &&
         !(idleWhenStable == 1 && stableState == 1);
}

}  // namespace

void snapshotField() {
  runSnapshot = static_cast<uint8_t*>(std::calloc(RUN_SNAPSHOT_BYTES, 1));
  if (!runSnapshot) outOfMemory();
  copyCellsOut(runSnapshot, GRID_WORDS, LARGEST_FIELD.rows, 0, 0);
}

void restoreSnapshot() {
  blankFieldArea();
  clearCellRect(0, 0, GRID_WORDS, LARGEST_FIELD.rows);
  copyCellsIn(runSnapshot, GRID_WORDS, LARGEST_FIELD.rows, 0, 0);
  std::free(runSnapshot);
  runSnapshot = nullptr;
  redrawField();
}

void runLoop() {
  startRunMusic();
  snapshotField();
  // The field a kept run leaves is an edit; a run put back leaves none.
  const bool edit = beginEdit();
  runStopRequested = 0;
  stableState = 0;
  showCursor();
  drawButtonDown(&editorButtons[RUN_BUTTON]);  // pressed for the whole run

  // A stop ends the run at the end of the pass in which it came. Input arrives
  // at this poll and at the waits inside a pass, never inside a generation.
  while (runStopRequested == 0) {
    onePass();
    while (runsFree() && !platform::pollDue()) onePass();
    platform::poll();
  }

  drawButtonUp(&editorButtons[RUN_BUTTON]);
  runStopRequested = 1;
  hideCursor();
  if (restoreAfterRun == 1) {
    restoreSnapshot();
  } else {
    std::free(runSnapshot);
    runSnapshot = nullptr;
  }
  if (edit) commitEdit(false);
  showCursor();
  currentMusic = MusicMood;
  playMusic("qz_mood");
}

void resetRunLoop() {
  std::free(runSnapshot);
  runSnapshot = nullptr;
}
