// The pieces of the archive: every score under assets/music becomes a ".mus"
// and a ".snd" entry named after the score's file.
#include "pieces.h"

#include <filesystem>
#include <stdexcept>

#include "compile.h"

void addMusicEntries(std::vector<LibEntry>& out, const std::string& assetsDir) {
  std::vector<std::string> errors;
  for (const std::string& path : scoreFiles(assetsDir + "/music")) {
    CompiledPiece piece;
    if (!compileScoreFile(path, piece, errors)) continue;
    const std::string name = std::filesystem::path(path).stem().string();
    // Library names are DOS names: eight characters and an extension.
    if (name.size() > 8) {
      errors.push_back(path + ": a piece's name has at most 8 characters");
      continue;
    }
    if (piece.song.size() > 65535 || piece.bank.size() > 65535) {
      errors.push_back(path + ": the piece is larger than the 65535 bytes an entry holds");
      continue;
    }
    out.push_back({name + ".mus", piece.song});
    out.push_back({name + ".snd", piece.bank});
  }
  if (!errors.empty()) {
    std::string all = "music scores have mistakes:";
    for (const std::string& e : errors) all += "\n  " + e;
    throw std::runtime_error(all);
  }
}
