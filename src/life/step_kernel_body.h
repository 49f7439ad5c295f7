// The kernel's loops and its bit-sliced arithmetic, written once over a lane
// type L: the portable, AVX2 and AVX-512 kernels each include this file and
// instantiate it with their own L, so all compute with the same operations in
// the same order. Everything here has internal linkage, so the copies never
// meet at link time. L provides, for its vector type L::V of L::WORDS words
// (16: 256 cells, or 32: 512 cells):
//   V load(const uint16_t*), store(uint16_t*, const V&), splat(uint16_t);
//   prevWords<W>(v) / nextWords<W>(v): within every group of W consecutive
//   words, each word replaced by the one before / after it, cyclically.
// L::V has the bitwise operators and shifts of each 16-bit word by a constant.
// A file that compiles this code for a processor feature includes every header
// before it switches the feature on, so that only the code here gets it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "life/step_kernel.h"

#define COLONY_INLINE [[gnu::always_inline]] inline

namespace {

// The lane type of a kernel whose vector is one register of N words, which the
// compiler loads, stores and shuffles itself (the AVX2 and AVX-512 kernels).
template <class Vec, int N>
struct RegisterLanes {
  using V = Vec;
  static constexpr int WORDS = N;
  static V load(const uint16_t* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  static void store(uint16_t* p, const V& v) { std::memcpy(p, &v, sizeof v); }
  static V splat(uint16_t x) { return V{} + x; }
  template <int W>
  static V prevWords(const V& v) {
    return rotateGroups<W, -1>(v, std::make_index_sequence<N>{});
  }
  template <int W>
  static V nextWords(const V& v) {
    return rotateGroups<W, 1>(v, std::make_index_sequence<N>{});
  }

 private:
  template <int W, int Shift, std::size_t... I>
  static V rotateGroups(const V& v, std::index_sequence<I...>) {
    return __builtin_shufflevector(v, v,
                                   static_cast<int>((I / W) * W + (I % W + W + Shift) % W)...);
  }
};

// A count of 0..3 in two bit planes.
template <class V>
struct Count2 {
  V ones, twos;
};

// What one row gives to the counts: to the cells of the row below it (its
// left, right and same-column words at positions 0, 1, 2), to those of the row
// above it (positions 3, 4, 5) and to its own cells (positions 6, 7).
template <class V>
struct RowSums {
  Count2<V> forBelow, forAbove, forOwn;
};

// The rule as constant vectors. The decoder reads a count c (planes b0..b3) as
// pairs of counts: for the pair p (counts 2p and 2p + 1) the value at count 2p
// is base ^ (alive & baseIfLive) (birth flag for a dead cell, survival flag for
// a live one), and the value changes by step ^ (alive & stepIfLive) from count
// 2p to 2p + 1.
template <class V>
struct RuleLanes {
  V counted[8];
  V base[4], baseIfLive[4], step[4], stepIfLive[4];
  V eightBase, eightIfLive;
};

template <class L>
RuleLanes<typename L::V> ruleLanes(const StepRule& rule) {
  RuleLanes<typename L::V> r;
  for (int p = 0; p < 8; ++p) r.counted[p] = L::splat(rule.counted[p]);
  const uint16_t* dead = rule.birth;
  const uint16_t* live = rule.survival;
  for (int p = 0; p < 4; ++p) {
    const int n = 2 * p;
    r.base[p] = L::splat(dead[n]);
    r.baseIfLive[p] = L::splat(static_cast<uint16_t>(dead[n] ^ live[n]));
    r.step[p] = L::splat(static_cast<uint16_t>(dead[n] ^ dead[n + 1]));
    r.stepIfLive[p] =
        L::splat(static_cast<uint16_t>(dead[n] ^ live[n] ^ dead[n + 1] ^ live[n + 1]));
  }
  r.eightBase = L::splat(dead[8]);
  r.eightIfLive = L::splat(static_cast<uint16_t>(dead[8] ^ live[8]));
  return r;
}

template <class V>
COLONY_INLINE Count2<V> sum3(const V& a, const V& b, const V& c) {
  const V half = a ^ b;
  return {V(half ^ c), V((a & b) | (half & c))};
}

// The row sums from a row's left-neighbour, right-neighbour and own words.
template <RuleShape S, class V>
COLONY_INLINE RowSums<V> rowSums(const RuleLanes<V>& r, const V& left, const V& right,
                                 const V& same) {
  if constexpr (S == RuleShape::Masked) {
    const V* m = r.counted;
    return {sum3<V>(left & m[0], right & m[1], same & m[2]),
            sum3<V>(left & m[3], right & m[4], same & m[5]),
            {V((left & m[6]) ^ (right & m[7])), V(left & m[6] & right & m[7])}};
  } else {
    const V half = left ^ right;
    const V both = left & right;
    const Count2<V> three = {V(half ^ same), V(both | (half & same))};
    return {three, three, {half, both}};
  }
}

// The new state of cells whose count is 2p or 2p + 1 (told apart by b0).
template <class V>
COLONY_INLINE V pairValue(const RuleLanes<V>& r, int p, const V& alive, const V& b0) {
  const V at = r.base[p] ^ (alive & r.baseIfLive[p]);
  const V change = r.step[p] ^ (alive & r.stepIfLive[p]);
  return at ^ (b0 & change);
}

// The next state of the cells `alive` from the sums of the rows above and
// below and of their own row.
template <RuleShape S, class V>
COLONY_INLINE V nextCells(const RuleLanes<V>& r, const Count2<V>& above, const Count2<V>& own,
                          const Count2<V>& below, const V& alive) {
  // Ones: three bits; their carry joins the three twos of the sums.
  const V half = above.ones ^ below.ones;
  const V b0 = half ^ own.ones;
  const V carry = (above.ones & below.ones) | (half & own.ones);
  // Twos: four bits p, q, r, s (above, below, own, carry) of weight 2.
  const V pq = above.twos ^ below.twos;
  const V rs = own.twos ^ carry;
  const V b1 = pq ^ rs;
  const V bothPq = above.twos & below.twos;
  const V bothRs = own.twos & carry;
  if constexpr (S == RuleShape::Conway) {
    // Born with 3, survives with 2 or 3: ones set or the cell live, and exactly
    // one of the four twos (an odd number of them with no pair both set).
    return (b0 | alive) & b1 & ~(bothPq | bothRs);
  } else {
    const V b2 = bothPq ^ bothRs ^ (pq & rs);
    const V b3 = bothPq & bothRs;  // count 8: b0, b1 and b2 are all 0
    const V pair0 = pairValue<V>(r, 0, alive, b0);
    const V pair1 = pairValue<V>(r, 1, alive, b0);
    const V pair2 = pairValue<V>(r, 2, alive, b0);
    const V pair3 = pairValue<V>(r, 3, alive, b0);
    const V low = pair0 ^ (b1 & (pair0 ^ pair1));   // counts 0..3
    const V high = pair2 ^ (b1 & (pair2 ^ pair3));  // counts 4..7
    const V upToSeven = low ^ (b2 & (low ^ high));
    const V eight = r.eightBase ^ (alive & r.eightIfLive);
    return upToSeven ^ (b3 & (upToSeven ^ eight));
  }
}

template <class L, int W, RuleShape S>
COLONY_INLINE RowSums<typename L::V> sumsOfRow(const RuleLanes<typename L::V>& r,
                                               const typename L::V& v) {
  using V = typename L::V;
  const V left = (v >> 1) | (L::template prevWords<W>(v) << 15);
  const V right = (v << 1) | (L::template nextWords<W>(v) >> 15);
  return rowSums<S, V>(r, left, right, v);
}

// Whether any word of v is not 0.
template <class L>
COLONY_INLINE bool anySet(const typename L::V& v) {
  uint16_t words[L::WORDS];
  L::store(words, v);
  uint16_t any = 0;
  for (uint16_t w : words) any = static_cast<uint16_t>(any | w);
  return any != 0;
}

// A field W words wide (W divides the vector's words), its rows W words apart:
// L::WORDS / W consecutive rows per vector, so the rows above and below are the
// same vector loaded W words earlier or later. `in` is field row 0, a row of
// the wrap before it and after its last; `out` receives `rows` rows and nothing
// past them. Returns whether any cell changed when TRACK (which costs an XOR
// and an OR a vector), else true.
//
// One row per vector (W = L::WORDS) sums each row once, when it first comes in
// as the row below, and keeps its sums for the two rows after; with two rows
// per vector the sums of the vector below are those of the next vector's row
// above. Wider groups sum three vectors each.
template <class L, int W, RuleShape S, bool TRACK>
bool fieldRows(const uint16_t* in, uint16_t* out, int rows, const RuleLanes<typename L::V>& r) {
  using V = typename L::V;
  constexpr int PER_VECTOR = L::WORDS / W;
  V changed = L::splat(0);
  int j = 0;
  if constexpr (PER_VECTOR == 1) {
    V centre = L::load(in);
    RowSums<V> above = sumsOfRow<L, W, S>(r, L::load(in - W));
    RowSums<V> own = sumsOfRow<L, W, S>(r, centre);
    for (; j < rows; ++j) {
      const V next = L::load(in + W * (j + 1));
      const RowSums<V> below = sumsOfRow<L, W, S>(r, next);
      const V cells = nextCells<S, V>(r, above.forBelow, own.forOwn, below.forAbove, centre);
      L::store(out + W * j, cells);
      if constexpr (TRACK) changed = changed | (cells ^ centre);
      above = own;
      own = below;
      centre = next;
    }
  } else if constexpr (PER_VECTOR == 2) {
    RowSums<V> above = sumsOfRow<L, W, S>(r, L::load(in - W));
    for (; j + 2 <= rows; j += 2) {
      const V centre = L::load(in + W * j);
      const RowSums<V> own = sumsOfRow<L, W, S>(r, centre);
      const RowSums<V> below = sumsOfRow<L, W, S>(r, L::load(in + W * (j + 1)));
      const V cells = nextCells<S, V>(r, above.forBelow, own.forOwn, below.forAbove, centre);
      L::store(out + W * j, cells);
      if constexpr (TRACK) changed = changed | (cells ^ centre);
      above = below;
    }
  } else {
    for (; j + PER_VECTOR <= rows; j += PER_VECTOR) {
      const uint16_t* p = in + W * j;
      const V centre = L::load(p);
      const Count2<V> above = sumsOfRow<L, W, S>(r, L::load(p - W)).forBelow;
      const Count2<V> own = sumsOfRow<L, W, S>(r, centre).forOwn;
      const Count2<V> below = sumsOfRow<L, W, S>(r, L::load(p + W)).forAbove;
      const V cells = nextCells<S, V>(r, above, own, below, centre);
      L::store(out + W * j, cells);
      if constexpr (TRACK) changed = changed | (cells ^ centre);
    }
  }
  if (j < rows) {
    // The last rows fill part of a vector: computed from a copy of them with
    // the rows around them, so that nothing is read or written past the field
    // and its wrap rows.
    const int left = rows - j;
    alignas(64) uint16_t part[3 * L::WORDS] = {};
    std::memcpy(part + L::WORDS - W, in + W * (j - 1), sizeof(uint16_t) * W * (left + 2));
    const uint16_t* p = part + L::WORDS;
    const V centre = L::load(p);
    const Count2<V> above = sumsOfRow<L, W, S>(r, L::load(p - W)).forBelow;
    const Count2<V> own = sumsOfRow<L, W, S>(r, centre).forOwn;
    const Count2<V> below = sumsOfRow<L, W, S>(r, L::load(p + W)).forAbove;
    const V cells = nextCells<S, V>(r, above, own, below, centre);
    uint16_t result[L::WORDS];
    L::store(result, cells);
    std::memcpy(out + W * j, result, sizeof(uint16_t) * W * left);
    if constexpr (!TRACK) return true;
    // Only the rows stored count: the lanes past them hold the zero padding's
    // next generation.
    uint16_t any = 0;
    for (int k = 0; k < W * left; ++k) any = static_cast<uint16_t>(any | (result[k] ^ p[k]));
    if (any != 0) return true;
  }
  return TRACK ? anySet<L>(changed) : true;
}

// Any other width w, packed rows, one word at a time.
struct WordLanes {
  using V = uint16_t;
  static uint16_t splat(uint16_t x) { return x; }
};

template <RuleShape S>
bool wordByWord(const uint16_t* in, uint16_t* out, int w, int rows, const StepRule& rule) {
  const RuleLanes<uint16_t> r = ruleLanes<WordLanes>(rule);
  uint16_t changed = 0;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < w; ++i) {
      Count2<uint16_t> sums[3];  // the row above (for below), own, below (for above)
      for (int k = 0; k < 3; ++k) {
        const uint16_t* row = in + w * (j - 1 + k);
        const uint16_t same = row[i];
        const uint16_t left = static_cast<uint16_t>((same >> 1) | (row[(i + w - 1) % w] << 15));
        const uint16_t right = static_cast<uint16_t>((same << 1) | (row[(i + 1) % w] >> 15));
        const RowSums<uint16_t> s = rowSums<S, uint16_t>(r, left, right, same);
        sums[k] = k == 0 ? s.forBelow : k == 1 ? s.forOwn : s.forAbove;
      }
      const uint16_t cells = nextCells<S, uint16_t>(r, sums[0], sums[1], sums[2], in[w * j + i]);
      out[w * j + i] = cells;
      changed = static_cast<uint16_t>(changed | (cells ^ in[w * j + i]));
    }
  }
  return changed != 0;
}

