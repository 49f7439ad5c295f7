/*
 * Turns the bytes of a pattern file into an LfPattern and back, with the fields in the same order
 * both ways. The field size word governs the length: both directions look it up, derive the cell
 * block's size from it and give up when it names no field. Decoding fills a local pattern and
 * hands it over only once the length checks have passed, so a refused file leaves the caller's
 * pattern as it was. Encoding only appends, so the order of its calls is the layout and must match
 * the header offsets.
 */
#include "life/lf_codec.h"

#include "life/field_sizes.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Header offsets.
constexpr size_t AT_PASSWORD = 100;
// Each offset is where the field before it ends: the description takes 4 * 25 = 100 bytes and the
// password 9, so this word starts at 109. The last field starts at 130 and has 9 bytes up to the
// header's end at 139.
constexpr size_t AT_COLOUR_STEP = 109;
constexpr size_t AT_FIELD_SIZE = 111;
constexpr size_t AT_NEIGHBOURS = 113;
constexpr size_t AT_BIRTH = 121;
constexpr size_t AT_SURVIVAL = 130;

// The low byte comes first, whatever the machine's own byte order. The bytes are joined as an
// unsigned word before the sign is taken, so FF FF reads as -1.
int16_t readWord(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

void putWord(std::vector<uint8_t>& out, int16_t value) {
  const auto v = static_cast<uint16_t>(value);
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void putBytes(std::vector<uint8_t>& out, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  out.insert(out.end(), p, p + n);
}

const char* sizeName(int fieldSize) {
  switch (fieldSize) {
    case 0: return "64x40";
    case 1: return "128x81";
    default: return "256x162";
  }
}

}  // namespace

int lfFieldWords(int fieldSize) {
  const FieldSizeInfo* size = fieldSizeInfo(fieldSize);
  return size ? size->words : 0;
}

int lfFieldRows(int fieldSize) {
  const FieldSizeInfo* size = fieldSizeInfo(fieldSize);
  return size ? size->rows : 0;
}

// A word is two bytes: field size 0 gives 139 + 2 * 4 * 40 = 459 bytes, or 467 with the trailer.
size_t lfFileBytes(int fieldSize, bool withTrailer) {
  const int words = lfFieldWords(fieldSize);
  if (words == 0) return 0;
  return LF_HEADER_BYTES + 2 * static_cast<size_t>(words) * lfFieldRows(fieldSize) +
         (withTrailer ? LF_TRAILER_BYTES : 0);
}

bool decodeLf(const uint8_t* bytes, size_t size, LfPattern* pattern, std::string* error) {
  auto refuse = [&](const std::string& reason) {
    if (error != nullptr) *error = reason;
    return false;
  };
  if (size < LF_HEADER_BYTES)
    return refuse("file is " + std::to_string(size) + " bytes, shorter than the " +
                  std::to_string(LF_HEADER_BYTES) + "-byte header");
  const int fieldSize = readWord(bytes + AT_FIELD_SIZE);
  if (lfFieldWords(fieldSize) == 0)
    return refuse("field size word is " + std::to_string(fieldSize) + ", not 0, 1 or 2");
  const size_t bare = lfFileBytes(fieldSize, false);
  if (size < bare)
    return refuse("file is " + std::to_string(size) + " bytes, shorter than the " +
                  std::to_string(bare) + " bytes of a " + sizeName(fieldSize) + " pattern");

  LfPattern p;
  std::memcpy(p.description, bytes, sizeof p.description);
  std::memcpy(p.password, bytes + AT_PASSWORD, sizeof p.password);
  p.colourStep = readWord(bytes + AT_COLOUR_STEP);
  p.fieldSize = static_cast<int16_t>(fieldSize);
  std::memcpy(p.rule.neighbours, bytes + AT_NEIGHBOURS, sizeof p.rule.neighbours);
  std::memcpy(p.rule.birth, bytes + AT_BIRTH, sizeof p.rule.birth);
  std::memcpy(p.rule.survival, bytes + AT_SURVIVAL, sizeof p.rule.survival);
  p.cells.assign(bytes + LF_HEADER_BYTES, bytes + bare);

  // A trailer needs room after the cell block: an "L2" that the cell block
  // itself holds 8 bytes before the end is two bytes of cells.
  const uint8_t* tail = bytes + size - LF_TRAILER_BYTES;
  p.hasTrailer = size >= bare + LF_TRAILER_BYTES && tail[0] == 'L' && tail[1] == '2';
  // Without a trailer the three colour words keep the defaults that LfPattern gives them.
  if (p.hasTrailer) {
    p.paletteRotation = readWord(tail + 2);
    p.colourCycling = readWord(tail + 4);
    p.colourScheme = readWord(tail + 6);
  }
  *pattern = std::move(p);
  return true;
}

std::vector<uint8_t> encodeLf(const LfPattern& pattern) {
  const size_t total = lfFileBytes(pattern.fieldSize, pattern.hasTrailer);
  if (total == 0) return {};
  const size_t cellBytes = lfFileBytes(pattern.fieldSize, false) - LF_HEADER_BYTES;
  std::vector<uint8_t> out;
  out.reserve(total);
  putBytes(out, pattern.description, sizeof pattern.description);
  putBytes(out, pattern.password, sizeof pattern.password);
  putWord(out, pattern.colourStep);
  putWord(out, pattern.fieldSize);
  putBytes(out, pattern.rule.neighbours, sizeof pattern.rule.neighbours);
  putBytes(out, pattern.rule.birth, sizeof pattern.rule.birth);
  putBytes(out, pattern.rule.survival, sizeof pattern.rule.survival);
  putBytes(out, pattern.cells.data(), std::min(cellBytes, pattern.cells.size()));
  // Fills a short cell vector up with zeros so that the trailer still lands behind a full block:
  // 300 bytes of cells at field size 0 gain 20 to reach 320.
  out.resize(LF_HEADER_BYTES + cellBytes, 0);
  if (pattern.hasTrailer) {
    out.push_back('L');
    out.push_back('2');
    putWord(out, pattern.paletteRotation);
    putWord(out, pattern.colourCycling);
    putWord(out, pattern.colourScheme);
  }
  return out;
}
