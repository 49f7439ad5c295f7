// The names a pattern file can have: what its extension holds, and which
// names the editor can list, type back and keep (a stem of 1 to 8 letters,
// digits, "_" or "-", then .lf, .rle or .cells in any letter case).
#pragma once

#include <string>

inline constexpr int FILE_STEM_MAX = 8;

// What a file's extension (without its dot, any letter case) holds: Colony's
// own pattern file, or a pattern in the RLE or plaintext format.
enum class PatternFileKind { None, Lf, Rle, Cells };
PatternFileKind patternFileKind(const char* extension);

// True when the file name is a listable pattern file; its stem and extension
// then go to *stem and *extension.
bool splitPatternFileName(const std::string& fileName, std::string* stem, std::string* extension);
