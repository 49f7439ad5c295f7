// The status line in the window's title: "Colony — NAME — generation G —
// population P", G the generation of the pattern on screen, with a "*" after NAME while the pattern
// is modified and a passing word such as "saved" after it for a moment. The window takes it a few
// times a second through a frame handler; the headless dump reads the text directly.
#pragma once

#include <string>

// The title as it stands now.
std::string statusTitle();
// The live cells of the visible field.
int fieldPopulation();
// A passing word ("saved" after a save) shows after the name for a moment.
void noteStatus(const char* text);
// The frame handler (platform::setFrameHandler): the text into the window's
// title, at most four times a second.
void refreshWindowTitle();
// No "saved" shown and the next refresh due at once (tests).
void resetStatusTitle();
