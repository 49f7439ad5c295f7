// The six pieces of the archive, compiled from assets/music and played through
// the real player: their lengths, their banks, their levels, their quiet
// sections, drums and brightness, and for the pieces that repeat, the join of
// the end to the beginning.
//
// With COLONY_MUSIC_WAV_DIR set, each piece is also written there as NAME.wav
// (the repeating ones twice round) for listening; scripts/render-music.sh does that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "library_writer.h"
#include "mus_events.h"
#include "music/pieces.h"
#include "music/score.h"
#include "platform/core/wav.h"
#include "render_fixture.h"
#include "res/library.h"

namespace {

struct PieceCase {
  const char* name;
  bool loops;
  double shortest;  // seconds, once through
  double longest;
};

void PrintTo(const PieceCase& c, std::ostream* out) { *out << c.name; }

// MAME's emulator saturates at half of full scale; the pieces stay below that
// on every emulator.
constexpr int CEILING = 16000;
// The master as the card plays them: near -19.5 dBFS RMS, peaks below -3 dBFS
// (the chip saturates there, and the arrangements carry 14 to 16 dB of crest).
constexpr double TARGET_RMS_DB = -19.5;
constexpr double RMS_TOLERANCE_DB = 1.25;
constexpr double PEAK_LIMIT_DB = -3;

const PieceCase PIECES[] = {{"qz_title", false, 20, 40}, {"qz_mood", true, 40, 180},
                            {"qz_run_l", true, 60, 180}, {"qz_run_m", true, 60, 180},
                            {"qz_run_s", true, 60, 180}, {"qz_about", false, 20, 40}};

std::vector<PieceCase> repeating() {
  std::vector<PieceCase> out;
  for (const PieceCase& p : PIECES) {
    if (p.loops) out.push_back(p);
  }
  return out;
}

class Pieces : public testing::TestWithParam<PieceCase> {
 protected:
  CompiledPiece piece;
  void SetUp() override {
    std::vector<std::string> errors;
    const std::string path =
        std::string(COLONY_SOURCE_DIR) + "/assets/music/" + GetParam().name + ".score";
    ASSERT_TRUE(compileScoreFile(path, piece, errors));
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }
  double beatSeconds() const { return 60.0 / piece.tempo; }
};

void writeForListening(const char* name, const std::vector<int16_t>& samples) {
  const char* dir = std::getenv("COLONY_MUSIC_WAV_DIR");
  if (dir == nullptr || *dir == 0) return;
  const std::string path = std::string(dir) + "/" + name + ".wav";
  EXPECT_TRUE(platform::writeWav(path.c_str(), samples.data(), samples.size(), RATE)) << path;
}

TEST_P(Pieces, PlayOnceWithinTheirLengthWithTheirOwnBankAndNoClipping) {
  OpenedSong s(piece);
  ASSERT_NE(s.song, nullptr);
  EXPECT_GT(adlibInstrumentCount(s.song), 0);
  EXPECT_EQ(adlibInstrumentCount(s.song), static_cast<int>(piece.timbres.size()));

  const std::vector<int16_t> chip = renderToEnd(s.song, GetParam().longest + 10);
  const double seconds = static_cast<double>(chip.size()) / RATE;
  EXPECT_GE(seconds, GetParam().shortest);
  EXPECT_LE(seconds, GetParam().longest);
  EXPECT_LT(peak(chip), CEILING);
  const std::vector<int16_t> out = throughOutput(chip);
  EXPECT_NEAR(dbfs(rms(out)), TARGET_RMS_DB, RMS_TOLERANCE_DB);
  EXPECT_LT(dbfs(peak(out)), PEAK_LIMIT_DB);
  EXPECT_LT(dbfs(largestSecondMean(out)), -50) << "DC";
  if (std::getenv("COLONY_MUSIC_FIGURES") != nullptr) {
    std::printf(
        "%-9s %7.2f s  RMS %6.2f dBFS  peak %6.2f dBFS  DC %6.1f dB  centroid %5.0f Hz  "
        "above 4 kHz %6.1f dB  4 s levels span %5.1f dB\n",
        GetParam().name, seconds, dbfs(rms(out)), dbfs(peak(out)), dbfs(largestSecondMean(out)),
        spectralCentroid(out), powerAboveDb(out, 4000), loudnessSpan(out));
  }
  if (!GetParam().loops) writeForListening(GetParam().name, out);
}

class RepeatingPieces : public Pieces {};

// The tempo events of a song (F0 7F 00 integer fraction F7) as the player
// reads them: the basic tempo times integer + fraction / 128, in whole beats a
// minute. The tick of each, with the tempo it sets.
std::vector<std::pair<int, int>> tempoChanges(const CompiledPiece& piece) {
  std::vector<std::pair<int, int>> out;
  for (const MusEvent& e : musEvents(piece.song))
    if (e.status == 0xF0 && e.data.size() == 5 && e.data[0] == 0x7F && e.data[1] == 0)
      out.emplace_back(e.tick, piece.tempo * e.data[2] + ((piece.tempo * e.data[3]) >> 7));
  return out;
}

// Once through, in seconds: every tick at the tempo in force.
double songSeconds(const CompiledPiece& piece) {
  double seconds = 0;
  int tick = 0, tempo = piece.tempo;
  for (const auto& [at, next] : tempoChanges(piece)) {
    seconds += (at - tick) * 60.0 / (tempo * TICKS_PER_BEAT);
    tick = at;
    tempo = next;
  }
  return seconds + (piece.totalTicks - tick) * 60.0 / (tempo * TICKS_PER_BEAT);
}

TEST_P(RepeatingPieces, RepeatWithoutAGapOrAClickAtTheJoin) {
  OpenedSong s(piece);
  ASSERT_NE(s.song, nullptr);
  const size_t period = renderToEnd(s.song, GetParam().longest + 10).size();
  adlibRewind(s.song);
  adlibSetLooping(s.song, true);
  // The join lies inside the chunk after the last full one; find it exactly
  // from the song's length in ticks at the tempo in force.
  const size_t join = static_cast<size_t>(songSeconds(piece) * RATE);
  ASSERT_GE(join, period);
  ASSERT_LT(join, period + CHUNK);
  const std::vector<int16_t> twice = renderFrames(s.song, 2 * join + RATE);
  writeForListening(GetParam().name,
                    throughOutput(std::vector<int16_t>(twice.begin(), twice.begin() + 2 * join)));

  EXPECT_LT(longestSilence(twice, 30), beatSeconds()) << "a silent gap";
  EXPECT_LT(peak(twice), CEILING);
  EXPECT_LT(dbfs(largestSecondMean(throughOutput(twice))), -50) << "DC";
  // Around the join the wave is no rougher than anywhere else in the piece: a
  // note cut off there, or the chip reset, would stand out.
  const size_t near = RATE / 50;
  const int atJoin = roughness(twice, join - near, join + near);
  const int elsewhere =
      std::max(roughness(twice, near, join - near), roughness(twice, join + near, 2 * join));
  EXPECT_LE(atJoin, elsewhere);
  EXPECT_GT(rms(twice, join, join + static_cast<size_t>(beatSeconds() * RATE)), 300);
  // The second time round plays what the first did: beat by beat, the levels
  // agree as the card plays them (the chip's own offset, which the output
  // stage takes out, may drift; the first beat after the join also carries
  // the end's fading notes).
  const std::vector<int16_t> heard = throughOutput(twice);
  const size_t beat = static_cast<size_t>(beatSeconds() * RATE);
  int mismatched = 0, beats = 0;
  std::string which;
  for (size_t at = beat; at + beat <= join; at += beat, ++beats) {
    const double first = rms(heard, at, at + beat);
    const double second = rms(heard, join + at, join + at + beat);
    if (std::abs(first - second) > 0.1 * std::max(first, 300.0)) {
      ++mismatched;
      which += " " + std::to_string(at / beat);
    }
  }
  EXPECT_EQ(mismatched, 0) << "of " << beats << " beats:" << which;
}

// Somewhere the texture thins or the drums drop out: the loudest and the
// quietest 4-second window, once through, lie 6 dB or more apart.
TEST_P(RepeatingPieces, BreatheBetweenTheirLoudAndTheirQuietSections) {
  OpenedSong s(piece);
  ASSERT_NE(s.song, nullptr);
  EXPECT_GE(loudnessSpan(throughOutput(renderToEnd(s.song, GetParam().longest + 10))), 6.0);
}

std::string pieceName(const testing::TestParamInfo<PieceCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Archive, Pieces, testing::ValuesIn(PIECES), pieceName);
INSTANTIATE_TEST_SUITE_P(Archive, RepeatingPieces, testing::ValuesIn(repeating()), pieceName);

TEST(PieceSet, RunPiecesGetFasterAndBusierFromLargeToSmallCellsAndTheMoodIsCalmer) {
  // Beats and notes per second, once through the mood piece and each run piece.
  std::vector<double> rates;
  std::vector<int> tempos;
  for (const char* name : {"qz_mood", "qz_run_l", "qz_run_m", "qz_run_s"}) {
    CompiledPiece piece;
    std::vector<std::string> errors;
    ASSERT_TRUE(compileScoreFile(
        std::string(COLONY_SOURCE_DIR) + "/assets/music/" + name + ".score", piece, errors));
    int notes = 0;
    for (const MusEvent& e : musEvents(piece.song)) notes += (e.status & 0xF0) == 0x90 ? 1 : 0;
    tempos.push_back(piece.tempo);
    const double seconds = piece.totalTicks * 60.0 / (piece.tempo * TICKS_PER_BEAT);
    rates.push_back(notes / seconds);
  }
  for (size_t i = 1; i + 1 < tempos.size(); ++i) {
    EXPECT_LT(tempos[i], tempos[i + 1]);
    EXPECT_LT(rates[i], rates[i + 1]);
  }
  EXPECT_LT(tempos[0], tempos[1]) << "the mood piece is slower than any run piece";
  EXPECT_LT(2 * rates[0], rates[1]) << "and has well fewer notes";
}

struct Heard {
  std::vector<int16_t> out;  // once through, as the card plays it
  CompiledPiece piece;
};

Heard hear(const char* name) {
  Heard h;
  std::vector<std::string> errors;
  EXPECT_TRUE(compileScoreFile(std::string(COLONY_SOURCE_DIR) + "/assets/music/" + name + ".score",
                               h.piece, errors));
  OpenedSong s(h.piece);
  if (s.song != nullptr) h.out = throughOutput(renderToEnd(s.song, 200));
  return h;
}

TEST(PieceSet, EqualInLoudnessTheRunPiecesBrighterThanTheMoodWithDrums) {
  double quietest = 0, loudest = -100;
  const Heard mood = hear("qz_mood");
  const double moodCentroid = spectralCentroid(mood.out);
  for (const PieceCase& p : PIECES) {
    const Heard h = p.name == std::string("qz_mood") ? mood : hear(p.name);
    const double level = dbfs(rms(h.out));
    quietest = std::min(quietest, level);
    loudest = std::max(loudest, level);
    if (std::string(p.name).rfind("qz_run", 0) != 0) continue;
    EXPECT_GT(spectralCentroid(h.out), 1.1 * moodCentroid) << p.name;
    int drumHits = 0;
    for (const MusEvent& e : musEvents(h.piece.song))
      drumHits += (e.status & 0xF0) == 0x90 && (e.status & 0x0F) >= FIRST_DRUM_CHANNEL ? 1 : 0;
    EXPECT_EQ(h.piece.song[58], 1) << p.name << " plays in percussive mode";
    EXPECT_GT(drumHits, 100) << p.name;
  }
  EXPECT_LE(loudest - quietest, 2.0);
}

// The tunes of the title, the mood and the about screen ring with overtones
// (a centroid of 600 to 800 Hz, some of their power above 4 kHz) without
// turning as sharp as the run pieces' leads.
TEST(PieceSet, TheMelodicPiecesAreBrightButNotHarsh) {
  for (const char* name : {"qz_title", "qz_mood", "qz_about"}) {
    SCOPED_TRACE(name);
    const Heard h = hear(name);
    EXPECT_GE(spectralCentroid(h.out), 600);
    EXPECT_LE(spectralCentroid(h.out), 800);
    EXPECT_GE(powerAboveDb(h.out, 4000), -30);
    EXPECT_LE(powerAboveDb(h.out, 4000), -17);
  }
}

// The drum hits of each bar as (channel, tick in the bar), bar by bar.
std::vector<std::vector<std::pair<int, int>>> drumBars(const CompiledPiece& piece, int barTicks) {
  std::vector<std::vector<std::pair<int, int>>> bars(
      static_cast<size_t>((piece.totalTicks + barTicks - 1) / barTicks));
  for (const MusEvent& e : musEvents(piece.song))
    if ((e.status & 0xF0) == 0x90 && (e.status & 0x0F) >= FIRST_DRUM_CHANNEL && e.data[1] > 0)
      bars[static_cast<size_t>(e.tick / barTicks)].emplace_back(e.status & 0x0F, e.tick % barTicks);
  return bars;
}

// The drums do not loop one bar: a fill every fourth or eighth bar (so never
// eight alike in a row), the hi-hat opening now and then (a second timbre on
// its channel) and crashes on the first beats of three sections or more.
TEST(PieceSet, TheRunPiecesDrumsVary) {
  constexpr int HIHAT = FIRST_DRUM_CHANNEL + 4, CYMBAL = FIRST_DRUM_CHANNEL + 3;
  // The medium piece creeps in quietly: its first crash waits for the march.
  const struct {
    const char* name;
    bool crashAtStart;
  } runs[] = {{"qz_run_l", true}, {"qz_run_m", false}, {"qz_run_s", true}};
  for (const auto& [name, crashAtStart] : runs) {
    SCOPED_TRACE(name);
    CompiledPiece piece;
    std::vector<std::string> errors;
    ASSERT_TRUE(compileScoreFile(
        std::string(COLONY_SOURCE_DIR) + "/assets/music/" + name + ".score", piece, errors));
    const int bar = 4 * TICKS_PER_BEAT;
    const auto bars = drumBars(piece, bar);
    size_t run = 0, longest = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
      run = !bars[i].empty() && i > 0 && bars[i] == bars[i - 1] ? run + 1 : 1;
      longest = std::max(longest, run);
    }
    EXPECT_LE(longest, 7u) << "bars of the same drums in a row";
    std::set<int> hatTimbres;
    int crashes = 0;
    bool crashFirst = false;
    for (const MusEvent& e : musEvents(piece.song)) {
      if (e.status == (0xC0 | HIHAT)) hatTimbres.insert(e.data[0]);
      if (e.status == (0x90 | CYMBAL) && e.data[1] > 0 && e.tick % bar == 0) {
        ++crashes;
        crashFirst = crashFirst || e.tick == 0;
      }
    }
    EXPECT_GE(hatTimbres.size(), 2u) << "an open hi-hat";
    EXPECT_GE(crashes, 3);
    EXPECT_EQ(crashFirst, crashAtStart) << "a crash at the start";
  }
}

