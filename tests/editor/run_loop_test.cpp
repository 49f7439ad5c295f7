// The run loop: how a run stops, the field put back or kept, idling while the
// field is stable, and what clicks do during a run.
#include "editor/run_loop.h"

#include <algorithm>

#include "editor/field_redraw.h"
#include "engine/display.h"
#include "fixture.h"
#include "gfx/layout.h"
#include "life/field_sizes.h"
#include "life/step.h"

namespace {

class RunLoopTest : public EditorTest {
 public:
  void SetUp() override {
    EditorTest::SetUp();
    conway();
    // A glider: never the same cells again within a short run.
    for (auto [c, r] : {std::pair{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}) set(c + 10, r + 10);
    setButtonArea(&editorButtons[RUN_BUTTON], 265, 14, 10, 10);
    for (int k = 0; k < SCHEME_COUNT; ++k)
      setButtonArea(&editorButtons[FIRST_SCHEME_BUTTON + k], 5 + 7 * (k % 8), k < 8 ? 185 : 192, 5,
                    5);
    setButtonArea(&editorButtons[STEP_BUTTON], 265, 27, 10, 10);
  }
  static void stopAfter(int ms, int button = 1) {
    harness::wait(static_cast<uint64_t>(ms));
    harness::click(button == 1 ? 150 : 270, button == 1 ? 190 : 20, button);
  }
};

TEST_F(RunLoopTest, ARightClickStopsTheRunAndTheFieldComesBack) {
  std::vector<uint16_t> before = grid();
  stopAfter(300);
  runLoop();
  EXPECT_EQ(runStopRequested, 1);
  EXPECT_EQ(grid(), before);
  EXPECT_EQ(rightReleased, 0) << "the right click only stopped the run";
  EXPECT_EQ(runSnapshot, nullptr);
  EXPECT_EQ(currentMusic, MusicMood);
  EXPECT_NE(harness::pixel(6 + 4 * 11, 11 + 4 * 10), 0) << "the restored glider is on the screen";
}

TEST_F(RunLoopTest, AClickOnTheRunButtonStopsItToo) {
  std::vector<uint16_t> before = grid();
  stopAfter(300, 0);
  runLoop();
  EXPECT_EQ(runStopRequested, 1);
  EXPECT_EQ(grid(), before);
  EXPECT_EQ(clickPending, 0);
}

TEST_F(RunLoopTest, WithoutRestoreTheLastGenerationStays) {
  restoreAfterRun = 0;
  std::vector<uint16_t> before = grid();
  stopAfter(300);
  runLoop();
  EXPECT_NE(grid(), before);
  EXPECT_EQ(runSnapshot, nullptr);
}

TEST_F(RunLoopTest, TheRunMusicFollowsTheFieldSize) {
  for (auto [size, piece] : {std::pair{LargeCells, MusicRunLarge},
                             {MediumCells, MusicRunMedium},
                             {SmallCells, MusicRunSmall}}) {
    fieldSize = size;
    setFieldDimensions(size);
    int16_t seen = -1;
    static int16_t* seenPtr;
    seenPtr = &seen;
    harness::probe = [] { *seenPtr = currentMusic; };
    stopAfter(50);
    runLoop();
    harness::probe = nullptr;
    EXPECT_EQ(seen, piece);
    EXPECT_EQ(currentMusic, MusicMood);
  }
}

// What a run does with F8 (idle when stable) on or off, at each speed, and
// with one click during it. The field holds a block, a still life under
// Conway's rule: with F8 on it is computed once, found stable and then only
// its colours turn; with F8 off every pass computes it again. A change of rule
// wakes an idle run: with survival on 3 neighbours off, the block dies.
enum class During { Nothing, Scheme2, Clrs, Slower, Faster, StepButton, Survival3 };

struct RunCase {
  bool idleWhenStable;
  int speed;
  During click;
};

struct RunResult {
  int generations = 0;  // grid exchanges seen
  int colourTurns = 0;  // changes of colourStep seen
  std::vector<uint16_t> grid;
};

class RunTable : public RunLoopTest {
 protected:
  std::vector<std::vector<uint8_t>> pictures;
  void SetUp() override {
    RunLoopTest::SetUp();
    clearCellField();
    for (auto [c, r] : {std::pair{5, 5}, {6, 5}, {5, 6}, {6, 6}}) set(c, r);
    restoreAfterRun = 0;
    using namespace layout;
    setButtonArea(&editorButtons[CLRS_BUTTON], 76, 185, 10, 6);
    setButtonArea(&editorButtons[SLOWER_BUTTON], 264, 125, 10, 10);
    setButtonArea(&editorButtons[FASTER_BUTTON], 308, 125, 10, 10);
    for (int d = 0; d < 9; ++d) {
      setButtonArea(&editorButtons[FIRST_DIGIT_BUTTON + d], BIRTH_X[d], BIRTH_Y, 5, 6);
      setButtonArea(&editorButtons[FIRST_DIGIT_BUTTON + 9 + d], SURVIVAL_X[d], SURVIVAL_Y, 5, 6);
    }
    for (int i = 0; i < 4; ++i) {
      pictures.push_back(harness::picture(20, 10, static_cast<uint8_t>(60 + i), false));
      speedPictures[i] = {279, 129, 299, 139, pictures.back().data(), nullptr};
    }
  }

