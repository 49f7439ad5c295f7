/*
 * Decides from a file name alone whether it is a pattern file and which reader it needs. The name
 * is cut at its first dot, the part behind it is looked up in a table without regard to case, and
 * a ".gz" end is taken off before the lookup. Nothing here opens a file.
 */
#include "life/pattern_names.h"

#include <strings.h>
#include <cstring>

namespace {

bool nameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

bool compressedExtension(const char* extension) {
  // The length test keeps the pointer inside the string: "gz" alone is too short, while "rle.gz"
  // compares its last three characters.
  const size_t n = std::strlen(extension);
  return n >= 3 && strcasecmp(extension + n - 3, ".gz") == 0;
}

PatternFileKind patternFileKind(const char* extension) {
  const bool compressed = compressedExtension(extension);
  const std::string inner(extension, std::strlen(extension) - (compressed ? 3 : 0));
  struct Known {
    const char* extension;
    PatternFileKind kind;
  };
  static const Known KNOWN[] = {
      {"lf", PatternFileKind::Lf},       {"rle", PatternFileKind::Rle},
      {"cells", PatternFileKind::Cells}, {"mc", PatternFileKind::Macrocell},
      {"lif", PatternFileKind::Life},    {"life", PatternFileKind::Life}};
  for (const Known& k : KNOWN)
    if (strcasecmp(inner.c_str(), k.extension) == 0)
      return compressed && k.kind == PatternFileKind::Lf ? PatternFileKind::None : k.kind;
  return PatternFileKind::None;
}

// A name that the name entry could not type back, or that would not fit the
// current name's 14 bytes, is not listed at all.
bool splitPatternFileName(const std::string& fileName, std::string* stem, std::string* extension) {
  // The first dot divides the name, so "glider.rle.gz" gives "glider" and "rle.gz", and "a.b.rle"
  // is refused because "b.rle" is no known extension.
  size_t dot = fileName.find('.');
  if (dot == std::string::npos || dot == 0 || dot > FILE_STEM_MAX) return false;
  if (patternFileKind(fileName.c_str() + dot + 1) == PatternFileKind::None) return false;
  for (size_t i = 0; i < dot; ++i)
    if (!nameCharacter(fileName[i])) return false;
  *stem = fileName.substr(0, dot);
  *extension = fileName.substr(dot + 1);
  return true;
}
