// lftool gif: generations of a pattern file as an animated GIF, drawn as the
// editor's field draws them: black, each cell in the colour of the generation
// that gave it life as the colours cycle through the file's scheme, or in the
// scheme's one cell colour when the file has cycling off.
#pragma once

#include <cstdint>
#include <string>

#include "life/lf_codec.h"

struct GifOptions {
  uint64_t generations = 0;
  int scale = 0;         // pixels per cell; 0: the editor's own (4, 2, 1)
  int delayMillis = 50;  // per generation
};

// The scheme's colours from the resource archive: 100 entries of 6-bit
// red, green, blue (entry c for cell colour c) and the fixed cell colour.
struct SchemeColours {
  uint8_t cycle[100][3] = {};
  uint8_t fixed[3] = {};
};
// False with the reason when the archive or the scheme cannot be read.
bool loadSchemeColours(const char* libraryPath, int scheme, SchemeColours* colours,
                       std::string* reason);

// Generation 0 to N of the pattern as the bytes of a GIF, one frame each (a
// generation that looks as the one before lengthens that frame instead);
// false with the reason when it cannot be encoded. Uses the engine's one cell
// field.
bool renderGenerationsGif(const LfPattern& pattern, const SchemeColours& colours,
                          const GifOptions& options, std::string* gif, int* frames,
                          std::string* reason);
