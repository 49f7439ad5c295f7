// What a pattern does on its torus: each claim of findCycle checked against
// generations stepped one by one and compared under every translation, and
// generations far ahead against the cycle's arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "life/field.h"
#include "life/field_convert.h"
#include "life/identify.h"
#include "life/pattern_text.h"
#include "life/step.h"

namespace {

using Cells = std::set<std::pair<int, int>>;

LfPattern patternOf(const std::string& rle, int fieldSize = -1) {
  TextPattern t;
  TextOptions options;
  options.requestedSize = fieldSize;
  EXPECT_EQ(readTextPattern(rle, PatternFileKind::Rle, &t, options), TextRefusal::None) << rle;
  return centredPattern(t);
}

LfPattern samplePattern(const char* name) {
  std::string path = std::string(COLONY_SOURCE_DIR) + "/patterns/" + name + ".rle", text;
  FILE* f = std::fopen(path.c_str(), "rb");
  EXPECT_NE(f, nullptr) << path;
  char buffer[4096];
  size_t n;
  while (f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  if (f) std::fclose(f);
  return patternOf(text);
}

Cells cellsOf(const LfPattern& p) {
  const CellPattern c = fieldCells(p);
  Cells out;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (c.at(x, y)) out.insert({x, y});
  return out;
}

// Generations one at a time through the engine, each kept as its packed
// cells and handed out as a plain set of cells.
struct Generations {
  LfPattern p;
  int width, height, words, rows;
  std::vector<std::vector<uint8_t>> packed;
  explicit Generations(const LfPattern& start) : p(start) {
    width = fieldSizeInfo(p.fieldSize)->width;
    height = fieldSizeInfo(p.fieldSize)->height;
    words = fieldSizeInfo(p.fieldSize)->words;
    rows = fieldSizeInfo(p.fieldSize)->rows;
    clearCellRect(0, 0, GRID_WORDS, LARGEST_FIELD.rows);
    copyCellsIn(p.cells.data(), words, rows, 0, 0);
    packed.push_back(p.cells);
  }
  Cells at(uint64_t g) {
    while (packed.size() <= g) {
      stepGeneration(p.rule, words, rows, 0, 0);
      packed.emplace_back(p.cells.size());
      copyCellsOut(packed.back().data(), words, rows, 0, 0);
    }
    LfPattern q = p;
    q.cells = packed[g];
    return cellsOf(q);
  }
  Cells moved(const Cells& c, int dx, int dy) const {
    Cells out;
    for (auto [x, y] : c)
      out.insert({((x + dx) % width + width) % width, ((y + dy) % height + height) % height});
    return out;
  }
  // Whether b is a moved by some translation: a's first cell goes to one of b's.
  bool anyShift(const Cells& a, const Cells& b) const {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    for (auto [x, y] : b)
      if (moved(a, x - a.begin()->first, y - a.begin()->second) == b) return true;
    return false;
  }
};

// The claims of the facts, each checked by brute force.
void expectTrue(const LfPattern& pattern, const CycleFacts& f, const std::string& what) {
  Generations run(pattern);
  if (f.outcome == CycleFacts::Outcome::Dies) {
    EXPECT_TRUE(run.at(f.generation).empty()) << what;
    if (f.generation > 0) {
      EXPECT_FALSE(run.at(f.generation - 1).empty()) << what;
    }
    return;
  }
  ASSERT_EQ(f.outcome, CycleFacts::Outcome::Cycle) << what;
  const uint64_t n = f.generation, p = f.period;
  EXPECT_EQ(run.moved(run.at(n), f.dx, f.dy), run.at(n + p)) << what;
  for (uint64_t k = 1; k < p; ++k)
    EXPECT_FALSE(run.anyShift(run.at(n), run.at(n + k))) << what << k;
  if (n > 0) {
    EXPECT_FALSE(run.anyShift(run.at(n - 1), run.at(n - 1 + p))) << what;
  }
}

TEST(IdentifyTest, SamplesSayWhatTheyAre) {
  struct Case {
    const char* sample;
    std::string line;
  } cases[] = {
      {"STILLS", "still life"},
      {"EATER", "settles at generation 95 into period 1"},
      {"BLINKER", "oscillator, period 2"},
      {"TOAD", "oscillator, period 2"},
      {"BEACON", "oscillator, period 2"},
      {"CLOCK", "oscillator, period 2"},
      {"PULSAR", "oscillator, period 3"},
      {"OCTAGON2", "oscillator, period 5"},
      {"GALAXY", "oscillator, period 8"},
      {"FIGURE8", "oscillator, period 8"},
      {"TUMBLER", "oscillator, period 14"},
      {"PENTADEC", "oscillator, period 15"},
      {"QUEENBEE", "oscillator, period 30"},
      {"GLIDER", "spaceship, period 4, moves (1,1)"},
      {"LWSS", "spaceship, period 4, moves (-2,0)"},
      {"MWSS", "spaceship, period 4, moves (-2,0)"},
      {"HWSS", "spaceship, period 4, moves (-2,0)"},
  };
  for (const Case& c : cases) {
    const LfPattern p = samplePattern(c.sample);
    const CycleFacts f = findCycle(p);
    EXPECT_EQ(cycleLine(f), c.line) << c.sample;
    expectTrue(p, f, c.sample);
  }
}

TEST(IdentifyTest, MethuselahsSoupsAndDeath) {
  const std::string rPentomino = "x = 3, y = 3\nb2o$2o$bo!\n";
  for (int size = 0; size < FIELD_SIZE_COUNT; ++size) {
    const LfPattern p = patternOf(rPentomino, size);
    const CycleFacts f = findCycle(p);
    EXPECT_EQ(f.outcome, CycleFacts::Outcome::Cycle) << size;
    EXPECT_GT(f.generation, 100u) << size;
    expectTrue(p, f, "R-pentomino on " + fieldDimensions(size));
  }
  // Soups under other rules, the von Neumann neighbourhood among them.
  std::mt19937 random(11);
  for (const char* rule : {"B36/S23", "B2/S013V", "B3/S012345678"}) {
    std::string soup = std::string("x = 16, y = 16, rule = ") + rule + "\n";
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) soup += random() % 3 == 0 ? 'o' : 'b';
      soup += y < 15 ? "$" : "!\n";
    }
    const LfPattern p = patternOf(soup, 0);
    const CycleFacts f = findCycle(p);
    expectTrue(p, f, std::string("a soup under ") + rule);
  }
  const LfPattern diehard = samplePattern("DIEHARD");
  const CycleFacts gone = findCycle(diehard);
  EXPECT_EQ(cycleLine(gone), "dies at generation 130");
  expectTrue(diehard, gone, "diehard");
  EXPECT_EQ(cycleLine(findCycle(patternOf("x = 1, y = 1\nb!\n"))), "dies at generation 0");
  // A glider that lands on a block settles; on the large field's torus.
  const LfPattern crash = patternOf("x = 8, y = 8\nbo$2bo$3o4$6b2o$6b2o!\n", 0);
  const CycleFacts settled = findCycle(crash);
  EXPECT_GT(settled.generation, 0u);
  expectTrue(crash, settled, "glider into a block");
}

