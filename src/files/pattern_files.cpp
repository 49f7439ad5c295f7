#include "files/pattern_files.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "editor/description.h"
#include "editor/field_redraw.h"
#include "editor/rule_panel.h"
#include "editor/schemes.h"
#include "editor/undo.h"
#include "engine/display.h"
#include "files/recovery.h"
#include "files/step_history.h"
#include "input/cursor.h"
#include "life/field.h"
#include "platform/core/host_files.h"
#include "platform/core/host_path.h"
#include "platform/core/replace_file.h"
#include "state/report.h"
#include "state/state.h"

namespace {

// The longest file that a pattern uses: the whole grid and the trailer.
const size_t LARGEST_LAYOUT = lfFileBytes(SmallCells, true);

void copyText(char* to, const char* from, size_t bytes) {
  std::memcpy(to, from, bytes);
  // A line from a file may lack its terminator; the editor's never does.
  to[bytes - 1] = '\0';
}

// The header fields that a pattern and a step file both give back; the field
// size is the caller's.
void takeHeaderFields(const LfPattern& p) {
  for (int i = 0; i < DESCRIPTION_LINES; ++i)
    copyText(patternDescription[i], p.description[i], DESCRIPTION_LINE_BYTES);
  copyText(patternPassword, p.password, PASSWORD_BYTES);
  // The colour counter runs from 1 to 99; a file's value outside that starts it afresh.
  colourStep = p.colourStep >= 1 && p.colourStep <= 99 ? p.colourStep : int16_t{1};
  setEditorRule(p.rule);
}

void takeTrailer(const LfPattern& p) {
  paletteRotation = p.paletteRotation;
  colourCycling = p.colourCycling;
  // A scheme number beyond the sixteen schemes keeps the current scheme.
  int scheme = p.colourScheme >= 0 && p.colourScheme < 16 ? int{p.colourScheme} : int{colourScheme};
  selectColourScheme(scheme);
  if (colourCycling == 1) setCellColour(1);
}

void reportCloseAfterReading() {
  std::fputs("\nfclose error in LoadFile()", stdout);
  std::fflush(stdout);
}

// The cells of a loaded file into the grid at (0, 0), both grids cleared there
// first, and onto the screen.
void showCells(const LfPattern& p, int words, int rows, bool wholeGrid = false) {
  blankFieldArea();
  if (wholeGrid) clearCellRect(0, 0, GRID_WORDS, LARGEST_FIELD.rows);
  else clearCellRect(0, 0, words, rows);
  copyCellsIn(p.cells.data(), words, rows, 0, 0);
  redrawField();
}

// A file as seen: its size and the time of its last write.
struct SeenFile {
  std::string name;
  bool existed = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};
};
SeenFile seenFile;

bool look(const char* name, SeenFile* seen) {
  std::error_code error;
  const std::filesystem::path path = hostPath(name);
  seen->name = name;
  seen->existed = std::filesystem::is_regular_file(path, error);
  seen->size = seen->existed ? std::filesystem::file_size(path, error) : 0;
  seen->written = seen->existed ? std::filesystem::last_write_time(path, error)
                                : std::filesystem::file_time_type{};
  return seen->existed;
}

bool hasDescription() {
  for (int i = 0; i < DESCRIPTION_LINES; ++i)
    if (patternDescription[i][0] != 0) return true;
  return patternPassword[0] != 0;
}

// A decoded file, or the DISK PROBLEM screen for one that cannot be read or
// is not a whole pattern file.
bool readRecord(const char* name, LfPattern* p, bool* closeFailed) {
  std::vector<uint8_t> bytes;
  if (!readPatternFile(name, &bytes, closeFailed)) return false;
  if (!decodeLf(bytes.data(), bytes.size(), p, nullptr)) {
    reportProblem(ProblemKind::Disk, REASON_NOT_PATTERN, name);
    return false;
  }
  return true;
}

}  // namespace

std::FILE* openPatternForReading(const char* name) {
  bool notRegular = false;
  std::FILE* file = openRegularFile(name, &notRegular);
  if (!file) reportProblem(ProblemKind::Disk, REASON_CANNOT_READ, name);
  return file;
}

int readPatternFile(const char* name, std::vector<uint8_t>* bytes, bool* closeFailed) {
  std::FILE* file = openPatternForReading(name);
  if (!file) return 0;
  // One byte past the largest layout tells a file that no pattern file is.
  bytes->assign(LARGEST_LAYOUT + 1, 0);
  const size_t n = std::fread(bytes->data(), 1, bytes->size(), file);
  const bool ok = !std::ferror(file);
  bytes->resize(n);
  *closeFailed = std::fclose(file) != 0;
  if (!ok) {
    reportProblem(ProblemKind::Disk, REASON_CANNOT_READ, name);
    return 0;
  }
  if (n > LARGEST_LAYOUT) {
    reportProblem(ProblemKind::Disk, REASON_NOT_PATTERN, name);
    return 0;
  }
  return 1;
}

