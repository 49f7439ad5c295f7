// The seam between the platform core and a host backend (the SDL window or the
// headless runner). The core keeps the machine's state; a backend supplies time,
// host input, presentation and audio. Until a backend is set, the core runs on
// a virtual clock with no input, which is what the unit tests use.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct Backend {
  uint64_t (*now)();                      // microseconds since start
  void (*sleepUntil)(uint64_t deadline);  // waits until the deadline or until input may be due
  void (*idle)();                         // a poll outside any wait
  void (*pump)();                         // moves host input into the queue (pushHostEvent)
  void (*present)();                      // a frame boundary has passed
  void (*warpPointer)(int x, int y);      // the program moved the mouse pointer
  void (*lockAudio)();                    // guards what the audio thread reads
  void (*unlockAudio)();
  void (*shutdown)(int status);  // the process is about to end
  // The host's clipboard; nullptr: the core keeps a text of its own (the
  // headless runner's, and the tests').
  bool (*readClipboard)(std::string* text);
  bool (*writeClipboard)(const std::string& text);
  // Time passes while the program computes (a real clock), rather than only
  // in polls and waits (the virtual clocks).
  bool realTime;
  // A poll of a loop that is working (platform::pollWorking): the host's turn
  // without a rest; nullptr: nothing to do.
  void (*busy)();
};

// The backend stays in force until the next call; nullptr restores the virtual one.
void setBackend(const Backend* backend);
const Backend& currentBackend();

// The virtual clock that the default backend runs on; the headless runner uses it too.
namespace virtualClock {
uint64_t now();
void advanceTo(uint64_t micros);  // never goes back
void reset();                     // back to 0 (tests)
}  // namespace virtualClock

// Whether the display answers the VGA query (tests switch it off).
extern bool vgaPresent;

// Start of frame k of the frame clock, and the frame that holds time t.
uint64_t frameStartMicros(uint64_t frame);
uint64_t frameAt(uint64_t micros);

}  // namespace platform
