// Ctrl+R: the visible field filled with a random soup, each cell live with the
// density last chosen (50 % at first); Ctrl+Shift+R moves to the next density
// of 25, 35, 50 and 65 % and fills a soup with it. Each soup is seeded from the
// clock (virtual time in the headless runner, so a script gives the same soup
// every run), and each is an edit that undo takes back.
#pragma once

void randomSoup();
void randomSoupNextDensity();
// The density in percent that the next Ctrl+R uses.
int soupDensity();
// 50 % again (tests).
void resetSoup();
