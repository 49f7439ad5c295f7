// Paths between the program and the host: the program holds every path as
// UTF-8 text; Windows's file calls take UTF-16, which these give them. On
// other systems a path is its bytes and these do nothing more.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// The host's path for UTF-8 text, and the UTF-8 text of a host path.
std::filesystem::path hostPath(const std::string& utf8);
std::string pathText(const std::filesystem::path& path);

// std::fopen for a UTF-8 name.
std::FILE* openFile(const char* utf8Name, const char* mode);

// The folder of the user's own program settings and data that roams with the
// user (%APPDATA% on Windows; $XDG_DATA_HOME, else ~/.local/share, elsewhere);
// empty when the environment names none.
std::filesystem::path userDataFolder();

// The user's home folder ($HOME; %USERPROFILE% on Windows), empty when unset.
std::filesystem::path homeFolder();

// Whether the stream goes to a terminal (a console on Windows).
bool isTerminal(std::FILE* stream);

// The stream passes bytes as they are: Windows's standard streams would write
// a line end as CR LF, and a file written to standard output would not be the
// same file.
void useBinaryMode(std::FILE* stream);
