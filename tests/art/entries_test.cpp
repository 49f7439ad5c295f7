// Every name the program asks for is in the archive once, in the form it
// reads: Image records whose header fits the data, picture sets of the right
// number of records, palettes of 768 six-bit values, all within an entry's
// 65535 bytes.
#include <set>

#include "art_fixture.h"

namespace {

std::vector<std::string> buttonStems() {
  std::vector<std::string> s = {"run",     "step",    "exit",  "backstep", "l",     "m",     "s",
                                "cell",    "file",    "clear", "cut",      "paste", "about", "psp",
                                "l_scrol", "r_scrol", "save",  "load",     "down",  "up"};
  for (int d = 0; d <= 8; ++d) {
    s.push_back(std::to_string(d) + "_b");
    s.push_back(std::to_string(d) + "_s");
  }
  return s;
}

const char* const SINGLE_PICTURES[] = {
    "clrs.img",     "clrs.put",     "100.img",    "75.img",    "50.img",     "25.img",
    "ow_plank.img", "sa_plank.img", "update.img", "yes.img",   "no.img",     "file_bar.img",
    "wq_plank.img", "youmust.img",  "pp.img",     "pp2.img",   "backgr.img", "life.img",
    "letters.img",  "wk_pnl.img",   "f1.img",     "mouse.spr",
};

TEST(ArtEntries, EveryPictureTheProgramLoadsIsOneWholeRecord) {
  std::vector<std::string> names(std::begin(SINGLE_PICTURES), std::end(SINGLE_PICTURES));
  for (const std::string& stem : buttonStems()) {
    names.push_back(stem + ".img");
    names.push_back(stem + ".put");
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const LibEntry* e = entry(name);
    ASSERT_NE(e, nullptr);
    const Picture p = picture(name);
    EXPECT_EQ(e->data.size(), 4 + static_cast<size_t>(p.width) * p.height);
  }
}

TEST(ArtEntries, NamesAreUniqueAndFitTheDirectory) {
  std::set<std::string> seen;
  for (const LibEntry& e : artEntries()) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(seen.insert(lower(e.name)).second) << "twice";
    EXPECT_LE(e.name.size(), 12u);
    EXPECT_LE(e.data.size(), 65535u);
    EXPECT_FALSE(e.data.empty());
  }
}

TEST(ArtEntries, PictureSetsHoldTheirRecordsBackToBack) {
  EXPECT_EQ(pictureSet("eng_font.img").size(), 36u);
  const std::vector<Picture> edit = pictureSet("edit");
  ASSERT_EQ(edit.size(), 54u);
  for (size_t i = 0; i < edit.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    // The program composes each frame into a 43 by 35 buffer.
    EXPECT_LE(edit[i].width, 43);
    EXPECT_LE(edit[i].height, 35);
  }
}

TEST(ArtEntries, PalettesAre256SixBitColours) {
  std::vector<std::string> names = {"main.col", "life.col"};
  for (int k = 0; k < 16; ++k) names.push_back(schemeName(k));
  EXPECT_EQ(names[2], "01.pal");
  EXPECT_EQ(names[17], "16.pal");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> p = palette(name);
    ASSERT_EQ(p.size(), 768u);
    EXPECT_LE(*std::max_element(p.begin(), p.end()), 63);
  }
}

TEST(ArtEntries, PressedFacesHaveTheSizeOfTheirNormalFaceAndDiffer) {
  for (const std::string& stem : buttonStems()) {
    SCOPED_TRACE(stem);
    const Picture up = picture(stem + ".img"), down = picture(stem + ".put");
    EXPECT_EQ(up.width, down.width);
    EXPECT_EQ(up.height, down.height);
    EXPECT_NE(up.pixels, down.pixels);
  }
}

TEST(ArtEntries, FullScreenPicturesCoverTheScreen) {
  for (const char* name : {"wk_pnl.img", "f1.img", "backgr.img"}) {
    SCOPED_TRACE(name);
    const Picture p = picture(name);
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 200);
  }
}

TEST(ArtEntries, PictureFontGlyphsUseTheShadesTheHighlightRecolours) {
  const std::vector<Picture> font = pictureSet("eng_font.img");
  ASSERT_EQ(font.size(), 36u);
  for (size_t i = 0; i < font.size(); ++i) {
    SCOPED_TRACE("glyph " + std::to_string(i));
    EXPECT_LE(font[i].height, 7);
    EXPECT_LE(font[i].width, 10);
    int light = 0;
    for (uint8_t p : font[i].pixels) {
      EXPECT_TRUE(p == 0 || p == 110 || p == 111 || p == 214) << int(p);
      if (p == 214) ++light;
    }
    EXPECT_GT(light, 4);
  }
}

}  // namespace
