#include "ui/button.h"

#include <cstdlib>

#include "gfx/font.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "res/library.h"
#include "state/report.h"

namespace {

Image* loadPicture(const char* name) {
  int status = 0;
  uint8_t* picture = loadImageEntry(name, &status);
  if (status != LOAD_OK || !picture) {
    std::free(picture);
    outOfMemory();
  }
  return picture;
}

// A record whose picture was never loaded (the empty ids) draws nothing.
int drawPicture(const Button* button, const Image* picture) {
  if (!picture) return 1;
  if (cursorOverlaps(button->left, button->top, imageWidth(picture), imageHeight(picture)))
    hideCursor();
  drawImage(button->left, button->top, picture);
  // Shown also when it was not hidden here: a cursor that the caller hid once comes back.
  showCursor();
  return 1;
}

bool pointerInside(const Button* button) {
  return button->left <= pointerX && pointerX <= button->right && button->top <= pointerY &&
         pointerY <= button->bottom;
}

}  // namespace

void loadButton(Button* button, const char* name, int x, int y) {
  button->upImage = loadPicture(name);
  button->left = static_cast<int16_t>(x);
  button->top = static_cast<int16_t>(y);
  button->right = static_cast<int16_t>(x + imageWidth(button->upImage));
  button->bottom = static_cast<int16_t>(y + imageHeight(button->upImage));
}

void loadButtonDown(Button* button, const char* name) { button->downImage = loadPicture(name); }

void setButtonArea(Button* button, int x, int y, int w, int h) {
  button->left = static_cast<int16_t>(x);
  button->top = static_cast<int16_t>(y);
  button->right = static_cast<int16_t>(x + w);
  button->bottom = static_cast<int16_t>(y + h);
}

int drawButtonUp(const Button* button) { return drawPicture(button, button->upImage); }
int drawButtonDown(const Button* button) { return drawPicture(button, button->downImage); }

int buttonHit(const Button* button) {
  if (!pointerInside(button)) return 0;
  clickPending = 0;
  return 1;
}

int pointerInButton(const Button* button) { return pointerInside(button) ? 1 : 0; }

void saveScreenArea(Button* button, int x1, int y1, int x2, int y2) {
  hideCursor();
  button->left = static_cast<int16_t>(x1);
  button->top = static_cast<int16_t>(y1);
  button->right = static_cast<int16_t>(x2);
  button->bottom = static_cast<int16_t>(y2);
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  button->upImage = static_cast<Image*>(std::malloc(static_cast<size_t>(w) * h + 6));
  if (!button->upImage) outOfMemory();
  saveRect(x1, y1, w, h, button->upImage);
  showCursor();
}

void drawTextAt(int column, int row, const char* text, uint8_t foreground, uint8_t background) {
  hideCursor();
  drawText(8 * column, 8 * row, text, foreground, background);
  showCursor();
}

void releaseButton(Button* button) {
  std::free(button->upImage);
  std::free(button->downImage);
  button->upImage = nullptr;
  button->downImage = nullptr;
}
