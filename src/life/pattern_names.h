// The names a pattern file can have: what its extension holds, and which
// names the editor can list, type back and keep (a stem of 1 to 8 letters,
// digits, "_" or "-", then .lf, .rle, .cells, .mc, .lif or .life in any letter
// case, the text formats also with ".gz" behind them).
#pragma once

#include <string>

inline constexpr int FILE_STEM_MAX = 8;

// What a file's extension (without its dot, any letter case) holds: Colony's
// own pattern file, or a pattern in the RLE, plaintext, macrocell or Life
// 1.05/1.06 format. "rle.gz" and the like are the format compressed; "lf.gz"
// is none, so that nothing takes it for a file a save may replace.
enum class PatternFileKind { None, Lf, Rle, Cells, Macrocell, Life };
PatternFileKind patternFileKind(const char* extension);
// True for an extension that ends in ".gz" (any letter case).
bool compressedExtension(const char* extension);

// True when the file name is a listable pattern file; its stem and extension
// then go to *stem and *extension.
bool splitPatternFileName(const std::string& fileName, std::string* stem, std::string* extension);
