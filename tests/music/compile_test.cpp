// The score compiler: the MUS and SND bytes it writes for small scores, what
// the score's notation turns into, and its messages for mistakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "mus_events.h"
#include "music/compile.h"
#include "music/pieces.h"

namespace {

const char* const INSTRUMENT = R"(
instrument soft
  modulator ksl=1 multi=2 feedback=3 attack=12 sustain=4 sustaining=1 decay=5 release=6 level=30 am=1 vib=0 ksr=1 wave=1
  carrier   ksl=2 multi=1 attack=11 sustain=2 sustaining=0 decay=3 release=7 level=4 am=0 vib=1 ksr=0 wave=2
end
instrument other
  connection additive
  modulator level=20
  carrier level=10
end
)";

CompiledPiece compile(const std::string& body, std::vector<std::string>* errorsOut = nullptr) {
  std::vector<std::string> errors;
  CompiledPiece piece;
  const bool ok =
      compileScore(std::string(INSTRUMENT) + body, "test.score", nullptr, piece, errors);
  if (errorsOut != nullptr) {
    *errorsOut = errors;
  } else {
    EXPECT_TRUE(ok);
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }
  return piece;
}

uint16_t read16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }

std::vector<MusEvent> ofStatus(const std::vector<MusEvent>& all, uint8_t high) {
  std::vector<MusEvent> out;
  for (const MusEvent& e : all) {
    if ((e.status & 0xF0) == high) out.push_back(e);
  }
  return out;
}

TEST(MusSong, HeaderAndEventBytesOfASmallScore) {
  const CompiledPiece piece = compile(R"(
title "Small"
tempo 120
meter 3/4
voice v ch=3 inst=soft vel=100 gate=100
v: c4/2.+2. d4/4 r/2
)");
  const std::vector<uint8_t>& s = piece.song;
  ASSERT_GE(s.size(), 70u);
  EXPECT_EQ(s[0], 1);
  EXPECT_EQ(s[1], 0);
  EXPECT_EQ(musRead32(s, 2), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&s[6])), "Small");
  EXPECT_EQ(s[36], 48);               // ticks per beat
  EXPECT_EQ(s[37], 3);                // beats per measure
  EXPECT_EQ(musRead32(s, 38), 432u);  // two dotted halves and a bar
  EXPECT_EQ(musRead32(s, 42), s.size() - 70);
  EXPECT_EQ(musRead32(s, 46), 6u);  // commands, the end included
  EXPECT_EQ(s[58], 0);              // melodic
  EXPECT_GE(s[59], 1);
  EXPECT_LE(s[59], 12);
  EXPECT_EQ(read16(s, 60), 120);
  // Program change, note on, a wait of 288 ticks (one overflow byte and 48),
  // note off and the next note on in the same tick, its off, and the end after
  // the rest; nothing after the end.
  const std::vector<uint8_t> events = {0x00, 0xC3, 0x00, 0x00, 0x93, 60,   100, 0xF8,
                                       0x30, 0x83, 60,   0x00, 0x00, 0x93, 62,  100,
                                       0x30, 0x83, 62,   0x00, 0x60, 0xFC};
  EXPECT_EQ(std::vector<uint8_t>(s.begin() + 70, s.end()), events);
}

