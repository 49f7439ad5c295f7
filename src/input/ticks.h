// The busy wait in BIOS clock ticks (about 18.2 a second) that every delay given
// in ticks uses.
#pragma once

#include <cstdint>

// Returns 1 once n ticks have passed since the call; n <= 0 returns at once.
int waitTicks(int n);
