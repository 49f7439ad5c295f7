#include "shell/startup.h"

#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/editor_screen.h"
#include "editor/rule_panel.h"
#include "editor/soup.h"
#include "editor/status_title.h"
#include "editor/undo.h"
#include "engine/blocks.h"
#include "engine/display.h"
#include "files/recovery.h"
#include "files/step_history.h"
#include "gfx/font.h"
#include "gfx/layout.h"
#include "gfx/palette.h"
#include "gfx/palette_file.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "life/field.h"
#include "music/music.h"
#include "platform/core/host_files.h"
#include "platform/library_path.h"
#include "platform/platform.h"
#include "res/library.h"
#include "screens/about.h"
#include "screens/title.h"
#include "shell/clipboard.h"
#include "shell/confirm_quit.h"
#include "shell/identify_field.h"
#include "shell/main_loop.h"
#include "shell/open_file.h"
#include "shell/quick_save.h"
#include "shell/shutdown.h"
#include "state/state.h"
#include "ui/dialogs.h"
#include "ui/messages.h"

// The current directory first, then beside the executable, then the installed
// data directory; "lib.lib" itself when none holds it.
const char* libraryPath() { return platform::findLibraryPath(); }

CommandLine readCommandLine(int argc, char** argv) {
  if (argc >= 2 && strcasecmp(argv[1], "/s") == 0) return {1, 0};
  return {argc < 2 ? 1 : 0, 1};
}

namespace {

void closeWindow() { leaveProgram(); }

void endOutOfMemory(const char*) {
  showOutOfMemoryScreen();
  quitProgram();
}

void showReportedProblem(ProblemKind kind, const char* reason, const char*) {
  showProblem(kind, reason);
}

void showReportedStatus(const char* text, const char*) { noteStatus(text); }

// A screenshot or recording that could not be written, as any file is told.
void showHostProblem(const char* reason, const char* file) {
  keyPressed = 0;  // the Shift of Shift+F12 is a key press of its own: it does not close the box
  reportProblem(ProblemKind::Disk, reason, file);
}

void everyFrame() {
  refreshWindowTitle();
  keepRecoveryCopy();
}

// A copy that a window which ended without saving left in this folder.
void offerRecovery() {
  const std::string copy = findOrphanedCopy();
  if (copy.empty()) return;
  const int16_t savedEdit = editEnabled;
  editEnabled = 0;
  hideCursor();
  if (askRestore() == 1 && restoreRecoveryCopy(copy) == 1) {
    char stem[FILE_NAME_BYTES] = {};
    for (int i = 0; i < 8 && currentFileName[i] && currentFileName[i] != '.'; ++i)
      stem[i] = currentFileName[i];
    showPatternName(stem);
    drawNeighbourButtons();
    drawRuleButtons();
  } else {
    discardRecoveryCopy(copy);
  }
  showCursor();
  editEnabled = savedEdit;
}

// What the lower layers hand up: the end after OUT OF MEMORY, the problems
// and statuses they report (drawn here, never below), the hot keys
// whose work lies above the input layer and the panel's buttons whose work
// lies above the editor.
void installShellHandlers() {
  setReportHandlers({endOutOfMemory, showReportedProblem, showReportedStatus});
  platform::setHostProblemHandler(showHostProblem);
  setHotKey(KEY_F1, HotKeyWhen::EditingAndNoRun, showAbout);
  setHotKey(KEY_F2, HotKeyWhen::NoRun, quickSave);
  setHotKey(KEY_F10, HotKeyWhen::Always, leaveProgram);
  // Pasting places a rectangle on the field: only while the editor waits for
  // the user, as the about screen does.
  setCtrlHotKey(KEY_C, HotKeyWhen::NoRun, copyFieldToClipboard);
  setCtrlHotKey(KEY_V, HotKeyWhen::EditingAndNoRun, pasteFromClipboard);
  // Undo, redo and a soup change the field under the pointer's feet: as
  // pasting, only while the editor waits and no run goes on.
  setCtrlHotKey(KEY_Z, HotKeyWhen::EditingAndNoRun, undoEdit);
  setCtrlHotKey(KEY_Y, HotKeyWhen::EditingAndNoRun, redoEdit);
  setCtrlHotKey(KEY_Z, HotKeyWhen::EditingAndNoRun, redoEdit, true);
  setCtrlHotKey(KEY_R, HotKeyWhen::EditingAndNoRun, randomSoup);
  setCtrlHotKey(KEY_R, HotKeyWhen::EditingAndNoRun, randomSoupNextDensity, true);
  setCtrlHotKey(KEY_I, HotKeyWhen::EditingAndNoRun, identifyField);
  setStrokeHandlers(strokeBegins, strokeEnds);
  platform::setFrameHandler(everyFrame);
  bindPanelButtons();
}

void setMainPalette() {
  uint8_t* table = static_cast<uint8_t*>(std::calloc(PALETTE_BYTES, 1));
  if (!table) outOfMemory();
  loadEntryInto("main.col", 1, table, PALETTE_BYTES);
  setPalette(table);
  std::free(table);
}

}  // namespace

void startProgram(int argc, char** argv) {
  // Screenshots and recordings past the file size limit fail as a full disk does.
  ignoreFileSizeSignal();
  installShellHandlers();
  editEnabled = 0;
  currentMusic = MusicNone;  // nothing has played yet: F3 starts nothing before the mood piece
  platform::setCloseHandler(closeWindow);

  CommandLine line = readCommandLine(argc, argv);
  if (line.soundWanted) detectMusicCard();

  buildStepNames();
  setStepRecords(stepFileRecords());
  // Not looked at: without the library the first picture load ends the program.
  openLibrary(libraryPath());

  fieldSize = LargeCells;
  fieldWords = 4;
  fieldRows = 40;
  resetCellField();
  bindNeighbourButtons();

  if (!detectVga()) {
    std::fputs("\nGame requires VGA adapter!", stdout);
    std::fflush(stdout);
    platform::exitProgram(1);
  }
  enterGraphicsMode();
  loadButton(&pointerRecord, "mouse.spr", 0, 0);
  startCursor();

  if (line.showTitle) {
    patternUnlocked = 0;  // a save asked for during the title shows the locked notice
    toggleSongLooping();  // the title's piece plays once
    playTitle();
    toggleSongLooping();
    patternUnlocked = 1;
  }

  setMainPalette();
  installPaletteFile("12.pal");
  allocateScreenBlock();

  biosText(11, 8, "LOADING...", 255, 0);
  loadEditorButtons();
  biosText(11, 8, "          ", 255, 0);

  setCellColour(1);
  showWorkPanel();
  drawNeighbourButtons();
  drawRuleButtons();

  currentMusic = MusicMood;
  playMusic("qz_mood");
  editEnabled = 1;
  saveScreenArea(&nameStrip, layout::NAME_X1, layout::NAME_Y1, layout::NAME_X2, layout::NAME_Y2);
  platform::setDropHandler(patternDropped);
  offerRecovery();
  if (argc >= 2 && isPatternArgument(argv[1])) openPatternFromHost(argv[1]);
}
