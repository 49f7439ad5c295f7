// The pictures of the picture font ("eng_font.img"): the digits 0 to 9 and the
// capitals A to Z, loaded with the editor's screen and drawn by the glyph text.
#pragma once

#include "gfx/screen.h"

inline constexpr int FONT_GLYPH_COUNT = 36;

// nullptr until loaded.
extern const Image* fontGlyphs[FONT_GLYPH_COUNT];
