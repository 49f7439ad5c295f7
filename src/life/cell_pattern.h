// A rectangle of live and dead cells with its comment lines: what the text
// formats (RLE, plaintext) hold, before it is placed on one of Colony's fields.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "life/field_sizes.h"

inline constexpr int MAX_PATTERN_WIDTH = LARGEST_FIELD.width;
inline constexpr int MAX_PATTERN_HEIGHT = LARGEST_FIELD.height;

struct CellPattern {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> live;  // width * height, row by row, 1 for a live cell
  std::vector<std::string>
      comments;                 // UTF-8: the name lines (#N) first, then the rest in file order
  size_t names = 0;             // how many of the comments are name lines
  std::string ruleText;         // as written in the file; empty when none was
  bool historyDropped = false;  // read from a LifeHistory file, its extra states left out

  bool at(int x, int y) const { return live[static_cast<size_t>(y) * width + x] != 0; }
  void set(int x, int y) { live[static_cast<size_t>(y) * width + x] = 1; }
  void resize(int w, int h) {
    width = w;
    height = h;
    live.assign(static_cast<size_t>(w) * h, 0);
  }
};

// "pattern is WxH cells, larger than the 256x162 field" for a size that no
// field holds as it is or turned a quarter, else empty.
std::string oversizeReason(long long width, long long height);

// Live cells at any coordinates: the pattern's cells become the rectangle that
// holds them (an empty list, an empty pattern); its comments and rule text
// stay. False with the reason (its size) when no field holds that rectangle.
using CellPoint = std::pair<long long, long long>;  // x, y
bool patternOfPoints(const std::vector<CellPoint>& points, CellPattern* pattern,
                     std::string* error);

// 3 when the text begins with UTF-8's byte-order mark, which some editors put
// before any text, else 0: the text readers begin after it.
size_t byteOrderMarkLength(const std::string& text);

// The lines of a pattern text: each ends at "\n", "\r\n" or a lone "\r", as
// the files of every system end them.
std::vector<std::string> patternLines(const std::string& text);
