// The decoder on hand-made streams: code layout, overlapping matches, the ends
// of a stream, the bounded form and what the window carries between decodings.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "res/lzss.h"

namespace {

std::string decode(const std::vector<uint8_t>& stream, size_t capacity = 1 << 16) {
  std::vector<uint8_t> out(capacity);
  const size_t n = unpackLzssBounded(stream.data(), stream.size(), out.data(), capacity);
  return std::string(out.begin(), out.begin() + static_cast<long>(n));
}

struct StreamCase {
  const char* what;
  std::vector<uint8_t> stream;
  std::string expected;
};

TEST(Lzss, DecodesStreams) {
  const std::vector<StreamCase> cases = {
      {"three literals and an overlapping match at 4078",
       {0x07, 'a', 'b', 'c', 0xEE, 0x3F},
       "abcabcabc"},
      {"match of 3 at position 0 of the fresh window", {0x00, 0x00, 0x00}, "   "},
      {"a lone first half of a match is dropped", {0x00, 0x00, 0x00, 0x00}, "   "},
      {"longest match, 18 bytes", {0x00, 0x00, 0xF0}, std::string(18, ' ')},
      {"stream ends in a flag byte",
       {0xFF, '1', '2', '3', '4', '5', '6', '7', '8', 0xFF},
       "12345678"},
      {"flag bits left at the end are ignored", {0x01, 'x'}, "x"},
      {"match after literals repeats the last byte (distance 1)",
       {0x03, 'p', 'q', 0xEF, 0x2F},
       "pqqqqqq"},
      {"position high nibble in the low nibble of b1",
       // 'z' goes to 4078 = FEEh; the match at FEEh, length 4 (b1 = 1Fh)
       {0x01, 'z', 0xEE, 0x1F},
       "zzzzz"},
      {"empty stream", {}, ""},
  };
  for (const StreamCase& c : cases) EXPECT_EQ(decode(c.stream), c.expected) << c.what;
}

TEST(Lzss, UnboundedFormDecodesTheSame) {
  const std::vector<uint8_t> stream = {0x07, 'a', 'b', 'c', 0xEE, 0x3F};
  std::vector<uint8_t> out(9, 0);
  unpackLzss(stream.data(), out.data(), static_cast<int>(stream.size()));
  EXPECT_EQ(std::string(out.begin(), out.end()), "abcabcabc");
}

TEST(Lzss, BoundedFormStopsAtCapacity) {
  // Capacity inside a match and inside a run of literals.
  std::vector<uint8_t> out(16, 0xAA);
  const std::vector<uint8_t> stream = {0x07, 'a', 'b', 'c', 0xEE, 0x3F};
  EXPECT_EQ(unpackLzssBounded(stream.data(), stream.size(), out.data(), 5), 5u);
  EXPECT_EQ(std::string(out.begin(), out.begin() + 5), "abcab");
  for (size_t i = 5; i < out.size(); ++i) EXPECT_EQ(out[i], 0xAA) << i;

  EXPECT_EQ(unpackLzssBounded(stream.data(), stream.size(), out.data(), 2), 2u);
  EXPECT_EQ(unpackLzssBounded(stream.data(), stream.size(), out.data(), 0), 0u);

  // Every match of 18: a damaged stream that would give far more than asked.
  std::vector<uint8_t> damaged;
  for (int g = 0; g < 100; ++g) {
    damaged.push_back(0x00);
    for (int k = 0; k < 8; ++k) {
      damaged.push_back(static_cast<uint8_t>(g * 31 + k));
      damaged.push_back(0xF0 | static_cast<uint8_t>(k));
    }
  }
  std::vector<uint8_t> guarded(100 + 64, 0x5C);
  EXPECT_EQ(unpackLzssBounded(damaged.data(), damaged.size(), guarded.data(), 100), 100u);
  for (size_t i = 100; i < guarded.size(); ++i) ASSERT_EQ(guarded[i], 0x5C) << i;
}

TEST(Lzss, SameInputDecodesTheSameAfterOtherDecodings) {
  const std::vector<uint8_t> stream = {0x07, 'a', 'b', 'c', 0xEE, 0x3F};
  const std::string first = decode(stream);

  // A decoding that overwrites the whole window, spaces included.
  std::vector<uint8_t> noisy;
  for (int g = 0; g < 700; ++g) {
    noisy.push_back(0xFF);
    for (int k = 0; k < 8; ++k) noisy.push_back(static_cast<uint8_t>(g + k * 37));
  }
  EXPECT_EQ(decode(noisy).size(), 5600u);
  EXPECT_EQ(decode(stream), first);
  EXPECT_EQ(decode({0x00, 0x00, 0x00}), "   ");
}

TEST(Lzss, LastEighteenWindowPositionsKeepTheEarlierDecoding) {
  // Only positions 0..4077 are reset: a stream that reads 4078 before writing
  // it sees what the previous decoding put there.
  EXPECT_EQ(decode({0x07, 'x', 'y', 'z'}), "xyz");
  EXPECT_EQ(decode({0x00, 0xEE, 0x0F}), "xyz");
  EXPECT_EQ(decode({0x07, 'u', 'v', 'w'}), "uvw");
  EXPECT_EQ(decode({0x00, 0xEE, 0x0F}), "uvw");
}

}  // namespace
