// The renderer over libadplug: what it loads, how a song ends, starts again and
// loops, and that every emulator it offers plays at the right pitch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render_fixture.h"

namespace {

// A sine voice (modulator silent, instant envelope) so that pitch and timing
// can be read off the wave.
const char* const SINE = R"(
instrument sine
  modulator level=63 attack=15 release=15
  carrier   level=0 attack=15 release=15
end
instrument bright
  modulator level=10 feedback=4 attack=15 release=15
  carrier   level=0 attack=15 release=15
end
)";

CompiledPiece compiled(const std::string& body) {
  CompiledPiece piece;
  std::vector<std::string> errors;
  EXPECT_TRUE(compileScore(std::string(SINE) + body, "fixture.score", nullptr, piece, errors));
  for (const std::string& e : errors) ADD_FAILURE() << e;
  return piece;
}

// One a4 of a beat at 120 beats a minute: half a second.
const char* const ONE_NOTE = "tempo 120\nvoice v ch=0 inst=sine gate=100\nv: a4/4\n";

// Times (seconds) at which the sound rises out of silence, read in 1 ms blocks.
std::vector<double> onsets(const std::vector<int16_t>& s) {
  std::vector<double> out;
  bool quiet = true;
  const size_t block = RATE / 1000;
  for (size_t at = 0; at + block <= s.size(); at += block) {
    const double level = rms(s, at, at + block);
    if (quiet && level > 500) out.push_back(static_cast<double>(at) / RATE);
    if (level > 500) quiet = false;
    if (level < 20) quiet = true;
  }
  return out;
}

double frequency(const std::vector<int16_t>& s, size_t from, size_t to) {
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
  }
  return crossings * static_cast<double>(RATE) / static_cast<double>(to - from);
}

TEST(AdlibRender, RefusesWhatIsNotASong) {
  const std::vector<uint8_t> junk(200, 0);
  EXPECT_EQ(adlibOpen(junk.data(), junk.size(), nullptr, 0, RATE), nullptr);
  EXPECT_EQ(adlibOpen(nullptr, 0, nullptr, 0, RATE), nullptr);
  const CompiledPiece piece = compiled(ONE_NOTE);
  EXPECT_EQ(adlibOpen(piece.song.data(), 40, piece.bank.data(), piece.bank.size(), RATE), nullptr);
}

TEST(AdlibRender, ReportsTheInstrumentsOfTheBankAndDropsABrokenOne) {
  const CompiledPiece piece =
      compiled("voice v ch=0 inst=sine\nvoice w ch=1 inst=bright\nv: a4/1\nw: e5/1\n");
  ASSERT_EQ(piece.timbres.size(), 2u);
  std::vector<uint8_t> broken = piece.bank;
  broken[4] += 1;  // the offset of the definitions no longer fits the count
  std::vector<int16_t> withBank, withoutBank;
  {
    OpenedSong s(piece);
    ASSERT_NE(s.song, nullptr);
    EXPECT_EQ(adlibInstrumentCount(s.song), 2);
    withBank = renderFrames(s.song, RATE / 2);
  }
  {
    AdlibSong* s =
        adlibOpen(piece.song.data(), piece.song.size(), broken.data(), broken.size(), RATE);
    ASSERT_NE(s, nullptr);  // the player keeps the song and plays its default timbre
    EXPECT_EQ(adlibInstrumentCount(s), 0);
    adlibClose(s);
  }
  {
    AdlibSong* s = adlibOpen(piece.song.data(), piece.song.size(), nullptr, 0, RATE);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(adlibInstrumentCount(s), 0);
    withoutBank = renderFrames(s, RATE / 2);
    adlibClose(s);
  }
  // The timbres are what is heard: the default piano sounds different.
  EXPECT_GT(rms(withBank), 1000);
  EXPECT_NE(withBank, withoutBank);
}

TEST(AdlibRender, EndsAtTheSongsEndAndPadsWithSilence) {
  OpenedSong s(compiled(ONE_NOTE));
  ASSERT_NE(s.song, nullptr);
  std::vector<int16_t> out(RATE);
  EXPECT_FALSE(adlibRender(s.song, out.data(), out.size()));
  const size_t end = RATE / 2 + RATE / 50;  // half a second and one update
  EXPECT_GT(rms(out, 0, RATE / 2), 1000);
  EXPECT_EQ(rms(out, end, out.size()), 0);
  std::vector<int16_t> more(CHUNK, 1);
  EXPECT_FALSE(adlibRender(s.song, more.data(), more.size()));
  EXPECT_EQ(more, std::vector<int16_t>(CHUNK, 0));
}

TEST(AdlibRender, RewindStartsTheSongAgainAsNew) {
  const CompiledPiece piece = compiled("tempo 120\nvoice v ch=0 inst=bright\nv: a4/8 c5 e5 a5\n");
  OpenedSong s(piece);
  ASSERT_NE(s.song, nullptr);
  const std::vector<int16_t> first = renderFrames(s.song, RATE / 2);
  renderFrames(s.song, RATE);  // past the end
  adlibRewind(s.song);
  EXPECT_EQ(renderFrames(s.song, RATE / 2), first);
}