const char* writeProblemReason(WriteProblem problem) {
  switch (problem) {
    case WriteProblem::DiskFull: return REASON_DISK_FULL;
    case WriteProblem::FolderReadOnly: return REASON_FOLDER_READ_ONLY;
    case WriteProblem::FileWriteProtected: return REASON_WRITE_PROTECTED;
    default: return REASON_CANNOT_WRITE;
  }
}

int writePatternFile(const char* name, const std::vector<uint8_t>& bytes, bool durable) {
  WriteProblem problem = WriteProblem::None;
  if (!replaceFile(name, bytes.data(), bytes.size(), durable, nullptr, &problem)) {
    reportProblem(ProblemKind::Disk, writeProblemReason(problem), name);
    return 0;
  }
  return 1;
}

LfPattern currentPatternRecord(int fieldSizeWord, int words, int rows, int col, int row) {
  LfPattern p;
  std::memcpy(p.description, patternDescription, sizeof p.description);
  std::memcpy(p.password, patternPassword, sizeof p.password);
  p.colourStep = colourStep;
  p.fieldSize = static_cast<int16_t>(fieldSizeWord);
  p.rule = editorRule();
  p.cells.resize(2 * static_cast<size_t>(words) * rows);
  copyCellsOut(p.cells.data(), words, rows, col, row);
  p.hasTrailer = true;
  p.paletteRotation = paletteRotation;
  p.colourCycling = colourCycling;
  p.colourScheme = colourScheme;
  return p;
}

int savePattern(const char* name) {
  if (patternUnlocked == 0) {
    reportProblem(ProblemKind::Locked, REASON_LOCKED, name);
    return 0;
  }
  if (!name || name[0] == 0) return 0;
  setFieldDimensions(fieldSize);
  LfPattern p =
      currentPatternRecord(fieldSize, fieldWords, fieldRows, fieldOriginCol, fieldOriginRow);
  // Written beside the old file and renamed over it once complete: a failed
  // save leaves the old file as it was. Once written, nothing is left to lose.
  if (writePatternFile(name, encodeLf(p), true) != 1) return 0;
  noteFileOnDisk(name);
  removeRecoveryCopy();
  patternModified = 0;
  markEditsSaved();
  reportStatus("saved", name);
  return 1;
}

int loadPattern(const char* name) {
  if (!name || name[0] == 0) return 0;
  LfPattern p;
  bool closeFailed = false;
  // A file that is not a whole pattern is refused before anything changes,
  // the field origin included.
  if (!readRecord(name, &p, &closeFailed)) return 0;
  return takeLoadedPattern(p, closeFailed);
}

int takeLoadedPattern(const LfPattern& p, bool closeFailed, bool wholeGrid) {
  fieldOriginCol = 0;
  fieldOriginRow = 0;
  takeHeaderFields(p);
  setFieldDimensions(p.fieldSize);
  fieldSize = p.fieldSize;
  if (p.hasTrailer) takeTrailer(p);
  if (closeFailed) reportCloseAfterReading();
  else showCells(p, fieldWords, fieldRows, wholeGrid);
  if (hasDescription()) showDescription();
  patternUnlocked = 1;
  patternGeneration = 0;
  forgetEditHistory();
  return emptyStepHistory() ? 1 : 8;
}

void noteFileOnDisk(const char* name) {
  if (name && name[0]) look(name, &seenFile);
  else seenFile = {};
}

bool changedOnDisk(const char* name) {
  SeenFile now;
  const bool exists = look(name, &now);
  if (seenFile.name != name) return exists;
  return exists != seenFile.existed ||
         (exists && (now.size != seenFile.size || now.written != seenFile.written));
}

void resetFileOnDisk() { seenFile = {}; }

int saveStepFile(const char* name) {
  if (!name || name[0] == 0) return 0;
  LfPattern p = currentPatternRecord(STEP_FIELD_SIZE_WORD, GRID_WORDS, LARGEST_FIELD.rows, 0, 0);
  return writePatternFile(name, encodeLf(p), false);
}

int loadStepFile(const char* name) {
  if (!name || name[0] == 0) return 0;
  LfPattern p;
  bool closeFailed = false;
  if (!readRecord(name, &p, &closeFailed)) return 0;
  // Only the whole grid is a step file; anything else was damaged.
  if (p.fieldSize != STEP_FIELD_SIZE_WORD) {
    reportProblem(ProblemKind::Disk, REASON_NOT_PATTERN, name);
    return 0;
  }
  takeHeaderFields(p);
  if (patternUnlocked != 0) {
    drawNeighbourButtons();
    drawRuleButtons();
  }
  if (closeFailed) reportCloseAfterReading();
  else showCells(p, GRID_WORDS, LARGEST_FIELD.rows);
  return 1;
}
