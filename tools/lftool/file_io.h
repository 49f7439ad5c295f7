// lftool's file access: whole files in, whole files out through the program's
// own writer (files/replace_file.h), so that a failed run never leaves a torn
// output.
#pragma once

#include <string>
#include <vector>

// False with the system's reason when the file cannot be read (or is larger
// than any pattern text could sensibly be).
bool readWholeFile(const std::string& path, std::string* contents, std::string* reason);

// False with the reason when the file was not written; the old one is then as it was.
bool writeFileAtomically(const std::string& path, const std::string& contents, std::string* reason);
