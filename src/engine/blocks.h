// The data blocks that live from start-up to the end: the screen block whose
// pixels are the editor's screen buffer, the pointer picture and the strip
// above the field on which the pattern name is written.
#pragma once

#include <cstdint>

#include "gfx/button_record.h"

inline constexpr int SCREEN_BLOCK_BYTES = 64006;  // a 320 by 200 Image and 2 spare bytes

extern uint8_t* screenBlock;
extern Button pointerRecord;
extern Button nameStrip;

// The 64000 pixel bytes of screenBlock (nullptr before start-up allocated it).
uint8_t* screenBuffer();

// Allocates screenBlock as a cleared 320 by 200 picture (OUT OF MEMORY on failure)
// and makes it the buffer that small cells are painted into as well.
void allocateScreenBlock();
void releaseScreenBlock();
// The screen block released and the two records emptied (their pictures are
// their loaders' care).
void resetBlocks();
