// The colour tables of the archive: the interface palette "main.col", the
// title palette "life.col" and the sixteen colour schemes, together with the
// names of the interface colours that every picture is painted in.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "res/schemes.h"

namespace art {

// Interface colours (0 and 100..255). The indices that the program itself
// draws with are fixed; the ramps are placed around them.
namespace col {
inline constexpr uint8_t BLACK = 0;
inline constexpr uint8_t INK = 100;        // outlines and engraved text
inline constexpr uint8_t LCD0 = 101;       // 101..104: dark screen glass, darkest first
inline constexpr uint8_t DESC_TEXT = 105;  // the program's description text
inline constexpr uint8_t LCD_DIM = 106;    // unlit segments and grid dots on glass
inline constexpr uint8_t LCD_EDGE = 107;   // inner edge of a glass window
inline constexpr uint8_t GLYPH_SHADOW = 110;
inline constexpr uint8_t GLYPH_MID = 111;
inline constexpr uint8_t BRASS0 = 112;  // 112..127
inline constexpr uint8_t AMBER0 = 128;  // 128..143, lamp light
inline constexpr uint8_t CELL0 = 144;   // 144..159, one cell colour per scheme
inline constexpr uint8_t HILITE_MID = 152;
inline constexpr uint8_t HILITE_SHADOW = 153;
inline constexpr uint8_t HILITE_LIGHT = 154;
inline constexpr uint8_t SLOT_HOVER = 156;
inline constexpr uint8_t BLUE0 = 160;   // 160..175
inline constexpr uint8_t BAND = 163;    // the description editor's current line
inline constexpr uint8_t GREEN0 = 176;  // 176..183
inline constexpr uint8_t RED0 = 184;    // 184..191
inline constexpr uint8_t BLANK = 198;   // foreground of the editor's blank band
inline constexpr uint8_t STEEL0 = 200;  // 200..215, the metal of every panel
inline constexpr uint8_t SLOT_FRAME = 203;
inline constexpr uint8_t GLYPH_LIGHT = 214;
inline constexpr uint8_t STONE0 = 216;        // 216..231, warm stone of the title
inline constexpr uint8_t SWATCH0 = 232;       // 232..247, second colour of each scheme swatch
inline constexpr uint8_t DIGIT_GROUND = 254;  // becomes 0 in the rule digits
inline constexpr uint8_t WHITE = 255;

constexpr uint8_t steel(int i) { return static_cast<uint8_t>(STEEL0 + i); }
constexpr uint8_t brass(int i) { return static_cast<uint8_t>(BRASS0 + i); }
constexpr uint8_t amber(int i) { return static_cast<uint8_t>(AMBER0 + i); }
constexpr uint8_t blue(int i) { return static_cast<uint8_t>(BLUE0 + i); }
constexpr uint8_t green(int i) { return static_cast<uint8_t>(GREEN0 + i); }
constexpr uint8_t red(int i) { return static_cast<uint8_t>(RED0 + i); }
constexpr uint8_t stone(int i) { return static_cast<uint8_t>(STONE0 + i); }
constexpr uint8_t lcd(int i) { return static_cast<uint8_t>(LCD0 + i); }
}  // namespace col

// The scheme the program starts with ("12.pal"), whose colours 1..99 the
// interface and title palettes carry too.
inline constexpr int DEFAULT_SCHEME = 11;

using Palette = std::vector<uint8_t>;  // 768 bytes of 6-bit red, green, blue

Palette mainPalette();
Palette lifePalette();
// Scheme k (0..15): colours 1..99 a smooth ramp; the rest as main.col.
Palette schemePalette(int k);

}  // namespace art
