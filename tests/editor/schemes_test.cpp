// Colour schemes, colour cycling and the rule panel's looks.
#include "editor/schemes.h"

#include "fixture.h"

namespace {

class SchemesTest : public EditorTest {
 protected:
  std::vector<uint8_t> clrs = harness::picture(20, 10, 120, false);
  std::vector<uint8_t> cellUp = harness::picture(12, 12, 130, false);
  std::vector<uint8_t> cellDown = harness::picture(12, 12, 131, false);
  void SetUp() override {
    EditorTest::SetUp();
    editorButtons[CLRS_BUTTON] = {76, 185, 96, 195, clrs.data(), nullptr};
    for (int k = 0; k < SCHEME_COUNT; ++k)
      for (int i = 3; i < 300; ++i) schemePalettes[k][i] = static_cast<uint8_t>((k * 7 + i) & 63);
  }
};

TEST_F(SchemesTest, ASchemeGivesColoursOneToNinetyNine) {
  selectColourScheme(5);
  EXPECT_EQ(colourScheme, 5);
  for (int c = 1; c <= 99; ++c)
    for (int i = 0; i < 3; ++i)
      ASSERT_EQ(platform::colourTable[c][i], schemePalettes[5][3 * c + i]) << c;
  EXPECT_EQ(harness::pixel(80, 190), 120) << "with cycling on the clrs picture shows";
}

TEST_F(SchemesTest, WithCyclingOffTheSwatchAndTheCellsTakeTheSchemesColour) {
  toggleColourCycling();
  EXPECT_EQ(colourCycling, 0);
  EXPECT_EQ(harness::pixel(76, 185), 158) << "scheme 11's cell colour";
  EXPECT_EQ(harness::pixel(95, 194), 158);
  EXPECT_EQ(harness::pixel(96, 195), 0) << "the hit area's extra column and row stay";
  EXPECT_EQ(cellColour(), 158);
  selectColourScheme(0);
  EXPECT_EQ(harness::pixel(80, 190), 144);
  EXPECT_EQ(cellColour(), 144);
  set(0, 0);
  selectColourScheme(3);
  EXPECT_EQ(harness::pixel(6, 11), 152) << "redrawn: a new cell comes in the new colour";
}

TEST_F(SchemesTest, TurningCyclingOnRestartsTheColourStep) {
  toggleColourCycling();
  colourStep = 57;
  toggleColourCycling();
  EXPECT_EQ(colourCycling, 1);
  EXPECT_EQ(colourStep, 1);
  EXPECT_EQ(cellColour(), 1);
  EXPECT_EQ(harness::pixel(80, 190), 120);
}

TEST_F(SchemesTest, RuleButtonsShowTheirFlags) {
  for (int k = 0; k < 8; ++k)
    editorButtons[8 + k] = {int16_t(267 + 16 * k), 154, int16_t(279 + 16 * k), 166, cellUp.data(),
                            cellDown.data()};
  for (int i = 0; i < 18; ++i)
    editorButtons[16 + i] = {int16_t(20 + 13 * i), 100, int16_t(32 + 13 * i), 112, cellUp.data(),
                             cellDown.data()};
  drawNeighbourButtons();
  drawRuleButtons();
  EXPECT_EQ(harness::pixel(270, 157), 131) << "a neighbour that does not count shows pressed";
  EXPECT_EQ(harness::pixel(22, 102), 130) << "a digit that does not apply shows up";
  toggleNeighbour(0);
  toggleRuleDigit(0);
  toggleRuleDigit(9 + 2);
  EXPECT_EQ(neighbourFlags[0], 1);
  EXPECT_EQ(birthFlags[0], 1);
  EXPECT_EQ(survivalFlags[2], 1);
  EXPECT_EQ(harness::pixel(270, 157), 130);
  EXPECT_EQ(harness::pixel(22, 102), 131);
  EXPECT_EQ(harness::pixel(22 + 13 * 11, 102), 131);
  toggleNeighbour(0);
  EXPECT_EQ(neighbourFlags[0], 0);
  EXPECT_EQ(harness::pixel(270, 157), 131);
}

TEST_F(SchemesTest, NeighbourTogglesFollowTheirThreeByThreePlaces) {
  // Toggle k stands for this position of neighbourFlags.
  const int bound[8] = {0, 6, 3, 2, 5, 1, 7, 4};
  for (int k = 0; k < 8; ++k) {
    std::memset(neighbourFlags, 0, sizeof neighbourFlags);
    toggleNeighbour(k);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(neighbourFlags[p], p == bound[k] ? 1 : 0) << k;
  }
}

}  // namespace
