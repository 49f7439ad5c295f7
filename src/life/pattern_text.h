// Patterns in the Life community's text formats (RLE, plaintext, macrocell,
// Life 1.05/1.06) on their way to one of Colony's fields: the text read with
// the codec that lftool uses, the rule taken from it, the field size chosen
// (the pattern turned a quarter when only that fits), and the cells centred on
// that field. Pure: no files, no editor state.
#pragma once

#include <string>
#include <vector>

#include "life/cell_pattern.h"
#include "life/lf_codec.h"
#include "life/pattern_names.h"
#include "life/rule_text.h"

// Why a text pattern is refused; each has the line the DISK PROBLEM screen shows.
enum class TextRefusal { None, NotPattern, TooLarge, RuleNotSupported };
const char* refusalLine(TextRefusal refusal);

struct TextPattern {
  CellPattern cells;
  RuleText rule;      // Conway's Life when the text names no rule
  int fieldSize = 0;  // the field it goes on
  bool turned = false;
  // Lines of at most 24 characters that close the description: what the
  // field does differently from the file ("TORUS 72X48 ON 128X81", "TURNED A
  // QUARTER", "HISTORY STATES DROPPED").
  std::vector<std::string> marks;
  // The same, and anything else worth a word, as lftool says it.
  std::vector<std::string> notes;
  std::string reason;  // why it was refused, in words
};

struct TextOptions {
  int requestedSize = -1;  // a field size, or -1 for the one that fits
  std::string plainRule;   // the rule of a plaintext pattern (none: Conway's)
};

// The format a text holds: macrocell when it begins "[M2]", Life 1.05/1.06
// when it begins "#Life 1.0", else what the name said (kind). For kind None,
// as text from the clipboard, it is RLE when a line is an RLE header
// ("x = …"), else plaintext.
PatternFileKind textKind(const std::string& text, PatternFileKind kind);

// Reads a pattern of the text's kind (textKind). Text from the clipboard
// (kind None) without a live cell is no pattern either. The field is the
// requested one, else the one the rule's torus suffix names when the pattern
// fits it, else the smallest that holds the pattern; a pattern that fits no
// field as it is but does turned a quarter (clockwise) is turned.
TextRefusal readTextPattern(const std::string& text, PatternFileKind kind, TextPattern* out,
                            const TextOptions& options = {});

// The pattern as a file on its field, the cells centred (the odd cell to the
// left and top) or at the top-left corner: the rule, the comments and then
// the marks as the description (what did not fit goes to *notes), colour
// step 1, no password and no trailer, so that the editor keeps its colour
// settings.
LfPattern centredPattern(const TextPattern& pattern, std::vector<std::string>* notes = nullptr);
LfPattern cornerPattern(const TextPattern& pattern, std::vector<std::string>* notes = nullptr);
