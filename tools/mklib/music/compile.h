// Turning a score into the two library entries of one piece: an AdLib MUS song
// and the SND timbre bank that its program changes index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "score.h"

struct CompiledPiece {
  std::vector<uint8_t> song;         // the ".mus" entry
  std::vector<uint8_t> bank;         // the ".snd" entry
  std::vector<std::string> timbres;  // the bank's names, in program-change order
  int totalTicks = 0;
  int tempo = 0;  // beats per minute at the start
};

// Writes the song and bank of a parsed score that has no errors.
CompiledPiece writePiece(const Score& score);

// Parses and writes. False, with "file:line: message" entries in `errors`,
// when the score has mistakes.
bool compileScore(const std::string& text, const std::string& fileName,
                  const IncludeReader& include, CompiledPiece& out,
                  std::vector<std::string>& errors);

// The same for a score file; included files are looked up beside it.
bool compileScoreFile(const std::string& path, CompiledPiece& out,
                      std::vector<std::string>& errors);

// The scores of a folder ("NAME.score"), sorted by name; NAME is the piece's name.
std::vector<std::string> scoreFiles(const std::string& folder);
