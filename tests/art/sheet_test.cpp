// The review sheet: a PNG for every picture entry and the composed editor
// screen, written into a fresh folder.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "art_fixture.h"

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header, or (0, 0) when it is not one.
std::pair<int, int> pngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!in || !std::equal(SIGNATURE, SIGNATURE + 8, head)) return {0, 0};
  auto be = [&](int at) {
    return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  return {be(16), be(20)};
}

TEST(Sheet, WritesEveryPictureAndTheEditorScreen) {
  const fs::path dir = fs::temp_directory_path() / ("colony_sheet_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ASSERT_TRUE(writeSheet(artEntries(), dir.string()));
  EXPECT_EQ(pngSize(dir / "editor.png"), std::make_pair(320, 200));
  for (const LibEntry& e : artEntries()) {
    const std::string& n = e.name;
    const bool picture =
        n.size() > 4 && (n.ends_with(".img") || n.ends_with(".put") || n.ends_with(".spr"));
    if (!picture && n != "edit") continue;
    SCOPED_TRACE(n);
    EXPECT_NE(pngSize(dir / "pictures" / (n + ".png")).first, 0);
  }
  fs::remove_all(dir);
}

TEST(Sheet, RefusesAFolderItCannotWriteInto) {
  const fs::path file =
      fs::temp_directory_path() / ("colony_sheet_file_" + std::to_string(::getpid()));
  { std::ofstream(file) << "x"; }
  EXPECT_FALSE(writeSheet(artEntries(), (file / "inside").string()));
  fs::remove(file);
}

}  // namespace
