// The undo store of the editor's edits, as plain data: each edit is kept as
// the difference it made, the XOR of the grid's words before and after it and
// of the few bytes of editor state beside the grid (the rule, the
// description), packed so that a run of unchanged words costs two words.
// Undo and redo apply the same difference. Where the edits come from and what
// the words mean is the editor's business.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// The difference between two arrays of n words, packed: groups of (words
// unchanged, words changed, the changed words' XOR values); empty when the
// arrays are equal.
std::vector<uint16_t> packDifference(const uint16_t* before, const uint16_t* after, size_t n);
// XORs a packed difference into the n words (before becomes after and back).
// A difference packed for more words than n is applied as far as n.
void applyDifference(const std::vector<uint16_t>& difference, uint16_t* words, size_t n);

struct EditRecord {
  std::vector<uint16_t> cells;  // over the grid's words
  std::vector<uint16_t> state;  // over the editor state beside the grid
  // The edit set the pattern's modified mark (an undo or redo of it sets it
  // again, unless that reaches the saved state).
  bool marksModified = true;

  bool empty() const { return cells.empty() && state.empty(); }
};

// The editor keeps at least this many edits; older ones are forgotten first.
inline constexpr size_t EDIT_HISTORY_LIMIT = 1000;

struct EditHistory {
  std::deque<EditRecord> records;
  // records[0, done) have been done and may be undone, the rest redone.
  size_t done = 0;
  // The value of done when the pattern was last loaded or saved; -1 when that
  // state can no longer be reached by undo and redo.
  long clean = 0;
};

// A new edit after the done ones: whatever could be redone is forgotten, and
// the oldest edit once more than limit are kept. An empty record is dropped.
void addEdit(EditHistory& history, EditRecord record, size_t limit = EDIT_HISTORY_LIMIT);
// The edit to undo (done moves back over it), or nullptr when there is none.
const EditRecord* stepBack(EditHistory& history);
// The edit to redo (done moves forward over it), or nullptr when there is none.
const EditRecord* stepForward(EditHistory& history);
// Nothing to undo or redo; the state now is the clean one (a load).
void forgetEdits(EditHistory& history);
// The state now is the clean one (a save).
void markClean(EditHistory& history);
bool atClean(const EditHistory& history);
// The bytes the records' differences take.
size_t editBytes(const EditHistory& history);
