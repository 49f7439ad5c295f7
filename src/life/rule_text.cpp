/*
 * Translates between rule texts and the flags of a LifeRule. A text is split at its colon into a
 * rule and a grid suffix, and the rule goes to the MAP reader or the birth and survival reader.
 * Both directions of the MAP form pass through a table of 512 outcomes, one for each state of a
 * cell and its eight neighbours. That table says nothing of counted positions, so reading it back
 * means searching for a set of neighbours that explains it. The readers write their result only on
 * success.
 */
#include "life/rule_text.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

// Golly's table index bit of each of Colony's neighbour positions.
constexpr int POSITION_BIT[8] = {8, 6, 7, 2, 0, 1, 5, 3};
// The cell's own state in the table index; the neighbours have the other eight of the nine bits.
constexpr int CENTRE_BIT = 4;
constexpr const char* POSITION_NAME[8] = {"NW", "NE", "N", "SW", "SE", "S", "W", "E"};
// A character's place in this string is its value, for reading and writing alike.
constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// 512 / 6 is 85.3, so the 86th character holds only the last two bits.
constexpr size_t MAP_CHARS = 86;  // 512 bits in 6-bit characters, unpadded

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int base64Value(char c) {
  const char* at = std::strchr(BASE64, c);
  // strchr also finds the string's closing zero, so a zero character has to be ruled out by hand.
  return c != '\0' && at != nullptr ? static_cast<int>(at - BASE64) : -1;
}

