// The music pieces of the archive: scores from assets/music compiled into AdLib
// MUS songs and SND timbre banks.
#pragma once

#include <string>
#include <vector>

#include "lib_entry.h"

// Appends a ".mus" and a ".snd" entry for every piece.
void addMusicEntries(std::vector<LibEntry>& out, const std::string& assetsDir);