using Grid = uint16_t (*)[GRID_WORDS];

// The rows of a field narrower than the grid, packed (wrap rows included), and
// the kernel's result for them; room for any width and a vector past the end.
constexpr int PACKED_WORDS = GRID_ROWS * GRID_WORDS + 64;
alignas(64) uint16_t packedIn[PACKED_WORDS];
alignas(64) uint16_t packedOut[PACKED_WORDS];

// `count` rows of W words from (col, first) of the grid to packed rows, or back.
template <int W>
COLONY_INLINE void packRows(uint16_t* packed, Grid grid, int col, int first, int count) {
  for (int i = 0; i < count; ++i) std::memcpy(packed + W * i, &grid[first + i][col], 2 * W);
}
template <int W>
COLONY_INLINE void unpackRows(Grid grid, const uint16_t* packed, int col, int first, int count) {
  for (int i = 0; i < count; ++i) std::memcpy(&grid[first + i][col], packed + W * i, 2 * W);
}

template <class L, int W, RuleShape S, bool TRACK>
bool packedStep(const KernelJob& job, const RuleLanes<typename L::V>& r) {
  packRows<W>(packedIn, job.cur, job.col, job.row, job.rows + 2);
  const bool changed = fieldRows<L, W, S, TRACK>(packedIn + W, packedOut, job.rows, r);
  unpackRows<W>(job.next, packedOut, job.col, job.row + 1, job.rows);
  return changed;
}