// Reads "T72,48" as 72 by 48. It can fail with *width already written, when only the height is
// bad, so the caller has to reset both.
bool readTorus(const std::string& suffix, int* width, int* height) {
  if (suffix.size() < 2 || (suffix[0] != 'T' && suffix[0] != 't')) return false;
  const size_t comma = suffix.find(',');
  if (comma == std::string::npos) return false;
  const std::string w = suffix.substr(1, comma - 1), h = suffix.substr(comma + 1);
  auto number = [](const std::string& s, int* v) {
    // Six digits at most keep the number within what stoi can return; a size of 0 is refused
    // below.
    if (s.empty() || s.size() > 6 ||
        !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    *v = std::stoi(s);
    return *v > 0;
  };
  return number(w, width) && number(h, height);
}

bool parseMap(const std::string& body, const std::string& text, LifeRule* rule,
              std::string* error) {
  std::string code = body.substr(3);
  while (!code.empty() && code.back() == '=') code.pop_back();
  for (char c : code)
    if (base64Value(c) < 0) {
      *error = "MAP rule " + text + ": '" + std::string(1, c) + "' is not a base64 character";
      return false;
    }
  // The lengths tell the MAP forms apart: 128 outcomes need 22 characters and 32 need 6. Testing
  // them before the general length test gives each its own reason.
  if (code.size() == 22) {
    *error = "hexagonal MAP rule " + text + ": Colony's field is a square grid";
    return false;
  }
  if (code.size() == 6) {
    *error = "von Neumann MAP rule " + text +
             ": only the 512-bit MAP form is read (write it as B…/S…V or as a full MAP)";
    return false;
  }
  if (code.size() != MAP_CHARS) {
    *error = "MAP rule " + text + ": " + std::to_string(code.size()) +
             " base64 characters, not the 86 of a 512-bit MAP";
    return false;
  }
  uint8_t table[512];
  for (int n = 0; n < 512; ++n) {
    // The highest bit of a character comes first: outcome 8 is in character 1, shifted down by 5 -
    // 2 = 3. Outcome 511 is in character 85, whose lowest four bits are not looked at.
    const int value = base64Value(code[static_cast<size_t>(n / 6)]);
    table[n] = static_cast<uint8_t>((value >> (5 - n % 6)) & 1);
  }
  if (!ruleFromTable(table, rule)) {
    *error = "MAP rule " + text +
             ": no set of counted neighbours with birth and survival counts gives it, so "
             "Colony cannot run it";
    return false;
  }
  return true;
}

// One list of counts after its B or S (or in the old form, without letter).
bool readCounts(const std::string& digits, int maxCount, uint8_t* flags, const std::string& text,
                std::string* error) {
  for (char c : digits) {
    if (c >= '0' && c <= '9') {
      const int n = c - '0';
      // Also guards the array: a "9" would otherwise be written behind the nine flags. A count
      // given twice just sets its flag again.
      if (n > maxCount) {
        *error = "rule " + text + ": count " + std::string(1, c) + " is more than its " +
                 std::to_string(maxCount) + " neighbours";
        return false;
      }
      flags[n] = 1;
    } else if (std::strchr("cekainyqjrtwz-", c) != nullptr) {
      *error = "isotropic non-totalistic rule " + text +
               ": Colony counts live neighbours, not their arrangement";
      return false;
    } else {
      *error = "rule " + text + " is not a life-like rule that Colony can run";
      return false;
    }
  }
  return true;
}

// Reads "B3/S23", "B3S23", "S23/B3" and the old "23/3", in either letter case, with a "V" at the
// end for the four nearest neighbours.
bool parseTotalistic(const std::string& body, const std::string& text, LifeRule* rule,
                     std::string* error) {
  std::string s = lower(body);
  int maxCount = 8;
  bool vonNeumann = false;
  if (!s.empty() && s.back() == 'h') {
    *error = "hexagonal rule " + text + ": Colony's field is a square grid";
    return false;
  }
  if (!s.empty() && s.back() == 'v') {
    vonNeumann = true;
    // Only four positions count, so a count of 5 or more is refused as impossible.
    maxCount = 4;
    s.pop_back();
  }
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t slash; (slash = s.find('/', start)) != std::string::npos; start = slash + 1)
    parts.push_back(s.substr(start, slash - start));
  parts.push_back(s.substr(start));
  // "b3s23": birth and survival written without the slash.
  if (parts.size() == 1 && !parts[0].empty() && (parts[0][0] == 'b' || parts[0][0] == 's')) {
    const char other = parts[0][0] == 'b' ? 's' : 'b';
    const size_t at = parts[0].find(other);
    if (at != std::string::npos) parts = {parts[0].substr(0, at), parts[0].substr(at)};
  }
  // Has to come before the test for two parts, which would refuse "23/3/3" with a less exact
  // reason. The second condition catches a form such as "B2S345/C4", which has just two parts.
  if (parts.size() == 3 || (parts.size() > 1 && !parts.back().empty() && parts.back()[0] == 'c')) {
    *error = "Generations rule " + text + ": Colony's cells have two states only";
    return false;
  }
  if (parts.size() != 2) {
    *error = "rule " + text + " is not a life-like rule that Colony can run";
    return false;
  }
  LifeRule r;
  // The first part decides the form for both. With letters, each part needs one and they must
  // differ, so "B3/B2" and "B3/23" are refused.
  const bool lettered = !parts[0].empty() && (parts[0][0] == 'b' || parts[0][0] == 's');
  for (size_t i = 0; i < 2; ++i) {
    std::string part = parts[i];
    bool birth;
    if (lettered) {
      if (part.empty() || (part[0] != 'b' && part[0] != 's') ||
          (i == 1 && part[0] == parts[0][0])) {
        *error = "rule " + text + " is not a life-like rule that Colony can run";
        return false;
      }
      birth = part[0] == 'b';
      part.erase(0, 1);
    } else {
      birth = i == 1;  // the old form: survival counts first, then birth
    }
    if (!readCounts(part, maxCount, birth ? r.birth : r.survival, text, error)) return false;
  }
  if (vonNeumann) {
    // North, south, west and east, in the numbering of LifeRule.
    r.neighbours[2] = r.neighbours[5] = r.neighbours[6] = r.neighbours[7] = 1;
  } else {
    std::fill(std::begin(r.neighbours), std::end(r.neighbours), uint8_t{1});
  }
  *rule = r;
  return true;
}

}  // namespace

bool parseRuleText(const std::string& input, RuleText* out, std::string* error) {
  const std::string text = trim(input);
  if (text.empty()) {
    *error = "empty rule";
    return false;
  }
  RuleText result;
  std::string body = text;
  const size_t colon = text.find(':');
  if (colon != std::string::npos) {
    body = trim(text.substr(0, colon));
    result.suffix = trim(text.substr(colon + 1));
    // A suffix that is no torus is no error: its text is kept and the torus size stays 0.
    if (!readTorus(result.suffix, &result.torusWidth, &result.torusHeight))
      result.torusWidth = result.torusHeight = 0;
  }
  // The lower case copy serves only to recognise the form. parseMap gets the body as written,
  // because upper and lower case letters have different base64 values.
  const std::string low = lower(body);
  bool ok;
  if (low.rfind("map", 0) == 0) {
    ok = parseMap(body, text, &result.rule, error);
  } else if (low == "life" || low == "conway") {
    result.rule = conwayRule();
    ok = true;
  } else {
    ok = parseTotalistic(body, text, &result.rule, error);
  }
  if (ok) *out = result;
  return ok;
}

