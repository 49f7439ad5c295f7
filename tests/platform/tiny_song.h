// A small AdLib song built in memory for the driver's tests and the platform
// demo: a MUS song that plays a few notes on voice 0, and an SND bank with the
// one organ-like timbre they use.
#pragma once

#include <cstdint>
#include <vector>

struct TinySong {
  std::vector<uint8_t> song;
  std::vector<uint8_t> bank;
  double seconds;  // how long it plays before its end
};

// `notes` MIDI note numbers, each one beat long at `tempo` beats a minute.
inline TinySong makeTinySong(const std::vector<uint8_t>& notes = {60, 64, 67, 72},
                             int tempo = 240) {
  constexpr uint8_t TICKS_PER_BEAT = 24;
  auto put16 = [](std::vector<uint8_t>& v, unsigned x) {
    v.push_back(static_cast<uint8_t>(x & 0xFF));
    v.push_back(static_cast<uint8_t>(x >> 8));
  };
  auto put32 = [&](std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
  };
  // Each event waits the delay byte before it: a note starts, sounds a beat,
  // and is let go as the next one starts.
  std::vector<uint8_t> events = {0x00, 0xC0, 0x00};  // voice 0: timbre 0
  for (size_t i = 0; i < notes.size(); ++i) {
    if (i > 0) events.insert(events.end(), {TICKS_PER_BEAT, 0x80, notes[i - 1], 0x00});
    events.insert(events.end(), {0x00, 0x90, notes[i], 0x7F});
  }
  if (!notes.empty()) events.insert(events.end(), {TICKS_PER_BEAT, 0x80, notes.back(), 0x00});
  events.insert(events.end(), {0x00, 0xFC});

  auto bytes = [](std::vector<uint8_t>& v, size_t n, uint8_t value = 0) {
    for (size_t i = 0; i < n; ++i) v.push_back(value);
  };
  TinySong t;
  std::vector<uint8_t>& s = t.song;
  s.push_back(1);  // version 1.0
  bytes(s, 5);     // minor version, tune id 0
  for (char c : {'t', 'i', 'n', 'y'}) s.push_back(static_cast<uint8_t>(c));
  bytes(s, 26);  // the rest of the 30-byte name
  s.push_back(TICKS_PER_BEAT);
  s.push_back(4);  // beats per measure
  put32(s, static_cast<uint32_t>(TICKS_PER_BEAT * notes.size() + 1));
  put32(s, static_cast<uint32_t>(events.size()));
  put32(s, static_cast<uint32_t>(notes.size() * 2 + 2));
  bytes(s, 8);
  s.push_back(0);  // melodic
  s.push_back(1);  // pitch-bend range
  put16(s, static_cast<unsigned>(tempo));
  bytes(s, 8);
  for (uint8_t e : events) s.push_back(e);

  std::vector<uint8_t>& b = t.bank;
  b.push_back(1);  // version 1.0
  b.push_back(0);
  put16(b, 1);      // one timbre
  put16(b, 6 + 9);  // its parameters follow the header and one 9-byte name
  for (char c : {'o', 'r', 'g', 'a', 'n'}) b.push_back(static_cast<uint8_t>(c));
  bytes(b, 4);
  // ksl, multiple, feedback, attack, sustain, sustaining, decay, release,
  // level, am, vibrato, ksr, connection: modulator, carrier; then both waves.
  const unsigned params[28] = {0, 1, 3,  15, 5, 1, 4, 6, 28, 0, 0, 0, 0, 0,
                               1, 0, 15, 2,  1, 3, 6, 0, 0,  0, 0, 0, 0, 0};
  for (unsigned p : params) put16(b, p);
  t.seconds = static_cast<double>(notes.size()) * 60.0 / tempo;
  return t;
}
