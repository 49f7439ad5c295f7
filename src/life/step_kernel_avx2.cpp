// The AVX2 kernel: 256 cells in one 256-bit register. The kernel's code is
// compiled for AVX2 here and only here, and runs only where the processor has
// it (processorHasAvx2); elsewhere the portable kernel runs.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "life/step_kernel.h"

#if defined(__x86_64__) || defined(__i386__)

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "life/step_kernel_body.h"

namespace {

using Avx2Lanes = RegisterLanes<uint16_t __attribute__((vector_size(32))), 16>;

bool runAvx2(const KernelJob& job) { return runKernel<Avx2Lanes>(job); }

}  // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool runKernelAvx2(const KernelJob& job) { return runAvx2(job); }

bool processorHasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

#else

bool runKernelAvx2(const KernelJob& job) { return runKernelPortable(job); }
bool processorHasAvx2() { return false; }

#endif
