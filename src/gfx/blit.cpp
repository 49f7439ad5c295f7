// Pictures to and from the screen: opaque, keyed and XOR blits, save-under,
// the picture size helpers, and picture-to-picture copies.
#include <cstddef>

#include "gfx/screen.h"
#include "gfx/vram.h"

int imageWidth(const Image* image) { return vram::read16(image) + 1; }
int imageHeight(const Image* image) { return vram::read16(image + 2) + 1; }

// The record size is a 16-bit quantity: records never exceed 65535 bytes.
uint16_t imageSize(const Image* image) {
  unsigned width = (vram::read16(image) + 1u) & 0xFFFF;
  unsigned height = (vram::read16(image + 2) + 1u) & 0xFFFF;
  return static_cast<uint16_t>(4u + width * height);
}

void drawImage(int x, int y, const Image* image) {
  int width = imageWidth(image), height = imageHeight(image);
  const uint8_t* source = image + 4;
  long row = vram::pixelOffset(drawTarget, x, y);
  for (int r = 0; r < height; ++r, row += 320, source += width)
    vram::store(row, source, static_cast<size_t>(width));
}

void drawImageKeyed(int x, int y, const Image* image, uint8_t key) {
  int width = imageWidth(image), height = imageHeight(image);
  const uint8_t* source = image + 4;
  long row = vram::pixelOffset(drawTarget, x, y);
  for (int r = 0; r < height; ++r, row += 320)
    for (int i = 0; i < width; ++i, ++source)
      if (*source != key) vram::at(row + i) = *source;
}

void xorImage(int x, int y, const Image* image) {
  int width = imageWidth(image), height = imageHeight(image);
  const uint8_t* source = image + 4;
  long row = vram::pixelOffset(drawTarget, x, y);
  for (int r = 0; r < height; ++r, row += 320)
    for (int i = 0; i < width; ++i, ++source) vram::at(row + i) ^= *source;
}

void saveRect(int x, int y, int width, int height, Image* destination) {
  vram::write16(destination, static_cast<unsigned>(width - 1));
  vram::write16(destination + 2, static_cast<unsigned>(height - 1));
  if (width <= 0) return;
  uint8_t* pixels = destination + 4;
  long row = vram::pixelOffset(drawTarget, x, y);
  for (int r = 0; r < height; ++r, row += 320, pixels += width)
    vram::load(row, pixels, static_cast<size_t>(width));
}

void blitImageToImage(int sx, int sy, int width, int height, int dx, int dy, const Image* source,
                      Image* destination, uint8_t key) {
  int destWidth = imageWidth(destination), destHeight = imageHeight(destination);
  int sourceWidth = imageWidth(source);
  int run = width + dx > destWidth ? destWidth - dx : width;
  int rows = height + dy > destHeight ? destHeight - dy : height;
  // The row count is kept in a byte and compared as a signed one: 128 rows or
  // more copy nothing, which the program's small pictures never reach.
  int8_t rowCount = static_cast<int8_t>(rows);
  const uint8_t* from = source + 4 + static_cast<ptrdiff_t>(sy) * sourceWidth + sx;
  uint8_t* to = destination + 4 + static_cast<ptrdiff_t>(dy) * destWidth + dx;
  for (int r = 0; r < rowCount; ++r, from += sourceWidth, to += destWidth)
    for (int i = 0; i < run; ++i)
      if (from[i] != key) to[i] = from[i];
}

void recolourImage(Image* image, uint8_t from, uint8_t to) {
  size_t n = static_cast<size_t>(imageWidth(image)) * static_cast<size_t>(imageHeight(image));
  uint8_t* pixels = image + 4;
  for (size_t i = 0; i < n; ++i)
    if (pixels[i] == from) pixels[i] = to;
}
