#include "life/rle.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

namespace {

constexpr int MAX_LINE = 70;
constexpr long long RUN_CAP = 1000000000000000;  // longer runs only ever mean "too large"

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && isSpace(s[a])) ++a;
  while (b > a && isSpace(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// A "#" line: comments and the old rule line are kept, the rest (#O, #P, #R…)
// carries nothing Colony keeps. A name (#N) goes before the comments (#C), so
// that the description's four lines begin with it wherever the file has it:
// the names are gathered apart and put in front once, at the end.
void readHashLine(const std::string& line, CellPattern* p, std::vector<std::string>* names,
                  std::string* oldRule) {
  if (line.size() < 2) return;
  // "# text", a space after the "#": a comment as some collections write them.
  const char kind = line[1] == ' ' ? 'C' : line[1];
  std::string text = line.substr(2);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  while (!text.empty() && isSpace(text.back())) text.pop_back();
  if (kind == 'N' || kind == 'C' || kind == 'c') {
    // Golly's position and generation, LifeViewer's display script: not words.
    if (kind != 'N' && (text.rfind("XRLE", 0) == 0 || text.rfind("[[", 0) == 0)) return;
    if (kind == 'N') {
      names->push_back(text);
    } else {
      p->comments.push_back(text);
    }
  } else if (kind == 'r') {
    *oldRule = trim(text);
  }
}

// "LifeHistory", "B36/S23History" (any letter case, a ":T…" suffix after it):
// the rule without "History", and true; false for any other rule.
bool stripHistory(std::string* rule) {
  const size_t colon = rule->find(':');
  std::string body = rule->substr(0, colon);
  const std::string tail = colon == std::string::npos ? std::string() : rule->substr(colon);
  const std::string word = "history";
  if (body.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(body[body.size() - word.size() + i])) != word[i])
      return false;
  body.erase(body.size() - word.size());
  while (!body.empty() && (body.back() == '/' || isSpace(body.back()))) body.pop_back();
  *rule = body + tail;
  return true;
}

bool isHeader(const std::string& line) {
  const std::string t = trim(line);
  if (t.empty() || (t[0] != 'x' && t[0] != 'X')) return false;
  size_t i = 1;
  while (i < t.size() && isSpace(t[i])) ++i;
  return i < t.size() && t[i] == '=';
}

bool readHeader(const std::string& line, long long* width, long long* height, std::string* rule,
                std::string* error) {
  size_t pos = 0;
  const size_t n = line.size();
  while (pos < n) {
    while (pos < n && (isSpace(line[pos]) || line[pos] == ',')) ++pos;
    if (pos >= n) break;
    std::string key;
    while (pos < n && isLetter(line[pos])) key += static_cast<char>(std::tolower(line[pos++]));
    while (pos < n && isSpace(line[pos])) ++pos;
    if (key.empty() || pos >= n || line[pos] != '=') {
      *error = "header line \"" + trim(line) + "\" is not \"x = …, y = …, rule = …\"";
      return false;
    }
    ++pos;
    if (key == "rule") {
      *rule = trim(line.substr(pos));
      return true;
    }
    const size_t comma = line.find(',', pos);
    const std::string value =
        trim(line.substr(pos, comma == std::string::npos ? n - pos : comma - pos));
    pos = comma == std::string::npos ? n : comma;
    if (key == "x" || key == "y") {
      if (value.empty() ||
          !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        *error = "header line \"" + trim(line) + "\": " + key + " is not a number";
        return false;
      }
      const long long v = value.size() > 15 ? RUN_CAP : std::stoll(value);
      *(key == "x" ? width : height) = v;
    }
  }
  return true;
}

}  // namespace

