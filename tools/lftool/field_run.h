// Runs a pattern file's field with the program's own engine: the cells go into
// the engine's grid at the top-left, the window is the file's field, and the
// rule is the file's.
#pragma once

#include <cstdint>
#include <functional>

#include "life/lf_codec.h"

// `generations` steps of the field; everything but the cells stays as it is.
// Uses (and leaves behind) the engine's one cell field. Every so many
// generations (and at the end) `going` hears how many are done; when it says
// false the run stops there, the pattern as it was, and the answer is false.
bool runGenerations(LfPattern* pattern, uint64_t generations,
                    const std::function<bool(uint64_t done)>& going = nullptr);
