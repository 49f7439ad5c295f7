// The mouse driver, the keyboard controller and the BIOS keyboard buffer, fed
// from the queue of host events at poll points.
#include "platform/core/events.h"

#include <algorithm>
#include <deque>

#include "platform/core/backend.h"
#include "platform/platform.h"

namespace platform {
namespace {

std::deque<HostEvent> queue;

struct MouseDriver {
  int x = 0, y = 0;
  int minX = 0, maxX = SCREEN_WIDTH - 1, minY = 0, maxY = SCREEN_HEIGHT - 1;
  int buttons = 0;
  int mask = 0;
  MouseHandler handler = nullptr;
} mouse;

KeyboardHook hook = nullptr;

// The BIOS keeps a ring of 15 keys; a key typed into a full buffer is lost.
std::deque<uint16_t> biosBuffer;
constexpr size_t BIOS_BUFFER_KEYS = 15;

void (*closeHandler)() = nullptr;
DropHandler dropHandler = nullptr;

void callMouse(int eventMask, int dx, int dy) {
  if (mouse.handler && (mouse.mask & eventMask))
    mouse.handler(eventMask, mouse.buttons, mouse.x, mouse.y, dx, dy);
}

void deliver(const HostEvent& e) {
  switch (e.kind) {
    case HostEvent::MouseMove: {
      int nx = std::clamp(e.x, mouse.minX, mouse.maxX);
      int ny = std::clamp(e.y, mouse.minY, mouse.maxY);
      if (nx == mouse.x && ny == mouse.y) return;
      int dx = nx - mouse.x, dy = ny - mouse.y;
      mouse.x = nx;
      mouse.y = ny;
      callMouse(MOUSE_MOVE, dx, dy);
      return;
    }
    case HostEvent::MouseButton: {
      static const int bits[3] = {1, 2, 4};
      static const int downMasks[3] = {MOUSE_LEFT_DOWN, MOUSE_RIGHT_DOWN, MOUSE_MID_DOWN};
      static const int upMasks[3] = {MOUSE_LEFT_UP, MOUSE_RIGHT_UP, MOUSE_MID_UP};
      int b = std::clamp(e.button, 0, 2);
      bool held = mouse.buttons & bits[b];
      if (held == e.down) return;
      mouse.buttons ^= bits[b];
      callMouse(e.down ? downMasks[b] : upMasks[b], 0, 0);
      return;
    }
    case HostEvent::Key:
      if (hook) {
        // Text that no key of the keyboard types (scan code 0) exists only
        // for the BIOS service.
        if (e.scan == 0) return;
        if (e.extended) hook(0xE0);
        hook(static_cast<uint8_t>((e.scan & 0x7F) | (e.down ? 0 : 0x80)));
      } else if (e.down && e.biosCode != 0 && biosBuffer.size() < BIOS_BUFFER_KEYS) {
        biosBuffer.push_back(e.biosCode);
      }
      return;
    case HostEvent::Close:
      if (closeHandler) closeHandler();
      else exitProgram(1);
      return;
    case HostEvent::Drop:
      if (dropHandler) dropHandler(e.path.c_str());
      return;
  }
}

}  // namespace

void pushHostEvent(const HostEvent& event) { queue.push_back(event); }
bool hostEventsQueued() { return !queue.empty(); }

int deliverHostEvents() {
  int n = 0;
  // Handlers may wait and poll themselves; each event leaves the queue before
  // it is delivered so that a nested poll goes on with the next one.
  while (!queue.empty()) {
    HostEvent e = queue.front();
    queue.pop_front();
    deliver(e);
    ++n;
  }
  return n;
}

void resetInput() {
  queue.clear();
  biosBuffer.clear();
  mouse = MouseDriver{};
  hook = nullptr;
}

int mouseDriverX() { return mouse.x; }
int mouseDriverY() { return mouse.y; }

int mouseReset() {
  // The reset removes the handler, restores the default range and centres the pointer.
  mouse = MouseDriver{};
  mouse.x = (mouse.maxX + 1) / 2;
  mouse.y = (mouse.maxY + 1) / 2;
  return 0xFFFF;
}

void mouseHideCursor() {}

void mouseSetPosition(int x, int y) {
  mouse.x = std::clamp(x, mouse.minX, mouse.maxX);
  mouse.y = std::clamp(y, mouse.minY, mouse.maxY);
  currentBackend().warpPointer(mouse.x, mouse.y);
}

void mouseSetRangeX(int min, int max) {
  mouse.minX = std::min(min, max);
  mouse.maxX = std::max(min, max);
  mouse.x = std::clamp(mouse.x, mouse.minX, mouse.maxX);
}

void mouseSetRangeY(int min, int max) {
  mouse.minY = std::min(min, max);
  mouse.maxY = std::max(min, max);
  mouse.y = std::clamp(mouse.y, mouse.minY, mouse.maxY);
}

void mouseSetHandler(int mask, MouseHandler handler) {
  mouse.mask = mask;
  mouse.handler = mask ? handler : nullptr;
}

void setKeyboardHook(KeyboardHook h) { hook = h; }
KeyboardHook keyboardHook() { return hook; }

bool biosKeyAvailable() {
  poll();
  return !biosBuffer.empty();
}

uint16_t biosReadKey() {
  while (biosBuffer.empty()) {
    // Sleep until input may be due rather than spinning.
    waitUntil(nowMicros() + 10000);
  }
  uint16_t k = biosBuffer.front();
  biosBuffer.pop_front();
  return k;
}

void setCloseHandler(void (*handler)()) { closeHandler = handler; }
void setDropHandler(DropHandler handler) { dropHandler = handler; }

}  // namespace platform
