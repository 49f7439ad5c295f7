#include "files/pattern_import.h"

#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/file_list.h"
#include "files/pattern_files.h"
#include "life/pattern_text.h"
#include "ui/messages.h"

namespace {

// Far beyond any RLE or plaintext text of a pattern that fits the largest
// field, comments included; a longer file is read no further.
constexpr size_t MAX_TEXT_BYTES = 4u << 20;

const char* baseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

PatternFileKind kindOf(const char* path) {
  const char* dot = std::strrchr(baseName(path), '.');
  return dot ? patternFileKind(dot + 1) : PatternFileKind::None;
}

int importText(const char* path, PatternFileKind kind) {
  std::FILE* file = openPatternForReading(path);
  if (!file) return 0;
  std::string text;
  char chunk[65536];
  size_t n;
  while (text.size() <= MAX_TEXT_BYTES && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    text.append(chunk, n);
  const bool readFailed = std::ferror(file) != 0;
  const bool closeFailed = std::fclose(file) != 0;
  if (readFailed) {
    showDiskProblem(REASON_CANNOT_READ);
    return 0;
  }
  TextPattern pattern;
  TextRefusal refusal =
      text.size() > MAX_TEXT_BYTES ? TextRefusal::TooLarge : readTextPattern(text, kind, &pattern);
  if (refusal != TextRefusal::None) {
    showDiskProblem(refusalLine(refusal));
    return 0;
  }
  return takeLoadedPattern(centredPattern(pattern), closeFailed);
}

}  // namespace

int openPatternFile(const char* fileName) {
  if (!fileName || fileName[0] == 0) return 0;
  const PatternFileKind kind = kindOf(fileName);
  switch (kind) {
    case PatternFileKind::Lf: return loadPattern(fileName);
    case PatternFileKind::Rle:
    case PatternFileKind::Cells: return importText(fileName, kind);
    case PatternFileKind::None: break;
  }
  showDiskProblem(REASON_NOT_PATTERN);
  return 0;
}

void saveNameFor(const char* fileName, char* name, int bytes) {
  name[0] = 0;
  std::string stem, extension;
  const char* base = baseName(fileName);
  const char* dot = std::strrchr(base, '.');
  if (!dot || kindOf(fileName) == PatternFileKind::None) return;
  // The stem checked as the selector checks a listed name, with ".lf" behind it.
  const std::string asLf = std::string(base, static_cast<size_t>(dot - base)) + ".lf";
  if (!splitPatternFileName(asLf, &stem, &extension)) return;
  const std::string target =
      kindOf(fileName) == PatternFileKind::Lf ? std::string(base) : stem + ".lf";
  // A file of that name in the current folder that is not the one opened is
  // another pattern: F2 must not write over it.
  struct stat opened {
  }, existing{};
  if (::stat(target.c_str(), &existing) == 0 &&
      (::stat(fileName, &opened) != 0 || opened.st_dev != existing.st_dev ||
       opened.st_ino != existing.st_ino))
    return;
  std::snprintf(name, static_cast<size_t>(bytes), "%s", target.c_str());
}
