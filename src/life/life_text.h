// Life 1.05 and 1.06 patterns (.lif, .life), the formats of the DOS-era
// programs and of Golly's collection: "#Life 1.05" with "#D" description
// lines, "#N" (Conway's rule) or "#R survival/birth", and "#P X Y" blocks of
// "." and "*" rows at their offsets; "#Life 1.06" with one "X Y" cell a line.
#pragma once

#include <string>

#include "life/cell_pattern.h"

// Reads a Life 1.05 or 1.06 text (by its first line; a text without one is
// 1.06 when its first cell line is two numbers, else 1.05). The pattern is
// the rectangle of its live cells. "#D", "#C" and "# text" lines become comments, "#R"
// or "#S" gives the rule text ("23/3"), "#N" Conway's. Refused: characters
// that are no cells, a line that is no coordinate pair in 1.06, and live
// cells spread over more than 256x162 (the reason names the size).
bool parseLifeText(const std::string& text, CellPattern* pattern, std::string* error);
