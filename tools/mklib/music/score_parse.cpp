// Reading a score: settings, instrument blocks, voice lines and the music lines
// with their notes, chords, rests, ties, bars and repeats.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "score.h"

namespace {

// A music line's symbol before the repeats are played out.
struct RawToken {
  enum Kind { Step, Bar, RepeatStart, RepeatEnd } kind = Step;
  ScoreItem item;
  int count = 2;  // RepeatEnd: times the section is played
  int line = 0;
  std::string file;
};

struct Parser {
  Score score;
  std::vector<std::string>& errors;
  const IncludeReader& include;
  std::vector<std::vector<RawToken>> raw;  // per voice
  std::map<std::string, int> voiceIndex;
  std::set<std::string> openFiles;  // the include chain, against cycles
  std::string file;
  int line = 0;

  Parser(std::vector<std::string>& e, const IncludeReader& inc) : errors(e), include(inc) {}

  void error(const std::string& message) { error(file, line, message); }
  void error(const std::string& inFile, int atLine, const std::string& message) {
    errors.push_back(inFile + ":" + std::to_string(atLine) + ": " + message);
  }

  void parseText(const std::string& text, const std::string& fileName);
  void parseLine(const std::vector<std::string>& words, const std::string& rest);
  void parseOperator(const std::vector<std::string>& words, OperatorParams& op, bool modulator);
  void parseVoice(const std::vector<std::string>& words);
  void parseMusic(int voice, const std::string& text);
  bool parseLength(const std::string& text, size_t& at, int& ticks);
  bool parseKey(const std::string& text, size_t& at, int& key);
  void finish();
  void checkBars(int voice);
  std::vector<ScoreItem> expand(int voice);

  ScoreInstrument* instrument = nullptr;  // the block being read
};

// The word of `text` that starts at `at`.
std::string wordAt(const std::string& text, size_t at) {
  size_t end = at;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
  return text.substr(at, end - at);
}

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// A comment runs from a '#' at the start of a word to the end of the line; a
// '#' inside a word is a sharp (f#4).
std::string stripComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
      return line.substr(0, i);
    }
  }
  return line;
}

