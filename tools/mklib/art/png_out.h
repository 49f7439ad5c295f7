// Writes PNG files: 8-bit RGB or RGBA pixels as they are (the icon), and
// pictures through a 6-bit palette as RGB (the review sheet).
#pragma once

#include <cstdint>
#include <string>

#include "art/canvas.h"
#include "art/palette.h"

namespace art {

// A 6-bit palette component widened to 8 bits the way the program's display does.
constexpr uint8_t widenComponent(uint8_t v) {
  v &= 63;
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}

// width by height pixels of `channels` bytes each (3: RGB, 4: RGBA), rows top
// first; false, and no file, when it cannot be written.
bool writePngPixels(const std::string& path, const uint8_t* pixels, int width, int height,
                    int channels);

bool writePng(const std::string& path, const Canvas& c, const Palette& palette);

}  // namespace art
