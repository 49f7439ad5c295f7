// The sixteen colour schemes as lib.lib holds them: palettes "01.pal" to
// "16.pal", and the one colour of the main palette that stands for each scheme
// (its swatch, and every cell while colour cycling is off). mklib draws by
// this table, the editor and lftool read by it.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int SCHEME_COUNT = 16;
inline constexpr std::array<uint8_t, SCHEME_COUNT> schemeCellColour = {
    144, 146, 147, 152, 153, 151, 155, 156, 150, 148, 154, 158, 149, 145, 157, 159};
// A scheme's palette entry: 256 colours of 6-bit red, green and blue.
inline constexpr int SCHEME_SLOT_BYTES = 768;
