// The program's character set as Unicode: the bytes of the built-in font
// (code page 437 with the Cyrillic letters of code page 866) and the
// characters their glyphs show, and those characters written as UTF-8. The
// keyboard backend and the headless script map typed text with it; dumps and
// lftool read and write text with it.
#pragma once

#include <cstdint>
#include <string>

// The byte whose glyph shows the character, or -1 when no glyph does (Ё and ё,
// for one: F0h and F1h hold signs). Code points below 80h are their own bytes,
// control characters included.
int cp866FromUnicode(uint32_t codepoint);

// The character that the byte's glyph shows: the PC symbols for 01h-1Fh and
// 7Fh, U+0000 for 00h and the no-break space for FFh.
uint32_t cp866ToUnicode(uint8_t byte);

// Appends the code point (at most U+10FFFF) to the text in UTF-8.
void appendUtf8(std::string& out, uint32_t codepoint);

// The one UTF-8 reader: the code point that starts at text[*i], *i moved past
// it. A byte that starts no whole sequence gives U+FFFD and false, and *i
// moves past that byte alone.
bool nextUtf8(const std::string& text, size_t* i, uint32_t* codepoint);
