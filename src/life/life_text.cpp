/*
 * Reads both text formats in two passes over the same lines. The first settles the version, from a
 * header or else from the shape of the first cell line; the second gathers comments, the rule and
 * the live cells. Cells are kept as absolute points, since blocks may come in any order and at
 * negative offsets, and patternOfPoints makes the pattern of them at the end. The caller's pattern
 * is assigned only on success, and error must point to a string.
 */
#include "life/life_text.h"

#include <cctype>
#include <limits>
#include <sstream>
#include <vector>

namespace {

// The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
std::string trimRight(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return s;
}

// "X Y" with nothing else on the line.
bool readPair(const std::string& line, long long* x, long long* y) {
  // Reading a third item must fail for the line to count, so "3 4" is a pair while "3 4 5" and "3
  // x" are not. A number too large for long long fails too.
  std::istringstream in(line);
  std::string rest;
  return static_cast<bool>(in >> *x >> *y) && !(in >> rest);
}

// base + offset (offset >= 0), held at the largest coordinate instead of
// overflowing: a cell that far is only ever "too large".
long long along(long long base, long long offset) {
  // The offset is taken from the maximum rather than added to the base, because the sum itself
  // could overflow before it was compared.
  return base > std::numeric_limits<long long>::max() - offset
             ? std::numeric_limits<long long>::max()
             : base + offset;
}

}  // namespace

bool parseLifeText(const std::string& text, CellPattern* pattern, std::string* error) {
  std::vector<std::string> lines = patternLines(text.substr(byteOrderMarkLength(text)));
  for (std::string& line : lines) line = trimRight(line);
  int version = 0;  // 105, 106, or 0 until known
  for (const std::string& line : lines) {
    if (line.rfind("#Life 1.05", 0) == 0) version = 105;
    else if (line.rfind("#Life 1.06", 0) == 0) version = 106;
    // The search ends at the first cell line, so a header below it has no say, while one below
    // other "#" lines still counts.
    if (version != 0 || (!line.empty() && line[0] != '#')) break;
  }
  if (version == 0) {
    long long x, y;
    for (const std::string& line : lines)
      if (!line.empty() && line[0] != '#') {
        version = readPair(line, &x, &y) ? 106 : 105;
        break;
      }
  }

  CellPattern p;
  std::vector<CellPoint> points;
  long long blockX = 0, blockY = 0, row = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string where = "line " + std::to_string(i + 1);
    if (line.empty()) continue;
    if (line[0] == '#') {
      // A lone "#" is treated as "# text" with an empty body, and so adds an empty comment.
      const char kind = line.size() > 1 ? line[1] : ' ';
      std::string body = line.size() > 2 ? line.substr(2) : std::string();
      if (!body.empty() && body[0] == ' ') body.erase(0, 1);
      if (kind == 'D' || kind == 'C') {
        p.comments.push_back(body);
      } else if (kind == ' ') {  // "# text"
        p.comments.push_back(body);
      } else if (kind == 'N' && version == 105) {
        p.ruleText = "B3/S23";
      } else if (kind == 'R' || kind == 'S') {
        p.ruleText = body;
      } else if (kind == 'P') {
        if (!readPair(body, &blockX, &blockY)) {
          *error = where + ": \"#P\" needs the block's X and Y";
          return false;
        }
        // Rows count from the new block's top. After "#P -2 3" the row "..*" has its star at k =
        // 2, giving the point (0, 3), and the next row lies at y = 4.
        row = 0;
      }
      continue;
    }
    if (version == 106) {
      long long x, y;
      if (!readPair(line, &x, &y)) {
        *error = where + " is not a cell's \"X Y\"";
        return false;
      }
      points.emplace_back(x, y);
      continue;
    }
    for (size_t k = 0; k < line.size(); ++k) {
      const char c = line[k];
      if (c == '*' || c == 'o' || c == 'O') {
        points.emplace_back(along(blockX, static_cast<long long>(k)), along(blockY, row));
      } else if (c != '.') {
        *error = "unexpected character '" + std::string(1, c) + "' on " + where +
                 " (cells are '.' and '*')";
        return false;
      }
    }
    ++row;
  }
  if (!patternOfPoints(points, &p, error)) return false;
  *pattern = std::move(p);
  return true;
}
