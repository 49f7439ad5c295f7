#include "life/pattern_names.h"

#include <strings.h>

namespace {

bool nameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

PatternFileKind patternFileKind(const char* extension) {
  if (strcasecmp(extension, "lf") == 0) return PatternFileKind::Lf;
  if (strcasecmp(extension, "rle") == 0) return PatternFileKind::Rle;
  if (strcasecmp(extension, "cells") == 0) return PatternFileKind::Cells;
  return PatternFileKind::None;
}

// A name that the name entry could not type back, or that would not fit the
// current name's 14 bytes, is not listed at all.
bool splitPatternFileName(const std::string& fileName, std::string* stem, std::string* extension) {
  size_t dot = fileName.find('.');
  if (dot == std::string::npos || dot == 0 || dot > FILE_STEM_MAX) return false;
  if (patternFileKind(fileName.c_str() + dot + 1) == PatternFileKind::None) return false;
  for (size_t i = 0; i < dot; ++i)
    if (!nameCharacter(fileName[i])) return false;
  *stem = fileName.substr(0, dot);
  *extension = fileName.substr(dot + 1);
  return true;
}
