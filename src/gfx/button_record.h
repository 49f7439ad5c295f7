// The record that a picture button, a saved screen rectangle and the pointer
// picture share: a rectangle and up to two pictures.
#pragma once

#include <cstdint>

#include "gfx/screen.h"

struct Button {
  int16_t left;
  int16_t top;
  int16_t right;   // left + picture width, or the last column of a saved area
  int16_t bottom;  // top + picture height, or the last row of a saved area
  Image* upImage;
  Image* downImage;
};
