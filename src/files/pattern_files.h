// Pattern files on disk: the current pattern saved to and loaded from a named
// .lf file, and the step files of the back-step history, which hold the same
// layout with the whole grid. The byte layout itself is lf_codec's; this is
// where it meets the editor state, the screen and the disk.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "life/lf_codec.h"
#include "platform/core/replace_file.h"

// A step file's cell block: the whole grid, 16 words by 162 rows.
inline constexpr int STEP_FIELD_SIZE_WORD = 2;

// The problems below are reported (state/report.h) as DISK PROBLEM with the
// file's name and the cause; nothing here draws.

// The regular file opened read-only at its start, or nullptr after the
// problem when it cannot be opened or is no regular file (a FIFO, a device),
// which is never waited on.
std::FILE* openPatternForReading(const char* name);

// The whole file: 1 when read; 0 after the problem when it cannot be opened
// or read, or is longer than the largest layout (no pattern file is).
// *closeFailed tells whether closing it failed.
int readPatternFile(const char* name, std::vector<uint8_t>* bytes, bool* closeFailed);

// The reason line for a write that did not happen.
const char* writeProblemReason(WriteProblem problem);

// Replaces `name` with the bytes (see replace_file.h). 1 when written; 0 after
// the problem, the old file being as it was.
int writePatternFile(const char* name, const std::vector<uint8_t>& bytes, bool durable);

// The editor's pattern as a file: the description, password, colourStep,
// rule and trailer from the editor state, the field-size word as given and the
// cells of the window (words, rows at col, row) from the current grid.
LfPattern currentPatternRecord(int fieldSizeWord, int words, int rows, int col, int row);

// 1 when written, 0 when nothing was written (locked pattern, empty name, a
// file that could not be written). A written pattern is no longer modified
// (patternModified is cleared).
int savePattern(const char* name);
// 0 when nothing was read (empty name, a file that cannot be opened, or one
// shorter than its layout or with a field-size word other than 0, 1 or 2,
// which leaves the editor as it was); 1 after a load; 8 after a load when a
// back-step file could not be deleted.
int loadPattern(const char* name);
// What loadPattern does once the file is read: the pattern into the editor
// (origin 0, header fields, field size, trailer if it has one, the cells, the
// description window, an empty history). closeFailed: the cells are not shown
// and the close is reported, as for a file whose close failed. 1, or 8 when a
// back-step file could not be deleted. wholeGrid: the whole grid is cleared
// first, not only the pattern's field, as for a pattern from another program.
int takeLoadedPattern(const LfPattern& p, bool closeFailed, bool wholeGrid = false);

// What the program last saw of the file it loaded or saved (or that it was
// not there), so that a save over it can tell whether another program, or
// another window, changed it since.
void noteFileOnDisk(const char* name);
// True when `name` is no longer as noted: written, replaced, removed or, for
// a name never noted, there at all.
bool changedOnDisk(const char* name);
void resetFileOnDisk();

// 0 for an empty name or a file that could not be written (or read), else 1.
int saveStepFile(const char* name);
int loadStepFile(const char* name);
