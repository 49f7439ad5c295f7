// The generation step: one generation of the active field under a life-like rule
// (counted neighbour positions, birth counts, survival counts), on a torus that
// wraps at the field's own width and height.
//
// How a step is computed (true on every kernel; the grid layout is life/field.h's):
// - Cells keep the grid's bit order throughout: 16 cells a word, bit 15 the
//   leftmost. The kernel takes 256 cells at a time as one vector of 16 words
//   (512 cells, 32 words, on AVX-512): one row (two rows) of a field 16 words
//   wide, read straight from the grid; or, for a field 8, 4, 2 or 1 words wide,
//   as many consecutive rows of it as fill the vector, copied first into a
//   packed buffer where the rows follow one another without gaps, so that the
//   rows above and below are the same vector loaded one row earlier or later.
//   Fields of other widths are stepped one word at a time.
// - A word's left-neighbour word (bit k = the state of cell k's left neighbour)
//   is the word shifted right by one with bit 0 of the word before it entering
//   at bit 15; the right-neighbour word likewise the other way. The word before
//   a row's first word is its last: inside a vector the words of a row rotate
//   among themselves, so the field wraps at its own width.
// - Each row is summed once for the three rows its cells are neighbours in:
//   what it gives to the row below (positions 0, 1, 2), to the row above (3, 4,
//   5) and to itself (6, 7), each a count of 0..3 in two bit planes. Positions
//   that are not counted are masked out of the neighbour words with ANDs, so the
//   work is the same for every neighbour mask. A row's new cells come from the
//   three sums added into four planes (ones, twos, fours, eights).
// - The rule is read from the count planes by a decoder built once per step
//   from the flags: for each count, what a dead and what a live cell becomes,
//   spread over 16 equal bits and combined with the planes by AND and XOR, with
//   no branch per count. Conway's Life (all eight positions, birth 3, survival 2
//   and 3) has a shorter test of its own.
// - The AVX-512, AVX2 and portable kernels run the same code over different
//   vector types and give the same cells; the kernel is chosen at run time by
//   what the processor has (setStepPath forces one).
// - Cells outside the window are carried over from grid to grid only when the
//   grids do not already agree there (life/field.h): in a run of one window
//   only its two wrap rows are.
//
// The rule (life/rule.h) is read afresh at every call, so a rule change
// applies from the next step on.
//
// Steps the window of `words` by `rows` at (col, row) (see life/field.h) from
// the current grid into the other one and exchanges the two references. After
// the step:
// - the new current grid holds the new generation inside the window and exactly
//   the old cells everywhere else (its wrap rows included);
// - the new previous grid holds the old generation inside the window, and its two
//   wrap rows (row and row + rows + 1, `words` words from col) hold copies of the
//   field's last and first rows.
// A window that leaves the grid (col + words > 16, row + rows > 162, or an empty
// one) is not stepped and nothing changes.
//
// Cell edits cannot land inside a step: input handlers run only at poll points,
// and the step never polls.
#pragma once

#include <cstdint>

#include "life/rule.h"

void stepGeneration(const LifeRule& rule, int words, int rows, int col, int row);
// The same step, returning whether any cell of the window changed (false for a
// window not stepped). Finding that out costs the step a few percent, so only
// callers that use it ask.
bool stepGenerationChanged(const LifeRule& rule, int words, int rows, int col, int row);

// The kernel stepGeneration runs on. Automatic (the start value) takes the
// widest the processor has: AVX-512, else AVX2, else the portable kernel.
enum class StepPath { Automatic, Portable, Avx2, Avx512 };

// Whether the processor can run the path (Automatic and Portable always can).
bool stepPathAvailable(StepPath path);
// Forces the path for the steps that follow; a path the processor cannot run
// is refused (false) and the choice stays as it was.
bool setStepPath(StepPath path);
// The kernel the next step runs on: Portable, Avx2 or Avx512.
StepPath stepPathInUse();
