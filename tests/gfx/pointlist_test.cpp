// Point lists built from a picture, drawn with a column limit, and recoloured.
#include <vector>

#include "gfx_fixture.h"

using namespace gfxtest;

namespace {

class PointListTest : public GfxTest {};

uint16_t field16(const std::vector<uint8_t>& list, size_t at) {
  return static_cast<uint16_t>(list[at] | (list[at + 1] << 8));
}

// 4 x 3 with colour 9 at (1, 0), (3, 0) and (0, 2).
std::vector<uint8_t> sample() {
  return makeImage(4, 3, [](int x, int y) {
    bool nine = (y == 0 && (x == 1 || x == 3)) || (y == 2 && x == 0);
    return static_cast<uint8_t>(nine ? 9 : 2);
  });
}

TEST_F(PointListTest, AColourWithNoPixelsGivesAnEmptyList) {
  auto image = sample();
  uint16_t size = pointListSize(image.data(), 50);
  EXPECT_EQ(size, 40);
  std::vector<uint8_t> list(size, 0xCC);
  buildPointList(list.data(), image.data(), 50);
  EXPECT_EQ(field16(list, 0), 3);
  EXPECT_EQ(field16(list, 2), 2);
  EXPECT_EQ(field16(list, 4), 0);
  auto before = videoCopy();
  drawPointList(0, 0, 320, list.data());
  EXPECT_EQ(videoCopy(), before);
}

TEST_F(PointListTest, PointsFollowTheRowByRowScan) {
  auto image = sample();
  uint16_t size = pointListSize(image.data(), 9);
  EXPECT_EQ(size, (3 + 8) * 5);
  std::vector<uint8_t> list(size);
  buildPointList(list.data(), image.data(), 9);
  ASSERT_EQ(field16(list, 4), 3);
  const int expected[3][2] = {{1, 0}, {3, 0}, {0, 2}};
  for (int i = 0; i < 3; ++i) {
    size_t entry = 6 + 5 * static_cast<size_t>(i);
    EXPECT_EQ(field16(list, entry), expected[i][0]);
    EXPECT_EQ(field16(list, entry + 2), expected[i][1]);
    EXPECT_EQ(list[entry + 4], 9);
  }
}

TEST_F(PointListTest, DrawingHonoursTheLimitAndIgnoresTheDrawTarget) {
  auto image = sample();
  std::vector<uint8_t> list(pointListSize(image.data(), 9));
  buildPointList(list.data(), image.data(), 9);
  setDisplayStart(80);
  struct Case {
    unsigned limit;
    bool drawn[3];  // points (1, 0), (3, 0), (0, 2)
  };
  for (Case c : {Case{0, {false, false, false}}, Case{1, {false, false, true}},
                 Case{2, {true, false, true}}, Case{4, {true, true, true}}}) {
    SetUp();
    setDisplayStart(80);
    auto before = videoCopy();
    drawPointList(10, 20, c.limit, list.data());
    const int offsets[3] = {20 * 320 + 11, 20 * 320 + 13, 22 * 320 + 10};
    auto after = videoCopy();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(after[offsets[i]], c.drawn[i] ? 9 : before[offsets[i]]) << "limit " << c.limit;
      after[offsets[i]] = before[offsets[i]];
    }
    EXPECT_EQ(after, before) << "limit " << c.limit;
  }
}

TEST_F(PointListTest, SamplingTakesColoursFromTheShiftedColumn) {
  auto image = sample();
  std::vector<uint8_t> list(pointListSize(image.data(), 9));
  buildPointList(list.data(), image.data(), 9);
  auto colours =
      makeImage(6, 3, [](int x, int y) { return static_cast<uint8_t>(50 + 10 * y + x); });
  samplePointList(2, 2, list.data(), colours.data());
  EXPECT_EQ(list[6 + 4], 50 + 3);        // (1, 0) takes column 3 of row 0
  EXPECT_EQ(list[6 + 5 + 4], 9);         // (3, 0) is beyond the limit
  EXPECT_EQ(list[6 + 10 + 4], 50 + 22);  // (0, 2) takes column 2 of row 2
}

}  // namespace
