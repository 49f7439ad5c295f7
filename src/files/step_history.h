// The single step and the back-step history: before each single step the
// editor state goes into a step file "step%d", and a back step reads the newest
// back and deletes it. The history holds at most 99 files; a step made with a
// full history writes the overflow file (the last name), which no back step
// reads. The files live in a folder of the program's own in the system's
// temporary directory, never among the user's files, and go with it at the end.
#pragma once

#include <cstdint>

inline constexpr int STEP_NAME_COUNT = 100;
inline constexpr int STEP_HISTORY_MAX = 99;

extern char stepNames[STEP_NAME_COUNT][8];
extern int16_t overflowStepWritten;

// The names "step0" to "step99", and the private folder they are kept in
// (made here; a folder that cannot be made leaves every step file unwritable,
// which the DISK PROBLEM screen reports at each step).
void buildStepNames();
// The path of step file i inside the folder.
const char* stepFilePath(int i);
// The folder's path ("" while there is none).
const char* stepFolderPath();

void singleStep();
// 0 when the history is empty (nothing happens), else 1.
int backStep();

// A pattern load's emptying, newest first: false after a deletion failed,
// which is reported ("Remove in Main():") and stops it, the count keeping its
// decremented value.
bool emptyStepHistory();
// The end of the program's: every file, newest first, then the overflow file;
// a failed deletion is reported ("Error of Remove in Main():") and the rest
// still go; then the folder with anything left in it.
void emptyStepHistoryAtExit();
// The folder and whatever it holds, gone (also at any other end of the process).
void removeStepFolder();
// No overflow file written. The names and the folder are made once at
// start-up and stay.
void resetStepHistory();
