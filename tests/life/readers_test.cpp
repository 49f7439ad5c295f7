// The readers of the other Life programs' formats, each on a small file
// written here: macrocell, Life 1.05 and 1.06, LifeHistory RLE, "# text"
// comments; and where a pattern of each goes on a field.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "life/field_convert.h"
#include "life/life_text.h"
#include "life/macrocell.h"
#include "life/pattern_text.h"
#include "life/rle.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

// Coordinates count from the top left corner of the pattern's box, x first. As a set, the result
// compares equal whatever order the cells were read in.
Cells liveOf(const CellPattern& p) {
  Cells out;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.at(x, y)) out.insert({x, y});
  return out;
}

// The rows ".*.", "..*" and "***", with y growing downwards; several formats below must arrive at
// this same set.
const Cells GLIDER = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};

TEST(ReadersTest, EachFormatGivesItsCells) {
  struct Case {
    const char* what;
    // The three parsers share this signature, so one loop can run every row through its own
    // reader.
    bool (*read)(const std::string&, CellPattern*, std::string*);
    std::string text;
    int width, height;
    Cells cells;
    // The rule is expected as the reader leaves it: "23/3" is not rewritten as B3/S23, a text that
    // names no rule gives an empty string, and a History ending is cut out while the torus behind
    // it stays.
    std::string rule;
    std::vector<std::string> comments;
  } cases[] = {
      {"macrocell glider",
       parseMacrocell,
       "[M2] (hand made)\n#R B3/S23\n#C A glider\n# by hand\n.*$..*$***$\n4 1 0 0 0\n",
       3,
       3,
       GLIDER,
       "B3/S23",
       {"A glider", "by hand"}},
      // Two blinkers in the NE quarter of the NW quarter and in the SE quarter:
      // the offsets of each level add up, and the box is the live cells'.
      {"macrocell quarters",
       parseMacrocell,
       "[M2]\n***$\n4 0 1 0 0\n5 2 0 0 2\n",
       19,
       17,
       {{0, 0}, {1, 0}, {2, 0}, {16, 16}, {17, 16}, {18, 16}},
       "",
       {}},
      {"macrocell empty root", parseMacrocell, "[M2]\n4 0 0 0 0\n", 0, 0, {}, "", {}},
      {"Life 1.05 blocks",
       parseLifeText,
       "#Life 1.05\n#D Two blocks\n#R 23/3\n#P -5 -5\n**\n**\n#P 3 2\n*.*\n",
       11,
       8,
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {8, 7}, {10, 7}},
       "23/3",
       {"Two blocks"}},
      {"Life 1.05 #N is Conway",
       parseLifeText,
       "#Life 1.05\n#N\n#P 0 0\n.*.\n..*\n***\n",
       3,
       3,
       GLIDER,
       "B3/S23",
       {}},
      {"Life 1.06 glider",
       parseLifeText,
       "#Life 1.06\n0 -1\n1 0\n-1 1\n0 1\n1 1\n",
       3,
       3,
       GLIDER,
       "",
       {}},
      {"Life 1.06 without its line",
       parseLifeText,
       "10 10\n11 10\n",
       2,
       1,
       {{0, 0}, {1, 0}},
       "",
       {}},
      {"LifeHistory",
       parseRle,
       "x = 5, y = 1, rule = LifeHistory\nABCDE!\n",
       5,
       1,
       {{0, 0}, {2, 0}, {4, 0}},
       "Life",
       {}},
      {"History rule with a torus",
       parseRle,
       "x = 2, y = 1, rule = B36/S23History:T64,40\n2A!\n",
       2,
       1,
       {{0, 0}, {1, 0}},
       "B36/S23:T64,40",
       {}},
      {"# text comments",
       parseRle,
       "# spaced comment\n#C plain\nx = 1, y = 1\no!\n",
       1,
       1,
       {{0, 0}},
       "",
       {"spaced comment", "plain"}},
  };
  // The expected cells are relative to the live box. In "macrocell quarters" the blinkers start at
  // (8,0) and (16 + 8, 16), so the box runs from x = 8 to 26 and y = 0 to 16, which is 19x17, and
  // the second one moves to (16,16). In "Life 1.05 blocks" the corners -5,-5 and 3,2 put the
  // second block at (8,7).
  for (const Case& c : cases) {
    CellPattern p;
    std::string error;
    ASSERT_TRUE(c.read(c.text, &p, &error)) << c.what << ": " << error;
    EXPECT_EQ(p.width, c.width) << c.what;
    EXPECT_EQ(p.height, c.height) << c.what;
    EXPECT_EQ(liveOf(p), c.cells) << c.what;
    EXPECT_EQ(p.ruleText, c.rule) << c.what;
    EXPECT_EQ(p.comments, c.comments) << c.what;
  }
}

