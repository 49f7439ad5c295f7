#include "engine/blocks.h"

#include <cstdlib>

#include "engine/display.h"
#include "state/report.h"

uint8_t* screenBlock = nullptr;
Button pointerRecord = {};
Button nameStrip = {};

uint8_t* screenBuffer() { return screenBlock ? screenBlock + 4 : nullptr; }

void allocateScreenBlock() {
  screenBlock = static_cast<uint8_t*>(std::malloc(SCREEN_BLOCK_BYTES));
  if (!screenBlock) outOfMemory();
  // The header of a 320 by 200 picture: width - 1, height - 1.
  screenBlock[0] = 319 & 0xFF;
  screenBlock[1] = 319 >> 8;
  screenBlock[2] = 199;
  screenBlock[3] = 0;
  clearBytes(screenBuffer(), 64000);
  screenBlock[64004] = screenBlock[64005] = 0;
  setPaintBuffer(screenBuffer());
}

void releaseScreenBlock() {
  setPaintBuffer(nullptr);
  std::free(screenBlock);
  screenBlock = nullptr;
}

void resetBlocks() {
  releaseScreenBlock();
  pointerRecord = {};
  nameStrip = {};
}
