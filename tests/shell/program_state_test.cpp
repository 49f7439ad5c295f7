// resetProgramState: whatever a previous case left behind, the editor state
// (every variable of its list), the grids and the modules' own state are back
// at their start.
#include <gtest/gtest.h>

#include <cstring>

#include "files/file_list.h"
#include "input/dispatch.h"
#include "life/field.h"
#include "music/music.h"
#include "shell/dump.h"
#include "shell/program_state.h"
#include "slots/slot_store.h"
#include "state/state.h"

namespace {

// Each variable of the list away from its start value.
void disturbEditorState() {
#define DISTURB_NUMBER(type, name, start) name = static_cast<type>((start) + 7);
#define DISTURB_FLAGS(name, count) std::memset(name, 1, sizeof name);
#define DISTURB_LINES(name, lines, bytes) std::memset(name[0], 'x', bytes - 1);
#define DISTURB_TEXT(name, bytes, dumped) std::memset(name, 'x', bytes - 1);
  EDITOR_STATE(DISTURB_NUMBER, DISTURB_FLAGS, DISTURB_LINES, DISTURB_TEXT)
}

TEST(ProgramState, ResetPutsEveryEditorVariableAndTheGridsBack) {
  resetProgramState();
  // Start values as the program starts with them: large cells, a 4 by 40
  // window, no run, cycling on with scheme 11, the mood piece chosen.
  EXPECT_EQ(fieldSize, 0);
  EXPECT_EQ(fieldWords, 4);
  EXPECT_EQ(fieldRows, 40);
  EXPECT_EQ(runStopRequested, 1);
  EXPECT_EQ(colourCycling, 1);
  EXPECT_EQ(colourScheme, 11);
  EXPECT_EQ(currentMusic, MusicMood);
  const std::string fresh = stateJson();

  disturbEditorState();
  cellField.current[5][2] = 0xFFFF;
  cellField.current = cellField.b;
  ASSERT_NE(stateJson(), fresh);
  EXPECT_NE(std::strlen(patternPassword), 0u);

  resetProgramState();
  EXPECT_EQ(stateJson(), fresh);
  EXPECT_EQ(patternPassword[0], 0) << "the password is not dumped but is reset";
  EXPECT_EQ(cellField.current, cellField.a);
  EXPECT_EQ(cellField.b[5][2], 0);
}

TEST(ProgramState, ResetEmptiesTheModulesOwnState) {
  clickPending = keyPressed = leftHeld = 1;
  musicEnabled = 0;
  slotStoreHeader = 5;
  fileCount = 3;
  resetProgramState();
  EXPECT_EQ(clickPending, 0);
  EXPECT_EQ(keyPressed, 0);
  EXPECT_EQ(leftHeld, 0);
  EXPECT_EQ(musicEnabled, 1);
  EXPECT_EQ(slotStoreHeader, 0);
  EXPECT_EQ(fileCount, 0);
}

}  // namespace
