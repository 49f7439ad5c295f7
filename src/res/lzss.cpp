#include "res/lzss.h"

#include <cstdint>
#include <cstring>

namespace {

// One window for every decoding; decodings never overlap (the library loads
// run on the main flow only).
uint8_t lzssWindow[LZSS_WINDOW];

}  // namespace

size_t unpackLzssBounded(const uint8_t* source, size_t n, uint8_t* destination, size_t capacity) {
  // Only the first 4078 positions are reset: the last 18 keep what the previous
  // decoding left there. A stream made by our encoder never reads them before
  // writing them, so this only shows with a foreign or damaged stream.
  std::memset(lzssWindow, ' ', LZSS_START);
  unsigned r = LZSS_START;
  size_t in = 0;
  size_t out = 0;
  unsigned flags = 0;  // bit 8 set while flag bits remain in hand

  while (in < n && out < capacity) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      flags = source[in++] | 0xFF00u;
      if (in >= n) break;
    }
    if (flags & 1) {
      const uint8_t c = source[in++];
      destination[out++] = c;
      lzssWindow[r] = c;
      r = (r + 1) & (LZSS_WINDOW - 1);
    } else {
      const uint8_t b0 = source[in++];
      if (in >= n) break;  // a lone first half of a match is dropped
      const uint8_t b1 = source[in++];
      unsigned p = b0 | ((b1 & 0x0Fu) << 8);
      const int length = (b1 >> 4) + LZSS_MIN_MATCH;
      // Byte by byte, so that a match overlapping the write position repeats
      // what it has just written.
      for (int k = 0; k < length && out < capacity; ++k) {
        const uint8_t c = lzssWindow[p];
        destination[out++] = c;
        lzssWindow[r] = c;
        r = (r + 1) & (LZSS_WINDOW - 1);
        p = (p + 1) & (LZSS_WINDOW - 1);
      }
    }
  }
  return out;
}

void unpackLzss(const uint8_t* source, uint8_t* destination, int n) {
  if (n <= 0) return;
  unpackLzssBounded(source, static_cast<size_t>(n), destination, SIZE_MAX);
}
