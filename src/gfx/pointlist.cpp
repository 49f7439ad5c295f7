// Point lists: the pixels of one colour of a picture, kept as (x, y, colour)
// entries so that an animation can move or recolour just those pixels.
#include "gfx/screen.h"
#include "gfx/vram.h"

namespace {

inline constexpr int POINT_BYTES = 5;
inline constexpr int LIST_HEADER = 6;

}  // namespace

uint16_t pointListSize(const Image* image, uint8_t colour) {
  size_t n = static_cast<size_t>(imageWidth(image)) * static_cast<size_t>(imageHeight(image));
  const uint8_t* pixels = image + 4;
  unsigned count = 0;
  for (size_t i = 0; i < n; ++i)
    if (pixels[i] == colour) ++count;
  // Five bytes a point and forty for the header and spare, in 16 bits.
  return static_cast<uint16_t>((count + 8u) * POINT_BYTES);
}

void buildPointList(PointList* destination, const Image* image, uint8_t colour) {
  int width = imageWidth(image), height = imageHeight(image);
  destination[0] = image[0];
  destination[1] = image[1];
  destination[2] = image[2];
  destination[3] = image[3];
  const uint8_t* pixel = image + 4;
  uint8_t* entry = destination + LIST_HEADER;
  unsigned count = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x, ++pixel) {
      if (*pixel != colour) continue;
      vram::write16(entry, static_cast<unsigned>(x));
      vram::write16(entry + 2, static_cast<unsigned>(y));
      entry[4] = colour;
      entry += POINT_BYTES;
      ++count;
    }
  vram::write16(destination + 4, count);
}

// Always at video memory offset 0: the title animation draws on the plain screen.
void drawPointList(int x, int y, unsigned limit, const PointList* list) {
  unsigned count = vram::read16(list + 4);
  const uint8_t* entry = list + LIST_HEADER;
  for (unsigned i = 0; i < count; ++i, entry += POINT_BYTES) {
    unsigned px = vram::read16(entry), py = vram::read16(entry + 2);
    if (px >= limit) continue;
    vram::at((static_cast<long>(py) + y) * 320 + px + x) = entry[4];
  }
}

// A column that falls outside the picture leaves the point's colour as it was,
// rather than reading past the record.
void samplePointList(int xOffset, unsigned limit, PointList* list, const Image* image) {
  long width = imageWidth(image), height = imageHeight(image);
  unsigned count = vram::read16(list + 4);
  uint8_t* entry = list + LIST_HEADER;
  for (unsigned i = 0; i < count; ++i, entry += POINT_BYTES) {
    unsigned px = vram::read16(entry), py = vram::read16(entry + 2);
    if (px >= limit) continue;
    long column = static_cast<long>(px) + xOffset;
    if (column < 0 || column >= width || static_cast<long>(py) >= height) continue;
    entry[4] = image[4 + py * width + column];
  }
}
