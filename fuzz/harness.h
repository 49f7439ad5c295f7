// The fuzz harnesses: one function for each reader of bytes that come from
// outside (the archive and its entries, pattern files and the slot file,
// pattern texts, songs).
// Each takes one input, feeds it to the reader and checks what it can. libFuzzer
// runs them through entry.cpp; tests/fuzz_replay runs every kept input through
// the same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// A check that failed: thrown so that the replay can name the input and go on;
// under libFuzzer, entry.cpp turns it into an abort, which saves the input.
struct FuzzCheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fuzzCheckFailed(const char* condition, const char* file, int line);

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : fuzzCheckFailed(#condition, __FILE__, __LINE__))

using FuzzHarness = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
  const char* name;  // also the folder of its corpus and regressions
  FuzzHarness run;
};

#define FUZZ_HARNESS(name, function) int function(const uint8_t* data, size_t size);
#include "harnesses.def"
#undef FUZZ_HARNESS

extern const FuzzTarget fuzzTargets[];
extern const size_t fuzzTargetCount;
