// Input for tests and the scripted runner: each call queues one host event,
// delivered at the next poll().
#pragma once

#include <cstdint>

#include "platform/core/events.h"

namespace platform {

inline void injectMouseMove(int x, int y) {
  HostEvent e{HostEvent::MouseMove};
  e.x = x;
  e.y = y;
  pushHostEvent(e);
}

inline void injectMouseButton(int button, bool down) {
  HostEvent e{HostEvent::MouseButton};
  e.button = button;
  e.down = down;
  pushHostEvent(e);
}

inline void injectKey(uint8_t scan, bool extended, bool down, uint16_t biosCode) {
  HostEvent e{HostEvent::Key};
  e.scan = scan;
  e.extended = extended;
  e.down = down;
  e.biosCode = biosCode;
  pushHostEvent(e);
}

inline void injectClose() { pushHostEvent(HostEvent{HostEvent::Close}); }

inline void injectDrop(const std::string& path) {
  HostEvent e{HostEvent::Drop};
  e.path = path;
  pushHostEvent(e);
}

}  // namespace platform
