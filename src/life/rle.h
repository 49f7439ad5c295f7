// Run-length encoded patterns (.rle), as Golly, LifeViewer and the LifeWiki
// write them: "#" comment lines, the header "x = …, y = …, rule = …", runs of
// dead ("b") and live ("o") cells, "$" for the end of a row, "!" at the end.
#pragma once

#include <string>

#include "life/cell_pattern.h"

// Reads an RLE text. Dead cells are "b" or "."; every other letter is live.
// "#N", "#C"/"#c" and "# text" lines become comments (Golly's "#CXRLE" line
// and LifeViewer's "#C [[ … ]]" script lines excepted),
// "#r" gives the rule of old files without one in the header; other "#" lines
// are skipped. A LifeHistory rule ("LifeHistory", "B36/S23History") is read as
// its two-state rule with historyDropped set: states A, C and E are live, B,
// D and F (the history) dead. The size is the header's x and y, widened to the cells the runs
// actually reach. Refused: multi-state cells ("pA"…), characters that belong to
// no run, and patterns larger than 256x162 (the reason names the size).
bool parseRle(const std::string& text, CellPattern* pattern, std::string* error);

// The pattern as RLE: "#C" lines for the comments, the header with x and y the
// pattern's width and height and the given rule text, the runs with trailing
// dead cells and trailing empty rows left out, lines of at most 70 characters.
std::string writeRle(const CellPattern& pattern, const std::string& ruleText);
