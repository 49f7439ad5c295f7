// The SDL backend's clock and its hand-over to the program: real time from a
// steady clock, waits that sleep in the event queue until their deadline, the
// next frame or the next input, and polls that never spin.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/adlib/driver.h"
#include "platform/core/backend.h"
#include "platform/gif/screen_recorder.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_runner.h"

namespace platform::sdl {
namespace {

const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
uint64_t lastIdle = 0;
// A busy loop that changed nothing on the screen and saw no input for this
// long sleeps from frame to frame (waking at once for input) instead of
// polling every millisecond.
constexpr uint64_t QUIET_MICROS = 250000;
bool running = false;

void shutdown(int) {
  if (!running) return;
  running = false;
  stopScreenRecording();
  closeAudio();
  reportAudioStats();
  closeWindow();
  SDL_Quit();
}

// SDL turns a termination into the window's close, which ends the program
// through its quit path (a recording written whole, the step files gone); a
// hang-up (the terminal closed) is passed on as a termination, since SDL's
// handler acts on that one alone. A hang-up that is ignored (nohup) stays so.
#ifdef SIGHUP
void terminateOnHangUp(int) { std::raise(SIGTERM); }
#endif

void hangUpAsTermination() {
#ifdef SIGHUP
  struct sigaction hangUp {};
  if (sigaction(SIGHUP, nullptr, &hangUp) != 0 || hangUp.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = terminateOnHangUp;
  sigemptyset(&action.sa_mask);
  sigaction(SIGHUP, &action, nullptr);
#endif
}

// With no display server answering, SDL settles on a driver that draws
// nowhere: the program would play its music with no window to see or close.
// Those drivers are taken only when the user names them in SDL_VIDEODRIVER.
bool onVisibleDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && std::strstr(asked, driver) != nullptr;
}

const Backend windowBackend = {
    now,         sleepUntil, idle,          pumpEvents,     presentFrame, warpPointer, lockAudio,
    unlockAudio, shutdown,   readClipboard, writeClipboard, true,         yieldToHost};

}  // namespace

uint64_t now() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - started)
                                   .count());
}

void sleepUntil(uint64_t deadline) {
  const uint64_t t = now();
  if (t >= deadline) return;
  // Wake for the next frame too: the core presents at frame boundaries.
  const uint64_t wake = std::min(deadline, frameStartMicros(frameAt(t) + 1));
  const uint64_t remaining = wake - t;
  if (remaining >= 2000) {
    // Returns early when input arrives; the rest is slept on the next call.
    if (waitForInput(remaining - 1000)) inputMayWait = true;
  } else {
    sleepMicros(remaining);
  }
}

uint64_t lastActivity = 0;

// A poll outside any wait: the program's busy loops (a panel waiting for a
// click, the run loop at full speed). A millisecond passes between two of them
// at the least, as on the headless clock, so a working loop keeps its pace
// and costs little; a loop that only waits for the user costs next to nothing.
void idle() {
  const uint64_t t = now();
  if (t - lastActivity > QUIET_MICROS) waitQuietly(t);
  else if (t < lastIdle + 1000) sleepMicros(lastIdle + 1000 - t);
  lastIdle = now();
}

int runWindowed(int argc, char** argv, ProgramMain program) {
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "colony: cannot start the display: %s\n", SDL_GetError());
    return 1;
  }
  if (!onVisibleDisplay()) {
    std::fprintf(stderr,
                 "colony: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset or "
                 "their server did not answer)\n");
    SDL_Quit();
    return 1;
  }
  if (!openWindow()) {
    std::fprintf(stderr, "colony: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  adlib::setCardPresent(openAudio());
  hangUpAsTermination();
  running = true;
  setBackend(&windowBackend);
  int status = program(argc, argv);
  exitProgram(status);
}

}  // namespace platform::sdl
