// The selector's list: the sort, the names that are listed, and a listing of
// a real folder with names of every kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/file_list.h"
#include "files_fixture.h"

namespace {

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::vector<char*> table;
  for (std::string& n : names) table.push_back(n.data());
  sortNames(table.data(), static_cast<int>(table.size()));
  return {table.begin(), table.end()};
}

TEST(SortNamesTest, ByteOrderWithAPrefixFirst) {
  struct Case {
    std::vector<std::string> in, out;
  } cases[] = {
      {{}, {}},
      {{"A"}, {"A"}},
      {{"GLIDER", "ACORN", "PULSAR"}, {"ACORN", "GLIDER", "PULSAR"}},
      {{"GUNS", "GUN", "G"}, {"G", "GUN", "GUNS"}},
      // Byte values: digits before capitals, capitals before "_" and small letters.
      {{"b", "_X", "B", "9", "-A"}, {"-A", "9", "B", "_X", "b"}},
      {{"Z", "Y", "X", "W", "V", "U"}, {"U", "V", "W", "X", "Y", "Z"}},
      {{"SAME", "SAME"}, {"SAME", "SAME"}},
  };
  for (const Case& c : cases) EXPECT_EQ(sorted(c.in), c.out);
}

TEST(PatternFileNameTest, OnlyNamesThatCanBeTypedBackAndHeld) {
  const std::string longName = std::string(300, 'A') + ".lf";
  struct Case {
    const char* file;
    bool listed;
    const char* stem;
    const char* extension;
  } cases[] = {
      {"GLIDER.lf", true, "GLIDER", "lf"},
      {"glider.LF", true, "glider", "LF"},
      {"Mixed.Lf", true, "Mixed", "Lf"},
      {"A.lF", true, "A", "lF"},
      {"12345678.lf", true, "12345678", "lf"},
      {"MY_GUN.lf", true, "MY_GUN", "lf"},
      {"b-heptom.lf", true, "b-heptom", "lf"},
      {"123456789.lf", false, "", ""},  // nine characters
      {".lf", false, "", ""},
      {"GLIDER", false, "", ""},
      {"GLIDER.lfx", false, "", ""},
      {"GLIDER.l", false, "", ""},
      {"GLIDER.rle", true, "GLIDER", "rle"},
      {"gun.RLE", true, "gun", "RLE"},
      {"GLIDER.cells", true, "GLIDER", "cells"},
      {"GLIDER.rl", false, "", ""},
      {"GLIDER.cell", false, "", ""},
      {"123456789.rle", false, "", ""},
      {"A.B.lf", false, "", ""},
      {"WITH SP.lf", false, "", ""},
      {"\xD0\x96UK.lf", false, "", ""},
      {"step0", false, "", ""},
      {"fr0$$$@.lf#", false, "", ""},
      {"GLIDER.lf.1.tmp", false, "", ""},
      {longName.c_str(), false, "", ""},
  };
  for (const Case& c : cases) {
    std::string stem = "-", extension = "-";
    EXPECT_EQ(splitPatternFileName(c.file, &stem, &extension), c.listed) << c.file;
    if (c.listed) {
      EXPECT_EQ(stem, c.stem) << c.file;
      EXPECT_EQ(extension, c.extension) << c.file;
    }
  }
}

class FileListTest : public FilesTest {};

std::vector<std::string> listed() {
  std::vector<std::string> names;
  for (int i = 0; i < fileCount; ++i)
    names.push_back(std::string(fileNames[i]) + "." + fileExtensionOf(fileNames[i]));
  return names;
}

TEST_F(FileListTest, ListsPatternFilesInAnyCaseSortedAndNothingElse) {
  // One name in three formats comes .lf first, then RLE, then plaintext,
  // whatever order the directory gives.
  for (const char* name :
       {"x.cells", "PULSAR.lf", "acorn.LF", "x.rle", "Gun_1.Lf", "ACORN.lf", "notes.txt", "x.lf",
        "TOOLONGNAME.lf", "two.dots.lf", "fr0$$$@.lf#", "step0", "y.rle.txt"})
    writeBytes(name, {1, 2, 3});
  std::filesystem::create_directory("FOLDER.lf");
  writeBytes(std::string(200, 'q') + ".lf", {1});
  EXPECT_EQ(listPatternFiles(), 7);
  EXPECT_EQ(listed(), (std::vector<std::string>{"ACORN.lf", "Gun_1.Lf", "PULSAR.lf", "acorn.LF",
                                                "x.lf", "x.rle", "x.cells"}));
  EXPECT_STREQ(fileNames[7], "") << "entries past the count are the empty name";
  EXPECT_STREQ(fileExtensionOf(fileNames[7]), "");
  releaseFileNames();
}

TEST_F(FileListTest, KeepsTheSixHundredNamesThatSortFirstAndAListingStartsAfresh) {
  // Made last-first, so that neither the order of making nor the directory's
  // own order gives the first 600.
  for (int i = 1499; i >= 0; --i) writeBytes("P" + std::to_string(1000 + i) + ".lf", {});
  EXPECT_EQ(listPatternFiles(), FILE_TABLE_SIZE);
  for (int i = 0; i < fileCount; ++i)
    ASSERT_STREQ(fileNames[i], ("P" + std::to_string(1000 + i)).c_str()) << "entry " << i;
  std::string found;
  EXPECT_TRUE(findPatternFile("p2499", &found)) << "an unlisted file is still found";
  EXPECT_EQ(found, "P2499.lf");
  EXPECT_TRUE(findPatternFile("P1000", &found));
  EXPECT_EQ(found, "P1000.lf");
  EXPECT_FALSE(findPatternFile("P2500", &found));
  writeBytes("RLEONLY.rle", {});
  EXPECT_FALSE(findPatternFile("RLEONLY", &found)) << "a save never goes over an RLE file";
  std::filesystem::remove("RLEONLY.rle");
  for (int i = 0; i < 1500; ++i) std::filesystem::remove("P" + std::to_string(1000 + i) + ".lf");
  writeBytes("ONLY.lf", {});
  EXPECT_EQ(listPatternFiles(), 1);
  EXPECT_EQ(listed(), std::vector<std::string>{"ONLY.lf"});
  releaseFileNames();
  EXPECT_EQ(fileCount, 0);
}

}  // namespace
