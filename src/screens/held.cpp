#include "screens/held.h"

#include "state/report.h"

uint8_t* allocateOrQuit(size_t bytes) {
  auto* block = static_cast<uint8_t*>(std::malloc(bytes));
  if (!block) outOfMemory();
  return block;
}
