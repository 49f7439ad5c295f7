// Plaintext patterns (.cells), as the LifeWiki keeps them: "!" comment lines,
// then one line per row, "." a dead cell and "O" a live one. The format holds
// no rule.
#pragma once

#include <string>

#include "life/cell_pattern.h"

// Reads a .cells text. Live cells are "O" (also "o", "*" and "X"), dead cells
// "." (also a space); short rows are padded with dead cells. "!Name: X" gives
// the comment "X", every other "!" line its text. Refused: other characters
// and patterns larger than 256x162 (the reason names the size).
bool parseCells(const std::string& text, CellPattern* pattern, std::string* error);

// Every row in full width, so that the field's size survives the trip: the
// first comment as "!Name: …", the others as "!…".
std::string writeCells(const CellPattern& pattern);