std::vector<std::string> splitWords(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool toInt(const std::string& s, int& out) {
  if (s.empty() || s.size() > 6) return false;
  size_t i = (s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  int v = 0;
  for (; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    v = v * 10 + (s[i] - '0');
  }
  out = s[0] == '-' ? -v : v;
  return true;
}

// The dynamics, about 3 dB apart on a carrier at its full level: velocity
// scales the carrier's level the way the driver does.
bool dynamicMark(const std::string& s, int& velocity) {
  static const struct {
    const char* mark;
    int velocity;
  } marks[] = {{"ppp", 79}, {"pp", 87}, {"p", 95},  {"mp", 103},
               {"mf", 111}, {"f", 119}, {"ff", 127}};
  for (const auto& m : marks) {
    if (s == m.mark) {
      velocity = m.velocity;
      return true;
    }
  }
  return false;
}

// A velocity is a number from 1 to 127 or a dynamic mark.
bool toVelocity(const std::string& s, int& velocity) {
  if (dynamicMark(s, velocity)) return true;
  return toInt(s, velocity) && velocity >= 1 && velocity <= 127;
}

int drumIndex(const std::string& name) {
  for (int i = 0; i < 5; ++i) {
    if (name == DRUM_NAMES[i]) return i;
  }
  return -1;
}

bool validName(const std::string& s) {
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

std::string beats(int ticks) {
  std::ostringstream out;
  out << ticks / TICKS_PER_BEAT;
  const int rest = ticks % TICKS_PER_BEAT;
  if (rest != 0) out << " " << rest << "/" << TICKS_PER_BEAT;
  out << (ticks == TICKS_PER_BEAT ? " beat" : " beats");
  return out.str();
}

std::string keyName(int key) {
  static const char* names[12] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
  return names[key % 12] + std::to_string(key / 12 - 1);
}

void Parser::parseText(const std::string& text, const std::string& fileName) {
  const std::string outerFile = file;
  const int outerLine = line;
  file = fileName;
  openFiles.insert(fileName);
  std::istringstream in(text);
  line = 0;
  for (std::string full; std::getline(in, full);) {
    ++line;
    const std::string content = trim(stripComment(full));
    if (content.empty()) continue;
    std::vector<std::string> words = splitWords(content);
    const size_t afterFirst = content.find(words[0]) + words[0].size();
    parseLine(words, trim(content.substr(afterFirst)));
  }
  if (instrument != nullptr) {
    error(instrument->file, instrument->line, "instrument " + instrument->name + " has no 'end'");
    instrument = nullptr;
  }
  openFiles.erase(fileName);
  file = outerFile;
  line = outerLine;
}

void Parser::parseLine(const std::vector<std::string>& words, const std::string& rest) {
  const std::string& w = words[0];
  if (instrument != nullptr) {
    if (w == "end" && words.size() == 1) {
      instrument = nullptr;
    } else if (w == "modulator" || w == "mod") {
      parseOperator(words, instrument->modulator, true);
    } else if (w == "carrier" || w == "car") {
      parseOperator(words, instrument->carrier, false);
    } else if (w == "connection" && words.size() == 2 &&
               (words[1] == "fm" || words[1] == "additive")) {
      instrument->modulator.fm = words[1] == "fm" ? 1 : 0;
    } else {
      error("expected 'modulator', 'carrier', 'connection fm|additive' or 'end' in instrument " +
            instrument->name + ", not '" + w + "'");
    }
    return;
  }
  if (w.size() > 1 && w.back() == ':') {
    const std::string name = w.substr(0, w.size() - 1);
    auto found = voiceIndex.find(name);
    if (found == voiceIndex.end()) {
      error("music for unknown voice '" + name + "' (declare it with 'voice " + name + " ...')");
      return;
    }
    parseMusic(found->second, rest);
    return;
  }
  int n = 0;
  if (w == "title") {
    std::string t = rest;
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    if (t.size() > 29)
      error("the title has " + std::to_string(t.size()) + " characters; at most 29 fit");
    else score.title = t;
  } else if (w == "tempo") {
    if (words.size() != 2 || !toInt(words[1], n) || n < 10 || n > 600) {
      error("tempo needs a number of beats per minute from 10 to 600");
    } else {
      score.tempo = n;
    }
  } else if (w == "meter") {
    int count = 0, unit = 4;
    const std::string v = words.size() == 2 ? words[1] : "";
    const size_t slash = v.find('/');
    const bool ok = slash == std::string::npos
                        ? toInt(v, count)
                        : toInt(v.substr(0, slash), count) && toInt(v.substr(slash + 1), unit);
    if (!ok || count < 1 || count > 32 || (unit != 2 && unit != 4 && unit != 8 && unit != 16)) {
      error("meter needs beats per bar, as 4 or 3/4 or 6/8");
    } else {
      score.meterCount = count;
      score.meterUnit = unit;
    }
  } else if (w == "mode") {
    if (words.size() == 2 && words[1] == "melodic") score.percussive = false;
    else if (words.size() == 2 && words[1] == "percussive") score.percussive = true;
    else error("mode is 'melodic' or 'percussive'");
  } else if (w == "include") {
    if (words.size() != 2) {
      error("include needs one file name");
      return;
    }
    if (openFiles.count(words[1]) != 0) {
      error(words[1] + " includes itself");
      return;
    }
    std::string text;
    if (!include || !include(words[1], text)) {
      error("cannot read the included file " + words[1]);
      return;
    }
    parseText(text, words[1]);
  } else if (w == "instrument") {
    if (words.size() != 2 || !validName(words[1])) {
      error("instrument needs a name of letters, digits and '_'");
      return;
    }
    if (words[1].size() > MAX_TIMBRE_NAME) {
      error("instrument name " + words[1] + " is longer than " + std::to_string(MAX_TIMBRE_NAME) +
            " characters");
    }
    for (const ScoreInstrument& i : score.instruments) {
      if (i.name == words[1]) {
        error("instrument " + words[1] + " is defined twice (first at " + i.file + ":" +
              std::to_string(i.line) + ")");
      }
    }
    score.instruments.push_back({});
    instrument = &score.instruments.back();
    instrument->name = words[1];
    instrument->file = file;
    instrument->line = line;
  } else if (w == "voice") {
    parseVoice(words);
  } else {
    error("unknown statement '" + w + "'");
  }
}

void Parser::parseOperator(const std::vector<std::string>& words, OperatorParams& op,
                           bool modulator) {
  struct Field {
    const char* name;
    const char* alias;
    int OperatorParams::*member;
    int high;
  };
  static const Field fields[] = {
      {"ksl", nullptr, &OperatorParams::ksl, 3},
      {"multi", "mult", &OperatorParams::multi, 15},
      {"feedback", "fb", &OperatorParams::feedback, 7},
      {"attack", "ar", &OperatorParams::attack, 15},
      {"sustain", "sl", &OperatorParams::sustain, 15},
      {"sustaining", "eg", &OperatorParams::sustaining, 1},
      {"decay", "dr", &OperatorParams::decay, 15},
      {"release", "rr", &OperatorParams::release, 15},
      {"level", "tl", &OperatorParams::level, 63},
      {"am", nullptr, &OperatorParams::am, 1},
      {"vib", nullptr, &OperatorParams::vib, 1},
      {"ksr", nullptr, &OperatorParams::ksr, 1},
      {"wave", nullptr, &OperatorParams::wave, 3},
  };
  for (size_t i = 1; i < words.size(); ++i) {
    const size_t eq = words[i].find('=');
    const std::string key = words[i].substr(0, eq);
    int value = 0;
    if (eq == std::string::npos || !toInt(words[i].substr(eq + 1), value)) {
      error("expected name=number, not '" + words[i] + "'");
      continue;
    }
    const Field* field = nullptr;
    for (const Field& f : fields) {
      if (key == f.name || (f.alias != nullptr && key == f.alias)) field = &f;
    }
    if (field == nullptr) {
      error("unknown operator field '" + key + "'");
    } else if (field->member == &OperatorParams::feedback && !modulator) {
      error("feedback belongs to the modulator");
    } else if (value < 0 || value > field->high) {
      error(std::string(field->name) + " is 0 to " + std::to_string(field->high) + ", not " +
            std::to_string(value));
    } else {
      op.*(field->member) = value;
    }
  }
}

void Parser::parseVoice(const std::vector<std::string>& words) {
  if (words.size() < 2 || !validName(words[1])) {
    error("voice needs a name of letters, digits and '_'");
    return;
  }
  ScoreVoice v;
  v.name = words[1];
  v.file = file;
  v.line = line;
  for (size_t i = 2; i < words.size(); ++i) {
    const size_t eq = words[i].find('=');
    const std::string key = words[i].substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : words[i].substr(eq + 1);
    int n = 0;
    if (eq == std::string::npos) {
      error("expected name=value, not '" + words[i] + "'");
    } else if (key == "ch" || key == "channel" || key == "channels") {
      std::istringstream list(value);
      for (std::string c; std::getline(list, c, ',');) {
        if (!toInt(c, n)) error("channels are numbers separated by ',', not '" + value + "'");
        else v.channels.push_back(n);
      }
    } else if (key == "inst" || key == "instrument") {
      v.instrument = value;
    } else if (key == "vel" || key == "velocity") {
      if (!toVelocity(value, n)) error("velocity is 1 to 127 or a dynamic from ppp to ff");
      else v.velocity = n;
    } else if (key == "drum") {
      const int drum = drumIndex(value);
      if (drum < 0) error("drum is bass, snare, tom, cymbal or hihat, not '" + value + "'");
      else {
        v.channels.push_back(FIRST_DRUM_CHANNEL + drum);
        v.namedDrum = true;
      }
    } else if (key == "key") {
      size_t at = 0;
      if (value.empty() || !parseKey(value, at, n) || at != value.size())
        error("key is a note such as c2");
      else v.hitKey = n;
    } else if (key == "gate") {
      if (!toInt(value, n) || n < 1 || n > 100) error("gate is 1 to 100 (percent)");
      else v.gate = n;
    } else if (key == "alternate") {
      if (value == "yes") v.alternate = true;
      else if (value == "no") v.alternate = false;
      else error("alternate is yes or no");
    } else {
      error("unknown voice setting '" + key + "'");
    }
  }
  if (v.channels.empty())
    error("voice " + v.name + " needs ch=N (or ch=N,M,... for chords) or drum=NAME");
  if (v.instrument.empty()) error("voice " + v.name + " needs inst=NAME");
  if (voiceIndex.count(v.name) != 0) {
    error("voice " + v.name + " is declared twice");
    return;
  }
  voiceIndex[v.name] = static_cast<int>(score.voices.size());
  score.voices.push_back(v);
  raw.emplace_back();
}

// "/4", "/8.", "/8t", "/2+8": whole, half ... 64th notes, dotted, triplets, sums.
bool Parser::parseLength(const std::string& text, size_t& at, int& ticks) {
  ticks = 0;
  bool first = true;
  while (at < text.size() && text[at] == (first ? '/' : '+')) {
    ++at;
    first = false;
    size_t digits = at;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    int unit = 0;
    if (!toInt(text.substr(at, digits - at), unit) ||
        (unit != 1 && unit != 2 && unit != 4 && unit != 8 && unit != 16 && unit != 32 &&
         unit != 64)) {
      error("a length is 1, 2, 4, 8, 16, 32 or 64 (whole to 64th note)");
      return false;
    }
    at = digits;
    // Kept in 1/4 ticks until the end so that dots and triplets stay exact.
    int quarterTicks = 4 * 4 * TICKS_PER_BEAT / unit;
    int add = quarterTicks;
    while (at < text.size() && text[at] == '.') {
      add /= 2;
      quarterTicks += add;
      ++at;
    }
    if (at < text.size() && text[at] == 't') {
      quarterTicks = quarterTicks * 2 / 3;
      ++at;
    }
    if (quarterTicks % 4 != 0 || quarterTicks == 0) {
      error("this length is finer than one tick (1/" + std::to_string(TICKS_PER_BEAT) +
            " of a beat)");
      return false;
    }
    ticks += quarterTicks / 4;
  }
  return true;
}

// c4 is middle C (key 60); '#' raises and 'b' lowers by a half tone.
bool Parser::parseKey(const std::string& text, size_t& at, int& key) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  const size_t start = at;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
  if (letter < 'a' || letter > 'g') {
    error("expected a note (a to g), not '" + text.substr(at, 1) + "'");
    return false;
  }
  ++at;
  int k = base[letter - 'a'];
  if (at < text.size() && text[at] == '#') {
    ++k;
    ++at;
  } else if (at + 1 < text.size() && text[at] == 'b' &&
             std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
    --k;
    ++at;
  }
  if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) {
    error("the note '" + text.substr(start, at - start) + "' needs an octave (c4 is middle C)");
    return false;
  }
  const int octave = text[at] - '0';
  ++at;
  key = (octave + 1) * 12 + k;
  if (key < LOWEST_KEY || key > HIGHEST_KEY) {
    error("the note " + text.substr(start, at - start) + " is outside the chip's range c0 to b7");
    return false;
  }
  return true;
}

void Parser::parseMusic(int voice, const std::string& text) {
  std::vector<RawToken>& out = raw[voice];
  auto push = [&](RawToken t) {
    t.line = line;
    t.file = file;
    t.item.line = line;
    t.item.file = file;
    out.push_back(t);
  };
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++at;
      continue;
    }
    const size_t start = at;
    auto skipWord = [&] {
      while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    };
    if (c == ':' && at + 1 < text.size() && text[at + 1] == '|') {
      at += 2;
      RawToken t;
      t.kind = RawToken::RepeatEnd;
      if (at < text.size() && text[at] == 'x') {
        ++at;
        size_t digits = at;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
          ++digits;
        if (!toInt(text.substr(at, digits - at), t.count) || t.count < 2 || t.count > 99) {
          error("':|xN' repeats N times, 2 to 99");
          t.count = 2;
        }
        at = digits;
      }
      push(t);
      if (at < text.size() && text[at] == ':') {  // ":|:" ends one repeat and starts the next
        ++at;
        RawToken s;
        s.kind = RawToken::RepeatStart;
        push(s);
      }
    } else if (c == '|') {
      RawToken t;
      t.kind = RawToken::Bar;
      ++at;
      if (at < text.size() && text[at] == ':') {
        t.kind = RawToken::RepeatStart;
        ++at;
      } else if (at < text.size() && text[at] == '|') {
        ++at;
      }
      push(t);
    } else if (int velocity = 0; dynamicMark(wordAt(text, at), velocity)) {
      skipWord();
      RawToken t;
      t.item.kind = ScoreItem::Velocity;
      t.item.value = velocity;
      push(t);
    } else if (wordAt(text, at) == "cresc" || wordAt(text, at) == "dim") {
      skipWord();
      RawToken t;
      t.item.kind = ScoreItem::Hairpin;
      push(t);
    } else if (std::isalpha(static_cast<unsigned char>(c)) && [&] {
                 size_t i = at;
                 while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
                 return i < text.size() && text[i] == '=';
               }()) {
      const size_t eq = text.find('=', at);
      const std::string key = text.substr(at, eq - at);
      at = eq + 1;
      const size_t valueStart = at;
      skipWord();
      const std::string value = text.substr(valueStart, at - valueStart);
      RawToken t;
      int n = 0;
      if (key == "vel" || key == "velocity") {
        t.item.kind = ScoreItem::Velocity;
        if (!toVelocity(value, n)) {
          error("velocity is 1 to 127 or a dynamic from ppp to ff");
          continue;
        }
      } else if (key == "gate") {
        t.item.kind = ScoreItem::Gate;
        if (!toInt(value, n) || n < 1 || n > 100) {
          error("gate is 1 to 100 (percent)");
          continue;
        }
      } else if (key == "tempo") {
        t.item.kind = ScoreItem::Tempo;
        if (!toInt(value, n) || n < 10 || n > 600) {
          error("tempo needs a number of beats per minute from 10 to 600");
          continue;
        }
      } else if (key == "inst" || key == "instrument") {
        t.item.kind = ScoreItem::Instrument;
        t.item.text = value;
      } else {
        error("unknown setting '" + key + "' (vel=, gate=, inst=, tempo=)");
        continue;
      }
      t.item.value = n;
      push(t);
    } else if (c == 'r' || c == '[' || c == 'x' ||
               (std::tolower(static_cast<unsigned char>(c)) >= 'a' &&
                std::tolower(static_cast<unsigned char>(c)) <= 'g')) {
      RawToken t;
      bool ok = true;
      if (c == 'r') {
        t.item.kind = ScoreItem::Rest;
        ++at;
      } else if (c == 'x') {
        t.item.hit = true;
        ++at;
      } else if (c == '[') {
        ++at;
        for (;;) {
          while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
          if (at >= text.size()) {
            error("the chord that starts here has no ']'");
            return;
          }
          if (text[at] == ']') {
            ++at;
            break;
          }
          int key = 0;
          if (!parseKey(text, at, key)) {
            ok = false;
            while (at < text.size() && text[at] != ']' &&
                   !std::isspace(static_cast<unsigned char>(text[at]))) {
              ++at;
            }
            continue;
          }
          t.item.keys.push_back(key);
        }
        if (ok && t.item.keys.empty()) {
          error("an empty chord; use r for a rest");
          ok = false;
        }
      } else {
        int key = 0;
        ok = parseKey(text, at, key);
        t.item.keys.push_back(key);
      }
      int ticks = 0;
      if (ok && at < text.size() && text[at] == '/') {
        ok = parseLength(text, at, ticks);
      }
      t.item.ticks = ticks;  // 0: the voice's previous length, filled in below
      if (ok && at < text.size() && text[at] == '~') {
        if (t.item.kind == ScoreItem::Rest || t.item.hit) {
          error(t.item.hit ? "a drum hit cannot be tied" : "a rest cannot be tied");
          ok = false;
        }
        t.item.tied = true;
        ++at;
      }
      if (ok && at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) {
        skipWord();
        error("unexpected '" + text.substr(start, at - start) +
              "' (a note is like c4, f#3/8, bb2/4., [c4 e4 g4]/2 or r/4)");
        ok = false;
      }
      if (!ok) {
        skipWord();
        continue;
      }
      if (t.item.ticks == 0) {
        t.item.ticks = TICKS_PER_BEAT;
        for (auto p = out.rbegin(); p != out.rend(); ++p) {
          if (p->kind == RawToken::Step &&
              (p->item.kind == ScoreItem::Note || p->item.kind == ScoreItem::Rest)) {
            t.item.ticks = p->item.ticks;
            break;
          }
        }
      }
      push(t);
    } else {
      skipWord();
      error("unexpected '" + text.substr(start, at - start) +
            "' (a note is like c4, f#3/8, bb2/4., [c4 e4 g4]/2 or r/4)");
    }
  }
}

