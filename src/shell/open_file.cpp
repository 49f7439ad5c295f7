#include "shell/open_file.h"

#include <strings.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "editor/rule_panel.h"
#include "engine/blocks.h"
#include "files/pattern_files.h"
#include "files/pattern_import.h"
#include "files/save_as.h"
#include "input/cursor.h"
#include "life/pattern_text.h"
#include "platform/core/host_path.h"
#include "state/state.h"
#include "ui/dialogs.h"

bool isPatternArgument(const char* argument) {
  if (!argument || argument[0] == 0 || argument[0] == '-' || strcasecmp(argument, "/s") == 0)
    return false;
  const char* slash = std::strrchr(argument, '/');
  const char* dot = std::strchr(slash ? slash + 1 : argument, '.');
  if (dot && patternFileKind(dot + 1) != PatternFileKind::None) return true;
  // Any other file is opened too, so that one Colony cannot read says so
  // (an argument that names no file only skips the title, as it always has).
  std::error_code error;
  return std::filesystem::is_regular_file(hostPath(argument), error);
}

void openPatternFromHost(const char* path) {
  // A file dropped during the F9 pause: its questions and messages take input.
  InputLayerAsFound input;
  const int16_t savedEdit = editEnabled;
  editEnabled = 0;
  hideCursor();
  // A file that will not open says so before any question about the pattern.
  // Yes to saving the changes with a save that did not happen keeps the pattern.
  if (!patternFileOpens(path) || (patternModified && confirmUpdate(saveChanges) == 0)) {
    showCursor();
    editEnabled = savedEdit;
    return;
  }
  if (openPatternFile(path) != 0) {
    clearWithheldName();
    saveNameFor(path, currentFileName, FILE_NAME_BYTES);
    noteFileOnDisk(currentFileName);
    patternModified = 0;
    char stem[FILE_NAME_BYTES] = {};
    const char* slash = std::strrchr(path, '/');
    const char* base = slash ? slash + 1 : path;
    for (int i = 0; i < 8 && base[i] && base[i] != '.'; ++i) stem[i] = base[i];
    // A long name shows its first eight characters; F2 then saves nothing.
    showPatternName(stem);
    if (patternUnlocked == 1) {
      drawNeighbourButtons();
      drawRuleButtons();
    }
  }
  showCursor();
  editEnabled = savedEdit;
}

void patternDropped(const char* path) {
  if (editEnabled == 0 || runStopRequested == 0) return;
  openPatternFromHost(path);
}
