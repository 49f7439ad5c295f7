// The portable kernel: 256 cells as two 128-bit vectors of the compiler's
// generic vector type, which every target lowers to what it has (SSE2 on any
// x86-64, NEON on ARM, plain words elsewhere).
#include <bit>
#include <cstdint>
#include <cstring>

#include "life/step_kernel.h"
#include "life/step_kernel_body.h"

namespace {

using Half = uint16_t __attribute__((vector_size(16)));
using Half64 = uint64_t __attribute__((vector_size(16)));
using Half32 = uint32_t __attribute__((vector_size(16)));

// Words 0..7 in lo, 8..15 in hi. Held as a pair rather than as one 256-bit
// vector so that no 256-bit value is ever passed where the target has no
// register for it.
struct Pair {
  Half lo, hi;
};

inline Pair operator&(const Pair& a, const Pair& b) { return {a.lo & b.lo, a.hi & b.hi}; }
inline Pair operator|(const Pair& a, const Pair& b) { return {a.lo | b.lo, a.hi | b.hi}; }
inline Pair operator^(const Pair& a, const Pair& b) { return {a.lo ^ b.lo, a.hi ^ b.hi}; }
inline Pair operator~(const Pair& a) { return {~a.lo, ~a.hi}; }
inline Pair operator<<(const Pair& a, int n) { return {a.lo << n, a.hi << n}; }
inline Pair operator>>(const Pair& a, int n) { return {a.lo >> n, a.hi >> n}; }

inline Half64 quads(Half h) { return std::bit_cast<Half64>(h); }
inline Half words(Half64 q) { return std::bit_cast<Half>(q); }

struct PortableLanes {
  using V = Pair;
  static constexpr int WORDS = 16;
  static Pair load(const uint16_t* p) {
    Pair v;
    std::memcpy(&v.lo, p, sizeof v.lo);
    std::memcpy(&v.hi, p + 8, sizeof v.hi);
    return v;
  }
  static void store(uint16_t* p, const Pair& v) {
    std::memcpy(p, &v.lo, sizeof v.lo);
    std::memcpy(p + 8, &v.hi, sizeof v.hi);
  }
  static Pair splat(uint16_t x) {
    const Half h = Half{} + x;
    return {h, h};
  }

  // The rotations in 64-bit lanes (word 0 of a lane in its low 16 bits): the
  // word before each word is the lane shifted up by 16 bits, the top word of
  // the lane before (cyclically within the group) entering from below.
  template <int W>
  static Pair prevWords(const Pair& v) {
    if constexpr (W == 1) {
      return v;
    } else if constexpr (W == 2) {
      return {swapPairs(v.lo), swapPairs(v.hi)};
    } else {
      const Half64 lo = quads(v.lo), hi = quads(v.hi);
      Half64 lanesBeforeLo, lanesBeforeHi;  // the lane before each lane, in its group
      if constexpr (W == 4) {
        lanesBeforeLo = lo;
        lanesBeforeHi = hi;
      } else if constexpr (W == 8) {
        lanesBeforeLo = __builtin_shufflevector(lo, lo, 1, 0);
        lanesBeforeHi = __builtin_shufflevector(hi, hi, 1, 0);
      } else {
        lanesBeforeLo = __builtin_shufflevector(lo, hi, 3, 0);
        lanesBeforeHi = __builtin_shufflevector(lo, hi, 1, 2);
      }
      return {words((lo << 16) | (lanesBeforeLo >> 48)), words((hi << 16) | (lanesBeforeHi >> 48))};
    }
  }

  template <int W>
  static Pair nextWords(const Pair& v) {
    if constexpr (W == 1) {
      return v;
    } else if constexpr (W == 2) {
      return {swapPairs(v.lo), swapPairs(v.hi)};
    } else {
      const Half64 lo = quads(v.lo), hi = quads(v.hi);
      Half64 lanesAfterLo, lanesAfterHi;
      if constexpr (W == 4) {
        lanesAfterLo = lo;
        lanesAfterHi = hi;
      } else if constexpr (W == 8) {
        lanesAfterLo = __builtin_shufflevector(lo, lo, 1, 0);
        lanesAfterHi = __builtin_shufflevector(hi, hi, 1, 0);
      } else {
        lanesAfterLo = __builtin_shufflevector(lo, hi, 1, 2);
        lanesAfterHi = __builtin_shufflevector(lo, hi, 3, 0);
      }
      return {words((lo >> 16) | (lanesAfterLo << 48)), words((hi >> 16) | (lanesAfterHi << 48))};
    }
  }

  static Half swapPairs(Half h) {
    const Half32 d = std::bit_cast<Half32>(h);
    return std::bit_cast<Half>((d << 16) | (d >> 16));
  }
};

}  // namespace

bool runKernelPortable(const KernelJob& job) { return runKernel<PortableLanes>(job); }
