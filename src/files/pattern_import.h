// Opening any pattern file that the selector lists or that is dropped on the
// window or named on the command line: .lf through loadPattern, RLE and
// plaintext through the text codec, refused on the DISK PROBLEM screen with
// the reason when they cannot go on a field.
#pragma once

// By the name's extension. 0 when nothing was loaded (the editor as it was),
// else what loadPattern gives (1, or 8 when a back-step file could not be
// deleted).
int openPatternFile(const char* fileName);

// For a file of another program's format: whether it would open, read and
// parsed once; false after the DISK PROBLEM screen that says why not. True for
// a .lf file, whose load says its own reasons.
bool patternFileOpens(const char* fileName);

// The .lf name that saving such a file uses: the file's own name for a .lf,
// else its stem with ".lf"; empty when the stem is longer than 8 characters or
// the name has no extension that the program reads, or when a .lf of that
// stem in the current folder (in any letter case) is another file, which F2
// then names in its notice.
void saveNameFor(const char* fileName, char* name, int bytes);
