// Rules as the Life community writes them, and Colony's rule (counted neighbour
// positions, birth and survival counts) behind them: B/S and the old S/B
// notation, Golly's von Neumann "V" form, the 512-bit MAP notation, and the
// torus suffix ":T64,40" that names the field.
#pragma once

#include <cstdint>
#include <string>

#include "life/rule.h"

// A rule text taken apart: the rule, and the topology suffix after ':' if
// there was one ("T64,40"; torusWidth/torusHeight are set only for a torus
// with both sizes given).
struct RuleText {
  LifeRule rule;
  std::string suffix;
  int torusWidth = 0;
  int torusHeight = 0;
};

// Reads "B3/S23", "b36/s23", "B3S23", "S23/B3", "23/3", "B2/S013V", "Life",
// "MAP<86 base64 characters>", each with an optional ":T…" or other topology
// suffix. A MAP rule is taken when some neighbour mask with birth and survival
// counts gives the same outcome for all 512 neighbourhoods. Anything else
// (isotropic non-totalistic, hexagonal, Generations, Larger than Life, a MAP
// that no mask expresses) is refused with a reason that names the rule.
bool parseRuleText(const std::string& text, RuleText* out, std::string* error);

// The outcome (0 dead, 1 live) of each of the 512 Moore neighbourhoods, indexed
// as Golly numbers them: bit 8 NW, 7 N, 6 NE, 5 W, 4 the cell, 3 E, 2 SW, 1 S,
// 0 SE.
void ruleTable(const LifeRule& rule, uint8_t table[512]);

// The rule behind a 512-entry table, trying the full neighbourhood first and
// then every other mask from the most positions down; false when none fits.
bool ruleFromTable(const uint8_t table[512], LifeRule* rule);

// "MAP" and 86 base64 characters (no padding) for the rule's table.
std::string mapText(const LifeRule& rule);

// "B3/S23" when all eight positions count, else the MAP text.
std::string ruleName(const LifeRule& rule);

// Positions as compass names, "NW NE N SW SE S W E" order; "none" for no position.
std::string neighbourNames(const LifeRule& rule);
