#include <gtest/gtest.h>

#include <string>

#include "life/rule_text.h"

namespace {

// Golly's Conway's Life as a MAP rule, as its documentation gives it.
const char CONWAY_MAP[] =
    "MAPARYXfhZofugWaH7oaIDogBZofuhogOiAaIDogIAAgAAWaH7oaIDogGiA6ICAAIAAaIDogIAAgACAAIAAAAAAAA";
// The five-cell parity rule of the von Neumann neighbourhood (B13/S024V),
// encoded independently of lftool.
const char VON_NEUMANN_PARITY_MAP[] =
    "MAPM8zMM8wzM8wzzMwzzDMzzMwzM8wzzMwzzDMzzDPMzDMzzMwzzDMzzDPMzDPMMzPMzDMzzDPMzDPMMzPMM8zMMw";
// Live exactly when the north-west neighbour is live and the south-east one
// dead: no count of live neighbours says that.
const char ANISOTROPIC_MAP[] =
    "MAPAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAACqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqg";

std::string counts(const uint8_t* flags) {
  std::string s;
  for (int n = 0; n < 9; ++n)
    if (flags[n] != 0) s += static_cast<char>('0' + n);
  return s;
}

RuleText parsed(const std::string& text) {
  RuleText r;
  std::string error;
  EXPECT_TRUE(parseRuleText(text, &r, &error)) << text << ": " << error;
  return r;
}

TEST(RuleText, ReadsTheCommunitysNotations) {
  const struct {
    const char* text;
    const char* birth;
    const char* survival;
    const char* neighbours;
    const char* suffix;
    int torusWidth, torusHeight;
  } cases[] = {
      {"B3/S23", "3", "23", "NW NE N SW SE S W E", "", 0, 0},
      {"b36/s23", "36", "23", "NW NE N SW SE S W E", "", 0, 0},
      {"B3S23", "3", "23", "NW NE N SW SE S W E", "", 0, 0},
      {"S23/B3", "3", "23", "NW NE N SW SE S W E", "", 0, 0},
      {"23/3", "3", "23", "NW NE N SW SE S W E", "", 0, 0},
      {"34678/3678", "3678", "34678", "NW NE N SW SE S W E", "", 0, 0},
      {"/2", "2", "", "NW NE N SW SE S W E", "", 0, 0},
      {"B2/S", "2", "", "NW NE N SW SE S W E", "", 0, 0},
      {"Life", "3", "23", "NW NE N SW SE S W E", "", 0, 0},
      {"B2/S013V", "2", "013", "N S W E", "", 0, 0},
      {" B3/S23:T64,40 ", "3", "23", "NW NE N SW SE S W E", "T64,40", 64, 40},
      {"23/3:T256,162", "3", "23", "NW NE N SW SE S W E", "T256,162", 256, 162},
      {"B3/S23:P30,20", "3", "23", "NW NE N SW SE S W E", "P30,20", 0, 0},
      {"B3/S23:T0,40", "3", "23", "NW NE N SW SE S W E", "T0,40", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const RuleText r = parsed(c.text);
    EXPECT_EQ(counts(r.rule.birth), c.birth);
    EXPECT_EQ(counts(r.rule.survival), c.survival);
    EXPECT_EQ(neighbourNames(r.rule), c.neighbours);
    EXPECT_EQ(r.suffix, c.suffix);
    EXPECT_EQ(r.torusWidth, c.torusWidth);
    EXPECT_EQ(r.torusHeight, c.torusHeight);
  }
}

TEST(RuleText, MapRulesFindTheirNeighbourMask) {
  const RuleText conway = parsed(CONWAY_MAP);
  EXPECT_EQ(ruleName(conway.rule), "B3/S23");
  EXPECT_TRUE(sameRule(conway.rule, conwayRule()));
  EXPECT_EQ(parsed(std::string(CONWAY_MAP) + "==").suffix, "");

  const RuleText vonNeumann = parsed(std::string(VON_NEUMANN_PARITY_MAP) + ":T128,81");
  EXPECT_EQ(neighbourNames(vonNeumann.rule), "N S W E");
  EXPECT_EQ(counts(vonNeumann.rule.birth), "13");
  EXPECT_EQ(counts(vonNeumann.rule.survival), "024");
  EXPECT_EQ(vonNeumann.torusWidth, 128);
  EXPECT_TRUE(sameRule(vonNeumann.rule, parsed("B13/S024V").rule));
}

TEST(RuleText, WritesGollysMapText) {
  EXPECT_EQ(mapText(conwayRule()), CONWAY_MAP);
  EXPECT_EQ(mapText(parsed("B13/S024V").rule), VON_NEUMANN_PARITY_MAP);
  EXPECT_EQ(ruleName(parsed("B13/S024V").rule), VON_NEUMANN_PARITY_MAP);
  EXPECT_EQ(ruleName(parsed("B3678/S34678").rule), "B3678/S34678");
}

TEST(RuleText, EveryMaskedRuleComesBackFromItsMap) {
  // Masks of every size; what comes back must behave the same on all 512
  // neighbourhoods, and keep the mask when the rule depends on every position.
  const struct {
    uint8_t mask;
    const char* birth;
    const char* survival;
  } cases[] = {
      {0xFF, "3", "23"},    {0xE4, "13", "024"}, {0x04, "1", "1"}, {0x81, "1", "01"},
      {0x3F, "246", "135"}, {0x00, "0", ""},     {0xF0, "2", "3"}, {0x5A, "0124", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mask));
    LifeRule rule;
    for (int p = 0; p < 8; ++p) rule.neighbours[p] = (c.mask >> p) & 1;
    for (const char* d = c.birth; *d != '\0'; ++d) rule.birth[*d - '0'] = 1;
    for (const char* d = c.survival; *d != '\0'; ++d) rule.survival[*d - '0'] = 1;
    const RuleText back = parsed(mapText(rule));
    EXPECT_TRUE(sameRule(back.rule, rule));
  }
  LifeRule northOnly;
  northOnly.neighbours[2] = 1;
  northOnly.birth[1] = northOnly.survival[1] = 1;
  EXPECT_EQ(neighbourNames(parsed(mapText(northOnly)).rule), "N");
}

TEST(RuleText, RefusesWhatColonyCannotRunNamingTheRule) {
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"B2a/S",
       "isotropic non-totalistic rule B2a/S: Colony counts live neighbours, not their arrangement"},
      {"B2-a/S12",
       "isotropic non-totalistic rule B2-a/S12: Colony counts live neighbours, not their "
       "arrangement"},
      {"B2/S34H", "hexagonal rule B2/S34H: Colony's field is a square grid"},
      {"23/3/2", "Generations rule 23/3/2: Colony's cells have two states only"},
      {"B2/S/C3", "Generations rule B2/S/C3: Colony's cells have two states only"},
      {"B9/S23", "rule B9/S23: count 9 is more than its 8 neighbours"},
      {"B5/S1V", "rule B5/S1V: count 5 is more than its 4 neighbours"},
      {"R1,C0,M1,S2..3,B3..3,NM",
       "rule R1,C0,M1,S2..3,B3..3,NM is not a life-like rule that Colony can run"},
      {"HighLife", "rule HighLife is not a life-like rule that Colony can run"},
      {"", "empty rule"},
      {"MAPAAAA", "MAP rule MAPAAAA: 4 base64 characters, not the 86 of a 512-bit MAP"},
      {"MAPFgFoF2gXgH5oF4B+gH4A6A",
       "hexagonal MAP rule MAPFgFoF2gXgH5oF4B+gH4A6A: Colony's field is a square grid"},
      {"MAPAAAA*A", "MAP rule MAPAAAA*A: '*' is not a base64 character"},
      {ANISOTROPIC_MAP,
       std::string("MAP rule ") + ANISOTROPIC_MAP +
           ": no set of counted neighbours with birth and survival counts gives it, "
           "so Colony cannot run it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RuleText r;
    std::string error;
    EXPECT_FALSE(parseRuleText(c.text, &r, &error));
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
