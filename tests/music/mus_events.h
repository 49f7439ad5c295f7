// Reads back the events of a compiled MUS song, so that tests can check what a
// score turned into: the tick, status byte and data bytes of every command.
#pragma once

#include <cstdint>
#include <vector>

struct MusEvent {
  int tick;
  uint8_t status;
  std::vector<uint8_t> data;
};

inline uint32_t musRead32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Decodes the event area from offset 70 on (every status byte written out, as
// the compiler does). An unknown status ends the list with a 0xFF event.
inline std::vector<MusEvent> musEvents(const std::vector<uint8_t>& song) {
  std::vector<MusEvent> events;
  size_t at = 70;
  int tick = 0;
  while (at < song.size()) {
    while (at < song.size() && song[at] == 0xF8) {
      tick += 240;
      ++at;
    }
    if (at + 1 >= song.size()) break;
    tick += song[at++];
    MusEvent e{tick, song[at++], {}};
    int length = 0;
    switch (e.status & 0xF0) {
      case 0x80:
      case 0x90:
      case 0xE0: length = 2; break;
      case 0xA0:
      case 0xC0: length = 1; break;
      case 0xF0:
        if (e.status == 0xF0) length = 5;
        else if (e.status != 0xFC) e.status = 0xFF;
        break;
      default: e.status = 0xFF;
    }
    for (int i = 0; i < length && at < song.size(); ++i) e.data.push_back(song[at++]);
    events.push_back(e);
    if (e.status == 0xFC || e.status == 0xFF) break;
  }
  return events;
}
