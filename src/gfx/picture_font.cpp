#include "gfx/picture_font.h"

const Image* fontGlyphs[FONT_GLYPH_COUNT] = {};
