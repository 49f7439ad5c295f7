// The mode-13h screen: video mode, display registers, the draw target, and the
// whole-screen copies between video memory and screen buffers.
#include "gfx/screen.h"

#include "gfx/vram.h"
#include "platform/platform.h"

uint16_t drawTarget = 0;

namespace {
int rememberedMode = 0x03;
}

void resetScreenState() {
  drawTarget = 0;
  rememberedMode = 0x03;
}

int detectVga() { return platform::displayIsVga() ? 1 : 0; }

// The built-in font needs no selecting here: the text code reads it directly.
void enterGraphicsMode() {
  rememberedMode = platform::getVideoMode();
  drawTarget = 0;
  platform::displayStart = 0;
  platform::setVideoMode(0x13);
}

void restoreVideoMode() { platform::setVideoMode(rememberedMode); }

void waitRetrace() { platform::waitRetrace(); }

// Drawing follows the visible picture: the draw target moves with the start.
void setDisplayStart(uint16_t units) {
  uint16_t offset = static_cast<uint16_t>(units * 4u);
  platform::displayStart = offset;
  drawTarget = offset;
}

void setSplitLine(uint16_t scanLine) { platform::splitLine = scanLine & 0x3FF; }

void clearScreen(uint8_t colour) { vram::fill(drawTarget, colour, SCREEN_BYTES); }

void showScreenBuffer(const uint8_t* buffer) { vram::store(drawTarget, buffer, SCREEN_BYTES); }

void captureScreen(uint8_t* buffer) { vram::load(drawTarget, buffer, SCREEN_BYTES); }

void copyRowsToVideo(int firstRow, int rowCount, const uint8_t* buffer) {
  if (rowCount <= 0) return;
  long offset = static_cast<long>(firstRow) * 320;
  vram::store(offset, buffer + offset, static_cast<size_t>(rowCount) * 320);
}

uint8_t* screenPixel(int x, int y) {
  return &platform::videoMemory[vram::pixelOffset(drawTarget, x, y)];
}
