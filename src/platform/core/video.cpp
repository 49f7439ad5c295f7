// Video memory, the CRT registers and the DAC, and the presenter that turns them
// into the visible frame.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/replace_file.h"
#include "platform/platform.h"

namespace platform {

uint8_t videoMemory[VIDEO_MEMORY_SIZE];
uint16_t displayStart = 0;
uint16_t splitLine = SPLIT_OFF;
uint8_t colourTable[256][3];

namespace {

int videoMode = 0x03;
uint16_t scannedStart = 0;

// The colours that mode 13h comes up with, before the program loads its own:
// the sixteen text colours, a grey ramp, then hues. 144 and 255 are the blue
// and white of the message box in the archive's palettes, so that a message
// shown before any palette is loaded (a missing archive) looks as any other.
void loadStartColours() {
  static const uint8_t text[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                      {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                      {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 256; ++i) {
    uint8_t* c = colourTable[i];
    if (i < 16) {
      std::memcpy(c, text[i], 3);
    } else if (i < 32) {
      c[0] = c[1] = c[2] = static_cast<uint8_t>((i - 16) * 63 / 15);
    } else {
      int h = (i - 32) % 24, v = 63 - ((i - 32) / 24) * 6;
      int ramp = h % 8 * v / 8;
      int r = h < 8 ? v : h < 16 ? v - ramp : ramp;
      int g = h < 8 ? ramp : h < 16 ? v : v - ramp;
      int b = h < 8 ? v - ramp : h < 16 ? ramp : v;
      c[0] = static_cast<uint8_t>(r);
      c[1] = static_cast<uint8_t>(g);
      c[2] = static_cast<uint8_t>(b);
    }
  }
  const uint8_t blue[3] = {11, 27, 60}, white[3] = {63, 63, 63};
  std::memcpy(colourTable[144], blue, 3);
  std::memcpy(colourTable[255], white, 3);
}

}  // namespace

void writeColours(int first, int count, const uint8_t* rgb) {
  for (int i = 0; i < count; ++i) {
    uint8_t* c = colourTable[(first + i) & 255];
    for (int k = 0; k < 3; ++k) c[k] = rgb[3 * i + k] & 63;
  }
}

void composeFrameIndices(uint8_t* pixels, uint8_t colours[256][3]) {
  // Two scan lines per pixel row: pixel rows from splitLine / 2 on show memory
  // from offset 0 again.
  int splitRow = splitLine >= SPLIT_OFF ? SCREEN_HEIGHT : splitLine / 2;
  if (splitRow > SCREEN_HEIGHT) splitRow = SCREEN_HEIGHT;
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 3; ++k)
      colours[i][k] = static_cast<uint8_t>((colourTable[i][k] << 2) | (colourTable[i][k] >> 4));
  for (int row = 0; row < SCREEN_HEIGHT; ++row) {
    uint32_t base = row < splitRow ? scannedStart + static_cast<uint32_t>(row) * SCREEN_WIDTH
                                   : static_cast<uint32_t>(row - splitRow) * SCREEN_WIDTH;
    uint8_t* out = pixels + static_cast<size_t>(row) * SCREEN_WIDTH;
    for (int x = 0; x < SCREEN_WIDTH; ++x)
      out[x] = videoMemory[(base + static_cast<uint32_t>(x)) & 0xFFFF];
  }
}

void composeFrame(uint8_t* rgb) {
  static uint8_t pixels[SCREEN_WIDTH * SCREEN_HEIGHT];
  uint8_t wide[256][3];
  composeFrameIndices(pixels, wide);
  for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i) {
    const uint8_t* c = wide[pixels[i]];
    rgb[3 * i] = c[0];
    rgb[3 * i + 1] = c[1];
    rgb[3 * i + 2] = c[2];
  }
}

namespace {

// The visible frame's RGB pixels and the description libpng writes them by.
struct FrameImage {
  std::vector<uint8_t> rgb =
      std::vector<uint8_t>(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT * 3);
  png_image image;
  FrameImage() {
    composeFrame(rgb.data());
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = SCREEN_WIDTH;
    image.height = SCREEN_HEIGHT;
    image.format = PNG_FORMAT_RGB;
  }
};

}  // namespace

bool writeFramePng(const char* path) {
  FrameImage f;
  return png_image_write_to_file(&f.image, path, 0, f.rgb.data(), SCREEN_WIDTH * 3, nullptr) != 0;
}

bool saveFramePng(const char* path, const char** line) {
  FrameImage f;
  png_alloc_size_t size = 0;
  *line = "CANNOT WRITE FILE";
  if (!png_image_write_to_memory(&f.image, nullptr, &size, 0, f.rgb.data(), SCREEN_WIDTH * 3,
                                 nullptr))
    return false;
  std::vector<uint8_t> png(size);
  if (!png_image_write_to_memory(&f.image, png.data(), &size, 0, f.rgb.data(), SCREEN_WIDTH * 3,
                                 nullptr))
    return false;
  WriteProblem problem = WriteProblem::None;
  if (replaceFile(path, png.data(), size, true, nullptr, &problem)) return true;
  if (problem == WriteProblem::DiskFull) *line = "DISK FULL";
  else if (problem == WriteProblem::FolderReadOnly) *line = "FOLDER IS READ-ONLY";
  return false;
}

uint16_t latchedDisplayStart() { return scannedStart; }
void latchDisplayStart() { scannedStart = displayStart; }

int getVideoMode() { return videoMode; }

void setVideoMode(int mode) {
  videoMode = mode & 0x7F;
  displayStart = 0;
  scannedStart = 0;
  splitLine = SPLIT_OFF;
  // As the BIOS does, a mode set clears video memory unless bit 7 asks not to.
  if (!(mode & 0x80)) std::memset(videoMemory, 0, sizeof videoMemory);
  if (videoMode == 0x13) loadStartColours();
}

bool displayIsVga() { return vgaPresent; }

}  // namespace platform
