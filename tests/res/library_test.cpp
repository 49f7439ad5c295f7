// The archive reader: lookups, the three statuses, unpacking, and archives
// whose directory or data the file does not back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "library_fixture.h"
#include "res/library.h"

namespace {

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// "abcabcabc" as a packed stream.
const std::vector<uint8_t> PACKED_ABC = {0x07, 'a', 'b', 'c', 0xEE, 0x3F};

class Library : public ::testing::Test {
 protected:
  TempFile file{::testing::UnitTest::GetInstance()->current_test_info()->name()};

  void open(const RawLibrary& lib) {
    file.write(assemble(lib));
    ASSERT_EQ(openLibrary(file.path.c_str()), 1);
  }
  void TearDown() override { closeLibrary(); }

  // The entry's bytes as loadEntry returns them, or "<status N>".
  static std::string load(const char* name, int unpack) {
    int status = 0;
    size_t size = 0;
    uint8_t* p = loadEntry(name, unpack, &status, &size);
    if (p == nullptr) return "<status " + std::to_string(status) + ">";
    EXPECT_EQ(status, LOAD_OK);
    std::string s(reinterpret_cast<char*>(p), size);
    std::free(p);
    return s;
  }
};

TEST_F(Library, LooksNamesUpInUpperCase) {
  RawLibrary lib;
  lib.entries = {
      {"MOUSE.SPR", 0, bytes("pointer")},
      {"lower.img", 0, bytes("hidden")},
      {"DUP", 0, bytes("first")},
      {"DUP", 0, bytes("second")},
      {"ABCDEFGHIJKLM", 0, bytes("no terminator")},
      {"TWELVE_CHARS", 0, bytes("twelve")},
  };
  open(lib);

  struct Case {
    const char* query;
    int index;
    const char* content;
  };
  const Case cases[] = {
      {"Mouse.Spr", 0, "pointer"},
      {"mouse.spr", 0, "pointer"},
      {"MOUSE.SPR", 0, "pointer"},
      {"lower.img", -1, "<status -2>"},
      {"LOWER.IMG", -1, "<status -2>"},
      {"dup", 2, "first"},
      {"ABCDEFGHIJKL", -1, "<status -2>"},
      {"ABCDEFGHIJKLM", -1, "<status -2>"},
      {"twelve_chars", 5, "twelve"},
      {"MOUSE.SP", -1, "<status -2>"},
      {"", -1, "<status -2>"},
  };
  for (const Case& c : cases) {
    LibraryEntry e{};
    EXPECT_EQ(findEntry(c.query, &e), c.index) << c.query;
    EXPECT_EQ(load(c.query, 1), c.content) << c.query;
  }
}

TEST_F(Library, FindEntryCopiesTheDirectoryEntryOut) {
  RawLibrary lib;
  lib.entries = {{"A", 0, bytes("x")}, {"B.COL", 1, PACKED_ABC, 9}};
  open(lib);
  LibraryEntry e{};
  ASSERT_EQ(findEntry("b.col", &e), 1);
  EXPECT_STREQ(e.name, "B.COL");
  EXPECT_EQ(e.packed, 1);
  EXPECT_EQ(e.offset, 33u + 2 * 22 + 1);
  EXPECT_EQ(e.storedSize, 6);
  EXPECT_EQ(e.unpackedSize, 9);
}

TEST_F(Library, PackedFlagDecidesWhetherToUnpack) {
  RawLibrary lib;
  lib.entries = {
      {"PACKED", 1, PACKED_ABC, 9},
      {"STORED", 0, PACKED_ABC, 9},  // same bytes, but not marked packed
      {"FLAG2", 2, PACKED_ABC, 9},   // any flag other than 1 is stored as is
  };
  open(lib);
  const std::string raw(PACKED_ABC.begin(), PACKED_ABC.end());
  EXPECT_EQ(load("packed", 1), "abcabcabc");
  EXPECT_EQ(load("packed", 0), raw);
  EXPECT_EQ(load("stored", 1), raw);
  EXPECT_EQ(load("flag2", 1), raw);
}

TEST_F(Library, MissingNameAllocatesNothing) {
  RawLibrary lib;
  lib.entries = {{"A", 0, bytes("x")}};
  open(lib);
  int status = 0;
  size_t size = 99;
  EXPECT_EQ(loadEntry("nothere", 1, &status, &size), nullptr);
  EXPECT_EQ(status, LOAD_NO_ENTRY);
  EXPECT_EQ(size, 0u);
  uint8_t buffer[4] = {7, 7, 7, 7};
  EXPECT_EQ(loadEntryInto("nothere", 1, buffer, sizeof buffer), LOAD_NO_ENTRY);
  EXPECT_EQ(buffer[0], 7);
}

TEST_F(Library, LoadEntryIntoKeepsToTheCapacity) {
  RawLibrary lib;
  lib.entries = {{"PACKED", 1, PACKED_ABC, 9}, {"STORED", 0, bytes("hello")}};
  open(lib);

  std::vector<uint8_t> buffer(12, '#');
  EXPECT_EQ(loadEntryInto("packed", 1, buffer.data(), 9), LOAD_OK);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "abcabcabc###");
  EXPECT_EQ(loadEntryInto("stored", 1, buffer.data(), 5), LOAD_OK);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "hellocabc###");

  // Too small for the entry: refused, nothing written.
  std::vector<uint8_t> small(12, '#');
  EXPECT_EQ(loadEntryInto("packed", 1, small.data(), 8), LOAD_NO_MEMORY);
  EXPECT_EQ(loadEntryInto("stored", 1, small.data(), 4), LOAD_NO_MEMORY);
  EXPECT_EQ(loadEntryInto("packed", 0, small.data(), 5), LOAD_NO_MEMORY);
  EXPECT_EQ(std::string(small.begin(), small.end()), std::string(12, '#'));
  // Without unpacking the packed bytes fit in their stored size.
  EXPECT_EQ(loadEntryInto("packed", 0, small.data(), 6), LOAD_OK);
  EXPECT_EQ(std::memcmp(small.data(), PACKED_ABC.data(), 6), 0);
}

