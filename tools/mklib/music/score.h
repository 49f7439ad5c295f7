// A music score as read from its text: the piece's settings, its instruments
// (two-operator OPL2 timbres) and its voices, each voice a sequence of notes,
// chords, rests and settings with its repeats already played out.
#pragma once

#include <functional>
#include <string>
#include <vector>

inline constexpr int TICKS_PER_BEAT = 48;  // a beat is a quarter note
inline constexpr int LOWEST_KEY = 12;      // C0: the lowest of the 96 notes the driver plays
inline constexpr int HIGHEST_KEY = 107;    // B7
inline constexpr int MAX_TIMBRE_NAME = 8;  // the bank keeps 9 bytes, zero-terminated

// One operator's fields, in the bank's order (KSL ... FM), then its wave.
struct OperatorParams {
  int ksl = 0, multi = 1, feedback = 0, attack = 15, sustain = 0, sustaining = 1, decay = 0,
      release = 5, level = 0, am = 0, vib = 0, ksr = 0, fm = 1, wave = 0;
};

struct ScoreInstrument {
  std::string name;
  OperatorParams modulator;
  OperatorParams carrier;
  std::string file;
  int line = 0;
};

// The five drums of the chip's percussive mode, on channels 6 to 10 in this
// order; a drum other than the bass drum sounds one operator, the modulator.
inline constexpr int FIRST_DRUM_CHANNEL = 6;
inline constexpr const char* DRUM_NAMES[5] = {"bass", "snare", "tom", "cymbal", "hihat"};

struct ScoreVoice {
  std::string name;
  std::vector<int> channels;  // a chord's notes go to these in order
  std::string instrument;
  int hitKey = 0;          // the key of a drum hit 'x' (0: the drum's own)
  bool namedDrum = false;  // given as drum=NAME
  int velocity = 120;
  int gate = 90;  // percent of a note's length that it is held
  // Notes and chords take the next free channels in turn, so that each rings
  // on under the next instead of being cut off and struck again on the same
  // channel (which clicks); otherwise every note starts at the first channel.
  bool alternate = false;
  std::string file;
  int line = 0;
};

// One step of a voice after its repeats are played out.
struct ScoreItem {
  // Hairpin: the velocity moves from its value here to the next Velocity's,
  // note by note in time (a crescendo or a diminuendo).
  enum Kind { Note, Rest, Velocity, Gate, Instrument, Tempo, Hairpin } kind = Note;
  std::vector<int> keys;  // Note: one key per channel used (key 60 is middle C)
  int ticks = 0;          // Note, Rest: length
  bool tied = false;      // Note: held on into the next note, which has the same keys
  bool hit = false;       // Note: a drum hit, its key still to be filled in
  int value = 0;          // Velocity, Gate, Tempo
  std::string text;       // Instrument
  std::string file;
  int line = 0;
};

struct Score {
  std::string title;
  int tempo = 120;  // beats per minute
  int meterCount = 4;
  int meterUnit = 4;
  bool percussive = false;
  std::vector<ScoreInstrument> instruments;
  std::vector<ScoreVoice> voices;
  std::vector<std::vector<ScoreItem>> items;  // per voice
};

// Reads an included file by the name the score gives; false when it is missing.
using IncludeReader = std::function<bool(const std::string& name, std::string& text)>;

// Parses `text` (read from `fileName`, which the messages name). Each problem
// becomes one "file:line: message" entry in `errors`; the score is usable only
// when there are none.
Score parseScore(const std::string& text, const std::string& fileName, const IncludeReader& include,
                 std::vector<std::string>& errors);

// Ticks of one bar.
int barTicks(const Score& score);
