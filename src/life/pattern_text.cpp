/*
 * Turns the text of a foreign pattern into a pattern placed on a field. The text's first
 * characters can overrule the format its name gave; the matching reader then fills a cell
 * rectangle, the rule text is parsed, and a field is chosen for the size and the rule. The result
 * is a TextPattern, which the two placing functions later copy onto a field of the chosen size.
 * They need one that was read successfully, since they look up its field size without a test.
 */
#include "life/pattern_text.h"

#include <sstream>
#include <vector>

#include "life/field_convert.h"
#include "life/life_text.h"
#include "life/macrocell.h"
#include "life/plaintext.h"
#include "life/rle.h"

namespace {

// Looks at every line, not only the first, as comments may stand before the header. The "=" is
// required because plaintext also takes "X" as a live cell: "X..X" is a row, "x = 3" a header.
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

// Skips a byte order mark and leading blanks and line ends first. A text shorter than the start
// looked for compares unequal.
bool beginsWith(const std::string& text, const char* start) {
  const size_t i = text.find_first_not_of(" \t\r\n", byteOrderMarkLength(text));
  return i != std::string::npos &&
         text.compare(i, std::char_traits<char>::length(start), start) == 0;
}

// A clockwise quarter turn: cell (x, y) goes to (height - 1 - y, x). In an 85x164 pattern the top
// left cell (0, 0) lands on (163, 0), the top right of the 164x85 result. What is not a cell is
// copied as it is.
CellPattern turnedQuarter(const CellPattern& in) {
  CellPattern out;
  out.resize(in.height, in.width);
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      if (in.at(x, y)) out.set(in.height - 1 - y, x);
  out.comments = in.comments;
  out.names = in.names;
  out.ruleText = in.ruleText;
  out.historyDropped = in.historyDropped;
  return out;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The description's closing line for a rule written for a grid that the
// field is not.
std::string topologyMark(const RuleText& rule, int fieldSize) {
  const std::string field = upper(fieldDimensions(fieldSize));
  if (rule.torusWidth > 0)
    return "TORUS " + std::to_string(rule.torusWidth) + "X" + std::to_string(rule.torusHeight) +
           " ON " + field;
  // A suffix that is no readable torus is quoted as it stands, such as ":P30,20 ON 128X81"; one
  // too long for a description line gives way to the general wording.
  const std::string mark = ":" + upper(rule.suffix) + " ON " + field;
  return mark.size() <= static_cast<size_t>(DESCRIPTION_CHARS) ? mark : "ITS GRID ON " + field;
}

bool parseKind(const std::string& text, PatternFileKind kind, CellPattern* cells,
               std::string* error) {
  switch (kind) {
    case PatternFileKind::Rle: return parseRle(text, cells, error);
    case PatternFileKind::Macrocell: return parseMacrocell(text, cells, error);
    case PatternFileKind::Life: return parseLifeText(text, cells, error);
    default: return parseCells(text, cells, error);
  }
}

LfPattern placedPattern(const TextPattern& pattern, bool centred, std::vector<std::string>* notes) {
  const FieldSizeInfo& size = *fieldSizeInfo(pattern.fieldSize);
  const CellPattern& in = pattern.cells;
  CellPattern placed;
  placed.resize(size.width, size.height);
  // The division rounds down, so an odd spare cell goes to the right or bottom margin: 3 cells on
  // a width of 128 leave 62 on the left and 63 on the right.
  const int left = centred ? (size.width - in.width) / 2 : 0;
  const int top = centred ? (size.height - in.height) / 2 : 0;
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      if (in.at(x, y)) placed.set(left + x, top + y);
  LfPattern p = fieldOfCells(placed, pattern.fieldSize, pattern.rule.rule, 0);
  // Takes the notes of a caller that wants none.
  std::vector<std::string> ignored;
  setDescription(&p, in.comments, notes ? notes : &ignored, pattern.marks);
  p.hasTrailer = false;
  return p;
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

// What the text begins with counts for more than the name, so a macrocell text in a file named
// .rle is still read as macrocell. The header search is made only when there is no name to go by.
PatternFileKind textKind(const std::string& text, PatternFileKind kind) {
  if (beginsWith(text, "[M")) return PatternFileKind::Macrocell;
  if (beginsWith(text, "#Life 1.0")) return PatternFileKind::Life;
  if (kind == PatternFileKind::None)
    return hasRleHeader(text) ? PatternFileKind::Rle : PatternFileKind::Cells;
  return kind;
}

// A refusal writes nothing to *out but the reason; the other fields are filled after the last test
// that can refuse.
TextRefusal readTextPattern(const std::string& text, PatternFileKind kind, TextPattern* out,
                            const TextOptions& options) {
  const bool fromClipboard = kind == PatternFileKind::None;
  const PatternFileKind format = textKind(text, kind);
  CellPattern cells;
  std::string error;
  if (!parseKind(text, format, &cells, &error)) {
    out->reason = error;
    // The readers name the size of a pattern that no field holds; cells of
    // more than two states come from a rule that is not life-like.
    if (error.rfind("pattern is ", 0) == 0) return TextRefusal::TooLarge;
    // The refusal is chosen by how the reader's message begins, so rewording such a message in a
    // reader changes the result here.
    if (error.rfind("multi-state", 0) == 0) return TextRefusal::RuleNotSupported;
    return TextRefusal::NotPattern;
  }
  // Dots or blank lines pass as plaintext, so without this test such a clipboard text would count
  // as a pattern. An empty pattern from a named file is accepted.
  if (fromClipboard && !anyLive(cells)) {
    out->reason = "no live cell";
    return TextRefusal::NotPattern;
  }
  RuleText rule;
  rule.rule = conwayRule();
  const std::string ruleText =
      format == PatternFileKind::Cells ? options.plainRule : cells.ruleText;
  // An empty rule text skips the parser, which would refuse it, and leaves Conway's rule in place.
  if (!ruleText.empty() && !parseRuleText(ruleText, &rule, &error)) {
    out->reason = error;
    return TextRefusal::RuleNotSupported;
  }
  std::vector<std::string> notes;
  int fieldSize = 0;
  bool turned = false;
  if (!chooseFieldSize(cells.width, cells.height, options.requestedSize, rule, &fieldSize, &error,
                       &notes)) {
    // Taller than any field but not too wide when turned: 85x164 goes on 256x162.
    std::string turnedError;
    std::vector<std::string> turnedNotes;
    // The same question with width and height exchanged. If this fails too, the reason given is
    // that of the first try, which speaks of the pattern as the file has it.
    if (!chooseFieldSize(cells.height, cells.width, options.requestedSize, rule, &fieldSize,
                         &turnedError, &turnedNotes)) {
      out->reason = error;
      return TextRefusal::TooLarge;
    }
    // The notes of the failed first try do not apply to the turned pattern and are replaced. The
    // size is put into words before the cells are turned, while width and height are still the
    // file's.
    notes = std::move(turnedNotes);
    notes.push_back("the pattern is " + std::to_string(cells.width) + "x" +
                    std::to_string(cells.height) + " cells, so it is turned a quarter clockwise");
    cells = turnedQuarter(cells);
    turned = true;
  }
  out->marks.clear();
  // A torus of exactly the field's size needs no mark: "T128,81" on the 128x81 field is what the
  // rule asked for. A suffix that is no torus has width 0 and so is marked.
  if (!rule.suffix.empty() && !(rule.torusWidth == fieldSizeInfo(fieldSize)->width &&
                                rule.torusHeight == fieldSizeInfo(fieldSize)->height))
    out->marks.push_back(topologyMark(rule, fieldSize));
  if (turned) out->marks.push_back("TURNED A QUARTER");
  if (cells.historyDropped) {
    out->marks.push_back("HISTORY STATES DROPPED");
    notes.push_back(
        "a LifeHistory pattern: its live states (A, C, E) are its cells, the history "
        "states (B, D, F) are left out");
  }
  out->cells = std::move(cells);
  out->rule = rule;
  out->fieldSize = fieldSize;
  out->turned = turned;
  out->notes = std::move(notes);
  return TextRefusal::None;
}

LfPattern centredPattern(const TextPattern& pattern, std::vector<std::string>* notes) {
  return placedPattern(pattern, true, notes);
}

LfPattern cornerPattern(const TextPattern& pattern, std::vector<std::string>* notes) {
  return placedPattern(pattern, false, notes);
}