TEST(SndBank, LayoutOfTheTimbres) {
  const CompiledPiece piece = compile(R"(
voice a ch=0 inst=other
voice b ch=1 inst=soft
a: c4/1
b: e4/1
)");
  const std::vector<uint8_t>& b = piece.bank;
  ASSERT_EQ(piece.timbres, (std::vector<std::string>{"other", "soft"}));
  ASSERT_EQ(b.size(), 6u + 2 * 9 + 2 * 56);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(read16(b, 2), 2);
  EXPECT_EQ(read16(b, 4), 6 + 9 * 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[6])), "other");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[15])), "soft");
  auto word = [&](int timbre, int index) {
    return static_cast<int16_t>(read16(b, 24 + 56 * timbre + 2 * index));
  };
  // "other": additive, so the FM word is 0 in both operators.
  EXPECT_EQ(word(0, 12), 0);
  EXPECT_EQ(word(0, 25), 0);
  EXPECT_EQ(word(0, 8), 20);
  EXPECT_EQ(word(0, 21), 10);
  // "soft": KSL MULTI FB AR SL EG DR RR TL AM VIB KSR FM for each operator
  // (feedback and FM are the modulator's), then the two waves.
  const std::vector<int> expected = {1, 2, 3,  12, 4, 1, 5, 6, 30, 1, 0, 1, 1, 2,
                                     1, 3, 11, 2,  0, 3, 7, 4, 0,  1, 0, 1, 1, 2};
  for (int i = 0; i < 28; ++i) EXPECT_EQ(word(1, i), expected[i]) << "word " << i;
  // Program changes index the bank.
  const std::vector<MusEvent> programs = ofStatus(musEvents(piece.song), 0xC0);
  ASSERT_EQ(programs.size(), 2u);
  EXPECT_EQ(programs[0].status, 0xC0);
  EXPECT_EQ(programs[0].data[0], 0);
  EXPECT_EQ(programs[1].status, 0xC1);
  EXPECT_EQ(programs[1].data[0], 1);
}

struct NotationCase {
  const char* name;
  const char* score;
  // Note-ons as (tick, channel, key), in order.
  std::vector<std::array<int, 3>> ons;
  std::vector<std::array<int, 3>> offs;
};

class Notation : public testing::TestWithParam<NotationCase> {};

TEST_P(Notation, BecomesTheseNotes) {
  const CompiledPiece piece = compile(GetParam().score);
  const std::vector<MusEvent> events = musEvents(piece.song);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().status, 0xFC);
  auto collect = [&](uint8_t high) {
    std::vector<std::array<int, 3>> out;
    for (const MusEvent& e : ofStatus(events, high))
      out.push_back({e.tick, e.status & 0x0F, e.data[0]});
    return out;
  };
  EXPECT_EQ(collect(0x90), GetParam().ons);
  if (!GetParam().offs.empty()) {
    EXPECT_EQ(collect(0x80), GetParam().offs);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Score, Notation,
    testing::Values(
        NotationCase{"LengthsDotsTripletsAndTheLastLength",
                     "voice v ch=0 inst=soft gate=100\nv: c4/8 d4 e4/8. f4/16 g4/8t a4 b4 c5/4\n",
                     {{0, 0, 60},
                      {24, 0, 62},
                      {48, 0, 64},
                      {84, 0, 65},
                      {96, 0, 67},
                      {112, 0, 69},
                      {128, 0, 71},
                      {144, 0, 72}},
                     {}},
        NotationCase{
            "SharpsFlatsAndOctaves",
            "voice v ch=0 inst=soft\nv: c#4/4 bb3 b3 eb5 c0 b7\n",
            {{0, 0, 61}, {48, 0, 58}, {96, 0, 59}, {144, 0, 75}, {192, 0, 12}, {240, 0, 107}},
            {}},
        NotationCase{"GateShortensTheNotesAndRestsWait",
                     "voice v ch=2 inst=soft gate=50\nv: c4/4 r/4 d4/2 gate=25 e4/4\n",
                     {{0, 2, 60}, {96, 2, 62}, {192, 2, 64}},
                     {{24, 2, 60}, {144, 2, 62}, {204, 2, 64}}},
        NotationCase{"TiedNotesSoundOnce",
                     "voice v ch=0 inst=soft gate=100\nv: | c4/2~ c4/2~ | c4/4 d4/2. |\n",
                     {{0, 0, 60}, {240, 0, 62}},
                     {{240, 0, 60}, {384, 0, 62}}},
        NotationCase{"RepeatsPlayTwiceOrAsOftenAsAsked",
                     "meter 1/4\nvoice v ch=0 inst=soft\nv: |: c4/4 :| |: d4/4 |: e4/4 :|x3 :|\n",
                     {{0, 0, 60},
                      {48, 0, 60},
                      {96, 0, 62},
                      {144, 0, 64},
                      {192, 0, 64},
                      {240, 0, 64},
                      {288, 0, 62},
                      {336, 0, 64},
                      {384, 0, 64},
                      {432, 0, 64}},
                     {}},
        NotationCase{"ChordsFillTheVoicesChannels",
                     "voice v ch=4,5,6 inst=soft\nv: [c4 e4 g4]/2 [d4 f4]/4 a4/4\n",
                     {{0, 4, 60}, {0, 5, 64}, {0, 6, 67}, {96, 4, 62}, {96, 5, 65}, {144, 4, 69}},
                     {}},
        NotationCase{"AlternatingVoicesTakeTheNextFreeChannels",
                     "voice v ch=1,2,3 inst=soft gate=100 alternate=yes\n"
                     "v: c4/4 d4 e4 f4 [g4 b4] a4~ a4\n",
                     {{0, 1, 60},
                      {48, 2, 62},
                      {96, 3, 64},
                      {144, 1, 65},
                      {192, 2, 67},
                      {192, 3, 71},
                      {240, 1, 69}},
                     {{48, 1, 60},
                      {96, 2, 62},
                      {144, 3, 64},
                      {192, 1, 65},
                      {240, 2, 67},
                      {240, 3, 71},
                      {336, 1, 69}}},
        NotationCase{"DrumsHaveTheirChannelsAndHitsTheirKeys",
                     "mode percussive\nvoice k drum=bass inst=soft\nvoice s drum=snare inst=soft\n"
                     "voice t drum=tom inst=soft key=a3\nvoice h drum=hihat inst=soft\n"
                     "voice m ch=0 inst=soft\n"
                     "k: x/4 r c2 x\ns: r/4 x r x\nt: r/2 x/4 r\nh: x/8 x x x x x x x\nm: c4/1\n",
                     {{0, 6, 36},
                      {0, 10, 55},
                      {0, 0, 60},
                      {24, 10, 55},
                      {48, 7, 55},
                      {48, 10, 55},
                      {72, 10, 55},
                      {96, 6, 36},
                      {96, 8, 57},
                      {96, 10, 55},
                      {120, 10, 55},
                      {144, 6, 36},
                      {144, 7, 55},
                      {144, 10, 55},
                      {168, 10, 55}},
                     {}}),
    [](const testing::TestParamInfo<NotationCase>& param) {
      return std::string(param.param.name);
    });

