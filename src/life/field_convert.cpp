/*
 * Translates between the bytes of a pattern file and the forms text formats need: cell rectangles,
 * UTF-8 comments, rule text and size names. Cells pass through bitByte in both directions, so
 * fieldCells and fieldOfCells share one layout. Descriptions are mapped to code page 866 before
 * they are wrapped or cut, because only then is one byte one character. chooseFieldSize settles
 * the field on which fieldOfCells can place a pattern.
 */
#include "life/field_convert.h"

#include <algorithm>
#include <cstring>

#include "life/cp866.h"

namespace {

// The next code point of a UTF-8 text; a byte that starts no valid sequence
// gives U+FFFD and is passed over on its own.
uint32_t nextCodePoint(const std::string& s, size_t* i) {
  uint32_t cp = 0;
  // The result can be ignored: a bad byte yields U+FFFD, which has no glyph in the code page, so
  // toCodePage drops it.
  nextUtf8(s, i, &cp);
  return cp;
}

// A comment line in code page 866; *dropped is set when a character had to go.
std::string toCodePage(const std::string& utf8, bool* dropped) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = nextCodePoint(utf8, &i);
    if (cp == '\t') {
      out += ' ';
    } else if (cp < 0x20 || cp == 0x7F) {
      *dropped = true;
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      const int b = cp866FromUnicode(cp);
      // Zero is refused along with -1, because a zero byte would end the description line early.
      if (b > 0) out += static_cast<char>(b);
      else *dropped = true;
    }
  }
  return out;
}

// Splits a line into pieces of at most 24 characters, at the last space that
// allows it, or hard where a word is longer than a line.
void wrapInto(const std::string& line, std::vector<std::string>& out) {
  std::string rest = line;
  while (rest.size() > static_cast<size_t>(DESCRIPTION_CHARS)) {
    // The search includes index 24, so a space right after 24 characters still gives a full line.
    size_t cut = rest.rfind(' ', DESCRIPTION_CHARS);
    size_t next = cut + 1;
    // A space at index 0 would give an empty piece and no progress worth having, so it is treated
    // like no space: 24 characters are cut and none is skipped.
    if (cut == std::string::npos || cut == 0) cut = next = DESCRIPTION_CHARS;
    std::string piece = rest.substr(0, cut);
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    out.push_back(piece);
    rest.erase(0, next);
    while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    // Only spaces were left, so no empty line follows; an empty input line, in contrast, skips the
    // loop and is kept as one empty line.
    if (rest.empty()) return;
  }
  out.push_back(rest);
}

int bitByte(int words, int x, int y, uint8_t* mask) {
  const int word = y * words + x / 16;
  // For words 4, x 18 and y 1 the word is 5 and the bit 13, which gives byte 11 and mask 0x20.
  const int bit = 15 - x % 16;
  *mask = static_cast<uint8_t>(1u << (bit % 8));
  return 2 * word + (bit >= 8 ? 1 : 0);  // low byte first
}

}  // namespace

std::string descriptionLine(const LfPattern& pattern, int n) {
  std::string out;
  const char* line = pattern.description[n];
  // The byte limit ends a line that fills its array without a terminator.
  for (int k = 0; k < LF_LINE_BYTES && line[k] != '\0'; ++k)
    appendUtf8(out, cp866ToUnicode(static_cast<uint8_t>(line[k])));
  return out;
}