template <RuleShape S>
bool wordStep(const KernelJob& job) {
  const int w = job.words;
  for (int i = 0; i < job.rows + 2; ++i)
    for (int c = 0; c < w; ++c) packedIn[w * i + c] = job.cur[job.row + i][job.col + c];
  const bool changed = wordByWord<S>(packedIn + w, packedOut, w, job.rows, job.rule);
  for (int i = 0; i < job.rows; ++i)
    for (int c = 0; c < w; ++c) job.next[job.row + 1 + i][job.col + c] = packedOut[w * i + c];
  return changed;
}

template <class L, RuleShape S, bool TRACK>
bool fieldStep(const KernelJob& job, const RuleLanes<typename L::V>& r) {
  switch (job.words) {
    case 16:
      // The grid's rows follow one another: read and written in place.
      return fieldRows<L, 16, S, TRACK>(job.cur[job.row + 1], job.next[job.row + 1], job.rows, r);
    case 8: return packedStep<L, 8, S, TRACK>(job, r);
    case 4: return packedStep<L, 4, S, TRACK>(job, r);
    case 2: return packedStep<L, 2, S, TRACK>(job, r);
    case 1: return packedStep<L, 1, S, TRACK>(job, r);
    default: return wordStep<S>(job);
  }
}

template <class L, RuleShape S>
bool fieldStep(const KernelJob& job, const RuleLanes<typename L::V>& r) {
  return job.reportChange ? fieldStep<L, S, true>(job, r) : fieldStep<L, S, false>(job, r);
}

