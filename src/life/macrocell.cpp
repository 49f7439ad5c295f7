/*
 * Reads a quadtree written bottom-up, one node a line, where a node names its four quarters by the
 * numbers of earlier nodes. While reading, each node gets the bounds of its live cells from those
 * of its children, so the last node, the root, knows the pattern's extent before a single cell is
 * painted. Only when that extent fits is a cell field made and paint sent down from the root.
 * Nodes are numbered from 1 in file order, which is why slot 0 of the vector is taken by the empty
 * node first.
 */
#include "life/macrocell.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

constexpr int LEAF_LEVEL = 3;  // an 8x8 block
constexpr int MAX_LEVEL = 62;  // 2^62 cells a side still has int64 offsets

// The children are indexes into the node vector, except at level 1, where they are the states of
// the four cells themselves. The bounds are inclusive and mean nothing while empty is true.
struct Node {
  int level = 0;
  std::array<long long, 4> child{};  // NW, NE, SW, SE; 0 empty
  uint64_t leaf = 0;                 // level 3: bit 8 * y + x
  // The live cells' bounds relative to the node's top-left corner.
  bool empty = true;
  long long left = 0, top = 0, right = 0, bottom = 0;
};

std::string trimRight(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

// Grows the bounds to take in a rectangle. The first one must replace them instead: the initial
// zeros would otherwise count as a live cell in the top-left corner.
void widen(Node* n, long long left, long long top, long long right, long long bottom) {
  if (n->empty) {
    *n = Node{n->level, n->child, n->leaf, false, left, top, right, bottom};
    return;
  }
  n->left = std::min(n->left, left);
  n->top = std::min(n->top, top);
  n->right = std::max(n->right, right);
  n->bottom = std::max(n->bottom, bottom);
}

// A "$" ends a row, and cells not written are dead. The leaf "$.*" has its live cell at x = 1, y =
// 1, which sets bit 9.
bool readLeaf(const std::string& line, Node* n, std::string* error, size_t lineNumber) {
  n->level = LEAF_LEVEL;
  int x = 0, y = 0;
  for (char c : line) {
    if (c == '$') {
      x = 0;
      ++y;
    } else if (c == '.' || c == '*') {
      if (x >= 8 || y >= 8) {
        *error = "leaf on line " + std::to_string(lineNumber) + " is larger than 8x8";
        return false;
      }
      if (c == '*') {
        n->leaf |= uint64_t{1} << (8 * y + x);
        widen(n, x, y, x, y);
      }
      ++x;
    } else {
      *error = "unexpected character '" + std::string(1, c) + "' in the leaf on line " +
               std::to_string(lineNumber);
      return false;
    }
  }
  return true;
}

// Paints the node's live cells into the pattern, the node's top-left corner at (x, y)
// in the pattern's coordinates; cells outside the pattern cannot occur.
void paint(const std::vector<Node>& nodes, const Node& n, long long x, long long y,
           CellPattern* p) {
  if (n.empty) return;
  if (n.level == LEAF_LEVEL) {
    for (int b = 0; b < 64; ++b)
      if ((n.leaf >> b) & 1) p->set(static_cast<int>(x + b % 8), static_cast<int>(y + b / 8));
    return;
  }
  // The children here are states, not indexes, so they must not be looked up in the vector.
  if (n.level == 1) {
    for (int q = 0; q < 4; ++q)
      if (n.child[q] != 0) p->set(static_cast<int>(x + q % 2), static_cast<int>(y + q / 2));
    return;
  }
  // Quarter q lies q % 2 halves to the right and q / 2 halves down. At level 4 a half is 8 cells,
  // so SW (q = 2) starts at (x, y + 8).
  const long long half = 1ll << (n.level - 1);
  for (int q = 0; q < 4; ++q)
    if (n.child[q] != 0) paint(nodes, nodes[n.child[q]], x + (q % 2) * half, y + (q / 2) * half, p);
}

}  // namespace

