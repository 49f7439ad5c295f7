#include "shell/program_state.h"

#include "editor/editor_screen.h"
#include "editor/run_loop.h"
#include "editor/soup.h"
#include "editor/status_title.h"
#include "editor/undo.h"
#include "engine/blocks.h"
#include "engine/display.h"
#include "files/file_list.h"
#include "files/file_selector.h"
#include "files/pattern_files.h"
#include "files/recovery.h"
#include "files/save_as.h"
#include "files/step_history.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "input/input_layer.h"
#include "input/keyboard.h"
#include "life/field.h"
#include "music/music.h"
#include "shell/confirm_quit.h"
#include "slots/slot_store.h"
#include "state/state.h"
#include "ui/messages.h"

void resetProgramState() {
  resetEditorState();
  clearCellField();
  resetDisplay();
  resetScreenState();
  resetCycleColours();
  resetBlocks();
  resetMusic();
  resetInputLayer();
  resetCursor();
  resetDispatcher();
  resetKeyboardHook();
  resetMessages();
  resetEditorScreen();
  resetRunLoop();
  releaseFileNames();
  resetFileSelector();
  resetStepHistory();
  resetSlotStore();
  resetUndo();
  resetSoup();
  resetStatusTitle();
  resetLeaveRequest();
  resetFileOnDisk();
  clearWithheldName();
  resetRecovery();
}
