// Picture sets ("edit", "eng_font.img"): records back to back, each beginning
// where the one before ends. The walk accepts a set only when every record it
// needs lies wholly inside the entry; the accepted records are drawn.
#include <cstdlib>
#include <memory>
#include <vector>

#include "gfx/picture_set.h"
#include "gfx/screen.h"
#include "harness.h"
#include "res/library.h"
#include "support.h"

namespace {

// The rule, in full-width arithmetic: a record whose header or pixels run past
// the entry makes the set unusable.
bool allRecordsInside(const uint8_t* set, size_t size, int count) {
  size_t at = 0;
  for (int k = 0; k < count; ++k) {
    if (size - at < 4) return false;
    const size_t width = static_cast<size_t>(set[at] | (set[at + 1] << 8)) + 1;
    const size_t height = static_cast<size_t>(set[at + 2] | (set[at + 3] << 8)) + 1;
    if (4 + width * height > size - at) return false;
    at += 4 + width * height;
  }
  return true;
}

}  // namespace

int fuzzPictureSet(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The title's letter animations, or the 36 glyphs of the picture font.
  const bool letters = (data[0] & 1) != 0;
  const char* name = letters ? "EDIT" : "ENG_FONT.IMG";
  const int count = letters ? 54 : 36;
  FUZZ_CHECK(openEntryArchive(name, data + 1, size - 1) == 1);

  int status = 0;
  size_t length = 0;
  std::unique_ptr<uint8_t, decltype(&std::free)> set(loadEntry(name, 1, &status, &length),
                                                     &std::free);
  FUZZ_CHECK(status == LOAD_OK && set != nullptr);

  std::vector<const Image*> frames(static_cast<size_t>(count), nullptr);
  const int indexed = indexPictureSet(set.get(), length, frames.data(), count);
  FUZZ_CHECK(indexed == (allRecordsInside(set.get(), length, count) ? 1 : 0));
  if (indexed == 1) {
    drawTarget = 0;
    const uint8_t* expected = set.get();
    for (const Image* frame : frames) {
      FUZZ_CHECK(frame == expected);
      const int width = imageWidth(frame), height = imageHeight(frame);
      expected += 4 + static_cast<size_t>(width) * height;
      if (width <= 320 && height <= 200) drawImageKeyed(320 - width, 200 - height, frame, 0);
    }
  } else {
    for (const Image* frame : frames) FUZZ_CHECK(frame == nullptr);
  }
  closeLibrary();
  return 0;
}
