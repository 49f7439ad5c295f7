/*
 * Checks how changes to a grid are packed into small patches and how a history of them is undone,
 * redone, limited and compared with the saved state. A patch is made from the grid before and
 * after an edit, and the same patch leads in both directions. The pack tests apply patches to real
 * word arrays. The history tests use tiny hand-made records, each carrying a number that shows
 * which edit a step returned. Stepping hands back a record and moves the position; applying its
 * patch is a separate call.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "life/edit_history.h"

namespace {

using Words = std::vector<uint16_t>;

struct PackCase {
  const char* name;
  Words before, after;
  size_t packedWords;  // the size of the packed difference
};

// Starts from n zero words and sets the listed positions, so a case names just the words that
// differ.
Words withChanges(size_t n, std::initializer_list<std::pair<size_t, uint16_t>> changes) {
  Words w(n, 0);
  for (auto [at, value] : changes) w[at] = value;
  return w;
}

class PackTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackTest, AppliedTakesBeforeToAfterAndBack) {
  const PackCase& c = GetParam();
  const Words patch = packDifference(c.before.data(), c.after.data(), c.before.size());
  EXPECT_EQ(patch.size(), c.packedWords);
  Words w = c.before;
  // One patch serves for undo and redo: applied a second time, to the result, it must restore the
  // words it started from.
  applyDifference(patch, w.data(), w.size());
  EXPECT_EQ(w, c.after);
  applyDifference(patch, w.data(), w.size());
  EXPECT_EQ(w, c.before);
}

INSTANTIATE_TEST_SUITE_P(
    Differences, PackTest,
    ::testing::Values(PackCase{"Equal", Words(2592, 7), Words(2592, 7), 0},
                      PackCase{"FirstWord", Words(10, 0), withChanges(10, {{0, 0x8000}}), 3},
                      PackCase{"LastWord", Words(10, 0), withChanges(10, {{9, 1}}), 3},
                      // One unchanged word between two changed ones rides along as a zero.
                      PackCase{"GapOfOne", Words(10, 0), withChanges(10, {{2, 1}, {4, 1}}), 5},
                      PackCase{"GapOfTwo", Words(10, 0), withChanges(10, {{2, 1}, {5, 1}}), 6},
                      // Runs longer than a count word holds are split.
                      PackCase{"FarApart", Words(200000, 0),
                               withChanges(200000, {{0, 1}, {199999, 2}}), 12},
                      PackCase{"AllChanged", Words(70000, 0), Words(70000, 0xFFFF), 70004}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PackTest, ShortTargetTakesWhatFits) {
  const Words before(8, 0), after = withChanges(8, {{1, 3}, {6, 5}});
  const Words patch = packDifference(before.data(), after.data(), before.size());
  // The target is shorter than the grid the patch was made from: the change at word 1 is applied,
  // and the one at word 6 must be dropped without writing past the end.
  Words w(4, 0);
  applyDifference(patch, w.data(), w.size());
  EXPECT_EQ(w, withChanges(4, {{1, 3}}));
}

TEST(PackTest, ThousandStrokesStaySmall) {
  // A stroke of a few cells on the whole grid, a thousand times.
  std::mt19937 random(5);
  EditHistory history;
  Words grid(16 * 162, 0);
  for (int i = 0; i < 1000; ++i) {
    Words after = grid;
    // Flips up to four cells, since two picks may hit the same word or even the same bit.
    for (int k = 0; k < 4; ++k) after[random() % after.size()] ^= 1u << (random() % 16);
    addEdit(history, {packDifference(grid.data(), after.data(), grid.size()), {}, true});
    grid = after;
  }
  EXPECT_EQ(history.records.size(), 1000u);
  // Four separate words cost at most four runs of three 16-bit words, 4 * 6 = 24 bytes a stroke.
  // The added 1 lets the total reach that bound exactly.
  EXPECT_LT(editBytes(history), 1000u * 4 * 6 + 1);  // against 5 MB of whole grids
}

// A valid patch that skips no words and changes one; its content, at index 2, serves as the edit's
// number. Numbers start at 1, because tagOf gives 0 for a null record.
EditRecord edit(uint16_t tag) { return {{0, 1, tag}, {}, true}; }
uint16_t tagOf(const EditRecord* r) { return r ? r->cells[2] : 0; }

TEST(EditHistoryTest, UndoAndRedoWalkTheEditsInOrder) {
  EditHistory h;
  for (uint16_t t = 1; t <= 3; ++t) addEdit(h, edit(t));
  EXPECT_EQ(tagOf(stepBack(h)), 3);
  EXPECT_EQ(tagOf(stepBack(h)), 2);
  // The edit last undone is the first to be redone, so the same record comes back.
  EXPECT_EQ(tagOf(stepForward(h)), 2);
  EXPECT_EQ(tagOf(stepForward(h)), 3);
  EXPECT_EQ(stepForward(h), nullptr);
  for (int i = 0; i < 3; ++i) stepBack(h);
  EXPECT_EQ(stepBack(h), nullptr);
  // Steps beyond the oldest edit return null and must not push the position below zero.
  EXPECT_EQ(h.done, 0u);
}

TEST(EditHistoryTest, NewEditForgetsWhatCouldBeRedone) {
  EditHistory h;
  addEdit(h, edit(1));
  addEdit(h, edit(2));
  stepBack(h);
  addEdit(h, edit(3));
  EXPECT_EQ(stepForward(h), nullptr);
  EXPECT_EQ(tagOf(stepBack(h)), 3);
  // Edit 2 was undone when edit 3 arrived, so it is gone for good and edit 1 comes right before 3.
  EXPECT_EQ(tagOf(stepBack(h)), 1);
}

TEST(EditHistoryTest, EmptyEditIsNoEdit) {
  EditHistory h;
  addEdit(h, edit(1));
  stepBack(h);
  addEdit(h, {});
  EXPECT_EQ(tagOf(stepForward(h)), 1) << "an edit that changed nothing kept the redo";
}

TEST(EditHistoryTest, OldestGoBeyondTheLimit) {
  EditHistory h;
  // The last argument is the most records kept; with 3, edits 1 and 2 drop out as 4 and 5 arrive.
  for (uint16_t t = 1; t <= 5; ++t) addEdit(h, edit(t), 3);
  EXPECT_EQ(h.records.size(), 3u);
  EXPECT_EQ(tagOf(stepBack(h)), 5);
  EXPECT_EQ(tagOf(stepBack(h)), 4);
  EXPECT_EQ(tagOf(stepBack(h)), 3);
  EXPECT_EQ(stepBack(h), nullptr);
}

TEST(EditHistoryTest, CleanStateFollowsLoadSaveUndoAndRedo) {
  EditHistory h;
  addEdit(h, edit(1));
  forgetEdits(h);  // a load
  EXPECT_TRUE(atClean(h));
  EXPECT_EQ(stepBack(h), nullptr);
  addEdit(h, edit(2));
  EXPECT_FALSE(atClean(h));
  stepBack(h);
  EXPECT_TRUE(atClean(h)) << "back to the loaded state";
  stepForward(h);
  addEdit(h, edit(3));
  markClean(h);  // a save after two edits
  stepBack(h);
  EXPECT_FALSE(atClean(h));
  stepForward(h);
  EXPECT_TRUE(atClean(h));
  stepBack(h);
  addEdit(h, edit(4));  // the saved state was a redo away: gone
  // The save was made with two edits done, and two are done again now, but the second is a
  // different edit. The stored position must therefore become -1, or the new state would pass for
  // the saved one.
  EXPECT_EQ(h.clean, -1);
  stepBack(h);
  stepBack(h);
  EXPECT_FALSE(atClean(h));
}

TEST(EditHistoryTest, CleanStateShiftsWithTheOldestForgotten) {
  EditHistory h;
  addEdit(h, edit(1), 2);
  markClean(h);  // done 1
  addEdit(h, edit(2), 2);
  addEdit(h, edit(3), 2);  // edit 1 forgotten: the saved state is now two undos back
  // Saved with one edit done; forgetting edit 1 moves that mark to 0, while two edits remain done.
  // The first step back reaches 1, which is not clean, and the second reaches 0, which is.
  stepBack(h);
  EXPECT_FALSE(atClean(h));
  stepBack(h);
  EXPECT_TRUE(atClean(h));
  stepForward(h);
  stepForward(h);
  addEdit(h, edit(4), 2);  // edit 2 forgotten: the saved state with it
  EXPECT_EQ(h.clean, -1);
}

}  // namespace
