#include "state/fatal.h"

#include "platform/platform.h"

namespace {

FatalHandler outOfMemoryHandler = nullptr;

}  // namespace

void setOutOfMemoryHandler(FatalHandler handler) { outOfMemoryHandler = handler; }

void outOfMemory() {
  if (outOfMemoryHandler) outOfMemoryHandler();
  platform::exitProgram(1);
}
