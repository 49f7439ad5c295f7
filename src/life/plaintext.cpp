/*
 * Reads and writes patterns drawn as rows of characters. Reading goes line by line: comments are
 * taken out, the rows are brought to two characters and measured, and only after the size has
 * passed are the cells set in a pattern. Writing draws each row in full width, so that dead edges
 * are still there when the text is read again.
 */
#include "life/plaintext.h"

#include <algorithm>
#include <vector>

bool parseCells(const std::string& text, CellPattern* pattern, std::string* error) {
  CellPattern p;
  // Rows past the tallest field are not kept, only measured: a text of a
  // million empty lines costs no more than one.
  constexpr size_t KEPT_ROWS = std::max(MAX_PATTERN_WIDTH, MAX_PATTERN_HEIGHT);
  std::vector<std::string> rows;
  size_t height = 0, width = 0, rowCount = 0;
  size_t start = byteOrderMarkLength(text);
  int lineNumber = 0;
  while (start < text.size()) {
    // A line ends at "\n", "\r\n" or a lone "\r", as in the RLE reader.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // "\r\n" is passed as one line end; taken as two it would add an empty row after each row. At
    // the end of the text this steps past its size, which ends the loop.
    start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    ++lineNumber;
    // Blanks at the end of a row do not widen the pattern, but written dots do.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    // Comment lines are no rows, even between rows, though they count in the line numbers of error
    // messages.
    if (!line.empty() && line[0] == '!') {
      std::string comment = line.substr(1);
      if (comment.rfind("Name: ", 0) == 0) comment.erase(0, 6);
      p.comments.push_back(comment);
      continue;
    }
    for (char& c : line) {
      if (c == 'O' || c == 'o' || c == '*' || c == 'X') {
        c = 'O';
      } else if (c == '.' || c == ' ') {
        c = '.';
      } else {
        *error = "unexpected character '" + std::string(1, c) + "' on line " +
                 std::to_string(lineNumber) + " (cells are '.' and 'O')";
        return false;
      }
    }
    ++rowCount;
    if (!line.empty()) {
      // Height is the number of the last row with anything in it: "O" and two empty lines give
      // height 1, while a row of dots counts.
      height = rowCount;
      width = std::max(width, line.size());
    }
    if (rows.size() < KEPT_ROWS) rows.push_back(std::move(line));
  }
  const std::string tooLarge =
      oversizeReason(static_cast<long long>(width), static_cast<long long>(height));
  if (!tooLarge.empty()) {
    *error = tooLarge;
    return false;
  }
  // Drops the empty rows kept after the last one that counts.
  rows.resize(height);
  p.resize(static_cast<int>(width), static_cast<int>(height));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] == 'O') p.set(static_cast<int>(x), static_cast<int>(y));
  *pattern = std::move(p);
  return true;
}

std::string writeCells(const CellPattern& pattern) {
  std::string out;
  // Only a first comment that is not empty gets "Name: ", which the reader takes off again.
  for (size_t i = 0; i < pattern.comments.size(); ++i)
    out += (i == 0 && !pattern.comments[i].empty() ? "!Name: " : "!") + pattern.comments[i] + "\n";
  for (int y = 0; y < pattern.height; ++y) {
    std::string row(static_cast<size_t>(pattern.width), '.');
    for (int x = 0; x < pattern.width; ++x)
      if (pattern.at(x, y)) row[static_cast<size_t>(x)] = 'O';
    out += row + "\n";
  }
  return out;
}