bool parseRle(const std::string& text, CellPattern* pattern, std::string* error) {
  const std::vector<std::string> lines = patternLines(text.substr(byteOrderMarkLength(text)));
  CellPattern p;
  std::vector<std::string> names;
  std::string headerRule, oldRule;
  long long headerWidth = 0, headerHeight = 0;
  size_t i = 0;
  for (; i < lines.size(); ++i) {
    const std::string t = trim(lines[i]);
    if (t.empty()) continue;
    if (t[0] == '#') {
      readHashLine(t, &p, &names, &oldRule);
      continue;
    }
    if (isHeader(t)) {
      if (!readHeader(t, &headerWidth, &headerHeight, &headerRule, error)) return false;
      ++i;
    }
    break;
  }

  // A LifeHistory file's states A to F: the odd ones (A on, C marked on, E
  // start on) are live cells, the even ones are history that Colony has no
  // place for.
  std::string& ruleHere = !headerRule.empty() ? headerRule : oldRule;
  const bool history = stripHistory(&ruleHere);
  p.historyDropped = history;

  // Cells land in a scratch field of the largest size; runs beyond it only
  // widen the extent, so that the refusal can name the pattern's size.
  // It is square: a pattern taller than the field may still go on it turned.
  constexpr int SCRATCH_ROWS = MAX_PATTERN_WIDTH;
  std::vector<uint8_t> scratch(static_cast<size_t>(MAX_PATTERN_WIDTH) * SCRATCH_ROWS, 0);
  long long x = 0, y = 0, reachX = 0, reachY = 0, count = -1;
  bool ended = false;
  for (; i < lines.size() && !ended; ++i) {
    const std::string& line = lines[i];
    const std::string t = trim(line);
    if (!t.empty() && t[0] == '#') {
      readHashLine(t, &p, &names, &oldRule);
      continue;
    }
    for (size_t k = 0; k < line.size() && !ended; ++k) {
      const char c = line[k];
      if (c >= '0' && c <= '9') {
        count = std::min(RUN_CAP, (count < 0 ? 0 : count) * 10 + (c - '0'));
        continue;
      }
      if (isSpace(c)) continue;
      const long long run = count < 0 ? 1 : count;
      count = -1;
      if (c == '!') {
        ended = true;
      } else if (c == '$') {
        y = std::min(RUN_CAP, y + run);
        x = 0;
      } else if (c == 'b' || c == '.') {
        x = std::min(RUN_CAP, x + run);
      } else if (history && c >= 'A' && c <= 'F' && (c - 'A') % 2 == 1) {
        x = std::min(RUN_CAP, x + run);
      } else if (history && !(c == 'o' || (c >= 'A' && c <= 'F'))) {
        *error = "unexpected character '" + std::string(1, c) + "' in the cells of a " +
                 "LifeHistory pattern, line " + std::to_string(i + 1);
        return false;
      } else if (isLetter(c)) {
        if (c >= 'p' && c <= 'y' && k + 1 < line.size() && line[k + 1] >= 'A' &&
            line[k + 1] <= 'X') {
          *error =
              "multi-state cells (\"" + line.substr(k, 2) + "\"): Colony's cells have two states";
          return false;
        }
        if (y < SCRATCH_ROWS)
          for (long long cx = x; cx < std::min<long long>(x + run, MAX_PATTERN_WIDTH); ++cx)
            scratch[static_cast<size_t>(y * MAX_PATTERN_WIDTH + cx)] = 1;
        x = std::min(RUN_CAP, x + run);
        reachX = std::max(reachX, x);
        reachY = std::max(reachY, y + 1);
      } else {
        *error = "unexpected character '" + std::string(1, c) + "' in the cells, line " +
                 std::to_string(i + 1);
        return false;
      }
    }
  }

  const long long width = std::max(headerWidth, reachX), height = std::max(headerHeight, reachY);
  const std::string tooLarge = oversizeReason(width, height);
  if (!tooLarge.empty()) {
    *error = tooLarge;
    return false;
  }
  p.resize(static_cast<int>(width), static_cast<int>(height));
  for (int cy = 0; cy < p.height; ++cy)
    for (int cx = 0; cx < p.width; ++cx)
      if (scratch[static_cast<size_t>(cy) * MAX_PATTERN_WIDTH + cx] != 0) p.set(cx, cy);
  p.ruleText = !headerRule.empty() ? headerRule : oldRule;
  p.names = names.size();
  p.comments.insert(p.comments.begin(), std::make_move_iterator(names.begin()),
                    std::make_move_iterator(names.end()));
  *pattern = std::move(p);
  return true;
}

std::string writeRle(const CellPattern& pattern, const std::string& ruleText) {
  std::string out;
  // The name lines go out as #N. A line that begins like Golly's position line
  // or LifeViewer's script is one the reader passes over as #C, so it goes out
  // as #N too, which it keeps.
  for (size_t i = 0; i < pattern.comments.size(); ++i) {
    const std::string& c = pattern.comments[i];
    const bool lookalike = c.rfind("XRLE", 0) == 0 || c.rfind("[[", 0) == 0;
    if (i < pattern.names || lookalike) out += "#N " + c + "\n";
    else out += c.empty() ? "#C\n" : "#C " + c + "\n";
  }
  out += "x = " + std::to_string(pattern.width) + ", y = " + std::to_string(pattern.height) +
         ", rule = " + ruleText + "\n";

  std::string line;
  auto emit = [&](long long run, char tag) {
    const std::string token = (run > 1 ? std::to_string(run) : std::string()) + tag;
    if (line.size() + token.size() > MAX_LINE) {
      out += line + "\n";
      line.clear();
    }
    line += token;
  };
  long long pendingRows = 0;  // row ends not yet written
  for (int y = 0; y < pattern.height; ++y) {
    int last = -1;
    for (int x = 0; x < pattern.width; ++x)
      if (pattern.at(x, y)) last = x;
    if (last >= 0) {
      if (pendingRows > 0) emit(pendingRows, '$');
      pendingRows = 0;
      for (int x = 0; x <= last;) {
        const bool live = pattern.at(x, y);
        int run = 0;
        while (x <= last && pattern.at(x, y) == live) ++x, ++run;
        emit(run, live ? 'o' : 'b');
      }
    }
    ++pendingRows;
  }
  emit(1, '!');
  out += line + "\n";
  return out;
}
