// How the window backend lets time pass. On the desktop the thread sleeps in
// SDL's event queue, so that input wakes it. In a browser the page must have
// its turn to deliver input, draw and play: the program's stack is set aside
// (Asyncify) until the time is up or the page saw input, and the browser's
// events wait in SDL's queue for the next pump.
#include <chrono>
#include <thread>

#include "platform/core/backend.h"
#include "platform/sdl/sdl_internal.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Resumes the program after ms milliseconds, or in the task after the page's
// next input event (web/colony-pre.js calls Module.colonyWake), once SDL's
// own handlers have queued it.
// The body is JavaScript, kept from the formatter.
// clang-format off
EM_JS(void, colonyWaitForInput, (int ms), {
  Asyncify.handleSleep(function(wakeUp) {
    var woken = false;
    function wake() {
      if (woken) return;
      woken = true;
      Module['colonyWake'] = null;
      wakeUp();
    }
    var timer = setTimeout(wake, ms);
    Module['colonyWake'] = function() {
      clearTimeout(timer);
      timer = setTimeout(wake, 0);
    };
  });
});

// Resumes the program in the page's next task: a message to itself, which
// unlike a timer is not held back to the next few milliseconds.
EM_JS(void, colonyYield, (), {
  Asyncify.handleSleep(function(wakeUp) {
    var channel = new MessageChannel();
    channel.port1.onmessage = function() { wakeUp(); };
    channel.port2.postMessage(0);
  });
});
// clang-format on
#endif

namespace platform::sdl {

#ifdef __EMSCRIPTEN__

namespace {
// Each wake of a page costs far more than a thread's. A loop that waits for
// the user waits on flags that only input sets, and every input event of the
// page wakes it at once, so it wakes once a second besides.
constexpr uint64_t QUIET_WAKE_MICROS = 1000000;
}  // namespace

void sleepMicros(uint64_t us) { emscripten_sleep(static_cast<unsigned>((us + 999) / 1000)); }

bool waitForInput(uint64_t us) {
  colonyWaitForInput(static_cast<int>((us + 999) / 1000));
  return true;
}

void waitQuietly(uint64_t) {
  waitForInput(QUIET_WAKE_MICROS);
  inputMayWait = true;
}

void yieldToHost() { colonyYield(); }

#else

void sleepMicros(uint64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); }

bool waitForInput(uint64_t us) {
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(us / 1000)) == 1;
}

void waitQuietly(uint64_t t) { sleepUntil(frameStartMicros(frameAt(t) + 1)); }

void yieldToHost() {}

#endif

}  // namespace platform::sdl
