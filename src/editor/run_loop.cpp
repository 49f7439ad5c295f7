#include "editor/run_loop.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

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
#include "state/report.h"
#include "state/state.h"
#include "ui/panel.h"

uint8_t* runSnapshot = nullptr;

namespace {

void startRunMusic() {
  const FieldSizeInfo& size = fieldSizeOrLarge(fieldSize);
  currentMusic = static_cast<int16_t>(size.runPiece);
  playMusic(size.runSong);
}

// During a run only the buttons whose rows say so act (the scheme squares,
// the clrs button and the speed arrows).
void takeRunClicks() {
  if (!clickPending) return;
  takeRunClick();
  clickPending = 0;
}

// One pass at a pace: cycling on, a slower speed, or a field idling because it
// is stable. Each computes at most one generation and draws it.
void pacedPass() {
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

// At full speed with the colours standing still nothing paces a run but the
// work, and only one generation a frame can be seen.
bool runsFree() {
  return runStopRequested == 0 && speedLevel == 0 && colourCycling == 0 &&
         !(idleWhenStable == 1 && stableState == 1);
}

// Generations of a free frame on a virtual clock, where computing takes no
// time: a fixed number, so that a run there gives the same cells on every
// machine and every run.
constexpr int VIRTUAL_FRAME_GENERATIONS = 100;

// Generations between two looks at a real clock: as many as take a few
// microseconds, so that reading the clock costs little and the frame is
// overrun by little.
int generationsPerLook = 1;

// What the field showed when the free frame began.
uint16_t shownCells[GRID_ROWS][GRID_WORDS];

// One generation of a free frame; F8's look at whether it changed anything is
// taken from the step, generation by generation, as a draw after each would.
void freeGeneration() {
  if (stableState == 2) stableState = 0;
  if (idleWhenStable == 1 && stableState == 0) {
    if (!computeGenerationChanged()) stableState = 1;
  } else {
    computeGeneration();
  }
}

// A free run's frame: generations until the next frame begins, then one draw
// of the newest against what the field showed. With the colours standing
// still every live cell has the one colour, so that draw is exact. Input
// arrives at the poll after it (the run loop's), within the frame.
void freeFrame() {
  std::memcpy(shownCells, cellField.current, sizeof shownCells);
  const uint64_t frameStart = platform::nextFrameStart(platform::nowMicros());
  if (platform::clockIsReal()) {
    uint64_t lookedAt = platform::nowMicros();
    for (;;) {
      for (int k = 0; k < generationsPerLook && runsFree(); ++k) freeGeneration();
      if (!runsFree()) break;
      const uint64_t now = platform::nowMicros();
      if (now - lookedAt < 2) generationsPerLook = std::min(2 * generationsPerLook, 4096);
      else if (now - lookedAt > 8) generationsPerLook = std::max(generationsPerLook / 2, 1);
      lookedAt = now;
      if (now >= frameStart) break;
    }
  } else {
    for (int k = 0; k < VIRTUAL_FRAME_GENERATIONS && runsFree(); ++k) freeGeneration();
    platform::waitUntil(frameStart);
  }
  // The frame has just begun: small cells go from the buffer to the screen
  // at once, still inside its retrace.
  redrawFieldAgainst(shownCells);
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
  const int64_t startGeneration = patternGeneration;
  // The field a kept run leaves is an edit; a run put back leaves none.
  const bool edit = beginEdit();
  runStopRequested = 0;
  stableState = 0;
  showCursor();
  drawButtonDown(&editorButtons[RUN_BUTTON]);  // pressed for the whole run

  // A stop ends the run at the end of the pass in which it came. Input arrives
  // at this poll and at the waits inside a pass, never inside a generation.
  while (runStopRequested == 0) {
    takeRunClicks();
    if (runsFree()) {
      // Busy, even when the picture stands still (an oscillator seen at the
      // same phase every frame): the host must not take the poll for a rest.
      freeFrame();
      platform::pollWorking();
    } else {
      pacedPass();
      platform::poll();
    }
  }

  drawButtonUp(&editorButtons[RUN_BUTTON]);
  runStopRequested = 1;
  hideCursor();
  if (restoreAfterRun == 1) {
    restoreSnapshot();
    patternGeneration = startGeneration;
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
