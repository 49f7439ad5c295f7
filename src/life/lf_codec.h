// The .lf pattern file as bytes: a pure reader and writer of its layout (a
// 139-byte header, the packed cell block of the field, an optional 8-byte "L2"
// trailer with the colour settings). No file access and no editor state, so the
// program's load and save, the back-step files and lftool all share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "life/rule.h"

inline constexpr int LF_HEADER_BYTES = 139;
inline constexpr int LF_TRAILER_BYTES = 8;
inline constexpr int LF_DESCRIPTION_LINES = 4;
inline constexpr int LF_LINE_BYTES = 25;
inline constexpr int LF_PASSWORD_BYTES = 9;

// One file's contents, field by field. The text buffers are kept byte for byte,
// bytes after a terminator included, so a file read and written again is the
// same file.
struct LfPattern {
  char description[LF_DESCRIPTION_LINES][LF_LINE_BYTES] = {};
  char password[LF_PASSWORD_BYTES] = {};  // each character bitwise complemented
  int16_t colourStep = 1;
  int16_t fieldSize = 0;       // 0: 4 words x 40 rows, 1: 8 x 81, 2: 16 x 162
  LifeRule rule;               // each flag byte as the file holds it
  std::vector<uint8_t> cells;  // packed cell block, 2 * words * rows bytes
  bool hasTrailer = true;
  int16_t paletteRotation = 0;
  int16_t colourCycling = 1;
  int16_t colourScheme = 11;
};

// The field of a field-size word: 4/8/16 words, 40/81/162 rows; 0 for a word
// that names no field size.
int lfFieldWords(int fieldSize);
int lfFieldRows(int fieldSize);

// The length of a file of this field size: header, cell block and, if asked,
// the trailer; 0 for an unknown field size.
size_t lfFileBytes(int fieldSize, bool withTrailer);

// Reads a whole file. Refuses (false, with the reason in *error) a file shorter
// than the header, a field-size word other than 0, 1 or 2, and a file shorter
// than its header and cell block. The trailer is taken to be there when the two
// bytes 8 before the end are "L2" and the file is long enough to hold it after
// the cell block; an "L2" inside the cell block of a file without trailer is
// cells, not a trailer. Bytes between the cell block and the trailer (or after
// the cell block of a file without one) are not read.
bool decodeLf(const uint8_t* bytes, size_t size, LfPattern* pattern, std::string* error);

// The file's bytes: header, exactly the cell block of the field size (cells
// beyond it are cut, missing ones written as dead), then the trailer if
// hasTrailer. Empty for a field size other than 0, 1 or 2.
std::vector<uint8_t> encodeLf(const LfPattern& pattern);