// Index 448 has bits 8, 7 and 6 set: NW, N and NE live, the cell itself dead. With Conway's rule
// that is three neighbours, so birth[3] makes the outcome 1. Outcomes are exactly 0 or 1 whatever
// the flags hold, which lets sameRule compare bytes.
void ruleTable(const LifeRule& rule, uint8_t table[512]) {
  for (int index = 0; index < 512; ++index) {
    int count = 0;
    for (int p = 0; p < 8; ++p)
      if (rule.neighbours[p] != 0) count += (index >> POSITION_BIT[p]) & 1;
    const bool live = (index >> CENTRE_BIT) & 1;
    table[index] = (live ? rule.survival[count] : rule.birth[count]) != 0 ? 1 : 0;
  }
}

// Tries each set of counted positions in turn. A set fits when all table entries with the same
// cell state and the same count agree; the first entry met sets the outcome and a later one that
// differs rules the set out.
bool ruleFromTable(const uint8_t table[512], LifeRule* rule) {
  // The full neighbourhood first, then masks with fewer positions, so that a
  // rule that ignores no neighbour comes out in plain B/S form.
  std::vector<int> masks(256);
  for (int m = 0; m < 256; ++m) masks[static_cast<size_t>(m)] = 255 - m;
  std::stable_sort(masks.begin(), masks.end(), [](int a, int b) {
    return std::popcount(static_cast<unsigned>(a)) > std::popcount(static_cast<unsigned>(b));
  });
  for (int mask : masks) {
    int birth[9], survival[9];
    std::fill(std::begin(birth), std::end(birth), -1);
    std::fill(std::begin(survival), std::end(survival), -1);
    bool fits = true;
    for (int index = 0; index < 512 && fits; ++index) {
      int count = 0;
      for (int p = 0; p < 8; ++p)
        if ((mask >> p) & 1) count += (index >> POSITION_BIT[p]) & 1;
      int* outcome = ((index >> CENTRE_BIT) & 1) ? &survival[count] : &birth[count];
      if (*outcome < 0) *outcome = table[index] != 0;
      else if (*outcome != (table[index] != 0)) fits = false;
    }
    if (!fits) continue;
    LifeRule r;
    for (int p = 0; p < 8; ++p) r.neighbours[p] = static_cast<uint8_t>((mask >> p) & 1);
    for (int n = 0; n < 9; ++n) {
      // Counts that never occurred are still -1 and become 0: with four positions counted,
      // birth[5] is always 0. The flags can therefore differ from those the table was made from,
      // though the rule acts the same.
      r.birth[n] = birth[n] == 1;
      r.survival[n] = survival[n] == 1;
    }
    *rule = r;
    return true;
  }
  return false;
}

// The reverse of parseMap, highest bit first and without "=" at the end.
std::string mapText(const LifeRule& rule) {
  uint8_t table[512];
  ruleTable(rule, table);
  std::string text = "MAP";
  for (size_t c = 0; c < MAP_CHARS; ++c) {
    int value = 0;
    for (int k = 0; k < 6; ++k) {
      const size_t n = 6 * c + static_cast<size_t>(k);
      // The last character reaches up to n = 515; the four places behind the table are filled with
      // 0.
      value = value * 2 + (n < 512 ? table[n] : 0);
    }
    text += BASE64[value];
  }
  return text;
}

// The plain form is used only when all eight positions count, as it cannot say which ones do.
// "B3/S23V" therefore comes back as a MAP text, which parseRuleText reads as a rule of the same
// effect.
std::string ruleName(const LifeRule& rule) {
  if (!std::all_of(std::begin(rule.neighbours), std::end(rule.neighbours),
                   [](uint8_t f) { return f != 0; }))
    return mapText(rule);
  std::string text = "B";
  for (int n = 0; n < 9; ++n)
    if (rule.birth[n] != 0) text += static_cast<char>('0' + n);
  text += "/S";
  for (int n = 0; n < 9; ++n)
    if (rule.survival[n] != 0) text += static_cast<char>('0' + n);
  return text;
}

// Lists the names in the order of the position numbers, not around the compass: a "V" rule gives
// "N S W E".
std::string neighbourNames(const LifeRule& rule) {
  std::string names;
  for (int p = 0; p < 8; ++p)
    if (rule.neighbours[p] != 0)
      names += (names.empty() ? "" : " ") + std::string(POSITION_NAME[p]);
  return names.empty() ? "none" : names;
}
