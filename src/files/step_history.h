// The store of step files behind the step and back-step buttons
// (editor/step_buttons.h): before each single step the editor state goes into
// a step file "step%d", and a back step reads the newest back and deletes it.
// The history holds at most 99 files; a step made with a full history writes
// the overflow file (the last name), which no back step reads. The files live
// in a folder of the program's own in the system's temporary directory, never
// among the user's files, made on the first step and gone with them at the
// end, also at a hang-up, an interrupt or a termination; a step whose file
// cannot be written is not recorded.
#pragma once

#include <cstdint>

#include "editor/step_buttons.h"

inline constexpr int STEP_NAME_COUNT = 100;
inline constexpr int STEP_HISTORY_MAX = 99;

extern char stepNames[STEP_NAME_COUNT][8];
extern int16_t overflowStepWritten;

// The names "step0" to "step99"; the folders that killed runs of the program
// left in the temporary directory go. The private folder itself is made on
// the first single step (one that cannot be made is reported with DISK
// PROBLEM at each step, and the step is not recorded).
void buildStepNames();
// The path of step file i inside the folder (a path that names no place
// while there is no folder).
const char* stepFilePath(int i);
// The folder's path ("" while there is none).
const char* stepFolderPath();

// The store as the step buttons' records, bound by the shell at start-up. A
// step file that cannot be read back shows DISK PROBLEM and leaves the field
// as it is; one that cannot be deleted is reported ("Remove in
// BackStepItem():") and the program goes on; either way the entry leaves the
// history.
StepRecords stepFileRecords();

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
