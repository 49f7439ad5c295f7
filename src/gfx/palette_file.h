// A colour scheme from the library made the cells' colours: colours 1 to 99
// shown and the colour ring rebuilt from them.
#pragma once

void installPaletteFile(const char* name);
