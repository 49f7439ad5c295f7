// The pattern-file tests' fixture: the editor tests' one (the input harness
// with the cursor started and a screen block for the field), and a fresh empty
// folder as the current directory, so that listing and writing files touches
// nothing else. A DISK PROBLEM screen is told apart by its box, which a probe
// watches for.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../editor/fixture.h"

inline bool diskProblemSeen = false;

class FilesTest : public EditorTest {
 protected:
  std::filesystem::path previous, folder;

  void SetUp() override {
    EditorTest::SetUp();
    previous = std::filesystem::current_path();
    char name[] = "/tmp/colony-files-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
    std::filesystem::current_path(folder);
    diskProblemSeen = false;
    harness::probe = [] {
      if (harness::pixel(32, 20) == 144 && harness::pixel(256, 68) == 144) diskProblemSeen = true;
    };
  }
  void TearDown() override {
    harness::probe = nullptr;
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    EditorTest::TearDown();
  }

 public:
  // A click where the pointer stands, to close a message screen that will come.
  static void clickLater() {
    harness::wait(100);
    harness::button(0, true);
    harness::button(0, false);
  }

  static void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<uint8_t> readBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::vector<std::string> folderEntries() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator("."))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};