bool parseMacrocell(const std::string& text, CellPattern* pattern, std::string* error) {
  CellPattern p;
  std::vector<Node> nodes(1);  // node 0: the empty node
  size_t lineNumber = 0;
  bool sawHeader = false;
  for (std::string line : patternLines(text.substr(byteOrderMarkLength(text)))) {
    // Counted before blank and "#" lines are skipped, so that messages give the line's place in
    // the text. Node numbers count node lines alone.
    ++lineNumber;
    line = trimRight(line);
    if (line.empty()) continue;
    if (!sawHeader) {
      if (line.rfind("[M", 0) != 0) {
        *error = "not a macrocell file (no \"[M2]\" line first)";
        return false;
      }
      sawHeader = true;
      continue;
    }
    if (line[0] == '#') {
      const char kind = line.size() > 1 ? line[1] : ' ';
      std::string body = line.size() > 2 ? line.substr(2) : std::string();
      if (!body.empty() && body[0] == ' ') body.erase(0, 1);
      if (kind == 'R') {
        p.ruleText = body;
      } else if (kind == 'N') {
        // Names go in front of the other comments but keep their own order: "#C a", "#N b", "#N c"
        // gives b, c, a.
        p.comments.insert(p.comments.begin() + static_cast<std::ptrdiff_t>(p.names), body);
        ++p.names;
      } else if (kind == 'C' || kind == 'D') {
        p.comments.push_back(body);
      } else if (kind == ' ') {  // "# text"
        p.comments.push_back(body);
      }
      continue;
    }
    Node n;
    if (line[0] == '.' || line[0] == '*' || line[0] == '$') {
      if (!readLeaf(line, &n, error, lineNumber)) return false;
      nodes.push_back(n);
      continue;
    }
    std::istringstream fields(line);
    long long c[4];
    if (!(fields >> n.level >> c[0] >> c[1] >> c[2] >> c[3])) {
      *error = "line " + std::to_string(lineNumber) + " is no macrocell node";
      return false;
    }
    // Checked before the shift below, which is undefined for a negative count.
    if (n.level < 1 || n.level > MAX_LEVEL) {
      *error = "node on line " + std::to_string(lineNumber) + " has level " +
               std::to_string(n.level) + " (1 to " + std::to_string(MAX_LEVEL) + " are read)";
      return false;
    }
    const long long half = 1ll << (n.level - 1);
    for (int q = 0; q < 4; ++q) {
      n.child[q] = c[q];
      if (n.level == 1) {
        if (c[q] < 0 || c[q] > 1) {
          *error = "multi-state cells (state " + std::to_string(c[q]) + " on line " +
                   std::to_string(lineNumber) + "): Colony's cells have two states";
          return false;
        }
        if (c[q] == 1) widen(&n, q % 2, q / 2, q % 2, q / 2);
        continue;
      }
      // The range test must come first, as the level test indexes the vector. Demanding an earlier
      // node exactly one level down also keeps the tree free of loops and makes half the true size
      // of each child.
      if (c[q] < 0 || c[q] >= static_cast<long long>(nodes.size()) ||
          (c[q] != 0 && nodes[c[q]].level != n.level - 1)) {
        *error = "node on line " + std::to_string(lineNumber) + " names node " +
                 std::to_string(c[q]) + ", which is no earlier node of level " +
                 std::to_string(n.level - 1);
        return false;
      }
      const Node& k = nodes[c[q]];
      if (c[q] == 0 || k.empty) continue;
      // Moves the child's bounds into this node's coordinates. At level 4 a live cell at (2, 5) of
      // the SE quarter becomes (10, 13).
      const long long dx = (q % 2) * half, dy = (q / 2) * half;
      widen(&n, k.left + dx, k.top + dy, k.right + dx, k.bottom + dy);
    }
    nodes.push_back(n);
  }
  if (!sawHeader) {
    *error = "empty file";
    return false;
  }
  if (nodes.size() == 1) {
    *error = "no nodes";
    return false;
  }
  // The extent is tested before anything is allocated, since a few lines can describe a field of
  // 2^62 cells a side. Right and bottom are inclusive, hence the + 1. A root without live cells
  // passes and gives an empty pattern.
  const Node& root = nodes.back();
  const std::string tooLarge =
      root.empty ? std::string()
                 : oversizeReason(root.right - root.left + 1, root.bottom - root.top + 1);
  if (!tooLarge.empty()) {
    *error = tooLarge;
    return false;
  }
  CellPattern cells;
  if (!root.empty) {
    cells.resize(static_cast<int>(root.right - root.left + 1),
                 static_cast<int>(root.bottom - root.top + 1));
    // The negative start puts the leftmost live column and the topmost live row at 0. Corners of
    // nodes on the way down may therefore be negative or far outside, and only the coordinates of
    // live cells are narrowed to int.
    paint(nodes, root, -root.left, -root.top, &cells);
  }
  cells.comments = std::move(p.comments);
  cells.names = p.names;
  cells.ruleText = std::move(p.ruleText);
  *pattern = std::move(cells);
  return true;
}