int voiceTicks(const std::vector<ScoreItem>& items) {
  int t = 0;
  for (const ScoreItem& i : items) t += i.ticks;
  return t;
}

// Each stretch between two bar lines must fill one bar; what comes before the
// first bar line (a pickup) and after the last one is not checked.
void Parser::checkBars(int voice) {
  const int bar = barTicks(score);
  int ticks = 0;
  bool seenBar = false;
  for (const RawToken& t : raw[voice]) {
    if (t.kind == RawToken::Step) {
      ticks += t.item.ticks;
      continue;
    }
    if (seenBar && ticks != 0 && ticks != bar) {
      error(t.file, t.line,
            "a bar of " + beats(ticks) + " in voice " + score.voices[voice].name + "; a bar has " +
                beats(bar));
    }
    seenBar = true;
    ticks = 0;
  }
}

std::vector<ScoreItem> Parser::expand(int voice) {
  std::vector<std::vector<ScoreItem>> open(1);
  std::vector<const RawToken*> openedBy;
  for (const RawToken& t : raw[voice]) {
    switch (t.kind) {
      case RawToken::Step: open.back().push_back(t.item); break;
      case RawToken::Bar: break;
      case RawToken::RepeatStart:
        open.emplace_back();
        openedBy.push_back(&t);
        break;
      case RawToken::RepeatEnd: {
        if (open.size() == 1) {
          error(t.file, t.line, "':|' without a '|:' before it");
          break;
        }
        std::vector<ScoreItem> section = std::move(open.back());
        open.pop_back();
        openedBy.pop_back();
        for (int i = 0; i < t.count; ++i) {
          open.back().insert(open.back().end(), section.begin(), section.end());
        }
        break;
      }
    }
  }
  for (const RawToken* t : openedBy) error(t->file, t->line, "this '|:' is never closed by ':|'");
  while (open.size() > 1) {
    std::vector<ScoreItem> section = std::move(open.back());
    open.pop_back();
    open.back().insert(open.back().end(), section.begin(), section.end());
  }
  return open[0];
}

