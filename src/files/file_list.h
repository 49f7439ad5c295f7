// The pattern files of the current directory as the file selector lists them:
// at most 600 names (those that sort first), each without its extension in a heap block of its own,
// sorted by byte value. Only names that the program can type back and hold
// are listed: "NAME.lf", "NAME.rle" or "NAME.cells" in any letter case of the
// extension, NAME 1 to 8 letters, digits, "_" or "-".
#pragma once

#include <string>

#include "life/pattern_names.h"

inline constexpr int FILE_TABLE_SIZE = 600;

// Entry i holds the name without its extension, then its terminator, then the
// extension as found ("lf", "LF", ...) with its own; entries without a file
// point to one shared empty entry.
extern char* fileNames[FILE_TABLE_SIZE];
extern int fileCount;

// Releases the previous names, lists the directory's pattern files (regular
// files only; of more than 600, the 600 that sort first), sorts them and
// returns the count.
int listPatternFiles();
// The listed .lf entry whose name is the stem in any letter case (so that a
// file that differs from a typed name only in case is not replaced without
// the question), or nullptr.
const char* listedLfEntry(const char* stem);
// The .lf file of the current directory, listed or not, whose name is the
// stem in any letter case: "STEM.lf" itself when it is there. False when
// there is none.
bool findPatternFile(const char* stem, std::string* fileName);
// True when the current directory holds a .lf file whose name is the stem in
// any letter case and that is not the file `opened` (a path): saving the
// pattern opened from there under the stem would write over another pattern.
bool otherPatternFile(const char* stem, const char* opened);
// Releases every name (the table then holds only the empty entry).
void releaseFileNames();

// Ascending by byte value, a name that begins another first; count - 1 passes
// that each carry the largest remaining name to the end.
void sortNames(char** table, int count);

// The extension kept behind an entry's name ("" for the empty entry).
const char* fileExtensionOf(const char* entry);