TEST(AdlibRender, LoopingKeepsTheTempoAndTheFadingNotesAcrossTheJoin) {
  // The first time round plays at the basic tempo for the first half and at
  // double speed for the second; the loop must start again at the basic tempo.
  OpenedSong s(
      compiled("tempo 120\nvoice v ch=0 inst=sine gate=50\nv: a4/4 r/4 tempo=240 e5/4 r/4\n"));
  ASSERT_NE(s.song, nullptr);
  adlibSetLooping(s.song, true);
  std::vector<int16_t> out(RATE * 7 / 2);
  EXPECT_TRUE(adlibRender(s.song, out.data(), out.size()));
  const std::vector<double> expected = {0, 1.0, 1.5, 2.5, 3.0};
  const std::vector<double> found = onsets(out);
  ASSERT_GE(found.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(found[i], expected[i], 0.012) << i;

  // A note held to the end fades out under the join instead of being cut.
  const CompiledPiece held = compiled(
      "tempo 120\ninstrument slow\n  modulator level=63\n  carrier level=0 attack=15 "
      "release=6\nend\n"
      "voice v ch=0 inst=slow gate=100\nv: r/4 a4/4\n");
  OpenedSong h(held);
  adlibSetLooping(h.song, true);
  const std::vector<int16_t> looped = renderFrames(h.song, RATE * 3 / 2);
  const size_t join = RATE;  // two beats at 120
  EXPECT_GT(rms(looped, join, join + RATE / 20), 300);
  EXPECT_LT(roughness(looped, join - RATE / 100, join + RATE / 100), 200);
}

TEST(AdlibRender, EveryDrumOfThePercussiveModeSounds) {
  // One drum a beat, then a rest: each beat is heard, and the rest is quiet.
  OpenedSong s(compiled(
      "tempo 120\nmode percussive\n"
      "voice b drum=bass inst=bright gate=50\nvoice s drum=snare inst=bright gate=50\n"
      "voice t drum=tom inst=bright gate=50\nvoice c drum=cymbal inst=bright gate=50\n"
      "voice h drum=hihat inst=bright gate=50\n"
      "b: x/4 r/4 r/4 r/4 r/4 r/1\ns: r/4 x/4 r/4 r/4 r/4 r/1\nt: r/4 r/4 x/4 r/4 r/4 r/1\n"
      "c: r/4 r/4 r/4 x/4 r/4 r/1\nh: r/4 r/4 r/4 r/4 x/4 r/1\n"));
  ASSERT_NE(s.song, nullptr);
  const std::vector<int16_t> out = renderFrames(s.song, 9 * RATE / 2);
  const size_t beat = RATE / 2;
  for (size_t d = 0; d < 5; ++d)
    EXPECT_GT(rms(out, d * beat, d * beat + beat / 4), 300) << "drum " << d;
  EXPECT_LT(rms(out, 8 * beat, 9 * beat), 30);
}

// The silent chip plays a song in the same time as an emulator, its end and
// its loop included, and makes no sound.
TEST(AdlibRender, TheSilentChipKeepsTheSongsTimeWithoutASound) {
  const CompiledPiece piece =
      compiled("tempo 120\nvoice v ch=0 inst=bright\nv: a4/8 c5 e5 a5 r/4\n");
  auto framesToEnd = [&](bool silent, int16_t& loudest) {
    adlibSetSilentChip(silent);
    OpenedSong s(piece);
    adlibSetSilentChip(false);
    size_t frames = 0;
    std::vector<int16_t> chunk(CHUNK);
    loudest = 0;
    while (frames < 10u * RATE && adlibRender(s.song, chunk.data(), CHUNK)) {
      frames += CHUNK;
      loudest = std::max(loudest, static_cast<int16_t>(peak(chunk)));
    }
    // Looping on: it runs on into its start and never ends.
    adlibRewind(s.song);
    adlibSetLooping(s.song, true);
    std::vector<int16_t> twice(frames * 2 + CHUNK);
    EXPECT_TRUE(adlibRender(s.song, twice.data(), twice.size()));
    return frames;
  };
  int16_t loud = 0, silent = 0;
  const size_t emulated = framesToEnd(false, loud);
  EXPECT_GT(loud, 1000);
  EXPECT_EQ(framesToEnd(true, silent), emulated);
  EXPECT_EQ(silent, 0);
}

class Emulators : public testing::TestWithParam<const char*> {};

TEST_P(Emulators, PlayTheNotesAtTheirPitchInMono) {
  EmulatorChoice choice(GetParam());
  OpenedSong s(compiled("tempo 60\nvoice v ch=0 inst=sine gate=100\nv: a4/4 a5/4\n"));
  ASSERT_NE(s.song, nullptr);
  const std::vector<int16_t> out = renderFrames(s.song, 2 * RATE);
  EXPECT_NEAR(frequency(out, RATE / 10, RATE * 9 / 10), 440, 440 * 0.02);
  EXPECT_NEAR(frequency(out, RATE * 11 / 10, RATE * 19 / 10), 880, 880 * 0.02);
  EXPECT_GT(rms(out, 0, RATE), 2000);
  EXPECT_LT(peak(out), 8000);  // one voice at full level, not two channels added
}

INSTANTIATE_TEST_SUITE_P(Opl, Emulators, testing::Values("woody", "mame", "nuked", "unknown"));

}  // namespace