// The keys a drum hit plays when its voice names none: a deep bass drum and a
// middle tom (the snare, cymbal and hi-hat take their pitch from the tom's).
constexpr int DRUM_KEYS[5] = {36, 55, 55, 55, 55};

void Parser::finish() {
  auto isDrum = [&](const ScoreVoice& v) {
    return score.percussive && std::any_of(v.channels.begin(), v.channels.end(),
                                           [](int c) { return c >= FIRST_DRUM_CHANNEL; });
  };
  const int highest = score.percussive ? 10 : 8;
  std::set<int> used;
  auto known = [&](const std::string& name) {
    for (const ScoreInstrument& i : score.instruments) {
      if (i.name == name) return true;
    }
    return false;
  };
  for (const ScoreVoice& v : score.voices) {
    for (int c : v.channels) {
      if (c < 0 || c > highest) {
        error(v.file, v.line,
              "channel " + std::to_string(c) + " does not exist; " +
                  (score.percussive ? "percussive mode has 0 to 5 and the drums 6 to 10"
                                    : "melodic mode has 0 to 8"));
      } else if (!used.insert(c).second) {
        error(v.file, v.line, "channel " + std::to_string(c) + " belongs to two voices");
      }
    }
    if (!v.instrument.empty() && !known(v.instrument)) {
      error(v.file, v.line, "unknown instrument " + v.instrument);
    }
    if (v.namedDrum && !score.percussive) {
      error(v.file, v.line, "voice " + v.name + " is a drum: the drums need 'mode percussive'");
    }
    if (isDrum(v) && v.channels.size() != 1) {
      error(v.file, v.line, "voice " + v.name + " is a drum and has one channel only");
    }
  }
  if (score.voices.empty()) error(file, line, "the score has no voice");
  int firstTicks = -1;
  for (size_t v = 0; v < score.voices.size(); ++v) {
    checkBars(static_cast<int>(v));
    std::vector<ScoreItem> items = expand(static_cast<int>(v));
    const ScoreVoice& voice = score.voices[v];
    const ScoreItem* tiedFrom = nullptr;
    const ScoreItem* hairpin = nullptr;  // waiting for the dynamic it leads to
    for (ScoreItem& i : items) {
      if (i.hit) {
        if (!isDrum(voice)) {
          error(i.file, i.line, "'x' is a drum hit; voice " + voice.name + " is no drum");
          i.keys = {60};
        } else {
          i.keys = {voice.hitKey != 0 ? voice.hitKey
                                      : DRUM_KEYS[voice.channels[0] - FIRST_DRUM_CHANNEL]};
        }
      }
      if (i.kind == ScoreItem::Hairpin) hairpin = &i;
      if (i.kind == ScoreItem::Velocity) hairpin = nullptr;
      if (i.kind == ScoreItem::Note && i.keys.size() > voice.channels.size()) {
        error(i.file, i.line,
              "a chord of " + std::to_string(i.keys.size()) + " notes in voice " + voice.name +
                  ", which has " + std::to_string(voice.channels.size()) + " channel(s)");
      }
      if (i.kind == ScoreItem::Instrument && !known(i.text)) {
        error(i.file, i.line, "unknown instrument " + i.text);
      }
      if (i.kind == ScoreItem::Note || i.kind == ScoreItem::Rest) {
        if (tiedFrom != nullptr && (i.kind == ScoreItem::Rest || i.keys != tiedFrom->keys)) {
          error(i.file, i.line,
                "the tie from " + keyName(tiedFrom->keys[0]) + " (line " +
                    std::to_string(tiedFrom->line) +
                    ") goes to a different note; tied notes keep their pitch");
        }
        tiedFrom = i.kind == ScoreItem::Note && i.tied ? &i : nullptr;
      }
    }
    if (tiedFrom != nullptr) {
      error(tiedFrom->file, tiedFrom->line, "the voice's last note is tied to nothing");
    }
    if (hairpin != nullptr) {
      error(hairpin->file, hairpin->line, "cresc or dim needs a dynamic after it to lead to");
    }
    const int ticks = voiceTicks(items);
    if (ticks == 0) {
      error(voice.file, voice.line, "voice " + voice.name + " has no notes");
    } else if (firstTicks < 0) {
      firstTicks = ticks;
    } else if (ticks != firstTicks) {
      error(voice.file, voice.line,
            "voice " + voice.name + " lasts " + beats(ticks) + ", voice " + score.voices[0].name +
                " " + beats(firstTicks) + "; every voice must last as long");
    }
    score.items.push_back(std::move(items));
  }
}

}  // namespace

int barTicks(const Score& score) { return score.meterCount * 4 * TICKS_PER_BEAT / score.meterUnit; }

Score parseScore(const std::string& text, const std::string& fileName, const IncludeReader& include,
                 std::vector<std::string>& errors) {
  Parser p(errors, include);
  p.parseText(text, fileName);
  p.file = fileName;
  p.finish();
  return p.score;
}
