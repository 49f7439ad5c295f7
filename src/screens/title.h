// The title sequence that opens the program: the background whose colours come
// up one by one, the word that slides in from the right edge, the six letters
// that grow in turn, colour cycling until the title piece ends or the user
// presses a key or clicks, and the fade to black.
#pragma once

#include "gfx/screen.h"

inline constexpr int LETTER_WIDTH = 43;
inline constexpr int LETTER_HEIGHT = 35;
inline constexpr int LETTER_BUFFER_BYTES = 1511;  // a 43 by 35 Image and 2 spare bytes
inline constexpr int LETTER_FRAMES = 9;
inline constexpr int LETTER_ANIMATIONS = 6;
inline constexpr uint8_t LETTER_KEY = 153;  // transparent in a letter's frames

// Runs the whole sequence; returns when it has ended or been cut short. The
// screen is black and everything the sequence loaded is released again.
void playTitle();

// Shows the nine frames of one letter at (x, y) from the last to the first,
// one per BIOS tick, each over the letter's saved 43 by 35 background.
// `frames` are the animation's frames 0 to 8; the buffers hold
// LETTER_BUFFER_BYTES each. 1 when all nine were shown, 0 when input cut it short.
int animateLetter(int x, int y, Image* saveBuffer, Image* workBuffer, const Image* const* frames);
