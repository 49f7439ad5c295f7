#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "field_run.h"
#include "lftool_test_support.h"
#include "life/rule_text.h"

namespace {

const std::filesystem::path PATTERNS = std::filesystem::path(COLONY_SOURCE_DIR) / "patterns";

struct Entry {
  std::string name;
  int scheme;
};

std::vector<Entry> collection() {
  std::ifstream in(PATTERNS / "collection.txt");
  std::vector<Entry> entries;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Entry e;
    words >> e.name >> e.scheme;
    entries.push_back(e);
  }
  return entries;
}

// Builds a sample as the build does and reads it back.
LfPattern built(const ScratchFolder& dir, const Entry& e, std::string* errors) {
  const std::string out = dir / (e.name + ".lf");
  EXPECT_EQ(lftool({"from-rle", (PATTERNS / (e.name + ".rle")).string(), "-o", out, "--scheme",
                    std::to_string(e.scheme)},
                   errors),
            0);
  return readLf(out);
}

LfPattern after(const LfPattern& p, int generations) {
  LfPattern q = p;
  runGenerations(&q, static_cast<uint64_t>(generations));
  return q;
}

TEST(Samples, EverySourceBuildsCleanlyAndComesBackAsItsOwnText) {
  ScratchFolder dir;
  const std::vector<Entry> entries = collection();
  EXPECT_GE(entries.size(), 30u);
  std::set<std::string> listed;
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.name);
    listed.insert(e.name);
    EXPECT_LE(e.name.size(), 8u);
    EXPECT_TRUE(std::all_of(e.name.begin(), e.name.end(), [](char c) { return std::isalnum(c); }));
    std::string errors;
    const LfPattern p = built(dir, e, &errors);
    EXPECT_EQ(errors, "");  // no note: every description line and the rule fit
    EXPECT_EQ(p.colourStep, 1);
    EXPECT_EQ(p.colourCycling, 1);
    EXPECT_EQ(p.colourScheme, e.scheme);
    EXPECT_GE(descriptionComments(p).size(), 3u);
    EXPECT_GT(livePopulation(p), 0);
    ASSERT_EQ(lftool({"to-rle", dir / (e.name + ".lf"), "-o", dir / "back.rle"}), 0);
    EXPECT_EQ(readText(dir / "back.rle"), readText((PATTERNS / (e.name + ".rle")).string()));
  }
  for (const auto& f : std::filesystem::directory_iterator(PATTERNS))
    if (f.path().extension() == ".rle") {
      EXPECT_EQ(listed.count(f.path().stem().string()), 1u) << f.path();
    }
}

// What each sample's description says it does, checked with the engine.
TEST(Samples, DoWhatTheirDescriptionsSay) {
  ScratchFolder dir;
  std::map<std::string, LfPattern> samples;
  for (const Entry& e : collection()) {
    std::string errors;
    samples[e.name] = built(dir, e, &errors);
  }
  auto sample = [&](const std::string& name) -> const LfPattern& {
    EXPECT_EQ(samples.count(name), 1u) << name;
    return samples[name];
  };
  auto width = [](const LfPattern& p) { return 16 * lfFieldWords(p.fieldSize); };
  auto height = [](const LfPattern& p) { return lfFieldRows(p.fieldSize); };

  const struct {
    const char* name;
    int period, dx, dy;
  } periodic[] = {
      {"STILLS", 1, 0, 0},  {"BLINKER", 2, 0, 0},  {"TOAD", 2, 0, 0},      {"BEACON", 2, 0, 0},
      {"CLOCK", 2, 0, 0},   {"PULSAR", 3, 0, 0},   {"PENTADEC", 15, 0, 0}, {"GALAXY", 8, 0, 0},
      {"FIGURE8", 8, 0, 0}, {"OCTAGON2", 5, 0, 0}, {"TUMBLER", 14, 0, 0},  {"QUEENBEE", 30, 0, 0},
      {"GLIDER", 4, 1, 1},  {"LWSS", 4, -2, 0},    {"MWSS", 4, -2, 0},     {"HWSS", 4, -2, 0},
  };
  for (const auto& c : periodic) {
    SCOPED_TRACE(c.name);
    const LfPattern& p = sample(c.name);
    const CellSet start = liveCells(p);
    EXPECT_EQ(liveCells(after(p, c.period)), shifted(start, c.dx, c.dy, width(p), height(p)));
    if (c.period > 1) {
      EXPECT_NE(liveCells(after(p, 1)), start);
    }
  }

  // The gun keeps firing and the eater keeps eating: period 30 once the first
  // gliders have reached the eater, and more cells than the gun alone.
  const LfPattern gun = after(sample("GOSPER"), 300);
  EXPECT_EQ(liveCells(after(gun, 30)), liveCells(gun));
  EXPECT_GT(livePopulation(gun), livePopulation(sample("GOSPER")));
  // Three gliders eaten, one eater left.
  const LfPattern eaten = after(sample("EATER"), 200);
  EXPECT_EQ(livePopulation(eaten), 7);
  EXPECT_EQ(liveCells(after(eaten, 1)), liveCells(eaten));

  const struct {
    const char* name;
    int generations, population;
  } counts[] =
      {
          {"RPENTO", 1103, 116},  {"BHEPTO", 148, 28},     {"PIHEPTO", 173, 55},
          {"THUNDER", 243, 46},   {"DIEHARD", 129, 2},     {"DIEHARD", 130, 0},
          {"REPLICAT", 12, 24},                             // two replicators of 12 cells
          {"FREDKIN", 16, 9 * 7}, {"PARITYVN", 32, 5 * 5},  // nine and five copies
      };
  for (const auto& c : counts) {
    SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(c.generations));
    EXPECT_EQ(livePopulation(after(sample(c.name), c.generations)), c.population);
  }
  EXPECT_EQ(neighbourNames(sample("PARITYVN").rule), "N S W E");

  // Puffer 1 moves 2 cells every 4 generations and leaves its debris behind.
  const LfPattern puffer = after(sample("PUFFER"), 128);
  EXPECT_GT(livePopulation(puffer), livePopulation(sample("PUFFER")));

  // Seeds: no live cell survives a generation. Life without Death: none dies.
  for (const char* name : {"SEEDS", "LWOD"}) {
    SCOPED_TRACE(name);
    LfPattern p = after(sample(name), 10);
    const CellSet before = liveCells(p), next = liveCells(after(p, 1));
    CellSet kept;
    std::set_intersection(before.begin(), before.end(), next.begin(), next.end(),
                          std::inserter(kept, kept.begin()));
    EXPECT_EQ(kept.size(), std::string(name) == "SEEDS" ? 0u : before.size());
    EXPECT_GT(next.size(), liveCells(sample(name)).size());
  }

  // The soup of Day & Night is still alive after a thousand generations.
  const LfPattern soup = after(sample("DAYNIGHT"), 1000);
  EXPECT_NE(liveCells(after(soup, 1)), liveCells(soup));
}

}  // namespace
