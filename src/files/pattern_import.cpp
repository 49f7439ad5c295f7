#include "files/pattern_import.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/file_list.h"
#include "files/pattern_files.h"
#include "files/save_as.h"
#include "life/pattern_text.h"
#include "platform/core/gunzip.h"
#include "platform/core/host_path.h"
#include "state/report.h"

namespace {

// Far beyond any text of a pattern that fits the largest field, comments
// included; a longer file (or one that inflates to more) is read no further.
constexpr size_t MAX_TEXT_BYTES = 4u << 20;

const char* baseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
#ifdef _WIN32
  // Windows names folders with either slash.
  const char* backslash = std::strrchr(path, '\\');
  if (backslash && (!slash || backslash > slash)) slash = backslash;
#endif
  return slash ? slash + 1 : path;
}

// The dot before the name's extension: the first one when what follows is an
// extension the program reads ("GUN.rle.gz"), else the last one.
const char* extensionDot(const char* base) {
  const char* first = std::strchr(base, '.');
  if (first && patternFileKind(first + 1) != PatternFileKind::None) return first;
  return std::strrchr(base, '.');
}

PatternFileKind kindOf(const char* path) {
  const char* dot = extensionDot(baseName(path));
  return dot ? patternFileKind(dot + 1) : PatternFileKind::None;
}

// A text pattern file: the name's kind, or for a name of no known kind what
// its content shows (a macrocell, Life 1.05/1.06 or RLE text); anything else
// is no pattern file. A gzip file is its inflated content. False after the
// screen that says why, when the file cannot be read or is refused.
bool readText(const char* path, PatternFileKind kind, TextPattern* pattern, bool* closeFailed) {
  std::FILE* file = openPatternForReading(path);
  if (!file) return false;
  std::string text;
  char chunk[65536];
  size_t n;
  while (text.size() <= MAX_TEXT_BYTES && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    text.append(chunk, n);
  const bool readFailed = std::ferror(file) != 0;
  *closeFailed = std::fclose(file) != 0;
  if (readFailed) {
    reportProblem(ProblemKind::Disk, REASON_CANNOT_READ, path);
    return false;
  }
  TextRefusal refusal = TextRefusal::None;
  std::string reason;
  if (text.size() > MAX_TEXT_BYTES) refusal = TextRefusal::TooLarge;
  else if (isGzip(text) && !gunzip(std::string(text), MAX_TEXT_BYTES, &text, &reason))
    refusal = reason.find("larger than") != std::string::npos ? TextRefusal::TooLarge
                                                              : TextRefusal::NotPattern;
  if (refusal == TextRefusal::None && kind == PatternFileKind::None) {
    kind = textKind(text, PatternFileKind::None);
    // Plaintext is what any text would be taken for: not from its content alone.
    if (kind == PatternFileKind::Cells) refusal = TextRefusal::NotPattern;
  }
  if (refusal == TextRefusal::None) refusal = readTextPattern(text, kind, pattern);
  // Empty, comments alone or caught half-written: opening it would only empty the field.
  const std::vector<uint8_t>& live = pattern->cells.live;
  if (refusal == TextRefusal::None && std::find(live.begin(), live.end(), 1) == live.end())
    refusal = TextRefusal::NotPattern;
  if (refusal != TextRefusal::None) {
    // A text that no field can take is refused; one that is no pattern is a file problem.
    reportProblem(refusal == TextRefusal::NotPattern ? ProblemKind::Disk : ProblemKind::Refused,
                  refusalLine(refusal), path);
    return false;
  }
  return true;
}

}  // namespace

int openPatternFile(const char* fileName) {
  if (!fileName || fileName[0] == 0) return 0;
  const PatternFileKind kind = kindOf(fileName);
  if (kind == PatternFileKind::Lf) return loadPattern(fileName);
  TextPattern pattern;
  bool closeFailed = false;
  if (!readText(fileName, kind, &pattern, &closeFailed)) return 0;
  // The field starts empty: cells of the pattern before do not come back
  // when the field grows.
  return takeLoadedPattern(centredPattern(pattern), closeFailed, true);
}

bool patternFileOpens(const char* fileName) {
  if (!fileName || fileName[0] == 0) return false;
  const PatternFileKind kind = kindOf(fileName);
  if (kind == PatternFileKind::Lf) return true;
  TextPattern pattern;
  bool closeFailed = false;
  return readText(fileName, kind, &pattern, &closeFailed);
}

void saveNameFor(const char* fileName, char* name, int bytes) {
  name[0] = 0;
  std::string stem, extension;
  const char* base = baseName(fileName);
  const char* dot = extensionDot(base);
  if (!dot || kindOf(fileName) == PatternFileKind::None) return;
  // The stem checked as the selector checks a listed name, with ".lf" behind it.
  const std::string asLf = std::string(base, static_cast<size_t>(dot - base)) + ".lf";
  if (!splitPatternFileName(asLf, &stem, &extension)) return;
  const std::string target =
      kindOf(fileName) == PatternFileKind::Lf ? std::string(base) : stem + ".lf";
  // A file of that name in the current folder, in any letter case, that is
  // not the one opened is another pattern: F2 must not write over it.
  if (otherPatternFile(stem.c_str(), fileName)) {
    withholdSaveName(stem.c_str());
    return;
  }
  std::snprintf(name, static_cast<size_t>(bytes), "%s", target.c_str());
}
