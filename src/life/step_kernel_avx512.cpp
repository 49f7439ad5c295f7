// The AVX-512 kernel: 512 cells in one 512-bit register, so two rows of the
// widest field at a time, and the bitwise arithmetic folded by the compiler
// into ternary-logic instructions. The kernel's code is compiled for AVX-512
// (the foundation and its byte and word instructions) here and only here, and
// runs only where the processor has them (processorHasAvx512).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "life/step_kernel.h"

#if defined(__x86_64__)

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512bw"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw")
#endif

#include "life/step_kernel_body.h"

namespace {

using Avx512Lanes = RegisterLanes<uint16_t __attribute__((vector_size(64))), 32>;

bool runAvx512(const KernelJob& job) { return runKernel<Avx512Lanes>(job); }

}  // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool runKernelAvx512(const KernelJob& job) { return runAvx512(job); }

bool processorHasAvx512() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0;
  }();
  return has;
}

#else

bool runKernelAvx512(const KernelJob& job) { return runKernelPortable(job); }
bool processorHasAvx512() { return false; }

#endif
