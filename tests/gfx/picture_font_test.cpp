// The picture font of the file selector comes out of one entry of 36 records;
// a record that claims more pixels than the entry holds ends the program on the
// OUT OF MEMORY screen instead of being drawn from past its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../editor/fixture.h"
#include "art/art.h"
#include "editor/editor_screen.h"
#include "library_writer.h"
#include "platform/core/inject.h"
#include "res/library.h"

namespace {

class PictureFontTest : public EditorTest {
 protected:
  std::string path;

  // The project's own pictures, with the font entry replaced when asked.
  void openArchive(const std::vector<uint8_t>* font) {
    std::vector<LibEntry> entries;
    addArtEntries(entries, "");
    for (LibEntry& e : entries)
      if (font && e.name == "eng_font.img") e.data = *font;
    const std::vector<uint8_t> bytes = buildLibrary(entries);
    path = "/tmp/colony-font-test-" + std::to_string(::getpid()) + ".lib";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    ASSERT_EQ(openLibrary(path.c_str()), 1);
  }
  void TearDown() override {
    closeLibrary();
    if (!path.empty()) std::remove(path.c_str());
    EditorTest::TearDown();
  }
};

TEST_F(PictureFontTest, TheProjectsFontGivesEveryGlyph) {
  openArchive(nullptr);
  loadEditorButtons();
  for (int i = 0; i < FONT_GLYPH_COUNT; ++i) {
    ASSERT_NE(fontGlyphs[i], nullptr);
    EXPECT_LE(imageHeight(fontGlyphs[i]), 7) << "glyph " << i;
  }
}

TEST_F(PictureFontTest, AGlyphWhoseSizeWrapsIsRefused) {
  // A first glyph of 256 by 256 pixels: 4 + 65536 bytes, which is 4 in sixteen
  // bits, so counted that way the 35 one-pixel glyphs after it would all fit.
  std::vector<uint8_t> font = {0xFF, 0x00, 0xFF, 0x00};
  for (int i = 1; i < FONT_GLYPH_COUNT; ++i) font.insert(font.end(), {0, 0, 0, 0, 7});
  openArchive(&font);
  // The message screen waits for a key; the input layer is not installed then.
  cursorShutdown();
  EXPECT_EXIT(
      {
        platform::injectKey(0x1E, false, true, 0x1E61);
        loadEditorButtons();
        std::fputs("the font was taken", stderr);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