// A macrocell node may name only nodes from earlier lines, and only those one level below its own.
// The spread-out tree doubles in size with each level: its farthest cell is at 8 + 16 + 32 + 64 +
// 128 + 256 = 504, hence 505x505. The two rows with huge coordinates must end in a size refusal,
// although ".**" at the largest 64-bit number reaches beyond that type's range.
TEST(ReadersTest, RefusalsSayWhy) {
  struct Case {
    const char* what;
    bool (*read)(const std::string&, CellPattern*, std::string*);
    std::string text;
    std::string reason;  // the start of it
  } cases[] = {
      {"no header", parseMacrocell, "4 0 0 0 0\n", "not a macrocell file"},
      {"multi-state", parseMacrocell, "[M2]\n1 0 2 0 0\n", "multi-state cells"},
      {"later node", parseMacrocell, "[M2]\n*$\n4 2 0 0 0\n", "node on line 3 names node 2"},
      {"wrong level", parseMacrocell, "[M2]\n*$\n5 1 0 0 0\n", "node on line 3 names node 1"},
      {"spread too far", parseMacrocell,
       "[M2]\n*$\n4 1 0 0 1\n5 2 0 0 2\n6 3 0 0 3\n7 4 0 0 4\n"
       "8 5 0 0 5\n9 6 0 0 6\n",
       "pattern is 505x505 cells"},
      {"1.05 stray letter", parseLifeText, "#Life 1.05\n#P 0 0\n.x.\n", "unexpected character 'x'"},
      {"1.06 words", parseLifeText, "#Life 1.06\n1 2\nthree four\n", "line 3 is not"},
      {"1.05 at the edge of the numbers", parseLifeText,
       "#Life 1.05\n#P 9223372036854775807 0\n.**\n#P 0 0\n*\n", "pattern is"},
      {"1.06 far apart", parseLifeText, "#Life 1.06\n0 0\n-4000000000000000000 0\n", "pattern is"},
      {"history letter", parseRle, "x = 1, y = 1, rule = LifeHistory\nG!\n",
       "unexpected character 'G'"},
  };
  for (const Case& c : cases) {
    CellPattern p;
    std::string error;
    EXPECT_FALSE(c.read(c.text, &p, &error)) << c.what;
    // rfind with position 0 can match only at the very start, so this is a prefix test, and the
    // rest of the message may change freely.
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.what << ": " << error;
  }
}

TEST(ReadersTest, FieldsTurnsAndMarks) {
  using K = PatternFileKind;
  struct Case {
    const char* what;
    K kind;
    std::string text;
    int fieldSize;
    bool turned;
    // Marks tell what the field could not take over as it was. They are compared in order, and an
    // empty list means nothing was lost, as for a torus that matches its field.
    std::vector<std::string> marks;
  } cases[] = {
      {"another torus",
       K::Rle,
       "x = 72, y = 48, rule = B3/S23:T72,48\no!\n",
       1,
       false,
       {"TORUS 72X48 ON 128X81"}},
      {"its own torus", K::Rle, "x = 3, y = 1, rule = B3/S23:T64,40\n3o!\n", 0, false, {}},
      {"a plane grid",
       K::Rle,
       "x = 3, y = 1, rule = B3/S23:P30,20\n3o!\n",
       0,
       false,
       {":P30,20 ON 64X40"}},
      {"fits only turned", K::Rle, "x = 85, y = 164\no!\n", 2, true, {"TURNED A QUARTER"}},
      {"history",
       K::Rle,
       "x = 1, y = 1, rule = LifeHistory\nA!\n",
       0,
       false,
       {"HISTORY STATES DROPPED"}},
      {"macrocell by its content", K::Rle, "[M2]\n***$\n4 1 0 0 0\n", 0, false, {}},
      {"Life 1.06 from the clipboard", K::None, "#Life 1.06\n0 0\n1 0\n", 0, false, {}},
  };
  // The size in the header decides, not the live cells: "fits only turned" has a single cell, but
  // 164 rows exceed 162, while 164x85 fits the 256x162 field.
  for (const Case& c : cases) {
    TextPattern p;
    ASSERT_EQ(readTextPattern(c.text, c.kind, &p), TextRefusal::None) << c.what << ": " << p.reason;
    EXPECT_EQ(p.fieldSize, c.fieldSize) << c.what;
    EXPECT_EQ(p.turned, c.turned) << c.what;
    EXPECT_EQ(p.marks, c.marks) << c.what;
  }
  TextPattern p;
  // Neither way fits: 257 rows are more than 162, and turned they become 257 columns, more than
  // 256.
  EXPECT_EQ(readTextPattern("x = 163, y = 257\no!\n", K::Rle, &p), TextRefusal::TooLarge);
}

TEST(ReadersTest, TurnedPatternAndClosingLines) {
  // 2 wide, 164 tall: the top cell of the left column goes to the top right.
  std::string text =
      "#N Tall\n#C one\n#C two\n#C three\n#C four\nx = 2, y = 164, rule = B3/S23:T72,48\no!\n";
  TextPattern p;
  ASSERT_EQ(readTextPattern(text, PatternFileKind::Rle, &p), TextRefusal::None);
  EXPECT_EQ(p.cells.width, 164);
  EXPECT_EQ(p.cells.height, 2);
  // The quarter turn is clockwise, taking (x, y) to (163 - y, x), so (0,0) arrives at (163,0).
  EXPECT_TRUE(p.cells.at(163, 0));
  std::vector<std::string> notes;
  // The description has four lines. The two marks, torus and turn, claim the last two, which
  // leaves room for the name and one comment out of the five lines in the text; the note reports
  // the rest as left out.
  const LfPattern lf = cornerPattern(p, &notes);
  EXPECT_STREQ(lf.description[0], "Tall");
  EXPECT_STREQ(lf.description[1], "one");
  EXPECT_STREQ(lf.description[2], "TORUS 72X48 ON 256X162");
  EXPECT_STREQ(lf.description[3], "TURNED A QUARTER");
  // Must stop the test here, because notes[0] of an empty vector is undefined.
  ASSERT_FALSE(notes.empty());
  EXPECT_EQ(notes[0], "the description keeps the first 2 of 5 comment lines");
}

}  // namespace
