// How the window backend lets time pass. On the desktop the thread sleeps in
// SDL's event queue, so that input wakes it. In a browser the page must have
// its turn to deliver input, draw and play: the program's stack is set aside
// (Asyncify) until the time is up, and the browser's events wait in SDL's
// queue for the next pump.
#include <chrono>
#include <thread>

#include "platform/sdl/sdl_internal.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::sdl {

#ifdef __EMSCRIPTEN__

void sleepMicros(uint64_t us) { emscripten_sleep(static_cast<unsigned>((us + 999) / 1000)); }

bool waitForInput(uint64_t us) {
  sleepMicros(us);
  return true;
}

#else

void sleepMicros(uint64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); }

bool waitForInput(uint64_t us) {
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(us / 1000)) == 1;
}

#endif

}  // namespace platform::sdl
