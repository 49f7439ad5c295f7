/*
 * Packs what an edit changed into XOR groups and keeps the edits in one list with a cursor, done,
 * that undo and redo move. addEdit cuts the redo part, appends, then trims the front, shifting
 * done and clean with the indexes. stepBack and stepForward only move the cursor and hand out the
 * record; applying it is left to the caller.
 */
#include "life/edit_history.h"

#include <algorithm>
#include <utility>

namespace {

// A run length is stored in one 16-bit word, so a longer run is split over several groups.
constexpr size_t MAX_RUN = 0xFFFF;

}  // namespace

std::vector<uint16_t> packDifference(const uint16_t* before, const uint16_t* after, size_t n) {
  std::vector<uint16_t> out;
  size_t i = 0;
  while (i < n) {
    size_t same = 0;
    while (i + same < n && same < MAX_RUN && before[i + same] == after[i + same]) ++same;
    if (i + same == n) break;  // the rest is unchanged: no group for it
    const size_t from = i + same;
    auto differs = [&](size_t k) { return k < n && before[k] != after[k]; };
    // Two equal words in a row end the run. With differences only at words 3 and 5 the group is 3,
    // 3, x, 0, y: five words, where two groups would take six.
    size_t changed = 0;
    // A single unchanged word inside a changed run is cheaper kept as a zero
    // XOR than as a new group of two words.
    while (changed < MAX_RUN && (differs(from + changed) || differs(from + changed + 1))) ++changed;
    out.push_back(static_cast<uint16_t>(same));
    out.push_back(static_cast<uint16_t>(changed));
    for (size_t k = 0; k < changed; ++k)
      out.push_back(static_cast<uint16_t>(before[from + k] ^ after[from + k]));
    i = from + changed;
  }
  return out;
}

void applyDifference(const std::vector<uint16_t>& difference, uint16_t* words, size_t n) {
  size_t at = 0, i = 0;
  while (i + 1 < difference.size()) {
    at += difference[i];
    const size_t changed = difference[i + 1];
    i += 2;
    for (size_t k = 0; k < changed && i < difference.size(); ++k, ++i, ++at)
      if (at < n) words[at] ^= difference[i];
  }
}

void addEdit(EditHistory& history, EditRecord record, size_t limit) {
  // Returning before the resize keeps the redo part when an edit changed nothing.
  if (record.empty()) return;
  history.records.resize(history.done);
  if (history.clean > static_cast<long>(history.done)) history.clean = -1;  // it was a redo away
  history.records.push_back(std::move(record));
  ++history.done;
  // A limit of 0 counts as 1, so the edit just added survives.
  while (history.records.size() > std::max<size_t>(limit, 1)) {
    history.records.pop_front();
    --history.done;
    if (history.clean >= 0) --history.clean;  // the clean state at 0 was the forgotten edit's
  }
}

const EditRecord* stepBack(EditHistory& history) {
  if (history.done == 0) return nullptr;
  return &history.records[--history.done];
}

const EditRecord* stepForward(EditHistory& history) {
  if (history.done >= history.records.size()) return nullptr;
  return &history.records[history.done++];
}

void forgetEdits(EditHistory& history) {
  history.records.clear();
  history.done = 0;
  history.clean = 0;
}

void markClean(EditHistory& history) { history.clean = static_cast<long>(history.done); }

bool atClean(const EditHistory& history) {
  // A clean of -1 equals no value of done, so only markClean or forgetEdits makes this true again.
  return history.clean == static_cast<long>(history.done);
}

size_t editBytes(const EditHistory& history) {
  size_t bytes = 0;
  for (const EditRecord& r : history.records)
    bytes += (r.cells.size() + r.state.size()) * sizeof(uint16_t);
  return bytes;
}
