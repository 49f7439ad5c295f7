#include "files/step_history.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "editor/field_redraw.h"
#include "engine/display.h"
#include "engine/field.h"
#include "engine/step.h"
#include "files/host_files.h"
#include "files/pattern_files.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "input/cursor.h"
#include "music/music.h"
#include "platform/platform.h"
#include "state/state.h"

char stepNames[STEP_NAME_COUNT][8] = {};
int16_t overflowStepWritten = 0;

namespace {

std::string folder;
std::string paths[STEP_NAME_COUNT];

void removeFolderAtExit() { removeStepFolder(); }

}  // namespace

// The step files used to lie in the current directory, where "step0" could be
// a file of the user's; now they live in a folder made for this run alone.
void buildStepNames() {
  for (int i = 0; i < STEP_NAME_COUNT; ++i)
    std::snprintf(stepNames[i], sizeof stepNames[i], "step%d", i);
  if (folder.empty()) {
    folder = makePrivateFolder("colony-steps-");
    if (!folder.empty()) {
      static bool registered = false;
      // Whatever ends the process (a time limit, a failed deletion), the folder goes.
      if (!registered && std::atexit(removeFolderAtExit) == 0) registered = true;
    }
  }
  for (int i = 0; i < STEP_NAME_COUNT; ++i)
    paths[i] = folder.empty() ? std::string() : folder + "/" + stepNames[i];
}

// Without a folder the path names no place at all, so every write fails.
const char* stepFilePath(int i) {
  static const char nowhere[] = "/nonexistent/colony-steps/step";
  if (i < 0 || i >= STEP_NAME_COUNT || paths[i].empty()) return nowhere;
  return paths[i].c_str();
}

const char* stepFolderPath() { return folder.c_str(); }

void removeStepFolder() {
  if (folder.empty()) return;
  std::error_code error;
  // Only ever the folder that mkdtemp made for this run.
  std::filesystem::remove_all(folder, error);
  folder.clear();
  for (std::string& p : paths) p.clear();
}

void singleStep() {
  // A file that cannot be written is reported and the step still goes on.
  saveStepFile(stepFilePath(backStepCount));
  if (backStepCount == STEP_HISTORY_MAX) overflowStepWritten = 1;
  if (backStepCount < STEP_HISTORY_MAX) ++backStepCount;
  copyCurrentToPrevious();
  stepGeneration(birthFlags, survivalFlags, neighbourFlags, fieldWords, fieldRows, fieldOriginCol,
                 fieldOriginRow);
  if (colourCycling == 1) {
    if (paletteRotation != 0) cycleColours();
    colourStep = colourStep == 99 ? 1 : static_cast<int16_t>(colourStep + 1);
    setCellColour(colourStep);
  }
  redrawField();
}

int backStep() {
  if (backStepCount <= 0) return 0;
  --backStepCount;
  loadStepFile(stepFilePath(backStepCount));
  if (std::remove(stepFilePath(backStepCount)) != 0) {
    stopMusic();
    if (inputActive) cursorShutdown();
    restoreVideoMode();
    std::perror("Remove in BackStepItem():");
    removeStepFolder();
    platform::exitProgram(8);
  }
  if (colourCycling == 1) {
    if (colourStep > 1) --colourStep;
    setCellColour(colourStep);
  }
  redrawFieldFull();
  return 1;
}

bool emptyStepHistory() {
  while (backStepCount > 0) {
    --backStepCount;
    if (std::remove(stepFilePath(backStepCount)) != 0) {
      std::perror("Remove in Main():");
      return false;
    }
  }
  return true;
}

void emptyStepHistoryAtExit() {
  while (backStepCount > 0) {
    --backStepCount;
    if (std::remove(stepFilePath(backStepCount)) != 0) std::perror("Error of Remove in Main():");
  }
  if (overflowStepWritten && std::remove(stepFilePath(STEP_NAME_COUNT - 1)) != 0)
    std::perror("Error of Remove in Main():");
  removeStepFolder();
}

void resetStepHistory() { overflowStepWritten = 0; }
