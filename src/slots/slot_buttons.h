// The cut and paste buttons: a 64 by 40 rectangle of the field copied into a
// slot of the user's choice, or a slot copied into the field. With a field
// larger than 64 by 40 the user first places the rectangle with the mouse.
// Neither changes the rule, the field size or its origin; a paste is a change
// to the pattern (patternModified), a cut is not.
#pragma once

void storeToSlot(int size);
void pasteFromSlot(int size);