TEST(MusSong, EventsOfOneTickComeInASafeOrder) {
  // At tick 48: the tempo, then note-offs, then the timbre, then note-ons, so
  // that the voice is free and has its new timbre when the note starts.
  const CompiledPiece piece = compile(R"(
tempo 100
voice v ch=0 inst=soft gate=100
voice w ch=1 inst=soft gate=100
v: c4/4 inst=other tempo=150 d4/4
w: e4/4 f4/4
)");
  std::vector<uint8_t> kinds;
  for (const MusEvent& e : musEvents(piece.song)) {
    if (e.tick == 48) kinds.push_back(e.status);
  }
  EXPECT_EQ(kinds, (std::vector<uint8_t>{0xF0, 0x80, 0x81, 0xC0, 0x90, 0x91}));
  for (const MusEvent& e : musEvents(piece.song)) {
    if (e.status == 0xF0) {
      // 150 / 100 = 1 + 64 / 128
      EXPECT_EQ(e.data, (std::vector<uint8_t>{0x7F, 0x00, 0x01, 0x40, 0xF7}));
    }
  }
}

TEST(MusSong, PercussiveModeIsMarkedInTheHeader) {
  const CompiledPiece piece = compile("mode percussive\nvoice drum ch=6 inst=soft\ndrum: c2/4\n");
  EXPECT_EQ(piece.song[58], 1);
  EXPECT_EQ(ofStatus(musEvents(piece.song), 0x90)[0].status, 0x96);
}

