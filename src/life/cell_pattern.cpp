#include "life/cell_pattern.h"

std::string oversizeReason(long long width, long long height) {
  if (width <= MAX_PATTERN_WIDTH && height <= MAX_PATTERN_HEIGHT) return {};
  return "pattern is " + std::to_string(width) + "x" + std::to_string(height) +
         " cells, larger than the " + std::to_string(MAX_PATTERN_WIDTH) + "x" +
         std::to_string(MAX_PATTERN_HEIGHT) + " field";
}
