// Where the program finds its resource archive "lib.lib", and the folder of
// the running executable, which that search and the play folder's samples use.
#pragma once

#include <string>

namespace platform {

// The folder holding the running executable, "" when the system does not say.
std::string executableFolder();

// The current directory first, then the folder of the executable, then the
// installed data directory. When none holds the file, "lib.lib" itself, so
// that the program reports the archive missing as it always did. The string
// stays valid until the next call.
const char* findLibraryPath();

}  // namespace platform
