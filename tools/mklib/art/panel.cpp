// "wk_pnl.img": the editor's screen, a brushed steel console with the black
// field well on the left, the column of command keys on the right, the rule
// lamps below them and the scheme swatches, cycling, size and rule digits
// along the bottom. Every face the program does not draw itself is painted in
// at its place, and so are the faces it draws at start-up, so that the screen
// is whole as it slides in.
#include "art/layout.h"
#include "art/palette.h"
#include "art/pictures.h"
#include "art/text.h"

namespace art {
namespace {

using namespace layout;

void caption(Canvas& c, int x1, int x2, int y, const std::string& text) {
  const int x = x1 + (x2 - x1 + 1 - textWidth(text, Font::Caption)) / 2;
  paintEngraved(c, x, y, text, col::steel(3), col::steel(11), Font::Caption);
}

void fieldWell(Canvas& c) {
  fill(c, FIELD_X1, FIELD_Y1, FIELD_X2, FIELD_Y2, col::BLACK);
  // Two steps of shade on the top and left; the right side has room for one
  // step only, as the speed arrow starts at x 264.
  hline(c, FIELD_X1 - 2, FIELD_X2 + 1, FIELD_Y1 - 2, col::steel(4));
  vline(c, FIELD_X1 - 2, FIELD_Y1 - 2, FIELD_Y2 + 2, col::steel(4));
  hline(c, FIELD_X1 - 1, FIELD_X2, FIELD_Y1 - 1, col::INK);
  vline(c, FIELD_X1 - 1, FIELD_Y1 - 1, FIELD_Y2 + 1, col::INK);
  hline(c, FIELD_X1 - 1, FIELD_X2 + 1, FIELD_Y2 + 1, col::steel(12));
  hline(c, FIELD_X1 - 2, FIELD_X2 + 1, FIELD_Y2 + 2, col::steel(10));
  vline(c, FIELD_X2 + 1, FIELD_Y1 - 1, FIELD_Y2 + 1, col::steel(12));
}

void nameStrip(Canvas& c) {
  // The glyphs of the pattern name land on rows 1..6 from about x 96; the
  // glass runs up to the screen's edge so that they keep a row of it above.
  fill(c, NAME_X1 + 1, 0, NAME_X2 - 1, 7, col::lcd(1));
  vline(c, NAME_X1, 0, 8, col::steel(3));
  hline(c, NAME_X1 + 1, NAME_X2, 8, col::steel(11));
  vline(c, NAME_X2, 0, 8, col::steel(11));
  const int y = 2;
  paintEngraved(c, NAME_X1 - 4 - textWidth("PATTERN", Font::Caption), y, "PATTERN", col::steel(3),
                col::steel(11), Font::Caption);
}

// Dark slots behind groups of keys, so that the gaps between them read as
// the shadow of keys set into the console.
void keySlot(Canvas& c, int x1, int y1, int x2, int y2) {
  fill(c, x1, y1, x2, y2, col::INK);
  hline(c, x1, x2, y2 + 1, col::steel(11));
  vline(c, x2 + 1, y1, y2 + 1, col::steel(11));
  if (y1 > 0) hline(c, x1, x2, y1 - 1, col::steel(5));
  vline(c, x1 - 1, y1 - 1, y2, col::steel(5));
}

void swatches(Canvas& c) {
  for (int k = 0; k < SCHEME_COUNT; ++k) {
    const int x = SWATCH_X[k % 8], y = SWATCH_Y[k / 8];
    bevel(c, x - 1, y - 1, x + SWATCH_SIZE, y + SWATCH_SIZE, col::INK, col::steel(12));
    fill(c, x, y, x + 4, y + 4, schemeCellColour[k]);
    fill(c, x + 1, y + 3, x + 4, y + 4, static_cast<uint8_t>(col::SWATCH0 + k));
    c.set(x, y + 4, static_cast<uint8_t>(col::SWATCH0 + k));
    c.set(x, y, col::WHITE);
  }
}

// A maker's plate screwed onto the console: flat brushed brass with a
// chamfered edge, a shadow on the steel below and right, a sunk screw in
// each corner and the name cut into it in small letters, so that it never
// reads as one of the keys.
void screw(Canvas& c, int x, int y) {
  c.set(x, y, col::brass(3));
  c.set(x + 1, y, col::brass(5));
  c.set(x, y + 1, col::brass(5));
  c.set(x + 1, y + 1, col::brass(12));
}

void nameplate(Canvas& c, int x1, int y1, int x2, int y2, const std::string& text) {
  hline(c, x1 + 1, x2 + 1, y2 + 1, col::steel(3));
  vline(c, x2 + 1, y1 + 1, y2 + 1, col::steel(3));
  for (int y = y1; y <= y2; ++y) {
    const int shift = static_cast<int>(noise(0, y, 43) % 11);
    for (int x = x1; x <= x2; ++x)
      c.set(x, y, col::brass(noise((x + shift) / 6, y, 41) % 5 == 0 ? 9 : 8));
  }
  bevel(c, x1, y1, x2, y2, col::brass(13), col::brass(4));
  for (int sx : {x1 + 2, x2 - 3})
    for (int sy : {y1 + 2, y2 - 3}) screw(c, sx, sy);
  const int w = textWidth(text, Font::Caption);
  const int x = x1 + (x2 - x1 + 1 - w) / 2;
  const int y = y1 + (y2 - y1 + 1 - 5) / 2;
  paintEngraved(c, x, y, text, col::brass(3), col::brass(12), Font::Caption);
}

}  // namespace

Canvas workPanel() {
  Canvas c(320, 200);
  brushedSteel(c, 0, 0, 319, 199, 7, 17);
  bevel(c, 0, 0, 319, 199, col::steel(12), col::steel(3));

  fieldWell(c);
  nameStrip(c);

  // Right column: the command keys, the speed unit and the rule lamps.
  keySlot(c, 264, 0, 317, 116);
  caption(c, 264, 318, 118, "SPEED");
  keySlot(c, 264, 125, 318, 141);
  fill(c, 275, 126, 307, 140, col::steel(5));
  sunkenWell(c, 278, 128, 304, 138, col::lcd(0));
  caption(c, 265, 314, 145, "RULE");
  sunkenWell(c, 264, 152, 315, 196, col::INK);
  blit(c, centreCell(), CENTRE_X, CENTRE_Y);

  // Bottom row.
  caption(c, 4, 59, 177, "SCHEMES");
  swatches(c);
  caption(c, 75, 96, 177, "CYCLE");
  keySlot(c, 76, 185, 95, 196);
  caption(c, 138, 182, 177, "SIZE");
  keySlot(c, 139, 185, 181, 196);
  nameplate(c, 100, 182, 134, 195, "COLONY");
  // The rule digits light up on a black strip, led by B (birth) and S
  // (survival) in the same lamp colour.
  sunkenWell(c, 189, 178, 262, 196, col::BLACK);
  paintText(c, 192, BIRTH_Y, "B", col::amber(9), Font::Label);
  paintText(c, 192, SURVIVAL_Y, "S", col::amber(9), Font::Label);
  vline(c, 198, 180, 194, col::steel(3));

  for (const ButtonPicture& p : EDITOR_PICTURES)
    blit(c, p.stem == std::string("clrs") ? colourCyclingButton() : buttonFace(p.stem, false), p.x,
         p.y);
  blit(c, speedPicture(100), SPEED_X, SPEED_Y);
  for (int k = 0; k < 8; ++k) blit(c, buttonFace("cell", false), TOGGLE_X[k], TOGGLE_Y[k]);
  for (int d = 0; d <= 8; ++d) {
    Canvas b = buttonFace(std::to_string(d) + "_b", false);
    Canvas s = buttonFace(std::to_string(d) + "_s", false);
    recolour(b, col::DIGIT_GROUND, col::BLACK);
    recolour(s, col::DIGIT_GROUND, col::BLACK);
    blit(c, b, BIRTH_X[d], BIRTH_Y);
    blit(c, s, SURVIVAL_X[d], SURVIVAL_Y);
  }
  return c;
}

}  // namespace art
