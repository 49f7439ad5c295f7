// The three sizes of the field, in one table: how much of the grid each shows
// (in words and rows, and so in cells), how its cells are drawn (the pitch
// from one cell to the next, the block a live cell fills), how a smaller
// window is placed inside it, its name, and the run piece that plays while it
// runs. Every other place reads its numbers from here.
#pragma once

#include <cstdint>

enum FieldSize : int16_t { LargeCells = 0, MediumCells = 1, SmallCells = 2 };
inline constexpr int FIELD_SIZE_COUNT = 3;

struct FieldSizeInfo {
  int words, rows;              // the window of the grid (life/field.h)
  int width, height;            // the same in cells
  int pitch;                    // screen pixels from one cell to the next
  int blockWidth, blockHeight;  // the pixels one cell fills; the rest of the pitch stays dark
  // A smaller window placed inside this field moves by one word sideways and
  // one row up or down: these many screen pixels each.
  int placeStepX, placeStepY;
  const char* name;     // "large", "medium", "small" (lftool --size, notes)
  int runPiece;         // the music number of the run piece (MusicPiece)
  const char* runSong;  // its song in lib.lib
};

inline constexpr FieldSizeInfo FIELD_SIZES[FIELD_SIZE_COUNT] = {
    {4, 40, 64, 40, 4, 3, 2, 64, 4, "large", 3, "qz_run_l"},
    {8, 81, 128, 81, 2, 2, 2, 32, 2, "medium", 4, "qz_run_m"},
    {16, 162, 256, 162, 1, 1, 1, 16, 1, "small", 5, "qz_run_s"},
};

// The entry of a field-size number; nullptr for a number that names none.
inline const FieldSizeInfo* fieldSizeInfo(int size) {
  return size >= 0 && size < FIELD_SIZE_COUNT ? &FIELD_SIZES[size] : nullptr;
}

// The entry the editor goes by: a number that names no size is the large
// field, as it has always been taken.
inline const FieldSizeInfo& fieldSizeOrLarge(int size) {
  const FieldSizeInfo* info = fieldSizeInfo(size);
  return info ? *info : FIELD_SIZES[LargeCells];
}

// The largest field is the whole grid's width and its field rows.
inline constexpr const FieldSizeInfo& LARGEST_FIELD = FIELD_SIZES[SmallCells];

static_assert(FIELD_SIZES[LargeCells].width == 16 * FIELD_SIZES[LargeCells].words);
static_assert(FIELD_SIZES[MediumCells].width == 16 * FIELD_SIZES[MediumCells].words);
static_assert(FIELD_SIZES[SmallCells].width == 16 * FIELD_SIZES[SmallCells].words);
