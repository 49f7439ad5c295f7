// What a pattern does on its torus under its rule: whether it dies, or from
// which generation it repeats, how often, and how far the whole field has
// moved by then. And a generation far ahead, taken from that cycle instead of
// stepped to. Both run the program's own engine on its one cell field and
// leave that field as they found it.
//
// The cycle is found with Brent's method on the field's generations up to a
// translation of the torus: the newest generation is compared with one kept
// generation (the population first, then a hash that no translation changes,
// then cell by cell under every translation that can fit), so only two
// generations are ever held, however long the transient.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "life/lf_codec.h"

struct CycleFacts {
  enum class Outcome { Dies, Cycle, Undecided, Stopped };
  Outcome outcome = Outcome::Undecided;
  // Dies: the first generation without a live cell. Cycle: the first
  // generation of the cycle. Undecided, Stopped: the generations looked at.
  uint64_t generation = 0;
  uint64_t period = 0;  // Cycle: the generations from one repeat to the next
  // Cycle: how far the whole field moves in a period, right and down, the
  // shortest way round the torus (each in -width/2+1 .. width/2).
  int dx = 0, dy = 0;
};

// Where findCycle gives up: far beyond any transient a person waits for.
inline constexpr uint64_t CYCLE_SEARCH_LIMIT = uint64_t{1} << 33;

// `going` hears the generations done every so often, with the caller's own
// cell field back in the engine meanwhile; false stops the search
// (Outcome::Stopped).
using CycleProgress = std::function<bool(uint64_t done)>;

CycleFacts findCycle(const LfPattern& pattern, uint64_t limit = CYCLE_SEARCH_LIMIT,
                     const CycleProgress& going = nullptr);

// "dies at generation N", "still life", "oscillator, period P", "spaceship,
// period P, moves (DX,DY)", "settles at generation N into period P[, moving
// (DX,DY)]", or, when the search gave up, "no cycle within N generations".
std::string cycleLine(const CycleFacts& facts);
// The same facts as one JSON object: "kind", "generation", "period", "dx",
// "dy" and "line".
std::string cycleJson(const CycleFacts& facts);

// The pattern's cells become those of generation n (everything else stays):
// stepped until the cycle shows, then the rest of the way by the cycle's
// arithmetic, so that n may be anything. False, the pattern as it was, when
// `going` stopped it.
bool advancePattern(LfPattern* pattern, uint64_t n, const CycleProgress& going = nullptr);
