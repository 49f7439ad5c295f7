// The archive writer: its layout read back field by field, its refusals, and a
// built lib.lib read back through the program's own reader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "library_writer.h"
#include "res/library.h"

namespace {

uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

std::vector<uint8_t> repeated(const std::string& s, int times) {
  std::vector<uint8_t> v;
  for (int i = 0; i < times; ++i) v.insert(v.end(), s.begin(), s.end());
  return v;
}

std::vector<uint8_t> noise(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

TEST(LibraryWriter, LaysOutHeaderDirectoryAndData) {
  const std::vector<LibEntry> entries = {
      {"wk_pnl.img", repeated("panel ", 200)},  // packs
      {"Noise.Bin", noise(300, 3)},             // does not
      {"empty", {}},
  };
  const std::vector<uint8_t> lib = buildLibrary(entries);

  ASSERT_GE(lib.size(), 33u + 3 * 22);
  EXPECT_EQ(le(lib, 23, 2), 3u);
  const char* names[] = {"WK_PNL.IMG", "NOISE.BIN", "EMPTY"};
  const int packedFlags[] = {1, 0, 0};
  size_t expectedOffset = 33 + 3 * 22;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    const size_t at = 33 + 22 * static_cast<size_t>(i);
    char name[13];
    std::memcpy(name, lib.data() + at, 13);
    EXPECT_EQ(std::memchr(name, 0, 13) != nullptr, true);
    EXPECT_STREQ(name, names[i]);
    for (size_t k = std::strlen(name); k < 13; ++k) EXPECT_EQ(name[k], 0);
    EXPECT_EQ(lib[at + 13], packedFlags[i]);
    const uint32_t offset = le(lib, at + 14, 4);
    const uint32_t stored = le(lib, at + 18, 2);
    EXPECT_EQ(offset, expectedOffset);
    EXPECT_EQ(le(lib, at + 20, 2), entries[i].data.size());
    if (packedFlags[i]) {
      EXPECT_LT(stored, entries[i].data.size() / 4);
    } else {
      ASSERT_EQ(stored, entries[i].data.size());
      EXPECT_TRUE(std::equal(entries[i].data.begin(), entries[i].data.end(), lib.begin() + offset));
    }
    expectedOffset += stored;
  }
  EXPECT_EQ(lib.size(), expectedOffset);
}

TEST(LibraryWriter, RefusesWhatTheReaderCannotHold) {
  struct Case {
    const char* what;
    std::vector<LibEntry> entries;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {"name of 13 characters", {{"thirteen.char", {1}}}, "thirteen.char"},
      {"empty name", {{"", {1}}}, "empty"},
      {"space in a name", {{"a b.img", {1}}}, "a b.img"},
      {"same name in another case", {{"run.img", {1}}, {"RUN.IMG", {2}}}, "twice"},
      {"entry over 65535 bytes", {{"big.img", std::vector<uint8_t>(65536, 0)}}, "65535"},
  };
  for (const Case& c : cases) {
    try {
      buildLibrary(c.entries);
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
  // The limits themselves are fine.
  EXPECT_NO_THROW(buildLibrary({{"twelve.chars", noise(65535, 5)}}));
}

// A file in the temporary folder, removed at the end of the test.
struct TempLibrary {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("colony-mklib-" + std::to_string(::getpid()) + ".lib");
  ~TempLibrary() {
    closeLibrary();
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

TEST(LibraryWriter, BuiltLibraryReadsBackThroughTheReader) {
  std::vector<uint8_t> screen(4 + 64000);
  screen[0] = 319 & 0xFF;
  screen[1] = 319 >> 8;
  screen[2] = 199;
  screen[3] = 0;
  for (size_t i = 4; i < screen.size(); ++i)
    screen[i] = static_cast<uint8_t>(((i - 4) % 320) / 40 + 16 * (((i - 4) / 320) / 25));
  std::vector<uint8_t> palette(768);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>((i / 3) % 64);

  const std::vector<LibEntry> entries = {
      {"wk_pnl.img", screen},
      {"main.col", palette},
      {"noise.snd", noise(1000, 11)},
      {"empty.mus", {}},
      {"run.img", {3, 0, 1, 0, 9, 9, 9, 9, 8, 8, 8, 8}},
      {"run.put", {3, 0, 1, 0, 8, 8, 8, 8, 9, 9, 9, 9}},
  };
  const std::vector<uint8_t> bytes = buildLibrary(entries);

  TempLibrary file;
  {
    std::FILE* f = std::fopen(file.path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    ASSERT_EQ(std::fclose(f), 0);
  }
  ASSERT_EQ(openLibrary(file.path.c_str()), 1);

  LibraryEntry e{};
  ASSERT_GE(findEntry("wk_pnl.img", &e), 0);
  EXPECT_EQ(e.packed, 1);
  EXPECT_LT(e.storedSize, 20000);

  for (const LibEntry& entry : entries) {
    SCOPED_TRACE(entry.name);
    int status = 0;
    size_t size = 0;
    uint8_t* data = loadEntry(entry.name.c_str(), 1, &status, &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(status, LOAD_OK);
    ASSERT_EQ(size, entry.data.size());
    EXPECT_TRUE(std::equal(entry.data.begin(), entry.data.end(), data));
    std::free(data);

    std::vector<uint8_t> into(entry.data.size() + 1, 0xEE);
    EXPECT_EQ(loadEntryInto(entry.name.c_str(), 1, into.data(), into.size()), LOAD_OK);
    EXPECT_TRUE(std::equal(entry.data.begin(), entry.data.end(), into.begin()));
    EXPECT_EQ(into.back(), 0xEE);
  }

  int status = 0;
  uint8_t* image = loadImageEntry("WK_PNL.IMG", &status);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::memcmp(image, screen.data(), screen.size()), 0);
  std::free(image);
}

}  // namespace
