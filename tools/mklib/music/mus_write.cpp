// The MUS song and SND bank bytes of a parsed score.
#include <algorithm>
#include <cmath>

#include "compile.h"

namespace {

constexpr uint8_t NOTE_OFF = 0x80;
constexpr uint8_t NOTE_ON = 0x90;
constexpr uint8_t PROGRAM = 0xC0;
constexpr uint8_t SYSTEM = 0xF0;
constexpr uint8_t END_OF_SONG = 0xFC;
constexpr uint8_t DELAY_OVERFLOW = 0xF8;  // 240 ticks of waiting
constexpr int OVERFLOW_TICKS = 240;
constexpr int MUS_HEADER_SIZE = 70;
constexpr int PITCH_BEND_RANGE = 2;

// Within one tick: tempo first, then the notes that end, the timbres, and the
// notes that start, so that a voice is free before its next note.
enum Order { TempoOrder, OffOrder, ProgramOrder, OnOrder, EndOrder };

struct Event {
  int tick;
  Order order;
  int sequence;
  std::vector<uint8_t> bytes;
};

void put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

// The song's tempo events scale its basic tempo by integer + fraction / 128.
std::vector<uint8_t> tempoEvent(int tempo, int basicTempo) {
  const double ratio = static_cast<double>(tempo) / basicTempo;
  int whole = static_cast<int>(std::floor(ratio));
  int fraction = static_cast<int>(std::lround((ratio - whole) * 128));
  if (fraction == 128) {
    ++whole;
    fraction = 0;
  }
  return {SYSTEM,
          0x7F,
          0x00,
          static_cast<uint8_t>(std::min(whole, 127)),
          static_cast<uint8_t>(fraction),
          0xF7};
}

void putOperator(std::vector<uint8_t>& out, const OperatorParams& op, const OperatorParams& mod) {
  const int fields[13] = {op.ksl,        op.multi, mod.feedback, op.attack, op.sustain,
                          op.sustaining, op.decay, op.release,   op.level,  op.am,
                          op.vib,        op.ksr,   mod.fm};
  for (int f : fields) put16(out, static_cast<unsigned>(f));
}

}  // namespace

