#include "input/cursor.h"

#include <algorithm>
#include <cstdlib>

#include "engine/blocks.h"
#include "gfx/layout.h"
#include "input/dispatch.h"
#include "input/input_layer.h"
#include "platform/platform.h"
#include "state/report.h"

const Image* cursorPicture = nullptr;
int16_t hotX = 0, hotY = 0;
uint8_t* saveUnder = nullptr;
int16_t saveUnderX = 0, saveUnderY = 0;
int16_t cursorDrawn = 0;
int16_t cursorHideCount = -1;
int16_t inCursorCode = 0;
int16_t inputActive = 0;
int16_t pointerX = 0, pointerY = 0;

namespace {

// Nothing of the cursor was on the screen when it was drawn, so nothing is put back.
bool saveUnderEmpty = true;

// Each cursor operation marks itself as running and puts back what it found.
struct CursorCode {
  int16_t saved;
  CursorCode() : saved(inCursorCode) { inCursorCode = 1; }
  ~CursorCode() { inCursorCode = saved; }
  CursorCode(const CursorCode&) = delete;
  CursorCode& operator=(const CursorCode&) = delete;
};

void putBackSaveUnder() {
  if (saveUnder && !saveUnderEmpty) drawImage(saveUnderX, saveUnderY, saveUnder);
}

// The limits let half of the cursor hang below the last row; that part is
// neither saved nor drawn.
void drawCursorAt(int sx, int sy) {
  int w = imageWidth(cursorPicture), h = imageHeight(cursorPicture);
  int vw = std::clamp(platform::SCREEN_WIDTH - sx, 0, w);
  int vh = std::clamp(platform::SCREEN_HEIGHT - sy, 0, h);
  saveUnderX = static_cast<int16_t>(sx);
  saveUnderY = static_cast<int16_t>(sy);
  saveUnderEmpty = vw == 0 || vh == 0;
  if (saveUnderEmpty) return;
  saveRect(sx, sy, vw, vh, saveUnder);
  if (vw == w && vh == h) {
    drawImageKeyed(sx, sy, cursorPicture, 0);
    return;
  }
  const uint8_t* source = cursorPicture + 4;
  for (int r = 0; r < vh; ++r)
    for (int c = 0; c < vw; ++c)
      if (uint8_t p = source[r * w + c]; p != 0) *screenPixel(sx + c, sy + r) = p;
}

}  // namespace

void resetCursor() {
  std::free(saveUnder);
  saveUnder = nullptr;
  saveUnderEmpty = true;
  cursorPicture = nullptr;
  hotX = hotY = 0;
  cursorDrawn = 0;
  cursorHideCount = -1;
  inCursorCode = 0;
  inputActive = 0;
  pointerX = pointerY = 0;
}

int cursorInit(const Image* picture, int hotSpotX, int hotSpotY) {
  inputActive = 1;
  installInput(dispatchInputEvent);
  pointerX = inputState.x;
  pointerY = inputState.y;
  cursorDrawn = 0;
  return setCursorPicture(picture, hotSpotX, hotSpotY);
}

void cursorShutdown() {
  if (cursorDrawn) {
    CursorCode mark;
    putBackSaveUnder();
    cursorDrawn = 0;
  }
  removeInput();
  inputActive = 0;
}

int setCursorPicture(const Image* picture, int hotSpotX, int hotSpotY) {
  bool wasDrawn = cursorDrawn != 0;
  if (wasDrawn) {
    CursorCode mark;
    putBackSaveUnder();
    cursorDrawn = 0;
  }
  std::free(saveUnder);
  saveUnder = static_cast<uint8_t*>(std::malloc(imageSize(picture)));
  if (!saveUnder) outOfMemory();
  saveUnderEmpty = true;
  cursorPicture = picture;
  hotX = static_cast<int16_t>(hotSpotX);
  hotY = static_cast<int16_t>(hotSpotY);
  if (wasDrawn) {
    // Drawn again where it was: the hide counter is not touched.
    CursorCode mark;
    drawCursorAt(std::max(0, pointerX - hotX), std::max(0, pointerY - hotY));
    cursorDrawn = 1;
  }
  return 1;
}

void setCursorLimits(int x0, int y0, int x1, int y1) {
  int w = cursorPicture ? imageWidth(cursorPicture) : 0;
  int h = cursorPicture ? imageHeight(cursorPicture) : 0;
  setPointerLimits(x0, y0, x1 - w, y1 - h);
  int x = std::max<int>(std::min<int>(pointerX, xmax), xmin);
  int y = std::max<int>(std::min<int>(pointerY, ymax), ymin);
  if (x != pointerX || y != pointerY) {
    pointerX = static_cast<int16_t>(x);
    pointerY = static_cast<int16_t>(y);
    setPointerPosition(x, y);
    if (cursorDrawn) redrawCursor();
  }
}

void showCursor() {
  int sx = std::max(0, pointerX - hotX);
  int sy = std::max(0, pointerY - hotY);
  if (!inputActive || cursorDrawn || !cursorPicture) return;
  CursorCode mark;
  if (cursorHideCount < 0) ++cursorHideCount;
  if (cursorHideCount != 0) return;
  drawCursorAt(sx, sy);
  cursorDrawn = 1;
}

void hideCursor() {
  if (!inputActive) return;
  CursorCode mark;
  int before = cursorHideCount;
  --cursorHideCount;
  if (before >= 0) {
    putBackSaveUnder();
    cursorDrawn = 0;
  }
}

void redrawCursor() {
  {
    CursorCode mark;
    putBackSaveUnder();
    cursorDrawn = 0;
  }
  showCursor();
}

int cursorOverlaps(int x, int y, int w, int h) {
  int cw = cursorPicture ? imageWidth(cursorPicture) : 0;
  int ch = cursorPicture ? imageHeight(cursorPicture) : 0;
  return pointerY <= y + h && pointerY >= y - ch && pointerX <= x + w && pointerX >= x - cw;
}

void hideCursorOverField() {
  if (inputState.x < layout::FIELD_X2 && inputState.y > 0 && inputState.y < layout::FIELD_Y2)
    hideCursor();
}

// Shows also when hideCursorOverField did not hide: a cursor that the caller
// had hidden once comes back, as the counter allows.
void showCursorAfterField() { showCursor(); }

void startCursor() {
  const Image* picture = pointerRecord.upImage;
  cursorInit(picture, 0, 0);
  int h = picture ? imageHeight(picture) : 0;
  setCursorLimits(0, 0, 320, h / 2 + 200);
}

void stopCursor() { cursorShutdown(); }
