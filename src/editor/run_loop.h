// The run: generation after generation until a click on the run button or a
// right click stops it, with colour cycling, the speed pause, idling while the
// field is stable, and the field put back as it was when the run ends.
#pragma once

#include <cstdint>

#include "life/field.h"

// The whole grid as a packed block.
inline constexpr int RUN_SNAPSHOT_BYTES = 2 * GRID_WORDS * LARGEST_FIELD.rows;

extern uint8_t* runSnapshot;

void runLoop();
void snapshotField();
void restoreSnapshot();
// No snapshot held.
void resetRunLoop();