CompiledPiece writePiece(const Score& score) {
  CompiledPiece piece;
  piece.tempo = score.tempo;

  // The bank holds the instruments the piece uses, in the order it first uses them.
  auto program = [&](const std::string& name) {
    auto found = std::find(piece.timbres.begin(), piece.timbres.end(), name);
    if (found != piece.timbres.end()) return static_cast<int>(found - piece.timbres.begin());
    piece.timbres.push_back(name);
    return static_cast<int>(piece.timbres.size() - 1);
  };

  std::vector<Event> events;
  int sequence = 0;
  auto add = [&](int tick, Order order, std::vector<uint8_t> bytes) {
    events.push_back({tick, order, sequence++, std::move(bytes)});
  };

  for (size_t v = 0; v < score.voices.size(); ++v) {
    const ScoreVoice& voice = score.voices[v];
    int velocity = voice.velocity;
    int gate = voice.gate;
    auto setTimbre = [&](int tick, const std::string& name) {
      const int index = program(name);
      for (int c : voice.channels) {
        add(tick, ProgramOrder, {static_cast<uint8_t>(PROGRAM | c), static_cast<uint8_t>(index)});
      }
    };
    setTimbre(0, voice.instrument);

    const std::vector<ScoreItem>& items = score.items[v];
    // A hairpin in force: from `from` at tick `start` to `to` at tick `end`.
    struct Ramp {
      bool on = false;
      int start = 0, end = 0, from = 0, to = 0;
    } ramp;
    auto velocityAt = [&](int at) {
      if (!ramp.on || ramp.end <= ramp.start) return velocity;
      return ramp.from + (ramp.to - ramp.from) * (at - ramp.start) / (ramp.end - ramp.start);
    };
    int tick = 0;
    int heldFrom = -1;  // start of the tie chain that is sounding, or -1
    size_t first = 0;   // the channel of the chain's first key
    size_t turn = 0;    // the next free channel when alternating
    for (size_t i = 0; i < items.size(); ++i) {
      const ScoreItem& item = items[i];
      switch (item.kind) {
        case ScoreItem::Velocity:
          velocity = item.value;
          ramp.on = false;
          break;
        case ScoreItem::Hairpin: {
          // The parser saw to it that a dynamic follows.
          int end = tick;
          size_t j = i + 1;
          for (; j < items.size() && items[j].kind != ScoreItem::Velocity; ++j)
            end += items[j].ticks;
          if (j < items.size()) ramp = {true, tick, end, velocity, items[j].value};
          break;
        }
        case ScoreItem::Gate: gate = item.value; break;
        case ScoreItem::Instrument: setTimbre(tick, item.text); break;
        case ScoreItem::Tempo: add(tick, TempoOrder, tempoEvent(item.value, score.tempo)); break;
        case ScoreItem::Rest: break;
        case ScoreItem::Note: {
          if (heldFrom < 0) {
            heldFrom = tick;
            first = 0;
            if (voice.alternate) {
              first = turn;
              turn = (turn + item.keys.size()) % voice.channels.size();
            }
            for (size_t k = 0; k < item.keys.size(); ++k) {
              add(tick, OnOrder,
                  {static_cast<uint8_t>(NOTE_ON |
                                        voice.channels[(first + k) % voice.channels.size()]),
                   static_cast<uint8_t>(item.keys[k]), static_cast<uint8_t>(velocityAt(tick))});
            }
          }
          if (!item.tied) {
            const int held = tick + item.ticks - heldFrom;
            const int off = heldFrom + std::clamp(held * gate / 100, 1, held);
            for (size_t k = 0; k < item.keys.size(); ++k) {
              add(off, OffOrder,
                  {static_cast<uint8_t>(NOTE_OFF |
                                        voice.channels[(first + k) % voice.channels.size()]),
                   static_cast<uint8_t>(item.keys[k]), 0});
            }
            heldFrom = -1;
          }
          break;
        }
      }
      tick += item.ticks;
    }
    piece.totalTicks = std::max(piece.totalTicks, tick);
  }
  add(piece.totalTicks, EndOrder, {END_OF_SONG});
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });

  std::vector<uint8_t> data;
  int now = 0;
  for (const Event& e : events) {
    int wait = e.tick - now;
    for (; wait >= OVERFLOW_TICKS; wait -= OVERFLOW_TICKS) data.push_back(DELAY_OVERFLOW);
    data.push_back(static_cast<uint8_t>(wait));
    data.insert(data.end(), e.bytes.begin(), e.bytes.end());
    now = e.tick;
  }

  std::vector<uint8_t>& song = piece.song;
  song.push_back(1);  // version 1.0
  song.push_back(0);
  put32(song, 0);  // tune id
  for (size_t i = 0; i < 30; ++i) song.push_back(i < score.title.size() ? score.title[i] : 0);
  song.push_back(static_cast<uint8_t>(TICKS_PER_BEAT));
  song.push_back(static_cast<uint8_t>(std::max(1, barTicks(score) / TICKS_PER_BEAT)));
  put32(song, static_cast<uint32_t>(piece.totalTicks));
  put32(song, static_cast<uint32_t>(data.size()));
  put32(song, static_cast<uint32_t>(events.size()));
  song.insert(song.end(), 8, 0);
  song.push_back(score.percussive ? 1 : 0);
  song.push_back(PITCH_BEND_RANGE);
  put16(song, static_cast<unsigned>(score.tempo));
  song.insert(song.end(), 8, 0);
  song.insert(song.end(), data.begin(), data.end());
  static_assert(MUS_HEADER_SIZE == 70);

  std::vector<uint8_t>& bank = piece.bank;
  const unsigned n = static_cast<unsigned>(piece.timbres.size());
  bank.push_back(1);  // version 1.0
  bank.push_back(0);
  put16(bank, n);
  put16(bank, 6 + 9 * n);
  for (const std::string& name : piece.timbres) {
    for (size_t i = 0; i < 9; ++i) bank.push_back(i < name.size() ? name[i] : 0);
  }
  for (const std::string& name : piece.timbres) {
    const ScoreInstrument* inst = nullptr;
    for (const ScoreInstrument& i : score.instruments) {
      if (i.name == name) inst = &i;
    }
    putOperator(bank, inst->modulator, inst->modulator);
    putOperator(bank, inst->carrier, inst->modulator);
    put16(bank, static_cast<unsigned>(inst->modulator.wave));
    put16(bank, static_cast<unsigned>(inst->carrier.wave));
  }
  return piece;
}