TEST(MusSong, DynamicsAndHairpinsSetTheVelocities) {
  const CompiledPiece piece = compile(
      "voice v ch=0 inst=soft vel=mf\n"
      "v: c4/4 p d4 cresc e4 f4 g4 ff a4 dim b4 c5 pp d5 vel=64 e5\n");
  std::vector<int> velocities;
  for (const MusEvent& e : ofStatus(musEvents(piece.song), 0x90)) velocities.push_back(e.data[1]);
  // mf, p, then from p (95) to ff (127) over three beats, ff, from ff to pp
  // (87) over two beats, pp, and a number.
  EXPECT_EQ(velocities, (std::vector<int>{111, 95, 95, 105, 116, 127, 127, 107, 87, 64}));
}

struct MistakeCase {
  const char* name;
  const char* score;
  const char* message;  // expected in one of the errors, with its line number
};

class Mistakes : public testing::TestWithParam<MistakeCase> {};

TEST_P(Mistakes, AreReportedWithTheirLine) {
  std::vector<std::string> errors;
  compile(GetParam().score, &errors);
  ASSERT_FALSE(errors.empty()) << "no error for: " << GetParam().score;
  bool found = false;
  for (const std::string& e : errors)
    found = found || e.find(GetParam().message) != std::string::npos;
  EXPECT_TRUE(found) << "expected \"" << GetParam().message << "\", got:\n"
                     << [&] {
                          std::string all;
                          for (const std::string& e : errors) all += e + "\n";
                          return all;
                        }();
}

