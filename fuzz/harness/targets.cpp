#include <cstdio>
#include <string>

#include "harness.h"

const FuzzTarget fuzzTargets[] = {
#define FUZZ_HARNESS(name, function) {#name, function},
#include "harnesses.def"
#undef FUZZ_HARNESS
};
const size_t fuzzTargetCount = sizeof fuzzTargets / sizeof fuzzTargets[0];

void fuzzCheckFailed(const char* condition, const char* file, int line) {
  throw FuzzCheckFailed(std::string(file) + ":" + std::to_string(line) +
                        ": check failed: " + condition);
}
