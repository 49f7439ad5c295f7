// Macrocell patterns (.mc), the quadtree format Golly saves large patterns in:
// "[M2]" first, "#R" the rule, "#C" comments, then one node a line, each
// naming earlier lines as its four quarters. Two-state files only.
#pragma once

#include <string>

#include "life/cell_pattern.h"

// Reads a two-state macrocell text. Leaves are 8x8 blocks ("." dead, "*"
// live, "$" a row's end); a node line "L NW NE SW SE" is a square of 2^L
// cells whose quarters are earlier node lines (numbered from 1; 0 is empty).
// The last node is the pattern; it becomes the rectangle of its live cells.
// "#N", "#C" and "# text" lines are comments, "#R" the rule; "#G" and other "#" lines
// are passed over. Refused: a text without "[M", multi-state nodes (a level-1
// node with a state above 1), a node that names a later line or one of
// another level, and live cells spread over more than 256x162 (the reason
// names the size).
bool parseMacrocell(const std::string& text, CellPattern* pattern, std::string* error);
