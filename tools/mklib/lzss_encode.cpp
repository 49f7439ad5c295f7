#include "lzss_encode.h"

#include <algorithm>

#include "res/lzss.h"

namespace {

// The farthest a match looks back; one short of the window so that a match
// never starts on the slot that is being written.
constexpr size_t MAX_DISTANCE = LZSS_WINDOW - 1;
// Candidates tried per position; enough for pictures and text, and it keeps
// long runs of one byte from making the search quadratic.
constexpr int MAX_CHAIN = 512;
constexpr int HASH_BITS = 16;

struct Match {
  size_t length = 0;
  size_t from = 0;  // index into the stream
};

// The encoder works on the stream the decoder sees: the 4078 prefilled spaces
// followed by the data, so that stream index j sits at window position j mod
// 4096 and any j below the current index has been written when it is read.
struct Matcher {
  std::vector<uint8_t> stream;
  std::vector<int32_t> head;
  std::vector<int32_t> previous;

  explicit Matcher(const uint8_t* data, size_t n)
      : stream(LZSS_START + n, ' '),
        head(size_t{1} << HASH_BITS, -1),
        previous(LZSS_START + n, -1) {
    std::copy(data, data + n, stream.begin() + LZSS_START);
  }

  uint32_t hashAt(size_t j) const {
    const uint32_t key = stream[j] | (stream[j + 1] << 8) | (stream[j + 2] << 16);
    return (key * 2654435761u) >> (32 - HASH_BITS);
  }

  void insert(size_t j) {
    if (j + 2 >= stream.size()) return;
    const uint32_t h = hashAt(j);
    previous[j] = head[h];
    head[h] = static_cast<int32_t>(j);
  }

  Match longest(size_t i) const {
    Match best;
    if (i + 2 >= stream.size()) return best;
    const size_t limit = std::min<size_t>(LZSS_MAX_MATCH, stream.size() - i);
    int steps = 0;
    for (int32_t c = head[hashAt(i)]; c >= 0 && steps < MAX_CHAIN; c = previous[c], ++steps) {
      const size_t j = static_cast<size_t>(c);
      if (i - j > MAX_DISTANCE) break;  // chains run from the nearest back
      size_t k = 0;
      while (k < limit && stream[j + k] == stream[i + k]) ++k;
      if (k > best.length) {
        best.length = k;
        best.from = j;
        if (k == limit) break;
      }
    }
    if (best.length < LZSS_MIN_MATCH) best.length = 0;
    return best;
  }
};

struct Writer {
  std::vector<uint8_t> out;
  size_t flagAt = 0;
  int bitsUsed = 8;

  void beginCode(bool literal) {
    if (bitsUsed == 8) {
      flagAt = out.size();
      out.push_back(0);
      bitsUsed = 0;
    }
    if (literal) out[flagAt] |= static_cast<uint8_t>(1u << bitsUsed);
    ++bitsUsed;
  }

  void literal(uint8_t c) {
    beginCode(true);
    out.push_back(c);
  }

  void match(size_t from, size_t length) {
    beginCode(false);
    const unsigned p = static_cast<unsigned>(from) & (LZSS_WINDOW - 1);
    out.push_back(static_cast<uint8_t>(p & 0xFF));
    out.push_back(static_cast<uint8_t>(((length - LZSS_MIN_MATCH) << 4) | (p >> 8)));
  }
};

}  // namespace

std::vector<uint8_t> packLzss(const uint8_t* data, size_t n) {
  Matcher m(data, n);
  Writer w;
  for (size_t j = 0; j < LZSS_START; ++j) m.insert(j);

  const size_t end = m.stream.size();
  size_t i = LZSS_START;
  Match current = m.longest(i);
  // Lazy matching: a match is put off by one literal when the next position
  // has a longer one.
  while (i < end) {
    m.insert(i);
    if (current.length == 0) {
      w.literal(m.stream[i]);
      ++i;
      current = m.longest(i);
      continue;
    }
    if (current.length < LZSS_MAX_MATCH && i + 1 < end) {
      const Match next = m.longest(i + 1);
      if (next.length > current.length) {
        w.literal(m.stream[i]);
        ++i;
        current = next;
        continue;
      }
    }
    w.match(current.from, current.length);
    for (size_t k = 1; k < current.length; ++k) m.insert(i + k);
    i += current.length;
    current = m.longest(i);
  }
  return std::move(w.out);
}