// The instruments above take lines 1 to 10, so a case's first line is 11.
INSTANTIATE_TEST_SUITE_P(
    Score, Mistakes,
    testing::Values(
        MistakeCase{"UnknownNote", "voice v ch=0 inst=soft\nv: c4/4 h4/4\n",
                    "test.score:12: unexpected 'h4/4' (a note is like c4"},
        MistakeCase{"UnknownNoteInAChord", "voice v ch=0,1 inst=soft\nv: [c4 h4]/4\n",
                    "test.score:12: expected a note (a to g), not 'h'"},
        MistakeCase{"NoteWithoutOctave", "voice v ch=0 inst=soft\nv: c/4\n",
                    "test.score:12: the note 'c' needs an octave"},
        MistakeCase{"NoteOutOfRange", "voice v ch=0 inst=soft\nv: cb0/4\n",
                    "test.score:12: the note cb0 is outside the chip's range"},
        MistakeCase{"BadLength", "voice v ch=0 inst=soft\nv: c4/3\n",
                    "test.score:12: a length is 1, 2, 4, 8, 16, 32 or 64"},
        MistakeCase{"LengthFinerThanATick", "voice v ch=0 inst=soft\nv: c4/64. c4/64.\n",
                    "test.score:12: this length is finer than one tick"},
        MistakeCase{"ShortBar", "voice v ch=0 inst=soft\n\nv: | c4/4 d4/4 e4/4 | f4/1 |\n",
                    "test.score:13: a bar of 3 beats in voice v; a bar has 4 beats"},
        MistakeCase{"VoicesOfDifferentLengths",
                    "voice v ch=0 inst=soft\nvoice w ch=1 inst=soft\nv: c4/1\nw: c4/2\n",
                    "test.score:12: voice w lasts 2 beats, voice v 4 beats"},
        MistakeCase{"UnknownInstrument", "voice v ch=0 inst=loud\nv: c4/1\n",
                    "test.score:11: unknown instrument loud"},
        MistakeCase{"UnknownInstrumentInTheMusic", "voice v ch=0 inst=soft\nv: inst=loud c4/1\n",
                    "test.score:12: unknown instrument loud"},
        MistakeCase{"MusicForAnUndeclaredVoice", "voice v ch=0 inst=soft\nv: c4/1\nw: c4/1\n",
                    "test.score:13: music for unknown voice 'w'"},
        MistakeCase{"ChordLargerThanTheVoice", "voice v ch=0,1 inst=soft\nv: [c4 e4 g4]/1\n",
                    "test.score:12: a chord of 3 notes in voice v, which has 2 channel(s)"},
        MistakeCase{"ChannelOfTwoVoices",
                    "voice v ch=0 inst=soft\nvoice w ch=0 inst=soft\nv: c4/1\nw: c4/1\n",
                    "test.score:12: channel 0 belongs to two voices"},
        MistakeCase{"MelodicChannelOutOfRange", "voice v ch=9 inst=soft\nv: c4/1\n",
                    "test.score:11: channel 9 does not exist; melodic mode has 0 to 8"},
        MistakeCase{"RepeatNeverClosed", "voice v ch=0 inst=soft\nv: |: c4/1\n",
                    "test.score:12: this '|:' is never closed"},
        MistakeCase{"RepeatEndWithoutStart", "voice v ch=0 inst=soft\nv: c4/1 :|\n",
                    "test.score:12: ':|' without a '|:'"},
        MistakeCase{"TieToAnotherNote", "voice v ch=0 inst=soft\nv: c4/2~\nv: d4/2\n",
                    "test.score:13: the tie from c4 (line 12) goes to a different note"},
        MistakeCase{"TieAtTheEnd", "voice v ch=0 inst=soft\nv: c4/1~\n",
                    "test.score:12: the voice's last note is tied to nothing"},
        MistakeCase{"ChordWithoutEnd", "voice v ch=0,1 inst=soft\nv: [c4 e4\n",
                    "test.score:12: the chord that starts here has no ']'"},
        MistakeCase{"JunkAfterANote", "voice v ch=0 inst=soft\nv: c4/4x\n",
                    "test.score:12: unexpected 'c4/4x'"},
        MistakeCase{"UnknownSetting", "voice v ch=0 inst=soft\nv: volume=3 c4/1\n",
                    "test.score:12: unknown setting 'volume'"},
        MistakeCase{"VelocityOutOfRange", "voice v ch=0 inst=soft vel=200\nv: c4/1\n",
                    "test.score:11: velocity is 1 to 127"},
        MistakeCase{"UnknownDynamic", "voice v ch=0 inst=soft vel=fff\nv: c4/1\n",
                    "test.score:11: velocity is 1 to 127 or a dynamic from ppp to ff"},
        MistakeCase{"HairpinLeadingNowhere", "voice v ch=0 inst=soft\nv: c4/2 cresc c4/2\n",
                    "test.score:12: cresc or dim needs a dynamic after it"},
        MistakeCase{"DrumWithoutPercussiveMode", "voice k drum=bass inst=soft\nk: x/1\n",
                    "test.score:11: voice k is a drum: the drums need 'mode percussive'"},
        MistakeCase{"UnknownDrum", "mode percussive\nvoice k drum=gong inst=soft\nk: x/1\n",
                    "test.score:12: drum is bass, snare, tom, cymbal or hihat, not 'gong'"},
        MistakeCase{"DrumOfTwoChannels", "mode percussive\nvoice k ch=6,7 inst=soft\nk: x/1\n",
                    "test.score:12: voice k is a drum and has one channel only"},
        MistakeCase{"HitOnAMelodicVoice", "voice v ch=0 inst=soft\nv: x/1\n",
                    "test.score:12: 'x' is a drum hit; voice v is no drum"},
        MistakeCase{"TiedHit", "mode percussive\nvoice k drum=bass inst=soft\nk: x/2~ x/2\n",
                    "test.score:13: a drum hit cannot be tied"},
        MistakeCase{"VoiceWithoutChannel", "voice v inst=soft\nv: c4/1\n",
                    "test.score:11: voice v needs ch=N"},
        MistakeCase{"NoVoices", "tempo 100\n", "the score has no voice"},
        MistakeCase{"UnknownStatement", "voices v\n", "test.score:11: unknown statement 'voices'"},
        MistakeCase{"BadTempo", "tempo fast\nvoice v ch=0 inst=soft\nv: c4/1\n",
                    "test.score:11: tempo needs a number"},
        MistakeCase{
            "TitleTooLong",
            "title \"A title that is far too long to fit\"\nvoice v ch=0 inst=soft\nv: c4/1\n",
            "test.score:11: the title has 35 characters"},
        MistakeCase{"InstrumentWithoutEnd", "instrument open\n  carrier level=3\n",
                    "test.score:11: instrument open has no 'end'"},
        MistakeCase{"OperatorFieldOutOfRange", "instrument hot\n  carrier level=64\nend\n",
                    "test.score:12: level is 0 to 63, not 64"},
        MistakeCase{"UnknownOperatorField", "instrument hot\n  carrier loudness=3\nend\n",
                    "test.score:12: unknown operator field 'loudness'"},
        MistakeCase{"FeedbackOnTheCarrier", "instrument hot\n  carrier feedback=3\nend\n",
                    "test.score:12: feedback belongs to the modulator"},
        MistakeCase{"InstrumentNameTooLong", "instrument elevenchars\nend\n",
                    "test.score:11: instrument name elevenchars is longer than 8"},
        MistakeCase{"InstrumentDefinedTwice", "instrument soft\nend\n",
                    "test.score:11: instrument soft is defined twice (first at test.score:2)"},
        MistakeCase{"MissingInclude", "include nowhere.txt\n",
                    "test.score:11: cannot read the included file nowhere.txt"}),
    [](const testing::TestParamInfo<MistakeCase>& param) { return std::string(param.param.name); });

