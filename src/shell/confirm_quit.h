// Leaving the program: the quit dialog (a plank with yes and no, answered on
// the press), and the way out of F10, EXIT and the window's close, which asks
// "Save changes?" first when the pattern is modified.
#pragma once

// 1 when the user chose to quit, else 0.
int confirmQuit();

// Unmodified: the end at once. Modified: "Save changes?" first; yes saves (a
// name is asked for when there is none) and ends only once the pattern is
// written, no ends, the right button or Esc goes back to where the user was.
// During a run it only stops the run; the question comes once the run has
// ended as every stop ends it (the field back as it was when F7 is off).
void leaveProgram();
// The main loop's call once a run is over: the way out asked for during it.
void leaveIfAskedDuringRun();
// No way out pending (tests).
void resetLeaveRequest();
