#include "platform/core/backend.h"

namespace platform {
namespace {

uint64_t virtualNow = 0;

uint64_t virtualTime() { return virtualNow; }
void virtualSleepUntil(uint64_t deadline) { virtualClock::advanceTo(deadline); }
void virtualIdle() { virtualClock::advanceTo(virtualNow + 1000); }
void nothing() {}
void noWarp(int, int) {}
void noShutdown(int) {}

const Backend virtualBackend = {virtualTime, virtualSleepUntil, virtualIdle, nothing,   nothing,
                                noWarp,      nothing,           nothing,     noShutdown};
const Backend* active = &virtualBackend;

}  // namespace

bool vgaPresent = true;

void setBackend(const Backend* backend) { active = backend ? backend : &virtualBackend; }
const Backend& currentBackend() { return *active; }

namespace virtualClock {
uint64_t now() { return virtualNow; }
void advanceTo(uint64_t micros) {
  if (micros > virtualNow) virtualNow = micros;
}
void reset() { virtualNow = 0; }
}  // namespace virtualClock

// The frame clock runs at 70.086 Hz: frame k starts at k * 10^9 / 70086 us. The
// products are taken in 128 bits: in 64 they would overflow after eight years.
uint64_t frameStartMicros(uint64_t frame) {
  return static_cast<uint64_t>(static_cast<unsigned __int128>(frame) * 1000000000u / 70086u);
}

uint64_t frameAt(uint64_t micros) {
  uint64_t k = static_cast<uint64_t>(static_cast<unsigned __int128>(micros) * 70086u / 1000000000u);
  while (frameStartMicros(k + 1) <= micros) ++k;
  while (k > 0 && frameStartMicros(k) > micros) --k;
  return k;
}

}  // namespace platform
