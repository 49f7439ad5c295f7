// Where the windowed program works when a desktop launcher starts it: such a
// start lands in the home folder, where the editor would list no patterns and
// would scatter its pattern, slot and screenshot files among the user's own.
#pragma once

#include <string>

// When the current folder is the home folder and holds no lib.lib, moves to
// the play folder ($XDG_DATA_HOME/colony/play, by default
// ~/.local/share/colony/play), creating it and copying the sample patterns
// into it the first time. Anywhere else the current folder stays as it is.
// On Windows the same for any current folder without lib.lib (a start from
// the Start menu), with the play folder %APPDATA%\Colony\play.
// Returns the folder moved to, or an empty string when it stayed.
std::string enterPlayFolder();
