// The message screens: OUT OF MEMORY (the end of every failed allocation or
// load, see state/fatal.h), DISK PROBLEM (a file that cannot be read or
// written, with a line that names the cause) and the notice that the pattern
// is locked. Each waits for a key or a click.
#pragma once

#include "state/fatal.h"

// The causes that the DISK PROBLEM screen names under its heading. Any other
// short line of capitals fits as well: at most DISK_REASON_MAX characters.
inline constexpr char REASON_NOT_PATTERN[] = "NOT A PATTERN FILE";
inline constexpr char REASON_FOLDER_READ_ONLY[] = "FOLDER IS READ-ONLY";
inline constexpr char REASON_WRITE_PROTECTED[] = "FILE IS WRITE-PROTECTED";
inline constexpr char REASON_DISK_FULL[] = "DISK FULL";
inline constexpr char REASON_CANNOT_READ[] = "CANNOT READ FILE";
inline constexpr char REASON_CANNOT_WRITE[] = "CANNOT WRITE FILE";
inline constexpr int DISK_REASON_MAX = 28;

// Draws OUT OF MEMORY and waits, once per run; the caller then ends the program.
void showOutOfMemoryScreen();
// The DISK PROBLEM screen with the reason centred on the line between its
// heading and "Press any key." (nullptr or "": no reason line); the screen
// comes back as it was after the key or click.
void showDiskProblem(const char* reason);
// The same box under another heading (27 characters from text column 5, as
// "     DISK PROBLEM!         ").
void showReasonMessage(const char* heading, const char* reason);
// The screen without a reason line.
void diskProblem();
void showLockedNotice();
// OUT OF MEMORY not yet shown.
void resetMessages();
