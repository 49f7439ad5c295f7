#include "input/input_layer.h"

#include <algorithm>
#include <atomic>

#include "input/keyboard.h"
#include "platform/platform.h"

InputState inputState = {};

int16_t mousePresent = 0;
int16_t screenWidth = 320, screenHeight = 200;
int16_t xmin = 0, ymin = 0, xmax = 320, ymax = 200;

namespace {

std::atomic<uint8_t> inputBusy{0};
InputCallback callback = nullptr;

// The screen size follows the video mode; modes the program never uses leave
// it as it was.
void findScreenSize() {
  switch (platform::getVideoMode()) {
    case 0x0D:
    case 0x13:
      screenWidth = 320;
      screenHeight = 200;
      break;
    case 0x10:
      screenWidth = 640;
      screenHeight = 350;
      break;
    case 0x12:
      screenWidth = 640;
      screenHeight = 480;
      break;
    default: break;
  }
}

void passLimitsToDriver() {
  if (!mousePresent) return;
  platform::mouseSetRangeX(xmin, xmax);
  platform::mouseSetRangeY(ymin, ymax);
}

}  // namespace

bool takeInputBusy() { return inputBusy.exchange(1) == 0; }
void releaseInputBusy() { inputBusy.store(0); }
InputCallback inputCallback() { return callback; }

int installInput(InputCallback cb) {
  callback = cb;
  int answer = platform::mouseReset();
  mousePresent = answer != 0 ? 1 : 0;
  if (mousePresent) {
    platform::mouseSetHandler(0x7F, mouseEventHandler);
    platform::mouseHideCursor();
  }
  findScreenSize();
  xmin = 0;
  ymin = 0;
  xmax = screenWidth;
  ymax = screenHeight;
  passLimitsToDriver();
  setPointerPosition(screenWidth / 2, screenHeight / 2);
  platform::setKeyboardHook(keyboardInterruptHandler);
  return answer;
}

void removeInput() {
  if (mousePresent) platform::mouseSetHandler(0, nullptr);
  platform::setKeyboardHook(nullptr);
}

void setPointerPosition(int x, int y) {
  x = std::clamp<int>(x, xmin, xmax);
  y = std::clamp<int>(y, ymin, ymax);
  inputState.x = static_cast<int16_t>(x);
  inputState.y = static_cast<int16_t>(y);
  if (mousePresent) platform::mouseSetPosition(x, y);
}

void getPointerPosition(int& x, int& y) {
  x = inputState.x;
  y = inputState.y;
}

void setPointerLimits(int x0, int y0, int x1, int y1) {
  xmin = static_cast<int16_t>(std::max(x0, 0));
  xmax = static_cast<int16_t>(std::min<int>(x1, screenWidth));
  ymin = static_cast<int16_t>(std::max(y0, 0));
  ymax = static_cast<int16_t>(std::min<int>(y1, screenHeight));
  int oldX = inputState.x, oldY = inputState.y;
  // An inverted range (a maximum below the minimum) clamps to the minimum.
  int x = std::max<int>(std::min<int>(oldX, xmax), xmin);
  int y = std::max<int>(std::min<int>(oldY, ymax), ymin);
  inputState.x = static_cast<int16_t>(x);
  inputState.y = static_cast<int16_t>(y);
  inputState.dx = static_cast<int16_t>(x - oldX);
  inputState.dy = static_cast<int16_t>(y - oldY);
  passLimitsToDriver();
}

void mouseEventHandler(int mask, int /*buttons*/, int x, int y, int /*dx*/, int /*dy*/) {
  if (!takeInputBusy()) return;  // the keyboard hook holds the flag: the event is lost
  switch (mask) {
    case EV_MOVE: {
      int oldX = inputState.x, oldY = inputState.y;
      inputState.x = static_cast<int16_t>(x);
      inputState.y = static_cast<int16_t>(y);
      inputState.dx = static_cast<int16_t>(x - oldX);
      inputState.dy = static_cast<int16_t>(y - oldY);
      break;
    }
    case EV_LEFT_DOWN: inputState.leftDown = 1; break;
    case EV_LEFT_UP: inputState.leftDown = 0; break;
    case EV_RIGHT_DOWN: inputState.rightDown = 1; break;
    case EV_RIGHT_UP: inputState.rightDown = 0; break;
    case EV_MID_DOWN: inputState.middleDown = 1; break;
    case EV_MID_UP: inputState.middleDown = 0; break;
    default: break;  // several bits at once: the record stays as it is
  }
  if (callback) callback(mask, &inputState);
  releaseInputBusy();
}

void resetInputLayer() {
  inputState = {};
  mousePresent = 0;
  screenWidth = 320;
  screenHeight = 200;
  xmin = ymin = 0;
  xmax = 320;
  ymax = 200;
  inputBusy = 0;
  callback = nullptr;
}
