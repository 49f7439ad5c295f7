// Letters made of Life cells: the six animations of "edit", in which the
// letters of COLONY grow cell by cell like a colony spreading from a seed,
// and the same letters for the about screen.
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <queue>
#include <stdexcept>

#include "art/palette.h"
#include "art/pictures.h"

namespace art {
namespace {

constexpr int PITCH = 5;  // a cell of 4 by 4 pixels and a gap of 1
constexpr int ROWS = 7;
constexpr uint8_t CLEAR = 153;  // the animations' transparent colour

const std::map<char, std::array<const char*, ROWS>>& letters() {
  static const std::map<char, std::array<const char*, ROWS>> table = {
      {'C', {".######", "##....#", "##.....", "##.....", "##.....", "##....#", ".######"}},
      {'O', {".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."}},
      {'L', {"##...", "##...", "##...", "##...", "##...", "##...", "#####"}},
      {'N', {"##....##", "###...##", "####..##", "##.##.##", "##..####", "##...###", "##....##"}},
      {'Y', {"##....##", "##....##", ".##..##.", "..####..", "...##...", "...##...", "...##..."}},
  };
  return table;
}

const std::array<const char*, ROWS>& letter(char ch) {
  auto it = letters().find(ch);
  if (it == letters().end()) throw std::invalid_argument("no cell letter for this character");
  return it->second;
}

int letterCells(char ch) { return static_cast<int>(std::strlen(letter(ch)[0])); }

enum class Look { Grown, Newborn };

void paintCell(Canvas& c, int x, int y, Look look) {
  if (look == Look::Grown) {
    fill(c, x, y, x + 3, y + 3, col::brass(10));
    hline(c, x, x + 2, y, col::brass(14));
    vline(c, x, y, y + 2, col::brass(13));
    hline(c, x + 1, x + 3, y + 3, col::brass(5));
    vline(c, x + 3, y + 1, y + 3, col::brass(6));
    c.set(x, y, col::brass(15));
  } else {
    fill(c, x, y, x + 3, y + 3, col::amber(14));
    hline(c, x, x + 2, y, col::WHITE);
    vline(c, x, y, y + 2, col::WHITE);
    hline(c, x + 1, x + 3, y + 3, col::amber(10));
    vline(c, x + 3, y + 1, y + 3, col::amber(10));
  }
}

struct Cell {
  int col, row;
};

// The letter's cells in the order a colony seeded at its top-left cell would
// reach them, spreading to the eight neighbours one generation at a time.
std::vector<Cell> growthOrder(char ch) {
  const auto& rows = letter(ch);
  const int w = letterCells(ch);
  std::vector<std::vector<int>> seen(ROWS, std::vector<int>(w, 0));
  std::vector<Cell> order;
  std::queue<Cell> queue;
  auto live = [&](int cx, int cy) {
    return cx >= 0 && cy >= 0 && cx < w && cy < ROWS && rows[cy][cx] == '#';
  };
  for (int s = 0; s < w + ROWS && queue.empty(); ++s)
    for (int cy = 0; cy < ROWS && queue.empty(); ++cy) {
      const int cx = s - cy;
      if (live(cx, cy)) {
        queue.push({cx, cy});
        seen[cy][cx] = 1;
      }
    }
  while (!queue.empty()) {
    const Cell at = queue.front();
    queue.pop();
    order.push_back(at);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = at.col + dx, ny = at.row + dy;
        if (live(nx, ny) && !seen[ny][nx]) {
          seen[ny][nx] = 1;
          queue.push({nx, ny});
        }
      }
  }
  return order;
}

// Where each letter of COLONY sits inside its 43 by 35 box: the boxes lie
// unevenly along the row (at x 6, 59, 104, 150, 208 and 270), so each letter
// is set in to leave 19 pixels between it and the next.
struct Placement {
  char ch;
  int inset;
};
constexpr Placement COLONY[6] = {{'C', 4}, {'O', 4}, {'L', 12}, {'O', 9}, {'N', 4}, {'Y', 0}};

}  // namespace

std::vector<Canvas> letterAnimations() {
  std::vector<Canvas> frames;
  for (const Placement& p : COLONY) {
    const std::vector<Cell> order = growthOrder(p.ch);
    const int n = static_cast<int>(order.size());
    for (int frameIndex = 0; frameIndex <= 8; ++frameIndex) {
      // Frame 8 is shown first: a seed of a few cells; frame 0 is the letter.
      const int stage = 9 - frameIndex;
      const int shown = (n * stage + 8) / 9;
      const int before = frameIndex == 8 ? 0 : (n * (stage - 1) + 8) / 9;
      int w = 1, h = 1;
      for (int i = 0; i < shown; ++i) {
        w = std::max(w, p.inset + order[i].col * PITCH + 4);
        h = std::max(h, order[i].row * PITCH + 4);
      }
      Canvas c(w, h, CLEAR);
      for (int i = 0; i < shown; ++i) {
        const Look look = frameIndex > 0 && i >= before ? Look::Newborn : Look::Grown;
        paintCell(c, p.inset + order[i].col * PITCH, order[i].row * PITCH, look);
      }
      frames.push_back(std::move(c));
    }
  }
  return frames;
}

int cellWordWidth(const std::string& word) {
  int cells = 0;
  for (char ch : word) cells += (ch == ' ' ? 3 : letterCells(ch)) + 1;
  return cells > 0 ? (cells - 1) * PITCH - 1 : 0;
}

void paintCellWord(Canvas& c, int x, int y, const std::string& word) {
  for (char ch : word) {
    if (ch == ' ') {
      x += 4 * PITCH;
      continue;
    }
    const auto& rows = letter(ch);
    const int w = letterCells(ch);
    for (int r = 0; r < ROWS; ++r)
      for (int i = 0; i < w; ++i)
        if (rows[r][i] == '#') paintCell(c, x + i * PITCH, y + r * PITCH, Look::Grown);
    x += (w + 1) * PITCH;
  }
}

}  // namespace art
