// The LZSS decoder of packed library entries: a 4096-byte ring window, matches of
// 3 to 18 bytes in two bytes, literals as single bytes, a flag byte before every
// group of eight codes (lowest bit first, 1 = literal).
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int LZSS_WINDOW = 4096;
inline constexpr int LZSS_MAX_MATCH = 18;
inline constexpr int LZSS_MIN_MATCH = 3;
// Where the first decoded byte goes in the window; positions below are spaces.
inline constexpr int LZSS_START = LZSS_WINDOW - LZSS_MAX_MATCH;

// Decodes n stream bytes into destination, which must hold the whole output.
void unpackLzss(const uint8_t* source, uint8_t* destination, int n);

// Decodes n stream bytes into destination but stops once capacity bytes have been
// produced, so a damaged stream cannot run past the buffer. Returns the number of
// bytes written.
size_t unpackLzssBounded(const uint8_t* source, size_t n, uint8_t* destination, size_t capacity);