  static void clickOn(During what) {
    switch (what) {
      case During::Nothing: break;
      case During::Scheme2: harness::click(5 + 7 * 2 + 1, 187); break;
      case During::Clrs: harness::click(80, 188); break;
      case During::Slower: harness::click(268, 129); break;
      case During::Faster: harness::click(312, 129); break;
      case During::StepButton: harness::click(270, 30); break;
      case During::Survival3:
        harness::click(layout::SURVIVAL_X[3] + 2, layout::SURVIVAL_Y + 2);
        break;
    }
  }

  RunResult run(const RunCase& c) {
    idleWhenStable = c.idleWhenStable ? 1 : 0;
    speedLevel = static_cast<int16_t>(c.speed);
    static RunResult* result;
    static const void* lastGrid;
    static int16_t lastStep;
    RunResult r;
    result = &r;
    lastGrid = cellField.current;
    lastStep = colourStep;
    harness::probe = [] {
      if (cellField.current != lastGrid) ++result->generations;
      if (colourStep != lastStep) ++result->colourTurns;
      lastGrid = cellField.current;
      lastStep = colourStep;
    };
    harness::wait(200);
    clickOn(c.click);
    stopAfter(600);
    runLoop();
    harness::probe = nullptr;
    r.grid = grid();
    return r;
  }
};

TEST_F(RunTable, F8SpeedAndWhatIsClicked) {
  const std::vector<uint16_t> block = grid();
  const std::vector<uint16_t> empty(block.size(), 0);
  for (bool idle : {true, false})
    for (int speed = 0; speed < 4; ++speed)
      for (During click : {During::Nothing, During::Scheme2, During::Clrs, During::Slower,
                           During::Faster, During::StepButton, During::Survival3}) {
        SCOPED_TRACE(testing::Message() << "F8 " << (idle ? "on" : "off") << ", speed " << speed
                                        << ", click " << static_cast<int>(click));
        harness::resetAll();
        SetUp();
        const RunResult r = run({idle, speed, click});

        if (click == During::Survival3) {
          EXPECT_EQ(survivalFlags[3], 0);
          EXPECT_EQ(r.grid, empty) << "the block dies under the new rule";
        } else {
          EXPECT_EQ(r.grid, block);
        }
        if (idle && click != During::Survival3) {
          EXPECT_EQ(r.generations, 1) << "found stable by its first generation, then idle";
        } else {
          EXPECT_GE(r.generations, 2);
        }
        if (!idle) {
          EXPECT_GE(r.generations + 1, r.colourTurns) << "a generation in every pass";
        }
        if (click != During::Clrs) {
          EXPECT_GE(r.colourTurns, 2) << "the colours turn while it idles";
        }

        EXPECT_EQ(colourScheme, click == During::Scheme2 ? 2 : 11);
        EXPECT_EQ(colourCycling, click == During::Clrs ? 0 : 1);
        const int expectedSpeed = click == During::Slower   ? std::min(speed + 1, 3)
                                  : click == During::Faster ? std::max(speed - 1, 0)
                                                            : speed;
        EXPECT_EQ(speedLevel, expectedSpeed);
        EXPECT_EQ(backStepCount, 0) << "the step button does nothing during a run";
        EXPECT_EQ(clickPending, 0);
      }
}

// The slower the speed, the fewer passes a run makes in the same time, with F8
// on (the colours still turn) and off (each pass computes). Small cells, whose
// every pause outlasts the frame that a pass waits for anyway.
TEST_F(RunTable, EachSlowerSpeedMakesFewerPasses) {
  for (bool idle : {true, false}) {
    SCOPED_TRACE(idle ? "F8 on" : "F8 off");
    int previous = 0;
    for (int speed = 0; speed < 4; ++speed) {
      harness::resetAll();
      SetUp();
      fieldSize = SmallCells;
      setFieldDimensions(SmallCells);
      const RunResult r = run({idle, speed, During::Nothing});
      const int passes = idle ? r.colourTurns : r.generations;
      EXPECT_GE(passes, 2) << "speed " << speed;
      if (speed > 0) {
        EXPECT_LT(passes, previous) << "speed " << speed;
      }
      previous = passes;
    }
  }
}

// A real clock: the time a pass takes passes while it runs. Here every look at
// the clock finds 40 us more gone.
uint64_t workingNow() {
  platform::virtualClock::advanceTo(platform::virtualClock::now() + 40);
  return platform::virtualClock::now();
}
// Polls that let the host rest (a window or page that sees its picture stand
// still sleeps in them).
int restingPolls = 0;
void countedIdle() {
  ++restingPolls;
  harness::idle();
}
const platform::Backend workingClock = {workingNow,
                                        harness::sleepUntil,
                                        countedIdle,
                                        harness::pump,
                                        harness::nothing,
                                        harness::noWarp,
                                        harness::nothing,
                                        harness::nothing,
                                        harness::noShutdown,
                                        nullptr,
                                        nullptr,
                                        true,
                                        harness::busy};

// The most generations computed between two polls of the run loop, in a run
// stopped after 200 ms.
int64_t mostGenerationsPerPoll(const platform::Backend& clock) {
  platform::setBackend(&clock);
  static int64_t last, most;
  last = generation;
  most = 0;
  harness::probe = [] {
    most = std::max(most, generation - last);
    last = generation;
  };
  RunLoopTest::stopAfter(200);
  runLoop();
  harness::probe = nullptr;
  platform::setBackend(&harness::backend);
  return most;
}

TEST_F(RunLoopTest, AtFullSpeedWithTheColoursStillAFrameHoldsManyGenerations) {
  struct Case {
    int16_t speed, cycling;
    bool realClock;
    int64_t leastPerPoll, mostPerPoll;
    bool rests;  // the run loop's polls let the host rest
  } cases[] = {
      // A frame of 40 us looks at the clock: some 350 generations.
      {0, 0, true, 100, 1000, false},
      {0, 1, true, 1, 1, true},        // each pass waits for its retrace
      {1, 0, true, 1, 1, true},        // each pass pauses
      {0, 0, false, 100, 100, false},  // the virtual clock: a fixed number a frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", cycling " << c.cycling
                                    << (c.realClock ? "" : ", virtual clock"));
    speedLevel = c.speed;
    colourCycling = c.cycling;
    const int64_t before = generation;
    restingPolls = 0;
    const int64_t most = mostGenerationsPerPoll(c.realClock ? workingClock : harness::backend);
    EXPECT_GT(generation, before);
    EXPECT_GE(most, c.leastPerPoll);
    EXPECT_LE(most, c.mostPerPoll);
    if (c.realClock) {
      EXPECT_EQ(restingPolls > 0, c.rests) << restingPolls << " polls that rest";
    }
  }
}

// A free run draws once a frame, the newest generation against what the
// field showed: afterwards the grid holds the cells of as many steps as the
// run counted, and the screen shows exactly them, on either clock and at
// every field size.
TEST_F(RunLoopTest, AFreeRunShowsTheCellsOfAsManySteps) {
  for (FieldSize size : {LargeCells, MediumCells, SmallCells})
    for (bool realClock : {false, true}) {
      SCOPED_TRACE(testing::Message() << "size " << size << (realClock ? ", real clock" : ""));
      harness::resetAll();
      SetUp();
      fieldSize = size;
      setFieldDimensions(size);
      // A soup over the window (a glider gun would do, but noise changes
      // cells everywhere at once).
      clearCellField();
      uint32_t seed = 12345;
      for (int r = 0; r < fieldRows; ++r)
        for (int c = 0; c < 16 * fieldWords; ++c) {
          seed = seed * 1103515245u + 12345u;
          if ((seed >> 16) % 100 < 35) set(c, r);
        }
      setPaintBuffer(screenBuffer());
      colourCycling = 0;
      setCellColour(7);
      redrawFieldFull();
      const std::vector<uint16_t> start = grid();
      restoreAfterRun = 0;
      idleWhenStable = 0;
      const int64_t before = generation;
      mostGenerationsPerPoll(realClock ? workingClock : harness::backend);
      const int64_t steps = generation - before;
      EXPECT_GT(steps, 200);
      const std::vector<uint16_t> after = grid();

      clearCellField();
      for (size_t k = 0; k < start.size(); ++k)
        cellField.current[k / GRID_WORDS][k % GRID_WORDS] = start[k];
      for (int64_t k = 0; k < steps; ++k)
        stepGeneration(editorRule(), fieldWords, fieldRows, fieldOriginCol, fieldOriginRow);
      EXPECT_EQ(after, grid()) << steps << " generations";

      const FieldSizeInfo& info = FIELD_SIZES[size];
      int wrong = 0;
      for (int r = 0; r < fieldRows; ++r)
        for (int c = 0; c < 16 * fieldWords; ++c) {
          const uint8_t seen = harness::pixel(6 + info.pitch * c, 11 + info.pitch * r);
          if ((seen != 0) != live(c, r) || (seen != 0 && seen != 7)) ++wrong;
        }
      EXPECT_EQ(wrong, 0) << "cells on the screen unlike the grid";
    }
}

}  // namespace
