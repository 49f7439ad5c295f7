// Animated GIF files through giflib: frames of palette indices, each with a
// colour table of its own and a delay, written one by one as they come, in a
// file that loops for ever. A frame may cover only the part that changed.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct GifWriter;  // an open file; giflib's state stays inside gif_writer.cpp

// Creates the file for frames of width x height pixels; nullptr when it
// cannot be created or already exists.
GifWriter* gifCreate(const char* path, int width, int height);
// The same into memory: the file's bytes are in *bytes once it is closed.
GifWriter* gifCreateInMemory(std::vector<uint8_t>* bytes, int width, int height);

// One frame: the rectangle (left, top, width, height) of it, row by row from
// `pixels` (a whole frame of the writer's width), with its 256 colours (8 bits
// a channel) and the time it stays, in hundredths of a second. False when
// the write failed; the writer must still be closed.
bool gifAddFrame(GifWriter* writer, const uint8_t* pixels, const uint8_t colours[256][3], int left,
                 int top, int width, int height, int delayCentiseconds);

// Finishes and closes the file; false when anything failed.
bool gifClose(GifWriter* writer);

}  // namespace platform
