// Leaving the program: the quit dialog (a plank with yes and no, answered on
// the press), and the way out of F10, EXIT and the window's close, which asks
// "Save changes?" first when the pattern is modified.
#pragma once

// 1 when the user chose to quit, else 0.
int confirmQuit();

// Unmodified: the end at once. Modified: "Save changes?" first; yes saves (a
// name is asked for when there is none) and ends only once the pattern is
// written, no ends, the right button or Esc goes back to where the user was.
void leaveProgram();
