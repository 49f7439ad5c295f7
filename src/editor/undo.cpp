#include "editor/undo.h"

#include <array>
#include <cstring>

#include "editor/field_redraw.h"
#include "editor/rule_panel.h"
#include "input/cursor.h"
#include "life/edit_history.h"
#include "life/field.h"
#include "state/state.h"

namespace {

constexpr size_t GRID_FIELD_WORDS = static_cast<size_t>(GRID_WORDS) * LARGEST_FIELD.rows;
// The rule's 26 flags and the description's four lines, a word each, and the
// pattern's generation in four words: an undo takes the title's count back too.
constexpr size_t GENERATION_WORDS = 4;
constexpr size_t STATE_WORDS =
    8 + 9 + 9 + DESCRIPTION_LINES * DESCRIPTION_LINE_BYTES + GENERATION_WORDS;

using StateWords = std::array<uint16_t, STATE_WORDS>;

EditHistory history;

struct OpenEdit {
  bool open = false;
  std::array<uint16_t, GRID_FIELD_WORDS> cells{};
  StateWords state{};
} pending;

StateWords ruleBefore{};
bool strokeOwnsEdit = false;

// The grid's field rows, 1 to 162: the wrap rows around them are the step's.
uint16_t* gridWords() { return &cellField.current[1][0]; }

StateWords captureState() {
  StateWords w{};
  size_t at = 0;
  for (uint8_t f : neighbourFlags) w[at++] = f;
  for (uint8_t f : birthFlags) w[at++] = f;
  for (uint8_t f : survivalFlags) w[at++] = f;
  for (const auto& line : patternDescription)
    for (char c : line) w[at++] = static_cast<uint8_t>(c);
  const auto g = static_cast<uint64_t>(patternGeneration);
  for (size_t i = 0; i < GENERATION_WORDS; ++i) w[at++] = static_cast<uint16_t>(g >> (16 * i));
  return w;
}

void restoreState(const StateWords& w) {
  size_t at = 0;
  for (uint8_t& f : neighbourFlags) f = static_cast<uint8_t>(w[at++]);
  for (uint8_t& f : birthFlags) f = static_cast<uint8_t>(w[at++]);
  for (uint8_t& f : survivalFlags) f = static_cast<uint8_t>(w[at++]);
  for (auto& line : patternDescription)
    for (char& c : line) c = static_cast<char>(w[at++]);
  uint64_t g = 0;
  for (size_t i = 0; i < GENERATION_WORDS; ++i) g |= static_cast<uint64_t>(w[at++]) << (16 * i);
  patternGeneration = static_cast<int64_t>(g);
}

void apply(const EditRecord& record) {
  if (!record.state.empty()) {
    StateWords state = captureState();
    applyDifference(record.state, state.data(), state.size());
    restoreState(state);
    if (patternUnlocked == 1) {
      drawNeighbourButtons();
      drawRuleButtons();
    }
  }
  if (!record.cells.empty()) {
    applyDifference(record.cells, gridWords(), GRID_FIELD_WORDS);
    // Cells outside a smaller window may have come back in the current grid
    // alone: the next step carries the whole grid over again.
    forgetGridAgreement();
    hideCursor();
    blankFieldArea();
    redrawFieldFull();
    showCursor();
  }
  stableState = 0;
  if (atClean(history)) patternModified = 0;
  else if (record.marksModified) patternModified = 1;
}

// A stroke that is still held ends before its undo.
void closeStroke() {
  if (strokeOwnsEdit) strokeEnds();
}

}  // namespace

bool beginEdit() {
  if (pending.open) return false;
  pending.open = true;
  std::memcpy(pending.cells.data(), gridWords(), sizeof pending.cells);
  pending.state = captureState();
  return true;
}

void commitEdit(bool marksModified) {
  if (!pending.open) return;
  pending.open = false;
  const StateWords now = captureState();
  addEdit(history, {packDifference(pending.cells.data(), gridWords(), GRID_FIELD_WORDS),
                    packDifference(pending.state.data(), now.data(), now.size()), marksModified});
}

void beginRuleChange() { ruleBefore = captureState(); }

void endRuleChange() {
  const StateWords now = captureState();
  std::vector<uint16_t> change = packDifference(ruleBefore.data(), now.data(), now.size());
  // The open edit's "before" takes the change in, so that its commit does not count it again.
  if (pending.open) applyDifference(change, pending.state.data(), pending.state.size());
  addEdit(history, {{}, std::move(change), true});
}

void strokeBegins() { strokeOwnsEdit = beginEdit(); }

void strokeEnds() {
  if (!strokeOwnsEdit) return;
  strokeOwnsEdit = false;
  commitEdit();
}

void undoEdit() {
  closeStroke();
  if (const EditRecord* record = stepBack(history)) apply(*record);
}

void redoEdit() {
  closeStroke();
  if (const EditRecord* record = stepForward(history)) apply(*record);
}

void forgetEditHistory() { forgetEdits(history); }

void markEditsSaved() { markClean(history); }

int editCount() { return static_cast<int>(history.records.size()); }
int undoneEditCount() { return static_cast<int>(history.records.size() - history.done); }

void resetUndo() {
  forgetEdits(history);
  pending.open = false;
  strokeOwnsEdit = false;
}