std::vector<std::string> descriptionComments(const LfPattern& pattern) {
  std::vector<std::string> lines;
  for (int n = 0; n < LF_DESCRIPTION_LINES; ++n) lines.push_back(descriptionLine(pattern, n));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

void setDescription(LfPattern* pattern, const std::vector<std::string>& comments,
                    std::vector<std::string>* notes, const std::vector<std::string>& closing) {
  bool dropped = false;
  std::vector<std::string> lines;
  for (const std::string& c : comments) wrapInto(toCodePage(c, &dropped), lines);
  // The comparison keeps the unsigned subtraction from wrapping when there are more than four
  // closing lines. One closing line leaves room for three comment lines.
  const size_t room =
      closing.size() < LF_DESCRIPTION_LINES ? LF_DESCRIPTION_LINES - closing.size() : 0;
  const size_t kept = std::min(lines.size(), room);
  if (lines.size() > room)
    notes->push_back("the description keeps the first " + std::to_string(room) + " of " +
                     std::to_string(lines.size()) + " comment lines");
  lines.resize(kept);
  for (const std::string& c : closing)
    lines.push_back(toCodePage(c, &dropped).substr(0, DESCRIPTION_CHARS));
  // Lines hold at most 24 bytes by now, so clearing the 25-byte arrays first leaves each one
  // terminated.
  std::memset(pattern->description, 0, sizeof pattern->description);
  for (size_t n = 0; n < lines.size() && n < LF_DESCRIPTION_LINES; ++n)
    std::memcpy(pattern->description[n], lines[n].data(), lines[n].size());
  if (dropped)
    notes->push_back("characters without a code page 866 glyph were left out of the description");
}

std::string fieldDimensions(int fieldSize) {
  // The entry is used without a null test, so fieldSize must be 0 to 2.
  const FieldSizeInfo& size = *fieldSizeInfo(fieldSize);
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string fieldSizeName(int fieldSize) { return fieldSizeInfo(fieldSize)->name; }

int fieldSizeFromName(const std::string& name) {
  for (int s = 0; s < FIELD_SIZE_COUNT; ++s)
    if (name == FIELD_SIZES[s].name) return s;
  return -1;
}

std::string rleRuleText(const LifeRule& rule, int fieldSize) {
  const FieldSizeInfo& size = *fieldSizeInfo(fieldSize);
  // The medium field, for example, gives the suffix ":T128,81".
  return ruleName(rule) + ":T" + std::to_string(size.width) + "," + std::to_string(size.height);
}

int livePopulation(const LfPattern& pattern) {
  int n = 0;
  for (uint8_t b : pattern.cells) n += __builtin_popcount(b);
  return n;
}

CellPattern fieldCells(const LfPattern& pattern) {
  const int words = lfFieldWords(pattern.fieldSize), rows = lfFieldRows(pattern.fieldSize);
  CellPattern cells;
  cells.resize(16 * words, rows);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 16 * words; ++x) {
      uint8_t mask;
      const size_t at = static_cast<size_t>(bitByte(words, x, y, &mask));
      // Cells beyond the end of a short cell array read as dead.
      if (at < pattern.cells.size() && (pattern.cells[at] & mask) != 0) cells.set(x, y);
    }
  cells.comments = descriptionComments(pattern);
  return cells;
}

bool chooseFieldSize(int width, int height, int requested, const RuleText& rule, int* fieldSize,
                     std::string* error, std::vector<std::string>* notes) {
  auto fits = [&](int s) { return width <= 16 * lfFieldWords(s) && height <= lfFieldRows(s); };
  int named = -1;
  // named stays -1 when the suffix gives no torus of exactly one field's dimensions, which also
  // makes the note below appear for any other topology.
  for (int s = 0; s < 3; ++s)
    if (rule.torusWidth == 16 * lfFieldWords(s) && rule.torusHeight == lfFieldRows(s)) named = s;
  int size = -1;
  if (requested >= 0) {
    if (!fits(requested)) {
      *error = "pattern is " + std::to_string(width) + "x" + std::to_string(height) +
               " cells, larger than the " + fieldSizeName(requested) + " field (" +
               fieldDimensions(requested) + ")";
      return false;
    }
    size = requested;
  } else if (named >= 0 && fits(named)) {
    size = named;
  } else {
    // The sizes grow with their number, so the first that fits is the smallest: 100x50 misses
    // 64x40 and takes 128x81.
    for (int s = 0; s < 3 && size < 0; ++s)
      if (fits(s)) size = s;
    if (size < 0) {
      *error = oversizeReason(width, height);
      return false;
    }
  }
  // This also covers a named field that was too small or was overruled by the request.
  if (!rule.suffix.empty() && named != size)
    notes->push_back("the rule's topology :" + rule.suffix +
                     " is not this field; the pattern runs on the " + fieldDimensions(size) +
                     " torus");
  *fieldSize = size;
  return true;
}

LfPattern fieldOfCells(const CellPattern& cells, int fieldSize, const LifeRule& rule,
                       int colourScheme) {
  LfPattern p;
  p.fieldSize = static_cast<int16_t>(fieldSize);
  const int words = lfFieldWords(fieldSize);
  // The file size less the header is the cell block, zeroed so that only live cells need writing.
  p.cells.assign(lfFileBytes(fieldSize, false) - LF_HEADER_BYTES, 0);
  for (int y = 0; y < cells.height; ++y)
    for (int x = 0; x < cells.width; ++x)
      if (cells.at(x, y)) {
        // The index first: in one expression the mask might be read before
        // bitByte has set it.
        uint8_t mask = 0;
        // Nothing checks the position here, which is why the pattern must fit: on a 64-wide field
        // x 70 would land in the next row at x 6, and extra rows would fall past the array.
        const size_t at = static_cast<size_t>(bitByte(words, x, y, &mask));
        p.cells[at] |= mask;
      }
  p.rule = rule;
  p.colourStep = 1;
  p.colourCycling = 1;
  p.paletteRotation = 0;
  p.colourScheme = static_cast<int16_t>(colourScheme);
  p.hasTrailer = true;
  return p;
}
