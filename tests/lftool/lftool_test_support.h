// What the lftool tests share: a scratch folder, files in and out, lftool's
// command line called in-process, and a field's live cells as a set.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "life/field_convert.h"
#include "life/lf_codec.h"

using CellSet = std::set<std::pair<int, int>>;

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "lftool-test-XXXXXX").string();
    path_ = mkdtemp(templ.data());
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::filesystem::path path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Exit status; what lftool wrote to stderr goes to *errors when asked.
inline int lftool(std::initializer_list<std::string> args, std::string* errors = nullptr) {
  std::vector<std::string> words = {"lftool"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  testing::internal::CaptureStderr();
  const int status = lftoolMain(static_cast<int>(argv.size()), argv.data());
  const std::string err = testing::internal::GetCapturedStderr();
  if (errors != nullptr) *errors = err;
  return status;
}

inline LfPattern readLf(const std::string& path) {
  const std::string bytes = readText(path);
  LfPattern p;
  std::string error;
  EXPECT_TRUE(decodeLf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &p, &error))
      << path << ": " << error;
  return p;
}

inline void writeLf(const std::string& path, const LfPattern& p) {
  const std::vector<uint8_t> bytes = encodeLf(p);
  writeText(path, std::string(bytes.begin(), bytes.end()));
}

inline CellSet liveCells(const LfPattern& p) {
  const CellPattern cells = fieldCells(p);
  CellSet live;
  for (int y = 0; y < cells.height; ++y)
    for (int x = 0; x < cells.width; ++x)
      if (cells.at(x, y)) live.insert({x, y});
  return live;
}

inline CellSet shifted(const CellSet& cells, int dx, int dy, int width, int height) {
  CellSet out;
  for (auto [x, y] : cells)
    out.insert({((x + dx) % width + width) % width, ((y + dy) % height + height) % height});
  return out;
}
