// The message screens: OUT OF MEMORY (the end of every failed allocation or
// load, see state/fatal.h), DISK PROBLEM (a file that cannot be opened,
// created or closed) and the notice that the pattern is locked. Each waits for
// a key or a click.
#pragma once

#include "state/fatal.h"

// Draws OUT OF MEMORY and waits, once per run; the caller then ends the program.
void showOutOfMemoryScreen();
void diskProblem();
void showLockedNotice();
// OUT OF MEMORY not yet shown.
void resetMessages();