TEST_F(Library, EntriesTheFileDoesNotBackAreNotFound) {
  RawLibrary lib;
  lib.entries = {
      {"GOOD", 0, bytes("good")},
      {"FAR", 0, bytes("far"), 0, 100000},       // offset past the end
      {"LONG", 0, bytes("long"), 0, -1, 60000},  // stored size runs past the end
      {"EDGE", 0, bytes("edge")},                // ends exactly at the end of the file
  };
  open(lib);
  EXPECT_EQ(load("good", 1), "good");
  EXPECT_EQ(load("edge", 1), "edge");
  EXPECT_EQ(findEntry("far", nullptr), -1);
  EXPECT_EQ(load("far", 1), "<status -2>");
  EXPECT_EQ(load("long", 1), "<status -2>");
  uint8_t buffer[8];
  EXPECT_EQ(loadEntryInto("far", 1, buffer, sizeof buffer), LOAD_NO_ENTRY);
}

TEST_F(Library, TruncatedDataIsNotFound) {
  RawLibrary lib;
  lib.entries = {{"FIRST", 0, bytes("first")}, {"CUT", 0, bytes("0123456789")}};
  lib.truncateTo = 33 + 2 * 22 + 5 + 6;  // four bytes of CUT are missing
  open(lib);
  EXPECT_EQ(load("first", 1), "first");
  EXPECT_EQ(load("cut", 1), "<status -2>");
}

TEST_F(Library, CountIsTrustedOnlyAsFarAsTheFileHoldsEntries) {
  {
    SCOPED_TRACE("count far larger than the file");
    RawLibrary lib;
    lib.entries = {{"A", 0, bytes("a")}, {"B", 0, bytes("b")}};
    lib.countOverride = 30000;
    open(lib);
    EXPECT_EQ(load("a", 1), "a");
    EXPECT_EQ(load("b", 1), "b");
    EXPECT_EQ(load("c", 1), "<status -2>");
  }
  {
    SCOPED_TRACE("directory cut in the middle of an entry");
    RawLibrary lib;
    // The data of A and B lies in the header, which the cut leaves whole.
    lib.entries = {{"A", 0, {}, 0, 0, 4}, {"B", 0, {}, 0, 23, 2}, {"C", 0, {}, 0, 0, 1}};
    lib.truncateTo = 33 + 2 * 22 + 11;
    open(lib);
    EXPECT_EQ(load("a", 1), std::string(4, '\0'));
    EXPECT_EQ(load("b", 1), std::string("\x03\x00", 2));
    EXPECT_EQ(load("c", 1), "<status -2>");
  }
  {
    SCOPED_TRACE("negative count");
    RawLibrary lib;
    lib.entries = {{"A", 0, bytes("a")}};
    lib.countOverride = 0xFFFF;
    open(lib);
    EXPECT_EQ(load("a", 1), "<status -2>");
  }
  {
    SCOPED_TRACE("file shorter than the header");
    file.write(bytes("short"));
    ASSERT_EQ(openLibrary(file.path.c_str()), 1);
    EXPECT_EQ(load("a", 1), "<status -2>");
  }
}

