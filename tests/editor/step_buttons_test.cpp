// The step buttons without the step-file store: a single step's generation
// and colours, and a back step that finds nothing to take back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/step_buttons.h"
#include "fixture.h"
#include "gfx/palette.h"
#include "platform/platform.h"
#include "state/state.h"

namespace {

class StepButtonsTest : public EditorTest {};

// A single step turns the colours as one pass of a run does: the cell colour
// always moves on while cycling is on, and the palette rotates by one place
// when the pattern asks for rotation.
TEST_F(StepButtonsTest, AStepTurnsTheColoursAsARunPassDoes) {
  uint8_t source[CYCLE_SOURCE_BYTES] = {};
  for (int i = 0; i < CYCLE_SOURCE_BYTES; ++i) source[i] = static_cast<uint8_t>(i % 64);
  struct Case {
    int16_t cycling, rotation;
    bool paletteTurns, stepMoves;
  } cases[] = {{1, 1, true, true}, {1, 0, false, true}, {0, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cycling " << c.cycling << ", rotation " << c.rotation);
    loadCycleSource(source, CYCLE_SOURCE_BYTES);
    installCyclePalette();
    colourCycling = c.cycling;
    paletteRotation = c.rotation;
    colourStep = 5;
    std::vector<uint8_t> before(&platform::colourTable[1][0], &platform::colourTable[100][0]);
    singleStep();
    std::vector<uint8_t> after(&platform::colourTable[1][0], &platform::colourTable[100][0]);
    EXPECT_EQ(colourStep, c.stepMoves ? 6 : 5);
    if (c.paletteTurns) {
      // Colour 2 now shows what colour 1 showed.
      EXPECT_TRUE(std::equal(before.begin(), before.begin() + 3, after.begin() + 3));
      EXPECT_NE(after, before);
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

TEST_F(StepButtonsTest, WithNoStoreAStepComputesAndABackStepDoesNothing) {
  conway();
  for (int c : {1, 2, 3}) set(c, 5);  // a blinker
  const std::vector<uint16_t> before = grid();
  const int64_t generationsBefore = generation;
  singleStep();
  EXPECT_EQ(generation, generationsBefore + 1);
  EXPECT_TRUE(live(2, 4) && live(2, 6) && !live(1, 5));
  EXPECT_EQ(backStepCount, 0);
  EXPECT_EQ(backStep(), 0);
  singleStep();
  EXPECT_EQ(grid(), before);
}

}  // namespace
