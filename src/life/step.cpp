/*
 * Runs one generation: the rule's flags become masks and a shape, the window and both grids go
 * into a KernelJob, and the chosen kernel fills the other grid before the two references are
 * exchanged. The requested path and the prepared rule persist between calls, while the grids and
 * the window they agree outside of live in cellField. Both public step functions share one routine
 * and differ only in asking for change reports.
 */
#include "life/step.h"

#include <cstring>

#include "life/field.h"
#include "life/step_kernel.h"

namespace {

StepPath requestedPath = StepPath::Automatic;

uint16_t widened(uint8_t flag) { return flag != 0 ? 0xFFFF : 0; }

// The flags of the last step as they were given, and the rule made from them:
// a run steps under the same flags thousands of times a second.
struct PreparedRule {
  // Without this, a rule with all flags zero would match the zeroed start state and run as Conway,
  // the shape whose value is 0.
  bool made;
  uint8_t flags[26];
  StepRule rule;
  RuleShape shape;
};
PreparedRule prepared = {};

void prepareRule(const LifeRule& r) {
  const uint8_t* neighbours = r.neighbours;
  const uint8_t* birth = r.birth;
  const uint8_t* survival = r.survival;
  uint8_t flags[26];
  std::memcpy(flags, neighbours, 8);
  std::memcpy(flags + 8, birth, 9);
  std::memcpy(flags + 17, survival, 9);
  if (prepared.made && std::memcmp(flags, prepared.flags, sizeof flags) == 0) return;
  prepared.made = true;
  std::memcpy(prepared.flags, flags, sizeof flags);
  bool allCounted = true;
  for (int p = 0; p < 8; ++p) {
    prepared.rule.counted[p] = widened(neighbours[p]);
    allCounted = allCounted && neighbours[p] != 0;
  }
  bool conway = allCounted;
  for (int n = 0; n <= 8; ++n) {
    prepared.rule.birth[n] = widened(birth[n]);
    prepared.rule.survival[n] = widened(survival[n]);
    // B36/S23 fails at n = 6, where birth is set but n is not 3, so it runs as AllNeighbours.
    conway = conway && (birth[n] != 0) == (n == 3) && (survival[n] != 0) == (n == 2 || n == 3);
  }
  prepared.shape = conway       ? RuleShape::Conway
                   : allCounted ? RuleShape::AllNeighbours
                                : RuleShape::Masked;
}

}  // namespace

bool stepPathAvailable(StepPath path) {
  switch (path) {
    case StepPath::Avx2: return processorHasAvx2();
    case StepPath::Avx512: return processorHasAvx512();
    default: return true;
  }
}

bool setStepPath(StepPath path) {
  if (!stepPathAvailable(path)) return false;
  requestedPath = path;
  return true;
}

StepPath stepPathInUse() {
  if (requestedPath != StepPath::Automatic) return requestedPath;
  if (processorHasAvx512()) return StepPath::Avx512;
  return processorHasAvx2() ? StepPath::Avx2 : StepPath::Portable;
}

namespace {

bool step(const LifeRule& rule, int words, int rows, int col, int row, bool reportChange) {
  // The window takes rows + 2 grid rows, wrap rows included: with 164 grid rows, row 2 and rows
  // 160 end exactly on the last, 163.
  if (words < 1 || rows < 1 || col < 0 || row < 0 || col + words > GRID_WORDS ||
      row + rows > GRID_ROWS - 2) {
    return false;
  }
  prepareRule(rule);
  KernelJob job{};
  job.cur = cellField.current;
  job.next = cellField.previous;
  job.words = words;
  job.rows = rows;
  job.col = col;
  job.row = row;
  const GridWindow& agreed = cellField.agreedOutside;
  // A moved or resized window does not match, so the kernel carries over the outside cells again.
  job.outsideAgrees =
      agreed.words == words && agreed.rows == rows && agreed.col == col && agreed.row == row;
  job.reportChange = reportChange;
  job.shape = prepared.shape;
  job.rule = prepared.rule;
  bool changed;
  switch (stepPathInUse()) {
    case StepPath::Avx512: changed = runKernelAvx512(job); break;
    case StepPath::Avx2: changed = runKernelAvx2(job); break;
    default: changed = runKernelPortable(job); break;
  }
  cellField.current = job.next;
  cellField.previous = job.cur;
  // Holds now because the kernel has carried the outside cells over; the next step of the same
  // window relies on it.
  cellField.agreedOutside = {words, rows, col, row};
  return changed;
}

}  // namespace

void stepGeneration(const LifeRule& rule, int words, int rows, int col, int row) {
  step(rule, words, rows, col, row, false);
}

bool stepGenerationChanged(const LifeRule& rule, int words, int rows, int col, int row) {
  return step(rule, words, rows, col, row, true);
}