TEST_F(Library, UnpackingStopsAtTheUnpackedSize) {
  RawLibrary lib;
  lib.entries = {
      {"OVER", 1, PACKED_ABC, 4},    // the stream gives more than the directory says
      {"UNDER", 1, PACKED_ABC, 12},  // and less: the rest is zeros
  };
  open(lib);
  EXPECT_EQ(load("over", 1), "abca");
  EXPECT_EQ(load("under", 1), std::string("abcabcabc\0\0\0", 12));
  std::vector<uint8_t> buffer(12, '#');
  EXPECT_EQ(loadEntryInto("over", 1, buffer.data(), buffer.size()), LOAD_OK);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "abca########");
}

TEST_F(Library, ImageEntryMustHoldItsPixels) {
  std::vector<uint8_t> twoByThree = {1, 0, 2, 0, 1, 2, 3, 4, 5, 6};
  std::vector<uint8_t> shortOne = {9, 0, 9, 0};
  shortOne.resize(4 + 99, 7);  // 10 x 10 promised, 99 pixels held
  RawLibrary lib;
  lib.entries = {
      {"OK.IMG", 0, twoByThree},
      {"SHORT.IMG", 0, shortOne},
      {"TINY.IMG", 0, {0, 0, 0}},
      {"PACKED.IMG",
       1,
       {0x0F, 0, 0, 0, 0},
       5},  // a 1 x 1 header; the stream stops before the pixel
      {"HUGE.IMG", 0, {0xFF, 0xFF, 0xFF, 0xFF, 1, 2}},
  };
  open(lib);

  int status = 0;
  uint8_t* image = loadImageEntry("ok.img", &status);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(status, LOAD_OK);
  EXPECT_EQ(std::memcmp(image, twoByThree.data(), twoByThree.size()), 0);
  std::free(image);

  for (const char* name : {"short.img", "tiny.img", "huge.img"}) {
    status = 0;
    EXPECT_EQ(loadImageEntry(name, &status), nullptr) << name;
    EXPECT_EQ(status, LOAD_NO_MEMORY) << name;
  }
  // The missing pixel is a zero, so the picture is whole.
  image = loadImageEntry("packed.img", &status);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(status, LOAD_OK);
  std::free(image);

  EXPECT_EQ(loadImageEntry("none.img", &status), nullptr);
  EXPECT_EQ(status, LOAD_NO_ENTRY);
}

TEST_F(Library, ReadFailingAfterOpenIsAFailedLoad) {
  RawLibrary lib;
  lib.entries = {{"A", 0, bytes("aaaa")}, {"B", 1, PACKED_ABC, 9}};
  open(lib);
  std::filesystem::resize_file(file.path, 33 + 2 * 22);
  EXPECT_EQ(load("a", 1), "<status -1>");
  EXPECT_EQ(load("b", 1), "<status -1>");
  uint8_t buffer[16];
  EXPECT_EQ(loadEntryInto("b", 1, buffer, sizeof buffer), LOAD_NO_MEMORY);
}

TEST_F(Library, OpensReadOnlyFilesAndClosesOnce) {
  RawLibrary lib;
  lib.entries = {{"A", 0, bytes("a")}};
  file.write(assemble(lib));
  std::filesystem::permissions(file.path, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
  ASSERT_EQ(openLibrary(file.path.c_str()), 1);
  EXPECT_EQ(load("a", 1), "a");
  EXPECT_EQ(closeLibrary(), 1);
  EXPECT_EQ(closeLibrary(), 0);
  EXPECT_EQ(findEntry("a", nullptr), -1);
  EXPECT_EQ(openLibrary((file.path.string() + ".missing").c_str()), -1);
  EXPECT_EQ(load("a", 1), "<status -2>");
}

TEST_F(Library, OpeningAgainReplacesTheDirectory) {
  RawLibrary first;
  first.entries = {{"OLD", 0, bytes("old")}};
  open(first);
  TempFile other("second");
  RawLibrary second;
  second.entries = {{"NEW", 0, bytes("new")}};
  other.write(assemble(second));
  ASSERT_EQ(openLibrary(other.path.c_str()), 1);
  EXPECT_EQ(load("new", 1), "new");
  EXPECT_EQ(load("old", 1), "<status -2>");
}

}  // namespace
