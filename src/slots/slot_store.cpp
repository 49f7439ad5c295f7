#include "slots/slot_store.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/display.h"
#include "files/pattern_files.h"
#include "gfx/layout.h"
#include "gfx/screen.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "platform/core/host_files.h"
#include "platform/core/replace_file.h"
#include "platform/platform.h"
#include "state/report.h"

PatternSlot patternSlots[SLOT_COUNT] = {};
int16_t slotStoreHeader = 0;

namespace {

constexpr uint8_t FRAME_COLOUR = 203;
constexpr uint8_t HOVER_COLOUR = 156;

void frame(int k, uint8_t colour) {
  const PatternSlot& s = patternSlots[k];
  hideCursor();
  drawFrame(s.x, s.y, s.x + 64, s.y + 40, colour);
  showCursor();
}

bool holdsPointer(int k) {
  const PatternSlot& s = patternSlots[k];
  return pointerX >= s.x && pointerX <= s.x + 64 && pointerY >= s.y && pointerY <= s.y + 40;
}

}  // namespace

void slotFileBytes(uint8_t* out) {
  out[0] = static_cast<uint8_t>(static_cast<uint16_t>(slotStoreHeader) & 0xFF);
  out[1] = static_cast<uint8_t>(static_cast<uint16_t>(slotStoreHeader) >> 8);
  for (int k = 0; k < SLOT_COUNT; ++k)
    std::memcpy(out + 2 + k * SLOT_BYTES, patternSlots[k].cells, SLOT_BYTES);
}

bool takeSlotFileBytes(const uint8_t* bytes, int size) {
  if (size >= 2) slotStoreHeader = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
  for (int k = 0; k < SLOT_COUNT; ++k) {
    int at = 2 + k * SLOT_BYTES;
    int n = size - at;
    if (n <= 0) break;
    std::memcpy(patternSlots[k].cells, bytes + at,
                static_cast<size_t>(n < SLOT_BYTES ? n : SLOT_BYTES));
  }
  return size >= SLOT_FILE_BYTES;
}

void loadSlots() {
  for (int k = 0; k < SLOT_COUNT; ++k) {
    patternSlots[k].x = static_cast<int16_t>(layout::slotX(k));
    patternSlots[k].y = static_cast<int16_t>(layout::slotY(k));
  }
  for (PatternSlot& s : patternSlots) {
    // The 4 bytes after the cells are zero unless a file gave them.
    s.cells = static_cast<uint8_t*>(std::calloc(SLOT_BYTES, 1));
    if (!s.cells) outOfMemory();
  }
  bool notRegular = false;
  std::FILE* file = openRegularFile(SLOT_FILE_NAME, &notRegular);
  // A FIFO or device in its place is never waited on.
  if (notRegular) reportProblem(ProblemKind::Disk, REASON_CANNOT_READ, SLOT_FILE_NAME);
  if (file) {
    static uint8_t bytes[SLOT_FILE_BYTES];
    size_t n = std::fread(bytes, 1, sizeof bytes, file);
    bool readable = !std::ferror(file);
    if (readable) takeSlotFileBytes(bytes, static_cast<int>(n));
    bool closed = std::fclose(file) == 0;
    // A short file fills the slots as far as it goes, without a word: the
    // slots it lacks are empty, which the previews show.
    if (!readable || !closed) reportProblem(ProblemKind::Disk, REASON_CANNOT_READ, SLOT_FILE_NAME);
  }
  for (int k = 0; k < SLOT_COUNT; ++k) drawSlotPreview(k);
}

void drawSlotPreview(int k) {
  const PatternSlot& s = patternSlots[k];
  hideCursor();
  fillRect(s.x, s.y, s.x + 64, s.y + 40, 0);
  drawFrame(s.x, s.y, s.x + 64, s.y + 40, FRAME_COLOUR);
  uint8_t colour = cellColour();
  for (int j = 0; j < 40; ++j)
    for (int w = 0; w < 4; ++w) {
      const uint8_t* p = s.cells + 2 * (4 * j + w);
      unsigned word = p[0] | (p[1] << 8);
      for (int bit = 0; bit < 16; ++bit)
        if (word & (0x8000u >> bit)) *screenPixel(s.x + 16 * w + bit, s.y + j) = colour;
    }
  showCursor();
}

int chooseSlot() {
  showCursor();
  int result = NoSlot;
  int hovered = -1;
  for (;;) {
    if (rightReleased) {
      rightReleased = 0;
      break;
    }
    int k = 0;
    while (k < SLOT_COUNT && !holdsPointer(k)) ++k;
    if (clickPending) {
      clickPending = 0;
      if (k < SLOT_COUNT) result = k;
      break;
    }
    // A slot stays highlighted when the pointer leaves every preview.
    if (k < SLOT_COUNT && k != hovered) {
      if (hovered >= 0) frame(hovered, FRAME_COLOUR);
      frame(k, HOVER_COLOUR);
      hovered = k;
    }
    platform::poll();
  }
  hideCursor();
  return result;
}

void releaseSlots() {
  for (PatternSlot& s : patternSlots) {
    std::free(s.cells);
    s.cells = nullptr;
  }
}

void saveSlots(int chosen) {
  static uint8_t mine[SLOT_FILE_BYTES], bytes[SLOT_FILE_BYTES];
  slotFileBytes(mine);
  releaseSlots();
  const int lock = lockFolder(".");
  // The file as it is now: another window may have stored a slot meanwhile.
  std::memcpy(bytes, mine, sizeof bytes);
  bool notRegular = false;
  if (std::FILE* file = openRegularFile(SLOT_FILE_NAME, &notRegular)) {
    const size_t n = std::fread(bytes, 1, sizeof bytes, file);
    // A short file keeps what this window read for the rest.
    if (std::ferror(file)) std::memcpy(bytes, mine, sizeof bytes);
    else if (n < sizeof bytes) std::memcpy(bytes + n, mine + n, sizeof bytes - n);
    std::fclose(file);
  }
  if (chosen >= 0 && chosen < SLOT_COUNT)
    std::memcpy(bytes + 2 + chosen * SLOT_BYTES, mine + 2 + chosen * SLOT_BYTES, SLOT_CELL_BYTES);
  // The old slot file stays until the new one is complete.
  WriteProblem problem = WriteProblem::None;
  const bool written = replaceFile(SLOT_FILE_NAME, bytes, sizeof bytes, true, nullptr, &problem);
  unlockFolder(lock);
  if (!written) reportProblem(ProblemKind::Disk, writeProblemReason(problem), SLOT_FILE_NAME);
}

void resetSlotStore() {
  releaseSlots();
  for (PatternSlot& s : patternSlots) s = {};
  slotStoreHeader = 0;
}
