#include "input/ticks.h"

#include "platform/platform.h"

int waitTicks(int n) {
  if (n <= 0) return 1;
  // The difference is taken as a signed 32-bit value, so a wrap of the counter
  // (the midnight rollover of the real BIOS) does not end or stretch the wait.
  uint32_t start = platform::biosTicks();
  while (static_cast<int32_t>(platform::biosTicks() - start) < n) {
    platform::waitUntil(platform::tickStartMicros(start + static_cast<uint32_t>(n)));
  }
  return 1;
}
