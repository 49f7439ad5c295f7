// Rule texts as RLE headers carry them: a rule the parser takes, named again
// (B/S or MAP) and as MAP text, parses to a rule with the same outcome for
// every neighbourhood; the table's own rule gives that table back.
#include <cstring>
#include <string>

#include "harness.h"
#include "life/rule_text.h"

namespace {

void checkSameOutcomes(const std::string& text, const uint8_t* table) {
  RuleText again;
  std::string error;
  FUZZ_CHECK(parseRuleText(text, &again, &error));
  uint8_t other[512];
  ruleTable(again.rule, other);
  FUZZ_CHECK(std::memcmp(table, other, sizeof other) == 0);
}

}  // namespace

int fuzzRuleText(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RuleText rule;
  std::string error;
  if (!parseRuleText(text, &rule, &error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  uint8_t table[512];
  ruleTable(rule.rule, table);
  checkSameOutcomes(ruleName(rule.rule), table);
  checkSameOutcomes(mapText(rule.rule), table);

  LifeRule fromTable;
  FUZZ_CHECK(ruleFromTable(table, &fromTable));
  uint8_t other[512];
  ruleTable(fromTable, other);
  FUZZ_CHECK(std::memcmp(table, other, sizeof other) == 0);
  return 0;
}
