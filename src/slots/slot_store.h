// The sixteen pattern slots: 64 by 40 cells each, kept between runs in the slot
// file "fr0$$$@.lf#" of the current directory, read afresh for every cut and
// paste and shown as sixteen small previews over the field area while the user
// picks one.
#pragma once

#include <cstdint>

inline constexpr int SLOT_COUNT = 16;
inline constexpr int SLOT_CELL_BYTES = 320;  // 40 rows of 4 words, packed
inline constexpr int SLOT_BYTES = 324;       // the cells and 4 bytes of no meaning
inline constexpr int SLOT_FILE_BYTES = 2 + SLOT_COUNT * SLOT_BYTES;
inline constexpr int NoSlot = 4095;
inline constexpr const char* SLOT_FILE_NAME = "fr0$$$@.lf#";

struct PatternSlot {
  int16_t x, y;    // top-left pixel of the preview
  uint8_t* cells;  // SLOT_BYTES on the heap while the slot screen is open
};

extern PatternSlot patternSlots[SLOT_COUNT];
// Read from the slot file and written back unchanged; 0 until a file gives another.
extern int16_t slotStoreHeader;

// Allocates the slots, fills them from the slot file (a missing file gives
// empty slots without a word, and so does a short one as far as it goes; a
// file that cannot be read shows DISK PROBLEM) and draws the previews.
void loadSlots();
// The slot clicked, or NoSlot for a right click or a click beside the previews.
int chooseSlot();
void drawSlotPreview(int k);
// Writes the slot file with the chosen slot (NoSlot: none) as it is in
// memory and every other slot as the file holds it now, read afresh under a
// lock on the folder: a cut made in another window since this one read the
// file is kept. The old file is replaced only once the new one is complete;
// the slots are released.
void saveSlots(int chosen = NoSlot);
void releaseSlots();
// The slots released and emptied, the header back to 0.
void resetSlotStore();

// The slot file's bytes from the slots (which must be allocated).
void slotFileBytes(uint8_t* out);
// Fills the allocated slots from the bytes of a slot file; false when there
// were fewer than a whole file's (what there was is taken).
bool takeSlotFileBytes(const uint8_t* bytes, int size);