template <class L>
bool runKernel(const KernelJob& job) {
  using V = typename L::V;
  const Grid cur = job.cur, next = job.next;
  const int row = job.row, rows = job.rows, col = job.col, words = job.words;
  const int below = row + rows + 1;

  // Outside cells first, before the wrap rows change them in cur. Where the
  // two grids already agree outside this window, only its wrap rows differ
  // (they hold the field's edge rows in next); otherwise the whole grid is
  // carried over and the window's cells are overwritten.
  if (job.outsideAgrees) {
    std::memcpy(&next[row][col], &cur[row][col], sizeof(uint16_t) * words);
    std::memcpy(&next[below][col], &cur[below][col], sizeof(uint16_t) * words);
  } else if (words == GRID_WORDS) {
    std::memcpy(next[0], cur[0], sizeof(uint16_t) * GRID_WORDS * (row + 1));
    std::memcpy(next[below], cur[below], sizeof(uint16_t) * GRID_WORDS * (GRID_ROWS - below));
  } else {
    std::memcpy(next[0], cur[0], sizeof(uint16_t) * GRID_WORDS * GRID_ROWS);
  }
  std::memcpy(&cur[row][col], &cur[row + rows][col], sizeof(uint16_t) * words);
  std::memcpy(&cur[below][col], &cur[row + 1][col], sizeof(uint16_t) * words);

  const RuleLanes<V> r = ruleLanes<L>(job.rule);
  switch (job.shape) {
    case RuleShape::Conway: return fieldStep<L, RuleShape::Conway>(job, r);
    case RuleShape::AllNeighbours: return fieldStep<L, RuleShape::AllNeighbours>(job, r);
    case RuleShape::Masked: return fieldStep<L, RuleShape::Masked>(job, r);
  }
  return true;
}

}  // namespace

#undef COLONY_INLINE
