// Pattern files that come from outside the file selector: the one named on the
// command line and those dropped on the window. Each opens as a choice in the
// selector would, the question about unsaved changes first.
#pragma once

// True when the command line's first argument names a file to open once the
// editor is up: a name with a pattern file's extension, or any existing file
// (which then shows why it is no pattern); "/s" and options are none.
bool isPatternArgument(const char* argument);

// Opens the file in the editor: "Save changes?" first when the pattern is
// modified, then the load; the name strip and the current name follow a load
// that succeeded (an empty current name when a different .lf of that name is
// in the current folder), and a refused file leaves everything as it was.
void openPatternFromHost(const char* path);

// The platform's drop handler: a dropped file opens while the editor waits
// for the user; during a run, a dialog or a message it is ignored.
void patternDropped(const char* path);