// "In the Hall of the Mountain King" speeds up as the theme comes back loud,
// and the next time round starts again at its first tempo (the repeat test
// finds the second time round beat for beat as the first).
TEST(PieceSet, TheMountainKingSpeedsUpToItsEnd) {
  CompiledPiece piece;
  std::vector<std::string> errors;
  ASSERT_TRUE(compileScoreFile(COLONY_SOURCE_DIR "/assets/music/qz_run_m.score", piece, errors));
  const auto changes = tempoChanges(piece);
  ASSERT_GE(changes.size(), 8u);
  int previous = piece.tempo;
  for (const auto& [tick, tempo] : changes) {
    EXPECT_GE(tempo, previous) << "at tick " << tick;
    previous = tempo;
  }
  EXPECT_GE(changes.back().second, piece.tempo * 13 / 10);
  EXPECT_GE(changes.front().first, piece.totalTicks / 2) << "in the loud repeat";
  EXPECT_GE(songSeconds(piece), 60);
}

// The notes that sound at the very end of a piece, lowest first.
std::vector<int> lastChord(const CompiledPiece& piece) {
  std::map<int, int> sounding;  // channel -> key
  for (const MusEvent& e : musEvents(piece.song)) {
    const int channel = e.status & 0x0F;
    if ((e.status & 0xF0) == 0x90 && e.data[1] > 0) sounding[channel] = e.data[0];
    if ((e.status & 0xF0) == 0x80 || ((e.status & 0xF0) == 0x90 && e.data[1] == 0)) {
      if (e.tick < piece.totalTicks) sounding.erase(channel);
    }
  }
  std::vector<int> keys;
  for (const auto& [channel, key] : sounding) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The about screen is not the title again: its piece ends in another key and
// plays on none of the title's instruments.
TEST(PieceSet, TheAboutPieceDiffersFromTheTitleInKeyAndTimbre) {
  const Heard title = hear("qz_title"), about = hear("qz_about");
  const std::vector<int> titleEnd = lastChord(title.piece), aboutEnd = lastChord(about.piece);
  ASSERT_FALSE(titleEnd.empty());
  ASSERT_FALSE(aboutEnd.empty());
  EXPECT_NE(titleEnd.front() % 12, aboutEnd.front() % 12) << "the key note under the last chord";
  for (const std::string& timbre : about.piece.timbres) {
    EXPECT_EQ(std::count(title.piece.timbres.begin(), title.piece.timbres.end(), timbre), 0)
        << timbre;
  }
}

TEST(PieceSet, TheMediumRunPieceBuilds) {
  // Its last quarter is well louder than its first.
  const Heard h = hear("qz_run_m");
  const size_t quarter = h.out.size() / 4;
  EXPECT_GT(dbfs(rms(h.out, 3 * quarter, h.out.size())) - dbfs(rms(h.out, 0, quarter)), 3.0);
}

TEST(PieceSet, PlayFromTheArchiveAsTheProgramLoadsThem) {
  std::vector<LibEntry> entries;
  addMusicEntries(entries, COLONY_SOURCE_DIR "/assets");
  const std::vector<uint8_t> archive = buildLibrary(entries);
  const std::string path = std::string(COLONY_BINARY_DIR) + "/music_test.lib";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(archive.data()),
             static_cast<std::streamsize>(archive.size()));
  ASSERT_EQ(openLibrary(path.c_str()), 1);
  for (const PieceCase& p : PIECES) {
    int status = 0;
    size_t songSize = 0, bankSize = 0;
    uint8_t* song = loadEntry((std::string(p.name) + ".mus").c_str(), 1, &status, &songSize);
    ASSERT_EQ(status, LOAD_OK) << p.name;
    uint8_t* bank = loadEntry((std::string(p.name) + ".snd").c_str(), 1, &status, &bankSize);
    ASSERT_EQ(status, LOAD_OK) << p.name;
    AdlibSong* s = adlibOpen(song, songSize, bank, bankSize, RATE);
    std::free(song);  // the renderer keeps its own copies
    std::free(bank);
    ASSERT_NE(s, nullptr) << p.name;
    EXPECT_EQ(adlibInstrumentCount(s), static_cast<int>((bankSize - 6) / (9 + 56))) << p.name;
    EXPECT_GT(adlibInstrumentCount(s), 0) << p.name;
    EXPECT_GT(rms(renderFrames(s, 2 * RATE)), 500) << p.name;
    adlibClose(s);
  }
  closeLibrary();
  std::filesystem::remove(path);
}

}  // namespace
