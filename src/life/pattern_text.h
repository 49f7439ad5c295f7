// RLE and plaintext patterns on their way to the editor's field: the text read
// with the codec that lftool uses, the rule taken from it, the field size
// chosen and the cells centred on that field. Pure: no files, no editor state.
#pragma once

#include <string>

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
};

// Reads an RLE (kind Rle) or plaintext (Cells) pattern. For kind None, as text
// from the clipboard, it is RLE when a line is an RLE header ("x = …"), else
// plaintext; there a text without a live cell is no pattern either. The field
// is the one the rule's torus suffix names when the pattern fits it, else the
// smallest that holds the pattern.
TextRefusal readTextPattern(const std::string& text, PatternFileKind kind, TextPattern* out);

// The pattern as a file on its field: cells centred (the odd cell to the left
// and top), the rule, the comments as the description, colour step 1, no
// password and no trailer, so that the editor keeps its colour settings.
LfPattern centredPattern(const TextPattern& pattern);
