#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "life/field_convert.h"
#include "life/lf_codec.h"
#include "life/rule_text.h"

namespace {

TEST(FieldConvert, CellsLandInTheGridsWordLayout) {
  CellPattern cells;
  cells.resize(20, 2);
  cells.set(0, 0);   // bit 15 of word 0: second byte, bit 7
  cells.set(8, 0);   // bit 7 of word 0: first byte, bit 7
  cells.set(17, 1);  // bit 14 of word 1 of row 1 (words 4..7 on a large field)
  const LfPattern p = fieldOfCells(cells, 0, conwayRule(), 3);
  ASSERT_EQ(p.cells.size(), 320u);
  EXPECT_EQ(p.cells[0], 0x80);
  EXPECT_EQ(p.cells[1], 0x80);
  EXPECT_EQ(p.cells[2 * 5 + 1], 0x40);
  EXPECT_EQ(livePopulation(p), 3);
  EXPECT_EQ(p.colourStep, 1);
  EXPECT_EQ(p.colourCycling, 1);
  EXPECT_EQ(p.colourScheme, 3);
  EXPECT_TRUE(p.hasTrailer);

  const CellPattern back = fieldCells(p);
  EXPECT_EQ(back.width, 64);
  EXPECT_EQ(back.height, 40);
  EXPECT_TRUE(back.at(0, 0) && back.at(8, 0) && back.at(17, 1));
}

TEST(FieldConvert, FieldSizeChoice) {
  RuleText none;
  RuleText torus = none;
  torus.suffix = "T256,162";
  torus.torusWidth = 256;
  torus.torusHeight = 162;
  RuleText odd = none;
  odd.suffix = "T100,100";
  odd.torusWidth = odd.torusHeight = 100;
  RuleText plane = none;
  plane.suffix = "P64,40";
  RuleText large = none;
  large.suffix = "T64,40";
  large.torusWidth = 64;
  large.torusHeight = 40;
  const struct {
    const char* what;
    int width, height, requested;
    const RuleText* rule;
    int size;  // -1: refused
    bool noted;
  } cases[] = {
      {"small pattern", 3, 3, -1, &none, 0, false},
      {"exactly large", 64, 40, -1, &none, 0, false},
      {"one column too wide", 65, 40, -1, &none, 1, false},
      {"one row too high", 64, 41, -1, &none, 1, false},
      {"exactly medium", 128, 81, -1, &none, 1, false},
      {"beyond medium", 128, 82, -1, &none, 2, false},
      {"torus names the small field", 3, 3, -1, &torus, 2, false},
      {"torus of no field", 3, 3, -1, &odd, 0, true},
      {"bounded plane", 3, 3, -1, &plane, 0, true},
      {"torus smaller than the cells", 70, 30, -1, &large, 1, true},
      {"asked for medium", 3, 3, 1, &none, 1, false},
      {"asked against the torus", 3, 3, 0, &torus, 0, true},
      {"asked for too small a field", 70, 30, 0, &none, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int size = -1;
    std::string error;
    std::vector<std::string> notes;
    const bool ok = chooseFieldSize(c.width, c.height, c.requested, *c.rule, &size, &error, &notes);
    EXPECT_EQ(ok, c.size >= 0);
    if (ok) {
      EXPECT_EQ(size, c.size);
    }
    EXPECT_EQ(!notes.empty(), c.noted);
  }
  int size;
  std::string error;
  std::vector<std::string> notes;
  chooseFieldSize(70, 30, 0, none, &size, &error, &notes);
  EXPECT_EQ(error, "pattern is 70x30 cells, larger than the large field (64x40)");
  chooseFieldSize(3, 3, -1, odd, &size, &error, &notes);
  EXPECT_EQ(notes.back(),
            "the rule's topology :T100,100 is not this field; the pattern runs on the 64x40 torus");
}

TEST(FieldConvert, DescriptionTravelsAsCodePage866) {
  LfPattern p;
  std::vector<std::string> notes;
  setDescription(&p, {"Привет, мир", "tab\there", "snow ☃ and \x01"}, &notes);
  // П р и в е т in code page 866.
  EXPECT_EQ(std::string(p.description[0], 6), "\x8F\xE0\xA8\xA2\xA5\xE2");
  EXPECT_EQ(descriptionLine(p, 0), "Привет, мир");
  EXPECT_STREQ(p.description[1], "tab here");
  EXPECT_STREQ(p.description[2], "snow  and ");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "characters without a code page 866 glyph were left out of the description");
  EXPECT_EQ(descriptionComments(p).size(), 3u);
}

TEST(FieldConvert, LongCommentsWrapIntoFourLinesOfTwentyFour) {
  LfPattern p;
  std::memset(p.description, 'x', sizeof p.description);  // every byte is rewritten
  std::vector<std::string> notes;
  setDescription(&p,
                 {"Gosper glider gun",
                  "The first known gun and the first known finite pattern with unbounded growth."},
                 &notes);
  EXPECT_STREQ(p.description[0], "Gosper glider gun");
  EXPECT_STREQ(p.description[1], "The first known gun and");
  EXPECT_STREQ(p.description[2], "the first known finite");
  EXPECT_STREQ(p.description[3], "pattern with unbounded");
  for (const auto& line : p.description) EXPECT_EQ(line[24], '\0');
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "the description keeps the first 4 of 5 comment lines");

  notes.clear();
  setDescription(&p, {"abcdefghijklmnopqrstuvwxyz0123"}, &notes);  // one word longer than a line
  EXPECT_STREQ(p.description[0], "abcdefghijklmnopqrstuvwx");
  EXPECT_STREQ(p.description[1], "yz0123");
  EXPECT_STREQ(p.description[2], "");
  EXPECT_TRUE(notes.empty());
}

TEST(FieldConvert, RuleTextForTheRleHeader) {
  EXPECT_EQ(rleRuleText(conwayRule(), 0), "B3/S23:T64,40");
  EXPECT_EQ(rleRuleText(conwayRule(), 1), "B3/S23:T128,81");
  EXPECT_EQ(rleRuleText(conwayRule(), 2), "B3/S23:T256,162");
  std::string error;
  RuleText r;
  ASSERT_TRUE(parseRuleText("B1/S1V", &r, &error));
  const std::string text = rleRuleText(r.rule, 1);
  EXPECT_EQ(text.substr(0, 3), "MAP");
  EXPECT_EQ(text.substr(text.size() - 8), ":T128,81");
}

}  // namespace
