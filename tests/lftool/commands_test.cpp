#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "lftool_test_support.h"
#include "life/rle.h"
#include "life/rule_text.h"

namespace {

const CellSet GLIDER = {{1, 0}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};

LfPattern gliderField(int fieldSize, int atX, int atY) {
  CellPattern cells;
  cells.resize(16 * lfFieldWords(fieldSize), lfFieldRows(fieldSize));
  for (auto [x, y] : GLIDER) cells.set((x + atX) % cells.width, (y + atY) % cells.height);
  LfPattern p = fieldOfCells(cells, fieldSize, conwayRule(), 5);
  std::vector<std::string> notes;
  setDescription(&p, {"Glider", "kept as it was"}, &notes);
  std::strcpy(p.password, "\x9E\x9D");
  p.colourStep = 42;
  p.paletteRotation = 1;
  return p;
}

TEST(LftoolStep, GliderMovesOneCellDiagonallyInFourGenerations) {
  ScratchFolder dir;
  const struct {
    int fieldSize, x, y;
  } cases[] = {
      {0, 10, 10},   {1, 60, 40},
      {2, 200, 100}, {0, 62, 38},  // across the right and bottom edges of the torus
      {1, 126, 79},  {2, 254, 160},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("field size " + std::to_string(c.fieldSize) + " at " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    const LfPattern before = gliderField(c.fieldSize, c.x, c.y);
    writeLf(dir / "in.lf", before);
    ASSERT_EQ(lftool({"step", dir / "in.lf", "4", "-o", dir / "out.lf"}), 0);
    const LfPattern after = readLf(dir / "out.lf");
    const int width = 16 * lfFieldWords(c.fieldSize), height = lfFieldRows(c.fieldSize);
    EXPECT_EQ(liveCells(after), shifted(liveCells(before), 1, 1, width, height));
  }
}

TEST(LftoolStep, EverythingButTheCellsIsKept) {
  ScratchFolder dir;
  for (bool trailer : {true, false}) {
    LfPattern before = gliderField(0, 3, 3);
    before.hasTrailer = trailer;
    before.description[3][20] = '?';  // after the terminator: carried as it is
    writeLf(dir / "in.lf", before);
    ASSERT_EQ(lftool({"step", dir / "in.lf", "1", "-o", dir / "out.lf"}), 0);
    const std::string in = readText(dir / "in.lf"), out = readText(dir / "out.lf");
    ASSERT_EQ(in.size(), out.size());
    EXPECT_EQ(in.substr(0, LF_HEADER_BYTES), out.substr(0, LF_HEADER_BYTES));
    EXPECT_EQ(in.substr(LF_HEADER_BYTES + 320), out.substr(LF_HEADER_BYTES + 320));
    EXPECT_NE(in.substr(LF_HEADER_BYTES, 320), out.substr(LF_HEADER_BYTES, 320));
  }
  // Zero generations: the same file.
  writeLf(dir / "in.lf", gliderField(1, 0, 0));
  ASSERT_EQ(lftool({"step", dir / "in.lf", "0", "-o", dir / "out.lf"}), 0);
  EXPECT_EQ(readText(dir / "in.lf"), readText(dir / "out.lf"));
}

TEST(LftoolStep, RunsTheFilesOwnRule) {
  // Only the north neighbour counted, born and surviving on one: everything
  // moves down one row a generation, the bottom row to the top.
  ScratchFolder dir;
  LfPattern p = gliderField(0, 20, 37);
  LifeRule down;
  down.neighbours[2] = 1;
  down.birth[1] = down.survival[1] = 1;
  p.rule = down;
  writeLf(dir / "in.lf", p);
  ASSERT_EQ(lftool({"step", dir / "in.lf", "5", "-o", dir / "out.lf"}), 0);
  EXPECT_EQ(liveCells(readLf(dir / "out.lf")), shifted(liveCells(p), 0, 5, 64, 40));
}

// RLE -> .lf -> RLE: the cells, the rule and the description come back, and a
// second trip gives the same text.
TEST(LftoolRle, PatternsComeBackOutUnchanged) {
  ScratchFolder dir;
  const char* texts[] = {
      "#N Glider\n#C Richard K. Guy, 1970\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n",
      "#C HighLife replicator\nx = 5, y = 5, rule = b36/s23:T128,81\n2b3o$bo2bo$o3bo$o2bo$3o!\n",
      "x = 4, y = 2, rule = 23/3\n4o$o2bo!\n",
      "x = 3, y = 3, rule = B2/S013V\nobo$bo$obo!\n",
      "#C parity\nx = 3, y = 2, rule = "
      "MAPM8zMM8wzM8wzzMwzzDMzzMwzM8wzzMwzzDMzzDPMzDMzzMwzzDMzzDPMzDPMMzPMzDMzzDPMzDPMMzPMM8zMMw"
      "\n3o$bo!\n",
      "x = 256, y = 162, rule = B3678/S34678\n255bo$o160$256o!\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    writeText(dir / "in.rle", text);
    std::string errors;
    ASSERT_EQ(lftool({"from-rle", dir / "in.rle", "-o", dir / "p.lf"}, &errors), 0) << errors;
    EXPECT_EQ(errors, "");
    ASSERT_EQ(lftool({"to-rle", dir / "p.lf", "-o", dir / "out.rle"}), 0);

    CellPattern in, out;
    std::string error;
    ASSERT_TRUE(parseRle(text, &in, &error));
    ASSERT_TRUE(parseRle(readText(dir / "out.rle"), &out, &error));
    CellSet inCells, outCells;
    for (int y = 0; y < in.height; ++y)
      for (int x = 0; x < in.width; ++x)
        if (in.at(x, y)) inCells.insert({x, y});
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        if (out.at(x, y)) outCells.insert({x, y});
    EXPECT_EQ(inCells, outCells);
    EXPECT_EQ(in.comments, out.comments);
    RuleText inRule, outRule;
    ASSERT_TRUE(parseRuleText(in.ruleText, &inRule, &error));
    ASSERT_TRUE(parseRuleText(out.ruleText, &outRule, &error));
    EXPECT_TRUE(sameRule(inRule.rule, outRule.rule)) << out.ruleText;

    ASSERT_EQ(lftool({"from-rle", dir / "out.rle", "-o", dir / "again.lf"}), 0);
    EXPECT_EQ(readText(dir / "again.lf"), readText(dir / "p.lf"));
  }
}

TEST(LftoolCells, PlaintextTripKeepsCellsAndFieldSize) {
  ScratchFolder dir;
  writeText(dir / "in.cells", "!Name: Toad\n!period 2\n.OOO\nOOO.\n");
  ASSERT_EQ(lftool({"from-cells", dir / "in.cells", "-o", dir / "t.lf", "--rule", "B36/S23",
                    "--size", "medium", "--scheme", "14"}),
            0);
  const LfPattern p = readLf(dir / "t.lf");
  EXPECT_EQ(p.fieldSize, 1);
  EXPECT_EQ(p.colourScheme, 14);
  EXPECT_EQ(ruleName(p.rule), "B36/S23");
  EXPECT_EQ(descriptionLine(p, 0), "Toad");
  EXPECT_EQ(liveCells(p), (CellSet{{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}}));

  std::string errors;
  ASSERT_EQ(lftool({"to-cells", dir / "t.lf", "-o", dir / "out.cells"}, &errors), 0);
  EXPECT_NE(errors.find("note: the plaintext format holds no rule; B36/S23 is left out"),
            std::string::npos);
  ASSERT_EQ(lftool({"from-cells", dir / "out.cells", "-o", dir / "back.lf", "--rule", "B36/S23",
                    "--scheme", "14"}),
            0);
  EXPECT_EQ(readText(dir / "back.lf"), readText(dir / "t.lf"));
}

TEST(LftoolFailures, NothingIsWrittenAndTheReasonNamesTheFile) {
  ScratchFolder dir;
  const std::string rle = dir / "in.rle", out = dir / "out.lf";
  const struct {
    const char* text;
    std::vector<std::string> extra;
    std::string message;
  } cases[] = {
      {"x = 3, y = 1, rule = B2a/S\n3o!",
       {},
       ": isotropic non-totalistic rule B2a/S: Colony counts live neighbours, not their "
       "arrangement\n"},
      {"x = 3, y = 1, rule = B2/S34H\n3o!",
       {},
       ": hexagonal rule B2/S34H: Colony's field is a square grid\n"},
      {"x = 300, y = 1\n3o!", {}, ": pattern is 300x1 cells, larger than the 256x162 field\n"},
      {"x = 100, y = 1\n3o!",
       {"--size", "large"},
       ": pattern is 100x1 cells, larger than the large field (64x40)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    writeText(rle, c.text);
    std::string errors;
    int status;
    if (c.extra.empty()) status = lftool({"from-rle", rle, "-o", out}, &errors);
    else status = lftool({"from-rle", rle, "-o", out, c.extra[0], c.extra[1]}, &errors);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(errors, "lftool: " + rle + c.message);
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // Nothing is left behind in the folder either: no temporary files.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
