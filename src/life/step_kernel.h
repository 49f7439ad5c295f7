// The step's inner loop as stepGeneration hands it out: one job (packed rows
// in, rows out, the rule), run by the portable kernel, the AVX2 one or the
// AVX-512 one.
// Internal to the engine; life/step.h says how the kernels compute.
#pragma once

#include <cstdint>

#include "life/field.h"

// The rule with every flag widened to 16 equal bits (0 or 0xFFFF), ready to be
// ANDed into cell words.
struct StepRule {
  uint16_t counted[8];  // neighbour positions 0..7
  uint16_t birth[9];
  uint16_t survival[9];
};

// What the rule lets the kernel leave out: Conway's Life has its own short
// rule test; with all eight positions counted no mask needs applying.
enum class RuleShape { Conway, AllNeighbours, Masked };

// One generation of a window, everything life/step.h says of a step but the
// exchange of the two references: cells outside the window carried over from
// cur to next, the wrap rows written into cur, the window's new cells into next.
struct KernelJob {
  uint16_t (*cur)[GRID_WORDS];   // read (and its wrap rows written)
  uint16_t (*next)[GRID_WORDS];  // written
  int words, rows, col, row;     // a window that lies in the grid
  // cur and next hold the same cells outside the window and its wrap rows, so
  // only the wrap rows need carrying over.
  bool outsideAgrees;
  bool reportChange;  // whether the kernel finds out if any cell changed
  RuleShape shape;
  StepRule rule;
};

// Each returns whether any cell of the window changed when the job asks
// (reportChange), otherwise true.
bool runKernelPortable(const KernelJob& job);
// Only where processorHasAvx2() / processorHasAvx512() says so.
bool runKernelAvx2(const KernelJob& job);
bool runKernelAvx512(const KernelJob& job);
bool processorHasAvx2();
bool processorHasAvx512();