TEST(ScoreIncludes, TheIncludedFileNamesItsOwnLines) {
  const std::map<std::string, std::string> files = {
      {"kit.txt", "instrument a\n  carrier level=3\nend\ninstrument b\n  carrier level=99\nend\n"},
      {"loop.txt", "include loop.txt\n"}};
  const IncludeReader reader = [&](const std::string& name, std::string& text) {
    auto f = files.find(name);
    if (f == files.end()) return false;
    text = f->second;
    return true;
  };
  std::vector<std::string> errors;
  CompiledPiece piece;
  EXPECT_FALSE(compileScore("include kit.txt\ninclude loop.txt\nvoice v ch=0 inst=a\nv: c4/1\n",
                            "main.score", reader, piece, errors));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "kit.txt:5: level is 0 to 63, not 99");
  EXPECT_EQ(errors[1], "loop.txt:1: loop.txt includes itself");

  errors.clear();
  EXPECT_TRUE(compileScore(
      "include kit.txt\nvoice v ch=0 inst=b\nv: c4/1\n", "main.score",
      [&](const std::string& name, std::string& text) {
        if (name != "kit.txt") return false;
        text = "instrument b\nend\n";
        return true;
      },
      piece, errors));
  EXPECT_EQ(piece.timbres, std::vector<std::string>{"b"});
}

TEST(MusicEntries, EveryPieceOfTheAssetsBecomesASongAndABank) {
  std::vector<LibEntry> entries;
  addMusicEntries(entries, COLONY_SOURCE_DIR "/assets");
  std::vector<std::string> names;
  for (const LibEntry& e : entries) {
    names.push_back(e.name);
    EXPECT_LE(e.data.size(), 65535u) << e.name;
    EXPECT_GT(e.data.size(), 6u) << e.name;
  }
  for (const char* piece :
       {"qz_title", "qz_mood", "qz_run_l", "qz_run_m", "qz_run_s", "qz_about"}) {
    for (const char* kind : {".mus", ".snd"}) {
      const std::string name = std::string(piece) + kind;
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
  }
  EXPECT_EQ(entries.size(), 12u);
}

TEST(MusicEntries, AScoreWithMistakesStopsTheBuildWithItsMessages) {
  const std::filesystem::path dir = std::filesystem::path(COLONY_BINARY_DIR) / "music_test_assets";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "music");
  std::ofstream(dir / "music" / "bad.score")
      << "instrument a\nend\nvoice v ch=0 inst=a\nv: c4/4 q4\n";
  std::ofstream(dir / "music" / "good.score")
      << "instrument a\nend\nvoice v ch=0 inst=a\nv: c4/4\n";
  std::vector<LibEntry> entries;
  try {
    addMusicEntries(entries, dir.string());
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("bad.score:4: unexpected 'q4'"), std::string::npos)
        << e.what();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
