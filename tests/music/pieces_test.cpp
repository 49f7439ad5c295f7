// The six pieces of the archive, compiled from assets/music and played through
// the real player: their lengths, their banks, their levels, and for the
// pieces that repeat, the join of the end to the beginning.
//
// With COLONY_MUSIC_WAV_DIR set, each piece is also written there as NAME.wav
// (the repeating ones twice round) for listening; scripts/render-music.sh does that.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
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
    std::printf("%-9s %7.2f s  RMS %6.2f dBFS  peak %6.2f dBFS  centroid %5.0f Hz\n",
                GetParam().name, seconds, dbfs(rms(out)), dbfs(peak(out)), spectralCentroid(out));
  }
  if (!GetParam().loops) writeForListening(GetParam().name, out);
}

class RepeatingPieces : public Pieces {};

TEST_P(RepeatingPieces, RepeatWithoutAGapOrAClickAtTheJoin) {
  OpenedSong s(piece);
  ASSERT_NE(s.song, nullptr);
  const size_t period = renderToEnd(s.song, GetParam().longest + 10).size();
  adlibRewind(s.song);
  adlibSetLooping(s.song, true);
  // The join lies inside the chunk after the last full one; find it exactly
  // from the song's length in ticks (these pieces keep one tempo).
  const size_t join =
      static_cast<size_t>(piece.totalTicks * 60.0 / (piece.tempo * TICKS_PER_BEAT) * RATE);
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
  // agree (the first beat after the join also carries the end's fading notes).
  const size_t beat = static_cast<size_t>(beatSeconds() * RATE);
  int mismatched = 0, beats = 0;
  for (size_t at = beat; at + beat <= join; at += beat, ++beats) {
    const double first = rms(twice, at, at + beat);
    const double second = rms(twice, join + at, join + at + beat);
    if (std::abs(first - second) > 0.1 * std::max(first, 300.0)) ++mismatched;
  }
  EXPECT_EQ(mismatched, 0) << "of " << beats << " beats";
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
    EXPECT_GT(spectralCentroid(h.out), 1.3 * moodCentroid) << p.name;
    int drumHits = 0;
    for (const MusEvent& e : musEvents(h.piece.song))
      drumHits += (e.status & 0xF0) == 0x90 && (e.status & 0x0F) >= FIRST_DRUM_CHANNEL ? 1 : 0;
    EXPECT_EQ(h.piece.song[58], 1) << p.name << " plays in percussive mode";
    EXPECT_GT(drumHits, 100) << p.name;
  }
  EXPECT_LE(loudest - quietest, 2.0);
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
