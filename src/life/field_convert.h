// Between Colony's pattern files and the text formats: the cells of the field
// as a rectangle, the description as UTF-8 comment lines, the rule with the
// field's torus suffix, and the field size a pattern goes on.
#pragma once

#include <string>
#include <vector>

#include "life/cell_pattern.h"
#include "life/lf_codec.h"
#include "life/rule_text.h"

inline constexpr int DESCRIPTION_CHARS = 24;

// Description line n (0..3) up to its terminator, code page 866 shown as UTF-8.
std::string descriptionLine(const LfPattern& pattern, int n);

// The description as comment lines: through the last non-empty line, none at
// all for an empty description.
std::vector<std::string> descriptionComments(const LfPattern& pattern);

// Fills the four description lines from UTF-8 comment lines: characters mapped
// to code page 866 (dropped where it has no glyph, control characters too),
// lines longer than 24 characters wrapped at a space, at most four lines. The
// closing lines (each at most 24 characters) come last, after as many comment
// lines as leave room for them. What had to go is said in *notes. The rest of
// each 25-byte line is zero.
void setDescription(LfPattern* pattern, const std::vector<std::string>& comments,
                    std::vector<std::string>* notes, const std::vector<std::string>& closing = {});

// The rule as an RLE header writes it: B/S or MAP, then ":T64,40" and so on.
std::string rleRuleText(const LifeRule& rule, int fieldSize);

// "64x40" and so on; "large", "medium", "small".
std::string fieldDimensions(int fieldSize);
std::string fieldSizeName(int fieldSize);
// -1 for a name that is none of the three.
int fieldSizeFromName(const std::string& name);

int livePopulation(const LfPattern& pattern);

// The whole field as a rectangle, with the description as its comments.
CellPattern fieldCells(const LfPattern& pattern);

// The field size for a pattern of width x height: `requested` (0..2) when given
// (-1 for none), else the field that the rule's torus suffix names if the
// pattern fits it, else the smallest field that holds it. A torus or topology
// suffix that is not the chosen field is noted. False, with the reason, when
// the requested field is too small.
bool chooseFieldSize(int width, int height, int requested, const RuleText& rule, int* fieldSize,
                     std::string* error, std::vector<std::string>* notes);

// A new pattern file: the cells at the field's top-left, the rule, colour step
// 1, colour cycling on, no palette rotation, the colour scheme given, an empty
// description and password. The pattern must fit the field.
LfPattern fieldOfCells(const CellPattern& cells, int fieldSize, const LifeRule& rule,
                       int colourScheme);
