// The colour table: whole palettes and runs of colours written at the start of
// a retrace, the cells' colour ring that colour cycling rotates, the fade to
// black, and the delay that sets the run speed.
#pragma once

#include <cstdint>

inline constexpr int PALETTE_BYTES = 768;       // 256 colours of red, green, blue
inline constexpr int CYCLE_SOURCE_BYTES = 300;  // colours 0..99 of a scheme
inline constexpr int COLOUR_RING_SIZE = 198;    // colours 1..99 and back down again

void setPalette(const uint8_t* table768);
void setPaletteRange(int first, int count, const uint8_t* rgb);
void loadCycleSource(const uint8_t* source, int byteCount);
void installCyclePalette();
void cycleColours();
void copyCycleToPalette(uint8_t* table768);
void fadeOut(const uint8_t* table768, int step);
void busyDelay(int n);

// The colour source and ring emptied (the palette itself is the platform's).
void resetCycleColours();
