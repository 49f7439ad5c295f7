// The walk over a picture set: every record found where the one before ends,
// and a set that does not hold what its headers claim refused.
#include <gtest/gtest.h>

#include <vector>

#include "../screens/screens_fixture.h"
#include "gfx/picture_set.h"

namespace {

using screens_test::makeImage;

std::vector<uint8_t> setOf(const std::vector<std::pair<int, int>>& sizes) {
  std::vector<uint8_t> set;
  uint8_t colour = 1;
  for (auto [w, h] : sizes) {
    auto image = makeImage(w, h, [&](int, int) { return colour; });
    set.insert(set.end(), image.begin(), image.end());
    ++colour;
  }
  return set;
}

TEST(PictureSet, FindsEachRecordAfterTheOneBefore) {
  std::vector<uint8_t> set = setOf({{1, 1}, {43, 35}, {3, 2}});
  set.push_back(99);  // bytes after the last record wanted are not looked at
  const Image* frames[3] = {};
  ASSERT_EQ(indexPictureSet(set.data(), set.size(), frames, 3), 1);
  EXPECT_EQ(frames[0], set.data());
  EXPECT_EQ(frames[1], set.data() + 5);
  EXPECT_EQ(frames[2], set.data() + 5 + 4 + 43 * 35);
  EXPECT_EQ(frames[2][4], 3);
}

struct Refusal {
  const char* name;
  std::vector<uint8_t> set;
  int count;
};

std::vector<uint8_t> cut(std::vector<uint8_t> v, size_t by) {
  v.erase(v.end() - static_cast<long>(by), v.end());
  return v;
}

TEST(PictureSet, RefusesRecordsThatRunPastTheEnd) {
  std::vector<uint8_t> huge = setOf({{2, 2}});
  huge[0] = huge[1] = huge[2] = huge[3] = 0xFF;  // 65536 x 65536: 4 bytes when taken in 16 bits
  const Refusal cases[] = {
      {"last record one byte short", cut(setOf({{2, 2}, {4, 4}}), 1), 2},
      {"second header cut in half", cut(setOf({{2, 2}, {1, 1}}), 3), 2},
      {"fewer records than wanted", setOf({{2, 2}, {1, 1}}), 3},
      {"header larger than the set", huge, 1},
      {"empty set", {}, 1},
  };
  for (const Refusal& c : cases) {
    const Image* frames[3] = {nullptr, nullptr, nullptr};
    EXPECT_EQ(indexPictureSet(c.set.data(), c.set.size(), frames, c.count), 0) << c.name;
    EXPECT_EQ(frames[0], nullptr) << c.name;
  }
}

}  // namespace
