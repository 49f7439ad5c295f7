// The message screens: OUT OF MEMORY (the end of every failed allocation or
// load), DISK PROBLEM and the other problems of state/report.h (a heading of
// the problem's kind over a line that names the cause) and the notice that
// the pattern is locked. Each waits for a key or a click.
#pragma once

#include "state/report.h"

// Draws OUT OF MEMORY and waits, once per run; the caller then ends the program.
void showOutOfMemoryScreen();
// The DISK PROBLEM screen with the reason centred on the line between its
// heading and "Press any key." (nullptr or "": no reason line); the screen
// comes back as it was after the key or click.
void showDiskProblem(const char* reason);
// The same box under another heading (27 characters from text column 5, as
// "     DISK PROBLEM!         ").
void showReasonMessage(const char* heading, const char* reason);
// The box under the heading of the problem's kind: DISK PROBLEM!, PATTERN
// REFUSED!, NOTHING PASTED! or NOTHING SAVED!; the locked notice for Locked.
void showProblem(ProblemKind kind, const char* reason);
// The screen without a reason line.
void diskProblem();
void showLockedNotice();
// OUT OF MEMORY not yet shown.
void resetMessages();
