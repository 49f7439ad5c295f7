// The rectangle placement: one word or row per poll outside the dead zone,
// within its range, confirmed by a left click, cancelled by a right click.
#include "editor/place_rectangle.h"

#include "fixture.h"

namespace {

class PlaceRectangleTest : public EditorTest {
 protected:
  int16_t col = 0, row = 0;
  // Its callers hold editing off, so the confirming click paints no cell.
  void SetUp() override {
    EditorTest::SetUp();
    editEnabled = 0;
  }
  int place(int maxCol = 4, int maxRow = 41) {
    return placeRectangle(col, row, 4, 40, maxCol, maxRow, 32, 2);
  }
  static void confirm() {
    harness::button(0, true);
    harness::button(0, false);
  }
};

TEST_F(PlaceRectangleTest, EachPollOutsideTheDeadZoneMovesByOne) {
  harness::move(101, 101);  // inside the dead zone: nothing
  harness::move(102, 100);  // right
  harness::move(300, 100);  // right, however far
  harness::move(40, 100);   // left
  harness::move(100, 150);  // down
  harness::move(100, 150);  // down again: the pointer went back to (100, 100)
  harness::move(90, 50);    // up and left: horizontal only
  harness::move(100, 102);  // down
  confirm();
  EXPECT_EQ(place(), 1);
  EXPECT_EQ(col, 0);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(inputState.x, 100);
  EXPECT_EQ(inputState.y, 100);
}

TEST_F(PlaceRectangleTest, TheOffsetStaysWithinItsRange) {
  for (int i = 0; i < 7; ++i) harness::move(110, 100);
  for (int i = 0; i < 3; ++i) harness::move(100, 90);
  for (int i = 0; i < 5; ++i) harness::move(100, 110);
  confirm();
  col = 2;
  row = 10;
  EXPECT_EQ(place(4, 3), 1);
  EXPECT_EQ(col, 2 + 4);
  EXPECT_EQ(row, 10 + 3);
}

TEST_F(PlaceRectangleTest, ARightClickCancelsAndLeavesThePositionAlone) {
  harness::move(110, 100);
  harness::move(100, 110);
  harness::button(1, true);
  harness::button(1, false);
  col = 1;
  row = 2;
  EXPECT_EQ(place(), 0);
  EXPECT_EQ(col, 1);
  EXPECT_EQ(row, 2);
}

bool seenFirst = false, seenMoved = false;

TEST_F(PlaceRectangleTest, TheOutlineIsDrawnWhileItWaitsAndErasedAfter) {
  hideCursor();  // keeps the cursor out of the comparison
  std::vector<uint8_t> before(platform::videoMemory, platform::videoMemory + 64000);
  seenFirst = seenMoved = false;
  // XOR 255 on a black field: the left and right edges (halfway down) at the
  // first place and one word to the right.
  harness::probe = [] {
    if (harness::pixel(6, 51) == 255 && harness::pixel(6 + 128, 51) == 255) seenFirst = true;
    if (harness::pixel(38, 51) == 255 && harness::pixel(38 + 128, 51) == 255 &&
        harness::pixel(6, 51) == 0)
      seenMoved = true;
  };
  harness::wait(20);
  harness::move(110, 100);
  harness::wait(20);
  confirm();
  EXPECT_EQ(place(), 1);
  harness::probe = nullptr;
  EXPECT_TRUE(seenFirst);
  EXPECT_TRUE(seenMoved);
  auto diff = std::mismatch(before.begin(), before.end(), platform::videoMemory);
  EXPECT_EQ(diff.first, before.end())
      << "first change at pixel offset " << (diff.first - before.begin());
  EXPECT_EQ(col, 1);
}

}  // namespace
