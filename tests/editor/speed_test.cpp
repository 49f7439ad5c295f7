// The run speed: the pause table and the two arrows with their ends.
#include "editor/speed.h"

#include "fixture.h"
#include "life/field_sizes.h"

namespace {

using SpeedTest = EditorTest;

// The four speeds as the panel names them (100.img, 75.img, 50.img, 25.img),
// from the fastest at start to the slowest, and the pause each makes after a
// generation: units of busyDelay (2 ms each) by cell size, longest for the
// smallest cells; the fastest has none.
struct Speed {
  int percent;
  int large, medium, small;
};
constexpr Speed SPEEDS[] = {
    {100, 0, 0, 0},
    {75, 1, 5, 14},
    {50, 4, 13, 40},
    {25, 12, 39, 120},
};
constexpr uint64_t BUSY_DELAY_UNIT_MICROS = 2000;

TEST_F(SpeedTest, EachSpeedReachedByTheSlowerArrowPausesItsUnitsForEachCellSize) {
  ASSERT_EQ(speedLevel, 0) << "the run starts at the fastest speed";
  for (const Speed& speed : SPEEDS) {
    for (auto [size, units] : {std::pair{LargeCells, speed.large},
                               {MediumCells, speed.medium},
                               {SmallCells, speed.small}}) {
      fieldSize = size;
      uint64_t before = platform::nowMicros();
      speedPause();
      EXPECT_EQ(platform::nowMicros() - before, units * BUSY_DELAY_UNIT_MICROS)
          << speed.percent << " %, cell size " << size;
    }
    speedSlower();
  }
}

TEST_F(SpeedTest, NoPauseOutsideTheTable) {
  for (auto [level, size] : {std::pair{4, 0}, {-1, 1}, {2, 3}, {2, -1}}) {
    speedLevel = static_cast<int16_t>(level);
    fieldSize = static_cast<int16_t>(size);
    uint64_t before = platform::nowMicros();
    speedPause();
    EXPECT_EQ(platform::nowMicros(), before);
  }
}

TEST_F(SpeedTest, EachArrowMovesOneLevelAndStopsAtItsEnd) {
  std::vector<std::vector<uint8_t>> pictures;
  for (int i = 0; i < 4; ++i) {
    pictures.push_back(harness::picture(20, 10, static_cast<uint8_t>(60 + i), false));
    speedPictures[i] = {279, 129, 299, 139, pictures.back().data(), nullptr};
  }
  speedFaster();
  EXPECT_EQ(speedLevel, 0);
  EXPECT_EQ(harness::pixel(285, 130), 0) << "nothing drawn at the fast end";
  for (int expected = 1; expected <= 3; ++expected) {
    speedSlower();
    EXPECT_EQ(speedLevel, expected);
    EXPECT_EQ(harness::pixel(285, 130), 60 + expected);
  }
  speedSlower();
  EXPECT_EQ(speedLevel, 3);
  speedFaster();
  EXPECT_EQ(speedLevel, 2);
  EXPECT_EQ(harness::pixel(285, 130), 62);
}

}  // namespace
