#include "input/keyboard.h"

#include "input/input_layer.h"

uint8_t lastPointerKey = 0;
uint8_t pointerStep = 1;
// Scan code 0 never comes from the keyboard, so there is no middle-button key.
uint8_t leftButtonKey = 57, middleButtonKey = 0, rightButtonKey = 1;
int16_t keyboardPointer = 1;
int16_t ctrlHeld = 0;
int16_t shiftHeld = 0;

namespace {

constexpr int CTRL_KEY = 0x1D, LEFT_SHIFT_KEY = 0x2A, RIGHT_SHIFT_KEY = 0x36;

bool e0Flag = false;
bool e1State = false;
int e1Count = 0;

bool isPointerKey(int k) {
  switch (k) {
    case 71:
    case 72:
    case 73:
    case 75:
    case 76:
    case 77:
    case 79:
    case 80:
    case 81: return true;
    default: return false;
  }
}

// One axis moves by the step only when the whole step stays inside the limits;
// otherwise it does not move at all, so the pointer may stop short of an edge.
int16_t stepAxis(int16_t& coordinate, int direction, int step, int low, int high) {
  if (direction < 0 && coordinate - step >= low) {
    coordinate = static_cast<int16_t>(coordinate - step);
    return static_cast<int16_t>(-step);
  }
  if (direction > 0 && coordinate + step <= high) {
    coordinate = static_cast<int16_t>(coordinate + step);
    return static_cast<int16_t>(step);
  }
  return 0;
}

// The pointer-key and button-key path; returns the event mask (0: none).
int pointerKey(int k, bool release) {
  inputState.dx = 0;
  inputState.dy = 0;
  if (release) {
    int event = 0;
    if (k == leftButtonKey && inputState.leftDown == 1) {
      inputState.leftDown = 0;
      event = EV_LEFT_UP;
    } else if (k == middleButtonKey && inputState.middleDown == 1) {
      inputState.middleDown = 0;
      event = EV_MID_UP;
    } else if (k == rightButtonKey && inputState.rightDown == 1) {
      inputState.rightDown = 0;
      event = EV_RIGHT_UP;
    }
    if (k == lastPointerKey) pointerStep = 1;
    return event;
  }

  if (k == lastPointerKey) {
    if (pointerStep < POINTER_STEP_MAX) ++pointerStep;
  } else {
    pointerStep = 1;
  }
  int event = EV_MOVE;
  int h = 0, v = 0;
  switch (k) {
    case 71:
      h = -1;
      v = -1;
      break;
    case 72: v = -1; break;
    case 73:
      h = 1;
      v = -1;
      break;
    case 75: h = -1; break;
    case 77: h = 1; break;
    case 79:
      h = -1;
      v = 1;
      break;
    case 80: v = 1; break;
    case 81:
      h = 1;
      v = 1;
      break;
    default:
      if (k == leftButtonKey && inputState.leftDown == 0) {
        inputState.leftDown = 1;
        event = EV_LEFT_DOWN;
      } else if (k == middleButtonKey && inputState.middleDown == 0) {
        inputState.middleDown = 1;
        event = EV_MID_DOWN;
      } else if (k == rightButtonKey && inputState.rightDown == 0) {
        inputState.rightDown = 1;
        event = EV_RIGHT_DOWN;
      }
      break;  // keypad 5 and a repeated button key: a move without movement
  }
  if (h != 0) inputState.dx = stepAxis(inputState.x, h, pointerStep, xmin, xmax);
  if (v != 0) inputState.dy = stepAxis(inputState.y, v, pointerStep, ymin, ymax);
  lastPointerKey = static_cast<uint8_t>(k);
  return event;
}

}  // namespace

void resetKeyboardHook() {
  e0Flag = false;
  e1State = false;
  e1Count = 0;
  lastPointerKey = 0;
  pointerStep = 1;
  ctrlHeld = 0;
  shiftHeld = 0;
}

void keyboardInterruptHandler(uint8_t scanByte) {
  int event = 0;
  bool tookBusy = false;

  // The E0 prefix only has to be consumed: the grey cursor keys then act as
  // the keypad keys whose codes they send.
  if (e0Flag) e0Flag = false;
  if (e1State) {
    if (e1Count < 2) {
      ++e1Count;
      return;
    }
    e1State = false;
  }
  if (scanByte == 0xE0) {
    e0Flag = true;
    return;
  }
  if (scanByte == 0xE1) {
    e1State = true;
    e1Count = 0;
  }

  bool release = (scanByte & 0x80) != 0;
  int k = scanByte & 0x7F;
  if (k == CTRL_KEY) ctrlHeld = release ? 0 : 1;  // the right Ctrl sends the same code after 0xE0
  if (k == LEFT_SHIFT_KEY || k == RIGHT_SHIFT_KEY) shiftHeld = release ? 0 : 1;
  bool buttonKey = k == leftButtonKey || k == middleButtonKey || k == rightButtonKey;
  if (keyboardPointer == 1 && (isPointerKey(k) || buttonKey)) {
    if (!takeInputBusy()) return;  // the mouse handler holds the flag: the byte is dropped
    tookBusy = true;
    event = pointerKey(k, release);
  } else if (!release) {
    inputState.key = static_cast<int16_t>(k);
    event = EV_KEY;
  }

  if (event != 0) {
    // The moves are already in dx and dy; this also moves the driver's pointer.
    if (event == EV_MOVE) setPointerPosition(inputState.x, inputState.y);
    if (InputCallback cb = inputCallback()) cb(event, &inputState);
  }
  if (tookBusy) releaseInputBusy();
}
