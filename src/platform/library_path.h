// Where the program finds its resource archive "lib.lib", the folder of the
// running executable, and the folders that hold the program's installed data
// (the archive, the sample patterns), which that search and the play folder's
// samples use.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The folder holding the running executable, "" when the system does not say.
std::string executableFolder();

// The folders that may hold the program's data, in the order they are tried:
// the folder of the executable (a build folder), share/colony beside its bin/
// (an installed tree wherever it was unpacked), then the installed data
// directory compiled in.
std::vector<std::filesystem::path> dataFolders();

// The current directory first, then each of dataFolders(). When none holds the
// file, "lib.lib" itself, so that the program reports the archive missing as
// it always did. The string stays valid until the next call.
const char* findLibraryPath();

}  // namespace platform
