// Host input as the backends hand it to the core: pointer moves and buttons in
// screen pixels, keys as PC scan codes with their BIOS code, the window's
// close and files dropped on it. poll() turns them into mouse-driver events, keyboard-hook bytes or
// BIOS keys.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct HostEvent {
  enum Kind : uint8_t { MouseMove, MouseButton, Key, Close, Drop } kind;
  int x = 0, y = 0;       // MouseMove: the pointer's screen pixel
  int button = 0;         // MouseButton: 0 left, 1 right, 2 middle
  bool down = false;      // MouseButton, Key
  uint8_t scan = 0;       // Key: set-1 make code (without bit 7)
  bool extended = false;  // Key: a grey key, sent after 0xE0
  uint16_t biosCode = 0;  // Key: what the BIOS service would deliver (scan << 8 | character)
  std::string path;       // Drop: the dropped file
};

void pushHostEvent(const HostEvent& event);
bool hostEventsQueued();
// Delivers every queued event; returns how many.
int deliverHostEvents();
// Drops queued events, driver and keyboard state (tests).
void resetInput();

// The pointer position that the mouse driver holds.
int mouseDriverX();
int mouseDriverY();

}  // namespace platform
