// RLE and plaintext on the way to the editor's field: which texts are taken
// and why the others are refused, the field chosen, and the cells centred.
#include <gtest/gtest.h>

#include <string>

#include "life/field_convert.h"
#include "life/pattern_text.h"

namespace {

// The table pairs a text and its kind with the expected refusal. Kind None stands for clipboard
// text, where the reader has to tell the format from the content, so plain words and a grid
// without a live cell are both turned down.
TEST(PatternTextTest, RefusalsAndFields) {
  using K = PatternFileKind;
  using R = TextRefusal;
  struct Case {
    const char* what;
    K kind;
    std::string text;
    R refusal;
    // Compared only where the refusal is None; the 0 in the refused rows says nothing. A named
    // torus can raise the choice, as T256,162 does for three cells, but cannot force a field too
    // small: 100 cells with T64,40 go on field 1.
    int fieldSize;
  } cases[] = {
      {"glider", K::Rle, "x = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n", R::None, 0},
      {"no rule is Conway's", K::Rle, "x = 3, y = 1\n3o!\n", R::None, 0},
      {"65 wide needs medium", K::Rle, "x = 65, y = 1\n65o!\n", R::None, 1},
      {"the torus it names", K::Rle, "x = 3, y = 1, rule = B3/S23:T256,162\n3o!\n", R::None, 2},
      {"a named torus too small", K::Rle, "x = 100, y = 1, rule = B3/S23:T64,40\n100o!\n", R::None,
       1},
      {"wider than any field", K::Rle, "x = 257, y = 1\n257o!\n", R::TooLarge, 0},
      {"runs beyond the header", K::Rle, "x = 3, y = 3\n300o!\n", R::TooLarge, 0},
      {"hexagonal", K::Rle, "x = 1, y = 1, rule = B2/S34H\no!\n", R::RuleNotSupported, 0},
      {"Generations", K::Rle, "x = 1, y = 1, rule = 23/3/3\no!\n", R::RuleNotSupported, 0},
      {"multi-state cells", K::Rle, "x = 2, y = 1, rule = B3/S23\npAo!\n", R::RuleNotSupported, 0},
      {"RLE after a byte-order mark", K::Rle, "\xEF\xBB\xBFx = 3, y = 1\n3o!\n", R::None, 0},
      {"plaintext after a byte-order mark", K::Cells, "\xEF\xBB\xBF!Name: b\nOO\nOO\n", R::None, 0},
      {"a million empty lines, then a block", K::Cells, std::string(1000000, '\n') + "OO\n",
       R::TooLarge, 0},
      {"plaintext glider", K::Cells, "!Name: Glider\n.O.\n..O\nOOO\n", R::None, 0},
      {"plaintext with a stray letter", K::Cells, ".O.\n.Q.\n", R::NotPattern, 0},
      {"clipboard RLE", K::None, "#N glider\nx = 3, y = 3\nbo$2bo$3o!\n", R::None, 0},
      {"clipboard plaintext", K::None, "OO\nOO\n", R::None, 0},
      {"clipboard words", K::None, "hello world\n", R::NotPattern, 0},
      {"clipboard empty", K::None, "", R::NotPattern, 0},
      {"clipboard only dead cells", K::None, "...\n...\n", R::NotPattern, 0},
  };
  for (const Case& c : cases) {
    TextPattern p;
    EXPECT_EQ(readTextPattern(c.text, c.kind, &p), c.refusal) << c.what;
    if (c.refusal == R::None) {
      EXPECT_EQ(p.fieldSize, c.fieldSize) << c.what;
    }
  }
  // 163 rows of plaintext go on no field as they are, but turned they do;
  // 257 by 163 fits neither way.
  std::string tall;
  // The largest field has 162 rows, one too few. Turned, the column is 163 wide and 1 high, which
  // fits into 256x162.
  for (int i = 0; i < 163; ++i) tall += "O\n";
  TextPattern p;
  EXPECT_EQ(readTextPattern(tall, K::Cells, &p), R::None);
  EXPECT_TRUE(p.turned);
  tall.clear();
  // 257 is more than the 256 columns, and after a turn it is more than the 162 rows.
  for (int i = 0; i < 163; ++i) tall += std::string(257, 'O') + "\n";
  EXPECT_EQ(readTextPattern(tall, K::Cells, &p), R::TooLarge);
  EXPECT_STREQ(refusalLine(R::TooLarge), "PATTERN TOO LARGE");
  EXPECT_STREQ(refusalLine(R::RuleNotSupported), "RULE NOT SUPPORTED");
}

TEST(PatternTextTest, CentredWithRuleAndDescription) {
  TextPattern p;
  // An ASSERT, since the checks below read what this call fills in.
  ASSERT_EQ(readTextPattern("#N Replicator\n#C HighLife\nx = 5, y = 5, rule = B36/S23\n"
                            "2b3o$bo2bo$o3bo$o2bo$3o!\n",
                            PatternFileKind::Rle, &p),
            TextRefusal::None);
  const LfPattern lf = centredPattern(p);
  EXPECT_EQ(lf.fieldSize, 0);
  EXPECT_FALSE(lf.hasTrailer);  // the editor keeps its colour settings
  // The #N name takes the first description line and the #C comment the next one.
  EXPECT_STREQ(lf.description[0], "Replicator");
  EXPECT_STREQ(lf.description[1], "HighLife");
  // The tables are indexed by neighbour count, so B36/S23 sets entries 3 and 6 of birth and 2 and
  // 3 of survival.
  EXPECT_EQ(lf.rule.birth[6], 1);
  EXPECT_EQ(lf.rule.birth[3], 1);
  EXPECT_EQ(lf.rule.survival[2], 1);
  EXPECT_EQ(lf.rule.survival[3], 1);
  // Halves are rounded down: (64 - 5) / 2 = 29 and (40 - 5) / 2 = 17. The bottom row "3o"
  // therefore covers x = 29 to 31 at y = 21, and 32 is dead.
  const CellPattern field = fieldCells(lf);
  // 64x40: the 5x5 box from (29, 17); its top row is "..ooo".
  EXPECT_FALSE(field.at(30, 17));
  EXPECT_TRUE(field.at(31, 17));
  EXPECT_TRUE(field.at(33, 17));
  EXPECT_TRUE(field.at(29, 19));
  EXPECT_TRUE(field.at(29, 21));
  EXPECT_FALSE(field.at(32, 21));
  // Row by row 3 + 2 + 2 + 2 + 3 = 12, which would also show a stray cell outside the places
  // probed above.
  EXPECT_EQ(livePopulation(lf), 12);
}

}  // namespace
