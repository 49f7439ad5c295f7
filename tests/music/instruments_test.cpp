// The shared instruments, each struck from silence through the card's output
// stage in every part the pieces give it: none starts with a step, so that a
// note after a rest cannot tick.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/adlib/output.h"
#include "render_fixture.h"

namespace {

std::string instrumentsText() {
  std::ifstream in(std::string(COLONY_SOURCE_DIR) + "/assets/music/instruments.txt");
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Every instrument with the part the pieces give it: a tune's channel or one
// of the drums, which use the operators differently.
std::set<std::pair<std::string, std::string>> instrumentsInUse() {
  std::set<std::pair<std::string, std::string>> used;
  for (const std::string& path : scoreFiles(std::string(COLONY_SOURCE_DIR) + "/assets/music")) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const IncludeReader include = [](const std::string&, std::string& included) {
      included = instrumentsText();
      return true;
    };
    const Score score = parseScore(text.str(), path, include, errors);
    EXPECT_TRUE(errors.empty()) << path;
    for (size_t v = 0; v < score.voices.size(); ++v) {
      const int channel = score.voices[v].channels.at(0);
      const std::string part = score.percussive && channel >= FIRST_DRUM_CHANNEL
                                   ? std::string("drum=") + DRUM_NAMES[channel - FIRST_DRUM_CHANNEL]
                                   : "ch=0";
      used.insert({score.voices[v].instrument, part});
      for (const ScoreItem& item : score.items[v])
        if (item.kind == ScoreItem::Instrument) used.insert({item.text, part});
    }
  }
  return used;
}

TEST(Instruments, NoneStartsWithAStep) {
  const std::string text = instrumentsText();
  const auto used = instrumentsInUse();
  ASSERT_GE(used.size(), 5u);
  for (const auto& [name, setting] : used) {
    {
      const std::string score = text + "tempo 60\nmode percussive\nvoice v " + setting +
                                " inst=" + name + " vel=127\nv: r/4 " +
                                (setting == "ch=0" ? "a5/4" : "x/4") + "\n";
      CompiledPiece piece;
      std::vector<std::string> errors;
      ASSERT_TRUE(compileScore(score, "instrument.score", nullptr, piece, errors)) << name;
      OpenedSong s(piece);
      ASSERT_NE(s.song, nullptr);
      const std::vector<int16_t> chip = renderFrames(s.song, 2 * RATE);
      platform::adlib::OutputFilter filter;
      std::vector<int16_t> out;
      for (int16_t v : chip) out.push_back(filter.process(v));
      size_t first = 0;
      while (first < out.size() && out[first] == 0) ++first;
      ASSERT_LT(first, out.size()) << name << " " << setting << " is silent";
      // Out of silence by a small step, and no faster than the note goes on rising.
      int steepest = 0;
      for (size_t i = first + 1; i < first + RATE / 100; ++i)
        steepest = std::max(steepest, std::abs(out[i] - out[i - 1]));
      EXPECT_LE(std::abs(out[first]), 328) << name << " " << setting;
      EXPECT_LE(std::abs(out[first]), std::max(steepest, 32)) << name << " " << setting;
      if (std::getenv("COLONY_SHOW_ONSETS"))
        std::printf("%-9s %-12s first %5d steepest %5d peak %5d\n", name.c_str(), setting.c_str(),
                    out[first], steepest, peak(out));
    }
  }
}

}  // namespace
