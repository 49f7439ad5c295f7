// The title's status line: its text from the editor's state, "saved" for a
// moment after a save, and the window's title taken a few times a second at
// the frame boundaries.
#include <cstring>

#include "editor/status_title.h"
#include "fixture.h"
#include "platform/platform.h"
#include "state/state.h"

namespace {

class StatusTitleTest : public EditorTest {
 protected:
  void TearDown() override {
    platform::setFrameHandler(nullptr);
    EditorTest::TearDown();
  }
};

const char* const D = " \u2014 ";

std::string line(const std::string& name, long long generation, int population) {
  return std::string("Colony") + D + name + D + "generation " + std::to_string(generation) + D +
         "population " + std::to_string(population);
}

TEST_F(StatusTitleTest, TellsTheNameTheMarkTheGenerationAndThePopulation) {
  EXPECT_EQ(statusTitle(), line("untitled", 0, 0));
  std::strcpy(currentFileName, "GLIDER.lf");
  patternModified = 1;
  generation = 99;  // since start: not the pattern's, which the title shows
  patternGeneration = 12;
  set(0, 0);
  set(63, 39);
  set(64, 0);  // outside the large field's window: not counted
  EXPECT_EQ(statusTitle(), line("GLIDER*", 12, 2));
  fieldSize = SmallCells;
  setFieldDimensions(SmallCells);
  EXPECT_EQ(fieldPopulation(), 3);
}

TEST_F(StatusTitleTest, SavedShowsForAMoment) {
  std::strcpy(currentFileName, "GUN.lf");
  noteStatus("saved");
  const std::string saved = std::string("Colony") + D + "GUN" + D + "saved" + D;
  EXPECT_EQ(statusTitle().rfind(saved, 0), 0u) << statusTitle();
  platform::waitMillis(1900);
  EXPECT_EQ(statusTitle().rfind(saved, 0), 0u) << statusTitle();
  platform::waitMillis(200);
  EXPECT_EQ(statusTitle(), line("GUN", 0, 0));
}

TEST_F(StatusTitleTest, TheWindowTakesTheTitleAtMostFourTimesASecond) {
  platform::setFrameHandler(refreshWindowTitle);
  platform::waitMillis(20);
  EXPECT_EQ(platform::windowTitle(), line("untitled", 0, 0));
  int changes = 0;
  std::string last = platform::windowTitle();
  for (int ms = 0; ms < 1000; ms += 5) {
    ++patternGeneration;  // a run's generations, far faster than the title follows
    platform::waitMillis(5);
    if (platform::windowTitle() != last) {
      ++changes;
      last = platform::windowTitle();
    }
  }
  EXPECT_GE(changes, 3);
  EXPECT_LE(changes, 4);
  EXPECT_NE(last.find("generation"), std::string::npos);
}

}  // namespace
