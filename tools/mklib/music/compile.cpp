// Compiling score text and score files.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "compile.h"

namespace {

bool readFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

bool compileScore(const std::string& text, const std::string& fileName,
                  const IncludeReader& include, CompiledPiece& out,
                  std::vector<std::string>& errors) {
  const size_t before = errors.size();
  const Score score = parseScore(text, fileName, include, errors);
  if (errors.size() != before) return false;
  out = writePiece(score);
  return true;
}

bool compileScoreFile(const std::string& path, CompiledPiece& out,
                      std::vector<std::string>& errors) {
  std::string text;
  if (!readFile(path, text)) {
    errors.push_back(path + ": cannot be read");
    return false;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const IncludeReader include = [&](const std::string& name, std::string& included) {
    return readFile(folder / name, included);
  };
  return compileScore(text, path, include, out, errors);
}

std::vector<std::string> scoreFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".score") {
      files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}
