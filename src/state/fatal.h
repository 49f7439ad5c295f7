// The seam through which any layer ends the program on a failed allocation:
// the OUT OF MEMORY screen and the orderly end belong to the top of the
// program, which installs them at start-up. Until then the process ends with
// status 1 and nothing drawn.
#pragma once

// Called by outOfMemory; it does not return.
using FatalHandler = void (*)();

void setOutOfMemoryHandler(FatalHandler handler);

// The end of every allocation or load that failed.
[[noreturn]] void outOfMemory();
