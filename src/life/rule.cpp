/*
 * Builds Conway's rule, and compares rules by the outcome tables they give, so that flags without
 * effect make no difference.
 */
#include "life/rule.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "life/rule_text.h"

LifeRule conwayRule() {
  LifeRule r;
  std::fill(std::begin(r.neighbours), std::end(r.neighbours), uint8_t{1});
  r.birth[3] = 1;
  r.survival[2] = r.survival[3] = 1;
  return r;
}

bool sameRule(const LifeRule& a, const LifeRule& b) {
  uint8_t ta[512], tb[512];
  ruleTable(a, ta);
  ruleTable(b, tb);
  return std::memcmp(ta, tb, sizeof ta) == 0;
}
