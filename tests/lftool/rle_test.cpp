#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "life/plaintext.h"
#include "life/rle.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

Cells liveOf(const CellPattern& p) {
  Cells cells;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.at(x, y)) cells.insert({x, y});
  return cells;
}

Cells firstRow(int n) {
  Cells cells;
  for (int x = 0; x < n; ++x) cells.insert({x, 0});
  return cells;
}

CellPattern rle(const std::string& text) {
  CellPattern p;
  std::string error;
  EXPECT_TRUE(parseRle(text, &p, &error)) << error;
  return p;
}

CellPattern randomPattern(int width, int height, unsigned seed, int percent) {
  std::mt19937 random(seed);
  CellPattern p;
  p.resize(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (static_cast<int>(random() % 100) < percent) p.set(x, y);
  return p;
}

TEST(Rle, ReadsHeaderCommentsAndRuns) {
  const CellPattern p =
      rle("#N Glider\r\n"
          "#O Richard K. Guy\r\n"
          "#C The first spaceship\r\n"
          "#c lower-case comment\r\n"
          "#CXRLE Pos=-1,-1\r\n"
          "#C [[ ZOOM 16 AUTOSTART ]]\r\n"
          "x = 3, y = 3, rule = B3/S23:T64,40\r\n"
          "bo$2bo$3o!\r\n");
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.height, 3);
  EXPECT_EQ(p.ruleText, "B3/S23:T64,40");
  EXPECT_EQ(p.comments,
            (std::vector<std::string>{"Glider", "The first spaceship", "lower-case comment"}));
  EXPECT_EQ(liveOf(p), (Cells{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}));
}

TEST(Rle, TheNameComesFirstWhereverTheFileHasIt) {
  // Four comment lines fill the description; a name after them would be lost.
  const CellPattern p =
      rle("#C one\n#C two\n#C three\n#C four\n#N Glider\n#N second name\nx = 1, y = 1\no!\n");
  EXPECT_EQ(p.comments,
            (std::vector<std::string>{"Glider", "second name", "one", "two", "three", "four"}));
  EXPECT_EQ(p.names, 2u);
  const std::string written = writeRle(p, "B3/S23");
  EXPECT_EQ(written.rfind("#N Glider\n#N second name\n#C one\n", 0), 0u) << written;
  const CellPattern back = rle(written);
  EXPECT_EQ(back.comments, p.comments);
  EXPECT_EQ(back.names, p.names);
}

TEST(Rle, ManyNamesAmongManyCommentsAreReadInOnePass) {
  // 4 MB of alternating name and comment lines: each name put before all the
  // comments read so far would take minutes; the reader takes them in order.
  std::string text;
  const int pairs = 200000;
  for (int i = 0; i < pairs; ++i) text += "#N n" + std::to_string(i) + "\n#C c\n";
  const CellPattern p = rle(text + "x = 1, y = 1\no!\n");
  ASSERT_EQ(p.names, size_t{pairs});
  ASSERT_EQ(p.comments.size(), size_t{2 * pairs});
  EXPECT_EQ(p.comments[0], "n0");
  EXPECT_EQ(p.comments[pairs - 1], "n" + std::to_string(pairs - 1));
  EXPECT_EQ(p.comments[pairs], "c");
}

TEST(Rle, RunsOfEveryKind) {
  const struct {
    const char* text;
    Cells cells;
    int width, height;
  } cases[] = {
      // Empty rows by a counted "$", trailing dead cells left out.
      {"x = 6, y = 5\n2o2b2o3$bo!", {{0, 0}, {1, 0}, {4, 0}, {5, 0}, {1, 3}}, 6, 5},
      // Other letters are live, "." is dead: the forms of multi-state-free files.
      {"x = 4, y = 2\nA.xz$.2A!", {{0, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}}, 4, 2},
      // A count may stand before a line break; white space between runs.
      {"x = 12, y = 1\n1\n2o  !", firstRow(12), 12, 1},
      // No header: the size is what the runs reach, and nothing after "!" counts.
      {"3o$o! trailing 5o", {{0, 0}, {1, 0}, {2, 0}, {0, 1}}, 3, 2},
      // No "!" at all.
      {"x = 2, y = 2\nbo$o", {{1, 0}, {0, 1}}, 2, 2},
      // Runs past the header's x and y widen the pattern.
      {"x = 1, y = 1\n3o$o$o!", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}, 3, 3},
      // Full field.
      {"x = 256, y = 162\n255bo161$o!", {{255, 0}, {0, 161}}, 256, 162},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const CellPattern p = rle(c.text);
    EXPECT_EQ(liveOf(p), c.cells);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
  }
}

