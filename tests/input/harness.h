// Test support shared by the input, ui and editor tests: a backend on the
// virtual clock that hands over one host event per poll, each due a little
// more than a frame after the one before (as the headless runner spaces its
// input), and a reset of everything the editor keeps in globals.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "editor/editor_screen.h"
#include "engine/display.h"
#include "gfx/screen.h"
#include "input/cursor.h"
#include "input/dispatch.h"
#include "input/keyboard.h"
#include "life/field.h"
#include "music/music.h"
#include "platform/core/backend.h"
#include "platform/core/events.h"
#include "platform/platform.h"
#include "shell/program_state.h"
#include "state/state.h"

namespace harness {

struct Timed {
  uint64_t due;
  platform::HostEvent event;
};

inline std::deque<Timed> pending;
inline uint64_t nextDue = 0;

// A test that waits for input that never comes would otherwise spin for ever.
inline constexpr uint64_t VIRTUAL_TIME_LIMIT = 3600ull * 1000000ull;

inline uint64_t now() { return platform::virtualClock::now(); }
inline void checkLimit() {
  if (now() > VIRTUAL_TIME_LIMIT) {
    std::fputs(
        "harness: an hour of virtual time passed; the test waits for input that never comes\n",
        stderr);
    std::abort();
  }
}
inline void pump() {
  if (!pending.empty() && now() >= pending.front().due) {
    platform::pushHostEvent(pending.front().event);
    pending.pop_front();
  }
}
inline void sleepUntil(uint64_t deadline) {
  uint64_t t = deadline;
  if (!pending.empty() && pending.front().due < t) t = pending.front().due;
  platform::virtualClock::advanceTo(t);
  checkLimit();
}
// Called at every busy poll, to look at the screen while the code under test waits.
inline void (*probe)() = nullptr;
inline void idle() {
  platform::virtualClock::advanceTo(now() + 1000);
  checkLimit();
  if (probe) probe();
}
// A working loop's poll (a free run): no time passes, the probe looks too.
inline void busy() {
  if (probe) probe();
}
inline void nothing() {}
inline void noWarp(int, int) {}
inline void noShutdown(int) {}

inline const platform::Backend backend = {now,     sleepUntil, idle,    pump,       nothing,
                                          noWarp,  nothing,    nothing, noShutdown, nullptr,
                                          nullptr, false,      busy};

inline constexpr uint64_t EVENT_GAP_MICROS = 15000;

inline void queue(const platform::HostEvent& e) {
  if (nextDue < now()) nextDue = now();
  nextDue += EVENT_GAP_MICROS;
  pending.push_back({nextDue, e});
}
// The next queued event comes ms later than it would.
inline void wait(uint64_t ms) {
  if (nextDue < now()) nextDue = now();
  nextDue += ms * 1000;
}
inline void move(int x, int y) {
  platform::HostEvent e{platform::HostEvent::MouseMove};
  e.x = x;
  e.y = y;
  queue(e);
}
inline void button(int which, bool down) {
  platform::HostEvent e{platform::HostEvent::MouseButton};
  e.button = which;
  e.down = down;
  queue(e);
}
inline void click(int x, int y, int which = 0) {
  move(x, y);
  button(which, true);
  button(which, false);
}
inline void key(uint8_t scan, bool down, bool extended = false, uint16_t bios = 0) {
  platform::HostEvent e{platform::HostEvent::Key};
  e.scan = scan;
  e.down = down;
  e.extended = extended;
  e.biosCode = bios;
  queue(e);
}
inline void press(uint8_t scan, bool extended = false, uint16_t bios = 0) {
  key(scan, true, extended, bios);
  key(scan, false, extended, bios);
}
// Polls until every queued event has been delivered.
inline void drain() {
  while (!pending.empty() || platform::hostEventsQueued()) platform::poll();
}

// A w by h picture: colour c everywhere except a transparent (0) top-left pixel.
inline std::vector<uint8_t> picture(int w, int h, uint8_t c, bool keyedCorner = true) {
  std::vector<uint8_t> p(4 + static_cast<size_t>(w) * h, c);
  p[0] = static_cast<uint8_t>((w - 1) & 0xFF);
  p[1] = static_cast<uint8_t>((w - 1) >> 8);
  p[2] = static_cast<uint8_t>((h - 1) & 0xFF);
  p[3] = static_cast<uint8_t>((h - 1) >> 8);
  if (keyedCorner) p[4] = 0;
  return p;
}

// A fresh machine in mode 13h and the editor's globals at their start values.
inline void resetAll() {
  platform::setBackend(&backend);
  platform::virtualClock::reset();
  platform::resetInput();
  pending.clear();
  nextDue = 0;
  probe = nullptr;
  resetProgramState();
  enterGraphicsMode();
  std::memset(platform::videoMemory, 0, sizeof platform::videoMemory);
}

inline uint8_t pixel(int x, int y) { return platform::videoMemory[y * 320 + x]; }

}  // namespace harness
