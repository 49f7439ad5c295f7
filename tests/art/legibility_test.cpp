// The small texts of the pictures (hints, the credit, the title's tagline,
// the locked notice) read at 4.5:1 or better against every pixel of the
// ground that touches their strokes; the light edge that engraves them is
// part of the text.
#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

#include "art/text.h"
#include "art_fixture.h"

namespace {

struct TextCase {
  const char* picture;
  const char* text;
  art::Font font;
  int x;  // -1: centred on the picture
  int y;
  int colour;
  int light;  // the engraving's light edge, or -1
  const char* palette;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.picture << " " << c.text; }

constexpr int INK = 100;

// Where the texts stand in their pictures; the locked notice's two lines
// stand beside its lock, 22 pixels right of it.
int lockedTextX() {
  const int w = std::max(art::textWidth("PATTERN LOCKED", art::Font::Label),
                         art::textWidth("PRESS ANY KEY", art::Font::Label));
  return (225 - (10 + 12 + w)) / 2 + 22;
}

class SmallTexts : public testing::TestWithParam<TextCase> {};

TEST_P(SmallTexts, ReadOnWhatIsBehindThem) {
  const TextCase& c = GetParam();
  const Picture pic = picture(c.picture);
  const std::vector<uint8_t> colours = palette(c.palette);
  ASSERT_EQ(colours.size(), 768u);
  const int w = art::textWidth(c.text, c.font), h = art::fontHeight(c.font);
  const int x0 = c.x >= 0 ? c.x : (pic.width - w) / 2;
  int strokes = 0;
  double least = 21;
  for (int y = c.y; y < c.y + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      if (pic.at(x, y) != c.colour) continue;
      ++strokes;
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int d = 0; d < 4; ++d) {
        const uint8_t ground = pic.at(x + dx[d], y + dy[d]);
        if (ground == c.colour || ground == c.light) continue;
        least = std::min(least, contrast(colours, c.colour, ground));
      }
    }
  EXPECT_GT(strokes, 5 * static_cast<int>(std::string(c.text).size()) / 2)
      << "the text is not where it is looked for";
  EXPECT_GE(least, 4.5);
}

const TextCase TEXTS[] = {
    {"f1.img", "PRESS ANY KEY", art::Font::Caption, -1, 191, INK, -1, "main.col"},
    {"f1.img", "ART, MUSIC AND CODE BY THE COLONY PROJECT", art::Font::Label, -1, 181, INK, 211,
     "main.col"},
    {"pp2.img", "PRESS ANY KEY", art::Font::Caption, -1, 72, INK, 211, "main.col"},
    {"pp.img", "ENTER NEXT LINE   ARROWS MOVE   ESC CANCELS", art::Font::Caption, -1, 72, INK, 211,
     "main.col"},
    {"sa_plank.img", "ENTER SAVES   ESC CANCELS", art::Font::Caption, -1, 44, INK, 211, "main.col"},
    {"youmust.img", "PATTERN LOCKED", art::Font::Label, lockedTextX(), 21, INK, 211, "main.col"},
    {"youmust.img", "PRESS ANY KEY", art::Font::Label, lockedTextX(), 32, INK, 211, "main.col"},
    {"backgr.img", "CONWAY'S GAME OF LIFE AND ITS COUSINS", art::Font::Caption, -1, 193, 228, 216,
     "life.col"},
};

std::string caseName(const testing::TestParamInfo<TextCase>& param) {
  std::string name = std::string(param.param.picture) + "_" + param.param.text;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name + "_" + std::to_string(param.index);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SmallTexts, testing::ValuesIn(TEXTS), caseName);

}  // namespace
