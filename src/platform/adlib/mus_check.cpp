#include "platform/adlib/mus_check.h"

namespace {

constexpr size_t HEADER_BYTES = 70;

uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Data bytes after a channel command's status byte.
int dataBytes(uint8_t status) {
  switch (status & 0xF0) {
    case 0x80:
    case 0x90:
    case 0xB0:
    case 0xE0: return 2;
    case 0xA0:
    case 0xC0:
    case 0xD0: return 1;
    default: return -1;
  }
}

}  // namespace

bool musSongIsReadable(const uint8_t* song, size_t size) {
  if (song == nullptr || size < HEADER_BYTES) return false;
  const uint32_t dataSize = u32(song + 42);
  const uint8_t ticksPerBeat = song[36];
  const uint16_t basicTempo = static_cast<uint16_t>(song[60] | song[61] << 8);
  if (dataSize == 0 || dataSize > size - HEADER_BYTES || ticksPerBeat == 0 || basicTempo == 0)
    return false;
  const uint8_t* d = song + HEADER_BYTES;
  const size_t end = dataSize;
  size_t pos = 0;
  int running = -1;
  for (;;) {
    // The delay: any number of overflow bytes, then one more byte.
    do {
      if (pos >= end) return false;
    } while (d[pos++] == 0xF8);
    if (pos >= end) return false;
    int status = d[pos];
    if (status >= 0x80) {
      ++pos;
      if (status == 0xFC) return true;
      if (status == 0xF0) {
        // Only the tempo message is known: F0 7F 00 integer fraction F7, and a
        // tempo of nothing would stop the clock.
        if (end - pos < 5 || d[pos] != 0x7F || d[pos + 1] != 0x00 || d[pos + 4] != 0xF7)
          return false;
        if (d[pos + 2] == 0 && d[pos + 3] == 0) return false;
        pos += 5;
        continue;
      }
      if (dataBytes(static_cast<uint8_t>(status)) < 0) return false;
      running = status;
    } else if (running < 0) {
      return false;  // data bytes before any status byte
    } else {
      status = running;
    }
    const size_t n = static_cast<size_t>(dataBytes(static_cast<uint8_t>(status)));
    if (end - pos < n) return false;
    pos += n;
  }
}
