#include "life/pattern_text.h"

#include <sstream>
#include <vector>

#include "life/field_convert.h"
#include "life/plaintext.h"
#include "life/rle.h"

namespace {

bool hasRleHeader(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || (line[i] != 'x' && line[i] != 'X')) continue;
    i = line.find_first_not_of(" \t", i + 1);
    if (i != std::string::npos && line[i] == '=') return true;
  }
  return false;
}

bool anyLive(const CellPattern& cells) {
  for (uint8_t c : cells.live)
    if (c != 0) return true;
  return false;
}

}  // namespace

const char* refusalLine(TextRefusal refusal) {
  switch (refusal) {
    case TextRefusal::NotPattern: return "NOT A PATTERN FILE";
    case TextRefusal::TooLarge: return "PATTERN TOO LARGE";
    case TextRefusal::RuleNotSupported: return "RULE NOT SUPPORTED";
    case TextRefusal::None: break;
  }
  return "";
}

TextRefusal readTextPattern(const std::string& text, PatternFileKind kind, TextPattern* out) {
  const bool fromClipboard = kind == PatternFileKind::None;
  const bool rle = kind == PatternFileKind::Rle || (fromClipboard && hasRleHeader(text));
  CellPattern cells;
  std::string error;
  if (!(rle ? parseRle(text, &cells, &error) : parseCells(text, &cells, &error))) {
    // The readers name the size of a pattern that no field holds.
    return error.rfind("pattern is ", 0) == 0 ? TextRefusal::TooLarge : TextRefusal::NotPattern;
  }
  if (fromClipboard && !anyLive(cells)) return TextRefusal::NotPattern;
  RuleText rule;
  rule.rule = conwayRule();
  if (rle && !cells.ruleText.empty() && !parseRuleText(cells.ruleText, &rule, &error))
    return TextRefusal::RuleNotSupported;
  std::vector<std::string> notes;
  int fieldSize = 0;
  if (!chooseFieldSize(cells.width, cells.height, -1, rule, &fieldSize, &error, &notes))
    return TextRefusal::TooLarge;
  out->cells = std::move(cells);
  out->rule = rule;
  out->fieldSize = fieldSize;
  return TextRefusal::None;
}

LfPattern centredPattern(const TextPattern& pattern) {
  const int width = 16 * lfFieldWords(pattern.fieldSize), height = lfFieldRows(pattern.fieldSize);
  const CellPattern& in = pattern.cells;
  CellPattern placed;
  placed.resize(width, height);
  const int left = (width - in.width) / 2, top = (height - in.height) / 2;
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      if (in.at(x, y)) placed.set(left + x, top + y);
  LfPattern p = fieldOfCells(placed, pattern.fieldSize, pattern.rule.rule, 0);
  std::vector<std::string> notes;
  setDescription(&p, in.comments, &notes);
  p.hasTrailer = false;
  return p;
}