TEST(IdentifyTest, ShiftedCycleOnATorus) {
  // Two gliders flying side by side never meet: the whole field moves.
  const LfPattern p = patternOf("x = 13, y = 3\nbo9bo$2bo9bo$3o7b3o!\n", 0);
  const CycleFacts f = findCycle(p);
  EXPECT_EQ(cycleLine(f), "spaceship, period 4, moves (1,1)");
  // A glider and a lone cell that dies at once: from generation 1 the field
  // is a glider alone.
  const LfPattern late = patternOf("x = 20, y = 3\nbo$2bo17bo$3o!\n", 0);
  const CycleFacts g = findCycle(late);
  EXPECT_EQ(cycleLine(g), "settles at generation 1 into period 4, moving (1,1)");
  expectTrue(late, g, "glider and a lone cell");
  EXPECT_EQ(cycleJson(f),
            "{\"kind\": \"spaceship\", \"generation\": 0, \"period\": 4, \"dx\": 1, \"dy\": 1, "
            "\"line\": \"spaceship, period 4, moves (1,1)\"}");
}

TEST(IdentifyTest, GivesUpAndStopsWhenTold) {
  const LfPattern p = patternOf("x = 3, y = 3\nb2o$2o$bo!\n", 2);
  const CycleFacts f = findCycle(p, 100);
  EXPECT_EQ(f.outcome, CycleFacts::Outcome::Undecided);
  EXPECT_EQ(cycleLine(f), "no cycle within 100 generations");
  const CycleFacts s = findCycle(p, CYCLE_SEARCH_LIMIT, [](uint64_t done) { return done < 2048; });
  EXPECT_EQ(s.outcome, CycleFacts::Outcome::Stopped);
}

TEST(IdentifyTest, FarGenerationsByTheCycle) {
  // A soup on the large field, a glider on the medium one: generation 10^12
  // (and one more) is the generation inside the cycle that the remainder
  // names, moved by the whole periods.
  std::mt19937 random(7);
  std::string soup = "x = 20, y = 20\n";
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) soup += random() % 3 == 0 ? 'o' : 'b';
    soup += y < 19 ? "$" : "!\n";
  }
  const LfPattern patterns[] = {patternOf(soup, 0), patternOf("x = 3, y = 3\nbo$2bo$3o!\n", 1)};
  for (const LfPattern& start : patterns) {
    const CycleFacts f = findCycle(start);
    ASSERT_EQ(f.outcome, CycleFacts::Outcome::Cycle);
    for (uint64_t n : {uint64_t{1000000000000}, uint64_t{1000000000001}}) {
      LfPattern far = start;
      ASSERT_TRUE(advancePattern(&far, n));
      Generations run(start);
      const uint64_t rest = n - f.generation, periods = rest / f.period;
      const long long dx = static_cast<long long>(periods % run.width) * f.dx;
      const long long dy = static_cast<long long>(periods % run.height) * f.dy;
      EXPECT_EQ(cellsOf(far),
                run.moved(run.at(f.generation + rest % f.period), static_cast<int>(dx % run.width),
                          static_cast<int>(dy % run.height)))
          << n;
      // The engine's field is as it was before.
    }
  }
  // Short ways are stepped: generation 5 of the glider is the stepped one.
  LfPattern g = patterns[1];
  ASSERT_TRUE(advancePattern(&g, 5));
  Generations run(patterns[1]);
  EXPECT_EQ(cellsOf(g), run.at(5));
}

TEST(IdentifyTest, LeavesTheEngineFieldAlone) {
  // Also while it reports its progress: the caller meets its own field then.
  clearCellField();
  cellField.current[5][3] = 0x1234;
  const LfPattern p = patternOf("x = 3, y = 3\nb2o$2o$bo!\n", 2);
  bool alwaysOwn = true;
  const auto own = [&](uint64_t) {
    alwaysOwn = alwaysOwn && cellField.current[5][3] == 0x1234 && cellField.current[6][3] == 0;
    return true;
  };
  findCycle(p, CYCLE_SEARCH_LIMIT, own);
  LfPattern q = p;
  advancePattern(&q, 5000, own);
  EXPECT_TRUE(alwaysOwn);
  EXPECT_EQ(cellField.current[5][3], 0x1234);
  EXPECT_EQ(cellField.current[6][3], 0);
}

}  // namespace
