// Palette writes and their retraces, the colour ring, the fade and the delay.
#include <array>
#include <cstring>
#include <vector>

#include "gfx/palette.h"
#include "gfx_fixture.h"

using namespace gfxtest;

namespace {

using Table = std::array<uint8_t, PALETTE_BYTES>;

Table shownColours() {
  Table t;
  std::memcpy(t.data(), platform::colourTable, PALETTE_BYTES);
  return t;
}

// The colour table as it stood at each retrace, before the caller went on.
class PaletteTest : public GfxTest {
 protected:
  std::vector<Table> atRetrace;
  void SetUp() override {
    GfxTest::SetUp();
    Table grey;
    for (int i = 0; i < PALETTE_BYTES; ++i) grey[i] = 33;
    platform::writeColours(0, 256, grey.data());
    RetraceWatch::install([this] { atRetrace.push_back(shownColours()); });
  }
  static Table numbered() {
    Table t;
    for (int i = 0; i < PALETTE_BYTES; ++i) t[i] = static_cast<uint8_t>(i % 61 + 1);
    return t;
  }
};

TEST_F(PaletteTest, SetPaletteWritesOneGroupOf64AfterEachOfFourRetraces) {
  Table table = numbered();
  setPalette(table.data());
  EXPECT_EQ(shownColours(), table);
  ASSERT_EQ(atRetrace.size(), 4u);
  for (int k = 0; k < 4; ++k)
    for (int colour = 0; colour < 256; ++colour) {
      bool written = colour < 64 * k;
      EXPECT_EQ(atRetrace[k][3 * colour], written ? table[3 * colour] : 33)
          << "retrace " << k << " colour " << colour;
    }
}

TEST_F(PaletteTest, SetPaletteRangeOfOneChangesExactlyOneColour) {
  const uint8_t rgb[3] = {1, 2, 3};
  Table before = shownColours();
  setPaletteRange(37, 1, rgb);
  ASSERT_EQ(atRetrace.size(), 1u);
  EXPECT_EQ(atRetrace[0], before);  // written after the retrace
  Table after = shownColours();
  for (int colour = 0; colour < 256; ++colour)
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(after[3 * colour + k], colour == 37 ? rgb[k] : before[3 * colour + k]);
}

TEST_F(PaletteTest, BusyDelayWaitsTwoMillisecondsAUnit) {
  uint64_t start = platform::nowMicros();
  busyDelay(5);
  EXPECT_EQ(platform::nowMicros() - start, 10000u);
  busyDelay(1);
  EXPECT_EQ(platform::nowMicros() - start, 12000u);
}

// A scheme whose colour k is (k, 63 - k / 2, k % 5): every colour 1..99 differs.
class CycleTest : public PaletteTest {
 protected:
  uint8_t scheme[CYCLE_SOURCE_BYTES];
  void SetUp() override {
    PaletteTest::SetUp();
    for (int k = 0; k < 100; ++k) {
      scheme[3 * k] = static_cast<uint8_t>(k % 64);
      scheme[3 * k + 1] = static_cast<uint8_t>(63 - k / 2);
      scheme[3 * k + 2] = static_cast<uint8_t>(k % 5);
    }
    loadCycleSource(scheme, CYCLE_SOURCE_BYTES);
    installCyclePalette();
    atRetrace.clear();
  }
  // Which scheme colour the DAC shows as `colour`, or -1 for none.
  int schemeColourShownAs(int colour) const {
    for (int k = 1; k < 100; ++k)
      if (std::memcmp(platform::colourTable[colour], scheme + 3 * k, 3) == 0) return k;
    return -1;
  }
};

TEST_F(CycleTest, InstallShowsTheSchemeAtTheSecondRetrace) {
  Table other;
  for (int i = 0; i < PALETTE_BYTES; ++i) other[i] = 50;
  uint8_t second[CYCLE_SOURCE_BYTES];
  std::memcpy(second, other.data(), CYCLE_SOURCE_BYTES);
  platform::writeColours(0, 256, other.data());
  second[3] = 7;  // colour 1 of the second scheme

  loadCycleSource(second, CYCLE_SOURCE_BYTES);
  installCyclePalette();
  ASSERT_EQ(atRetrace.size(), 2u);
  EXPECT_EQ(atRetrace[1], other);  // nothing written before the second retrace
  EXPECT_EQ(platform::colourTable[1][0], 7);
  EXPECT_EQ(platform::colourTable[0][0], 50);
  EXPECT_EQ(platform::colourTable[100][0], 50);
}

TEST_F(CycleTest, TheRingRunsUpAndBackDownIn198Calls) {
  struct Case {
    int calls;
    int (*expected)(int colour);  // the scheme colour shown as DAC colour 1..99
  };
  const Case cases[] = {
      {1, [](int c) { return c == 1 ? 1 : c - 1; }},  // scheme colour 1 shows as both 1 and 2
      {99, [](int c) { return 100 - c; }},            // the scheme in reverse
      {198, [](int c) { return c; }},                 // round again
  };
  for (const Case& c : cases) {
    installCyclePalette();
    atRetrace.clear();
    for (int i = 0; i < c.calls; ++i) cycleColours();
    EXPECT_EQ(static_cast<int>(atRetrace.size()), c.calls);
    for (int colour = 1; colour <= 99; ++colour)
      ASSERT_EQ(schemeColourShownAs(colour), c.expected(colour))
          << c.calls << " calls, colour " << colour;
  }
}

TEST_F(CycleTest, CopyCycleToPaletteTouchesOnlyTheCellColours) {
  Table table;
  table.fill(0xAA);
  copyCycleToPalette(table.data());
  for (int i = 0; i < PALETTE_BYTES; ++i)
    ASSERT_EQ(table[i], i >= 3 && i < 300 ? scheme[i] : 0xAA) << i;

  cycleColours();
  copyCycleToPalette(table.data());
  EXPECT_EQ(0, std::memcmp(table.data() + 3, scheme + 3, 3));  // colour 1 shows scheme colour 1
  EXPECT_EQ(0, std::memcmp(table.data() + 6, scheme + 3, 3));  // and so does colour 2
  EXPECT_EQ(0, std::memcmp(table.data() + 9, scheme + 6, 3));
}

TEST_F(PaletteTest, FadeOutDarkensStepByStepToBlackAndClears) {
  Table table;
  for (int i = 0; i < PALETTE_BYTES; ++i) table[i] = static_cast<uint8_t>(i % 64);
  fadeOut(table.data(), 1);
  // The table, then 63 darker ones, four retraces each.
  ASSERT_EQ(atRetrace.size(), 4u * 64);
  EXPECT_EQ(atRetrace[4], table);
  for (int i = 0; i < PALETTE_BYTES; ++i) {
    EXPECT_EQ(atRetrace[8][i], table[i] > 1 ? table[i] - 1 : 0) << i;
    EXPECT_EQ(atRetrace[4 * 10][i], table[i] > 9 ? table[i] - 9 : 0) << i;
  }
  Table black{};
  EXPECT_EQ(shownColours(), black);
  for (int offset = 0; offset < SCREEN_BYTES; ++offset) ASSERT_EQ(platform::videoMemory[offset], 0);
}

TEST_F(PaletteTest, FadeOutWithALargeStepWritesTheTableOnceThenBlack) {
  Table table;
  table.fill(63);
  fadeOut(table.data(), 64);
  ASSERT_EQ(atRetrace.size(), 8u);
  EXPECT_EQ(atRetrace[4], table);
  Table black{};
  EXPECT_EQ(shownColours(), black);
}

}  // namespace
