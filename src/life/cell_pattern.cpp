/*
 * Turns loose cell coordinates into a bounded rectangle of cells and splits pattern text into
 * lines. patternOfPoints finds the bounding box, has oversizeReason judge its size, and only then
 * allocates and fills the cells.
 */
#include "life/cell_pattern.h"

#include <algorithm>

size_t byteOrderMarkLength(const std::string& text) {
  return text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
}

// The longer side is held against 256 and the shorter against 162: 162x256 passes, 200x200 does
// not.
std::string oversizeReason(long long width, long long height) {
  // Turned a quarter, a pattern up to 162 wide and 256 tall goes on the field too.
  if (std::max(width, height) <= MAX_PATTERN_WIDTH && std::min(width, height) <= MAX_PATTERN_HEIGHT)
    return {};
  return "pattern is " + std::to_string(width) + "x" + std::to_string(height) +
         " cells, larger than the " + std::to_string(MAX_PATTERN_WIDTH) + "x" +
         std::to_string(MAX_PATTERN_HEIGHT) + " field";
}

bool patternOfPoints(const std::vector<CellPoint>& points, CellPattern* pattern,
                     std::string* error) {
  CellPattern p;
  if (!points.empty()) {
    long long left = points[0].first, right = left, top = points[0].second, bottom = top;
    for (const CellPoint& c : points) {
      left = std::min(left, c.first);
      right = std::max(right, c.first);
      top = std::min(top, c.second);
      bottom = std::max(bottom, c.second);
    }
    // Unsigned, so that coordinates far apart give their true distance.
    const auto span = [](long long lo, long long hi) {
      const unsigned long long d =
          static_cast<unsigned long long>(hi) - static_cast<unsigned long long>(lo);
      // The cap keeps the + 1 from wrapping to 0 at the widest distance and is still far too large
      // for a field. From -3 to 4 the span is 8.
      return d < (1ull << 40) ? static_cast<long long>(d) + 1 : (1ll << 40);
    };
    const std::string tooLarge = oversizeReason(span(left, right), span(top, bottom));
    if (!tooLarge.empty()) {
      *error = tooLarge;
      return false;
    }
    // The size check has passed, so these differences fit an int. A point listed twice just sets
    // its cell again.
    p.resize(static_cast<int>(right - left + 1), static_cast<int>(bottom - top + 1));
    for (const CellPoint& c : points)
      p.set(static_cast<int>(c.first - left), static_cast<int>(c.second - top));
  }
  // Built apart from *pattern, which therefore stays untouched when the size is refused.
  p.comments = std::move(pattern->comments);
  p.names = pattern->names;
  p.ruleText = std::move(pattern->ruleText);
  p.historyDropped = pattern->historyDropped;
  *pattern = std::move(p);
  return true;
}

std::vector<std::string> patternLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // Keeps a last line that has no line ending; "a\n" gives one line, with no empty one after it.
  if (!line.empty()) lines.push_back(line);
  return lines;
}
