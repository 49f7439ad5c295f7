// The mode-13h screen: the draw target in video memory, and every pixel operation
// that visible things are made of: pictures drawn opaque, keyed or by XOR,
// save-under, fills and frames, screen-buffer copies, picture-to-picture blits
// and point lists. Nothing here clips to the screen unless it says so.
#pragma once

#include <cstdint>

// An `Image` record: u16 width - 1, u16 height - 1 (little-endian), then one
// palette index per pixel, row by row. Pictures are passed by the address of
// the record's first byte.
using Image = uint8_t;

// A point list: u16 width - 1, u16 height - 1, u16 count, then count entries of
// 5 bytes (x u16, y u16, colour u8).
using PointList = uint8_t;

inline constexpr int SCREEN_BYTES = 64000;

// Offset in video memory to which every screen operation draws (0 after
// enterGraphicsMode; moved only by setDisplayStart).
extern uint16_t drawTarget;

int detectVga();
void enterGraphicsMode();
void restoreVideoMode();
// The draw target and the mode to restore back to their start.
void resetScreenState();
void waitRetrace();
void setDisplayStart(uint16_t units);
void setSplitLine(uint16_t scanLine);
void clearScreen(uint8_t colour);

void drawImage(int x, int y, const Image* image);
void drawImageKeyed(int x, int y, const Image* image, uint8_t key);
void xorImage(int x, int y, const Image* image);
void saveRect(int x, int y, int width, int height, Image* destination);

int imageWidth(const Image* image);
int imageHeight(const Image* image);
uint16_t imageSize(const Image* image);

// Screen buffers are 64000 bytes laid out like the screen.
void showScreenBuffer(const uint8_t* buffer);
void captureScreen(uint8_t* buffer);
void copyRowsToVideo(int firstRow, int rowCount, const uint8_t* buffer);

void fillRect(int x1, int y1, int x2, int y2, uint8_t colour);
void fillRectInBuffer(uint8_t* buffer, int x1, int y1, int x2, int y2, uint8_t colour);
void xorFrame(int x1, int y1, int x2, int y2, uint8_t colour);
void drawFrame(int x1, int y1, int x2, int y2, uint8_t colour);

void blitImageToImage(int sx, int sy, int width, int height, int dx, int dy, const Image* source,
                      Image* destination, uint8_t key);
void recolourImage(Image* image, uint8_t from, uint8_t to);

uint16_t pointListSize(const Image* image, uint8_t colour);
void buildPointList(PointList* destination, const Image* image, uint8_t colour);
void drawPointList(int x, int y, unsigned limit, const PointList* list);
void samplePointList(int xOffset, unsigned limit, PointList* list, const Image* image);

// A pixel of the screen at the draw target; offsets wrap within video memory.
uint8_t* screenPixel(int x, int y);
