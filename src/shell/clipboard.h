// Ctrl+C and Ctrl+V: the field through the system clipboard as RLE text, the
// form in which Life patterns travel between programs and web pages.
#pragma once

#include <string>

// The active field as RLE: x and y the field's size, the rule with the field's
// torus suffix, the description as #C lines (what lftool to-rle writes).
std::string activeFieldRle();
void copyFieldToClipboard();  // activeFieldRle() onto the clipboard

// An RLE or plaintext pattern from the clipboard: a rectangle of its size
// (live cells' bounds) follows the pointer over the field; a left click ORs
// the pattern in there, a right click cancels. The pattern's rule is taken
// only when the field is empty. Text that is no pattern, or one larger than
// the field, changes nothing and says why on a message screen.
void pasteFromClipboard();
