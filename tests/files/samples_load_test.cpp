// Every sample pattern of the collection loads in the editor through the
// program's own load: its description shows, and the rule, the field size and
// the cells are those of the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "files/pattern_files.h"
#include "files_fixture.h"
#include "life/field.h"
#include "life/lf_codec.h"
#include "res/library.h"

namespace {

const std::filesystem::path BUILD = COLONY_BINARY_DIR;

// The load waited for a key or a click: only the description window does
// that in a load that shows no DISK PROBLEM.
bool waitedForInput = false;

class SamplesLoadTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    // The build makes both.
    ASSERT_TRUE(std::filesystem::is_directory(BUILD / "patterns")) << "the built sample patterns";
    ASSERT_EQ(openLibrary((BUILD / "lib.lib").c_str()), 1);
  }
  void TearDown() override {
    closeLibrary();
    FilesTest::TearDown();
  }
};

TEST_F(SamplesLoadTest, EverySampleLoadsWithItsDescription) {
  int loaded = 0;
  for (const auto& file : std::filesystem::directory_iterator(BUILD / "patterns")) {
    if (file.path().extension() != ".lf") continue;
    const std::string name = file.path().filename().string();
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes = readBytes(file.path().string());
    LfPattern expected;
    std::string error;
    ASSERT_TRUE(decodeLf(bytes.data(), bytes.size(), &expected, &error)) << error;
    writeBytes(name, bytes);

    clickLater();  // closes the description window
    waitedForInput = false;
    auto diskProbe = harness::probe;
    harness::probe = [] { waitedForInput = true; };
    ASSERT_EQ(loadPattern(name.c_str()), 1);
    harness::probe = diskProbe;
    EXPECT_TRUE(waitedForInput) << "no description window";
    EXPECT_NE(patternDescription[0][0], 0) << "a sample without a description";
    EXPECT_FALSE(diskProblemSeen);
    EXPECT_EQ(patternUnlocked, 1);
    EXPECT_EQ(std::memcmp(patternDescription, expected.description, sizeof patternDescription), 0);
    EXPECT_EQ(fieldSize, expected.fieldSize);
    EXPECT_EQ(std::memcmp(neighbourFlags, expected.rule.neighbours, 8), 0);
    EXPECT_EQ(std::memcmp(birthFlags, expected.rule.birth, 9), 0);
    EXPECT_EQ(std::memcmp(survivalFlags, expected.rule.survival, 9), 0);
    std::vector<uint8_t> cells(expected.cells.size());
    copyCellsOut(cells.data(), fieldWords, fieldRows, 0, 0);
    EXPECT_EQ(cells, expected.cells);
    harness::drain();
    ++loaded;
  }
  EXPECT_GE(loaded, 30);
}

}  // namespace
