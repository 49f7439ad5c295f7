// One reset of everything the program keeps between calls, in every layer:
// the editor state, the grids, the pointer and input handlers' flags, the
// music, the screen's records and each module's own file-local state.
// Handlers installed at start-up (the hot keys, the press responder, the end
// after OUT OF MEMORY) and the step files' folder are wiring, and stay.
#pragma once

// Every piece of program state back to its start value (tests, between cases).
void resetProgramState();
