#include "shell/shutdown.h"

#include <cstdio>

#include "engine/blocks.h"
#include "files/recovery.h"
#include "files/step_history.h"
#include "input/cursor.h"
#include "music/music.h"
#include "platform/platform.h"
#include "res/library.h"
#include "state/state.h"

const char* const closingBanner = "Colony " COLONY_VERSION ": life goes on without you.\n";

void quitProgram() {
  stopMusic();
  if (inputActive) cursorShutdown();
  restoreVideoMode();
  releaseScreenBlock();
  closeLibrary();
  // Newest first; a file that cannot be removed is reported and the rest still
  // go, and then the step files' folder.
  emptyStepHistoryAtExit();
  removeRecoveryCopy();  // a normal end: nothing to offer next time
  std::fputs(closingBanner, stdout);
  std::fflush(stdout);
  platform::exitProgram(1);
}
