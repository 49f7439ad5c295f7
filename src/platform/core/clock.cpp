// The tick and frame clocks, the waits, and poll(): the one place where input
// reaches the program and frames reach the host.
#include <cstdlib>

#include <cstdio>
#include <string>

#include "platform/core/backend.h"
#include "platform/core/events.h"
#include "platform/platform.h"

namespace platform {
namespace {

uint64_t lastPresentedFrame = 0;
int waitDepth = 0;
void (*frameHandler)() = nullptr;

HostProblemHandler hostProblemHandler = nullptr;
std::string pendingReason, pendingFile;
bool problemPending = false;

void deliverHostProblem() {
  if (!problemPending || !hostProblemHandler) return;
  problemPending = false;
  // Taken first: the handler's own polls see nothing pending.
  const std::string reason = pendingReason, file = pendingFile;
  hostProblemHandler(reason.c_str(), file.c_str());
}

void pollOnce(bool idle) {
  const Backend& b = currentBackend();
  if (idle) b.idle();
  b.pump();
  uint64_t frame = frameAt(b.now());
  if (frame != lastPresentedFrame) {
    lastPresentedFrame = frame;
    b.present();
    latchDisplayStart();
    if (frameHandler) frameHandler();
  }
  // A handler runs "between two instructions" of the main flow: whatever it
  // waits for or polls is its own, not part of the wait it interrupted.
  int interruptedWaits = waitDepth;
  waitDepth = 0;
  deliverHostEvents();
  deliverHostProblem();
  waitDepth = interruptedWaits;
}

}  // namespace

uint64_t nowMicros() { return currentBackend().now(); }

// 1193182 / 65536 ticks a second. The products are taken in 128 bits: in 64
// they would overflow after 179 days, well before the counter's 32-bit wrap.
uint32_t biosTicks() {
  return static_cast<uint32_t>(static_cast<unsigned __int128>(nowMicros()) * 1193182u /
                               (65536ull * 1000000ull));
}

// The counter is 32 bits wide, so a tick number names one tick in every 2^32:
// the one nearest to now is meant. A wait for a tick beyond the wrap thus ends
// after the wrap instead of at once.
uint64_t tickStartMicros(uint32_t tick) {
  const unsigned __int128 perTick = 65536ull * 1000000ull;
  uint64_t nowTick =
      static_cast<uint64_t>(static_cast<unsigned __int128>(nowMicros()) * 1193182u / perTick);
  uint64_t full = (nowTick & ~0xFFFFFFFFull) | tick;
  if (full + 0x80000000ull < nowTick) full += 0x100000000ull;
  else if (full > nowTick + 0x80000000ull && full >= 0x100000000ull) full -= 0x100000000ull;
  return static_cast<uint64_t>((static_cast<unsigned __int128>(full) * perTick + 1193181u) /
                               1193182u);
}

void poll() { pollOnce(waitDepth == 0); }

void pollWorking() {
  if (const auto busy = currentBackend().busy) busy();
  pollOnce(false);
}

void setFrameHandler(void (*handler)()) { frameHandler = handler; }

void setHostProblemHandler(HostProblemHandler handler) { hostProblemHandler = handler; }

void reportHostProblem(const char* reason, const char* file) {
  // The terminal hears of it too: at the program's end no poll shows it.
  std::fprintf(stderr, "colony: %s: %s\n", file, reason);
  if (!hostProblemHandler) return;
  pendingReason = reason;
  pendingFile = file;
  problemPending = true;
}

void waitUntil(uint64_t deadlineMicros) {
  ++waitDepth;
  const Backend& b = currentBackend();
  do {
    if (b.now() < deadlineMicros) b.sleepUntil(deadlineMicros);
    pollOnce(false);
  } while (currentBackend().now() < deadlineMicros);
  --waitDepth;
}

void waitMillis(uint32_t ms) { waitUntil(nowMicros() + static_cast<uint64_t>(ms) * 1000); }

void waitRetrace() { waitUntil(nextFrameStart(nowMicros())); }

uint64_t nextFrameStart(uint64_t micros) { return frameStartMicros(frameAt(micros) + 1); }

bool clockIsReal() { return currentBackend().realTime; }

[[noreturn]] void exitProgram(int status) {
  currentBackend().shutdown(status);
  std::exit(status);
}

}  // namespace platform
