// The file selector behind the file button: a window listing the pattern
// files of the current directory thirteen at a time, paged by twelve with the
// down and up buttons; a row is picked with one click and loaded with a second
// click or the load button, and the save button names the pattern and saves it.
#pragma once

#include "gfx/layout.h"

inline constexpr int FILE_ROWS = layout::FILE_ROWS;

extern const char* visibleNames[FILE_ROWS];
extern int listTop;      // the index in fileNames of the first row's name
extern int selectedRow;  // the highlighted row, 0 to 12

// 1 when the user chose a file to load (chosenFileName, which the caller
// loads; currentFileName is then the .lf name that F2 saves under); 0
// otherwise (saved, cancelled).
int openFileSelector();

// The file of the last choice as it is on disk: "NAME.lf", "NAME.rle" or
// "NAME.cells".
const char* chosenFileName();

// After a load that was refused (a file that could not be read or is not a
// whole pattern): the current name, its strip above the field and
// patternModified go back to what they were before the choice.
void undoFileChoice();

// The 13 rows from listTop + 12 or listTop - 12, drawn, with row 0 highlighted.
void scrollListDown();
void scrollListUp();

// The list at its top, nothing chosen, no window records.
void resetFileSelector();