TEST(Rle, OldRuleLineAndMissingRule) {
  EXPECT_EQ(rle("#r 23/36\nx = 1, y = 1\no!").ruleText, "23/36");
  EXPECT_EQ(rle("x = 1, y = 1, rule = B36/S23\n#r 23/3\no!").ruleText, "B36/S23");
  EXPECT_EQ(rle("x = 1, y = 1\no!").ruleText, "");
  EXPECT_EQ(rle("x=2,y=1,rule=b3/s23\n2o!").ruleText, "b3/s23");
}

TEST(Rle, RefusesWhatItCannotRead) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"x = 3, y = 1, rule = B3/S23\n2pA!",
       "multi-state cells (\"pA\"): Colony's cells have two states"},
      {"x = 3, y = 1\no?o!", "unexpected character '?' in the cells, line 2"},
      {"x = 300, y = 10\no!", "pattern is 300x10 cells, larger than the 256x162 field"},
      {"x = 170, y = 170\no!", "pattern is 170x170 cells, larger than the 256x162 field"},
      {"x = 1, y = 1\n257o!", "pattern is 257x1 cells, larger than the 256x162 field"},
      {"x = 200, y = 1\no162$o!", "pattern is 200x163 cells, larger than the 256x162 field"},
      {"x = 1, y = 1\n99999999999o!",
       "pattern is 99999999999x1 cells, larger than the 256x162 field"},
      {"x = a, y = 1\no!", "header line \"x = a, y = 1\": x is not a number"},
      {"x = 1, y\no!", "header line \"x = 1, y\" is not \"x = …, y = …, rule = …\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CellPattern p;
    std::string error;
    EXPECT_FALSE(parseRle(c.text, &p, &error));
    EXPECT_EQ(error, c.reason);
  }
}

TEST(Rle, WritesTheCommunitysForm) {
  CellPattern p;
  p.resize(8, 6);
  for (auto [x, y] : {std::pair{1, 0}, {2, 0}, {3, 0}, {6, 0}, {0, 3}, {7, 3}}) p.set(x, y);
  p.comments = {"Sample", "", "third line"};
  EXPECT_EQ(writeRle(p, "B3/S23:T64,40"),
            "#C Sample\n"
            "#C\n"
            "#C third line\n"
            "x = 8, y = 6, rule = B3/S23:T64,40\n"
            "b3o2bo3$o6bo!\n");
  CellPattern empty;
  empty.resize(64, 40);
  EXPECT_EQ(writeRle(empty, "B3/S23:T64,40"), "x = 64, y = 40, rule = B3/S23:T64,40\n!\n");
}

TEST(Rle, WrittenLinesStayWithinSeventyAndReadBackTheSame) {
  const struct {
    int width, height, percent;
  } fields[] = {{64, 40, 50}, {128, 81, 10}, {256, 162, 35}, {256, 162, 97}};
  unsigned seed = 1;
  for (const auto& f : fields) {
    SCOPED_TRACE(std::to_string(f.width) + "x" + std::to_string(f.height));
    const CellPattern original = randomPattern(f.width, f.height, seed++, f.percent);
    const std::string text = writeRle(original, "B3/S23");
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) EXPECT_LE(line.size(), 70u) << line;
    const CellPattern back = rle(text);
    EXPECT_EQ(back.width, f.width);
    EXPECT_EQ(back.height, f.height);
    EXPECT_EQ(liveOf(back), liveOf(original));
  }
}

TEST(Plaintext, ReadsAndWritesCellsFiles) {
  CellPattern p;
  std::string error;
  ASSERT_TRUE(parseCells("!Name: Glider\n!A spaceship\n.O\n..O\r\nOOO\n\n*...\n\n", &p, &error))
      << error;
  EXPECT_EQ(p.comments, (std::vector<std::string>{"Glider", "A spaceship"}));
  EXPECT_EQ(p.width, 4);
  EXPECT_EQ(p.height, 5);
  EXPECT_EQ(liveOf(p), (Cells{{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 4}}));

  const std::string written = writeCells(p);
  EXPECT_EQ(written, "!Name: Glider\n!A spaceship\n.O..\n..O.\nOOO.\n....\nO...\n");
  CellPattern back;
  ASSERT_TRUE(parseCells(written, &back, &error)) << error;
  EXPECT_EQ(liveOf(back), liveOf(p));
  EXPECT_EQ(back.comments, p.comments);
  EXPECT_EQ(back.width, 4);
  EXPECT_EQ(back.height, 5);
}

TEST(Plaintext, Refusals) {
  CellPattern p;
  std::string error;
  EXPECT_FALSE(parseCells(".O\n#O\n", &p, &error));
  EXPECT_EQ(error, "unexpected character '#' on line 2 (cells are '.' and 'O')");
  EXPECT_FALSE(parseCells(std::string(257, '.') + "\n", &p, &error));
  EXPECT_EQ(error, "pattern is 257x1 cells, larger than the 256x162 field");
}

}  // namespace
